/*
 * Checks judgeRate, which compares a measured rate with the mode's rate and names the outcome. One
 * table gives the estimate, the mode, the timing source and the expected verdict, and a single
 * loop runs each row. Many rows sit in pairs just inside and just outside a limit, so a shifted
 * limit fails by name.
 */
#include "app/product/logic/rate_verdict.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app::product {
namespace {

// Fills the two figures the rows vary and fixes the others; the basis counts as refreshes unless a
// row says frames.
RateEstimate measured(double hz, double marginHz, RateBasis basis = RateBasis::refreshes) {
  return {hz, marginHz, 10, 600, basis};
}

TEST(JudgeRate, Table) {
  struct Case {
    std::string name;
    std::optional<RateEstimate> estimate;
    double modeHz;
    TimingSource source;
    RateVerdict verdict;
  };
  // With a margin of 0.01 at 60 Hz, a difference of 0.0199 is under twice the margin and delivers,
  // 0.0201 is still undecided, and 0.0401 is over four margins and differs. At 500 Hz the tiny
  // margin is not the limit: 0.0999 Hz off still delivers and 0.1001 does not. A fraction needs
  // frames as its basis, as in 47.952 × 3 = 143.856. A margin of exactly kSettledMarginHz is not
  // settled yet.
  const Case kCases[] = {
      {"59.94 delivers its mode",
       measured(59.9402, 0.001),
       59.940,
       TimingSource::display,
       {VerdictKind::delivers}},
      {"just inside twice the margin",
       measured(60.0199, 0.01),
       60,
       TimingSource::vblank,
       {VerdictKind::delivers}},
      {"just outside twice the margin, within four: not yet said",
       measured(60.0201, 0.01),
       60,
       TimingSource::vblank,
       {VerdictKind::measuring}},
      {"beyond four margins differs",
       measured(60.0401, 0.01),
       60,
       TimingSource::vblank,
       {VerdictKind::differs}},
      {"clocks' ppm at 500 Hz: inside",
       measured(500.0999, 0.0001),
       500,
       TimingSource::vblank,
       {VerdictKind::delivers}},
      {"clocks' ppm at 500 Hz: outside",
       measured(500.1001, 0.0001),
       500,
       TimingSource::vblank,
       {VerdictKind::differs}},
      {"60 measured against a 59.94 mode",
       measured(60.0, 0.002),
       59.94,
       TimingSource::display,
       {VerdictKind::differs}},
      {"frames at half the mode",
       measured(30.0, 0.002, RateBasis::frames),
       60,
       TimingSource::swapChain,
       {VerdictKind::fraction, 2}},
      {"frames at a third of 143.856",
       measured(47.952, 0.002, RateBasis::frames),
       143.856,
       TimingSource::swapChain,
       {VerdictKind::fraction, 3}},
      {"the display's refreshes at half are no fraction",
       measured(30.0, 0.002),
       60,
       TimingSource::display,
       {VerdictKind::differs}},
      {"a timer, however exact",
       measured(60.0, 0.0001),
       60,
       TimingSource::timer,
       {VerdictKind::timer}},
      {"no estimate yet", std::nullopt, 60, TimingSource::display, {VerdictKind::measuring}},
      {"margin not yet settled",
       measured(60.0, kSettledMarginHz),
       60,
       TimingSource::display,
       {VerdictKind::measuring}},
      {"no mode to judge by",
       measured(60.0, 0.001),
       0,
       TimingSource::display,
       {VerdictKind::unknown}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto verdict = judgeRate(c.estimate, c.modeHz, c.source);
    EXPECT_EQ(verdict.kind, c.verdict.kind);
    // Rows that name no divisor expect its default, so a divisor left over in another kind of
    // verdict fails too.
    EXPECT_EQ(verdict.divisor, c.verdict.divisor);
  }
}

}  // namespace
}  // namespace app::product
