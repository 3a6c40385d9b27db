#pragma once

// WCAG contrast ratios between tones (L*), from 1 (equal) to 21 (black on white).
namespace ui::contrast {

double ratioOfTones(double toneA, double toneB);

// The tone that has `ratio` against `tone` on its lighter / darker side, or -1 when no tone in
// 0..100 has. The answer leans 0.4 further out so that 8-bit rounding still meets the ratio.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);

// As above, but 100 / 0 (the most contrast that side offers) where the ratio is out of reach.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);

}  // namespace ui::contrast
