#include "ui/theme/dynamic_color.h"

#include <algorithm>
#include <cmath>

#include "ui/theme/contrast.h"

namespace ui {
namespace {

bool isNearerRoleA(TonePolarity polarity, bool isDark) {
  switch (polarity) {
    case TonePolarity::nearer:
      return true;
    case TonePolarity::farther:
      return false;
    case TonePolarity::lighter:
      return !isDark;
    case TonePolarity::darker:
      return isDark;
  }
  return true;
}

// Tones of a pair that keeps a tone distance: the nearer role is placed first, then the farther
// role is pushed out (towards white in dark themes, black in light) until the pair is `delta`
// apart.
double toneInPair(const DynamicColor& self, const ToneDeltaPair& pair,
                  const DynamicScheme& scheme) {
  const double bgTone = self.background(scheme)->getTone(scheme);
  const bool aIsNearer = isNearerRoleA(pair.polarity, scheme.isDark);
  const DynamicColor& nearer = aIsNearer ? *pair.roleA : *pair.roleB;
  const DynamicColor& farther = aIsNearer ? *pair.roleB : *pair.roleA;
  const double delta = pair.delta;
  const double expansionDir = scheme.isDark ? 1.0 : -1.0;

  const double nContrast = nearer.contrastCurve->get(scheme.contrastLevel);
  const double fContrast = farther.contrastCurve->get(scheme.contrastLevel);
  const double nInitialTone = nearer.tone(scheme);
  double nTone = contrast::ratioOfTones(bgTone, nInitialTone) >= nContrast
                     ? nInitialTone
                     : DynamicColor::foregroundTone(bgTone, nContrast);
  const double fInitialTone = farther.tone(scheme);
  double fTone = contrast::ratioOfTones(bgTone, fInitialTone) >= fContrast
                     ? fInitialTone
                     : DynamicColor::foregroundTone(bgTone, fContrast);
  if (scheme.contrastLevel < 0.0) {
    // Reduced contrast: both go exactly to their (lower) ratio.
    nTone = DynamicColor::foregroundTone(bgTone, nContrast);
    fTone = DynamicColor::foregroundTone(bgTone, fContrast);
  }

  if ((fTone - nTone) * expansionDir < delta) {
    fTone = std::clamp(nTone + delta * expansionDir, 0.0, 100.0);
    if ((fTone - nTone) * expansionDir < delta) {
      // The farther role hit 0 or 100: move the nearer one back instead.
      nTone = std::clamp(fTone - delta * expansionDir, 0.0, 100.0);
    }
  }

  // Keep out of 50..60, where the pair's own foregrounds could not reach contrast.
  const auto leaveMidBand = [&] {
    if (expansionDir > 0.0) {
      nTone = 60.0;
      fTone = std::max(fTone, nTone + delta * expansionDir);
    } else {
      nTone = 49.0;
      fTone = std::min(fTone, nTone + delta * expansionDir);
    }
  };
  if (50.0 <= nTone && nTone < 60.0) {
    leaveMidBand();
  } else if (50.0 <= fTone && fTone < 60.0) {
    if (pair.stayTogether) {
      leaveMidBand();
    } else {
      fTone = expansionDir > 0.0 ? 60.0 : 49.0;
    }
  }

  return self.name == nearer.name ? nTone : fTone;
}

// A tone with the required ratio against both backgrounds, or failing that the best single side.
double toneBetweenTwoBackgrounds(double answer, double desiredRatio, double bgTone1,
                                 double bgTone2) {
  const double upper = std::max(bgTone1, bgTone2);
  const double lower = std::min(bgTone1, bgTone2);
  if (contrast::ratioOfTones(upper, answer) >= desiredRatio &&
      contrast::ratioOfTones(lower, answer) >= desiredRatio) {
    return answer;
  }
  const double lightOption = contrast::lighter(upper, desiredRatio);
  const double darkOption = contrast::darker(lower, desiredRatio);
  const bool prefersLight = DynamicColor::tonePrefersLightForeground(bgTone1) ||
                            DynamicColor::tonePrefersLightForeground(bgTone2);
  if (prefersLight) {
    return lightOption < 0.0 ? 100.0 : lightOption;
  }
  // Backgrounds of tone 60 and up leave more contrast below than above them, so where the dark
  // side fails the light side fails too.
  return darkOption < 0.0 ? 0.0 : darkOption;
}

}  // namespace

double DynamicColor::getTone(const DynamicScheme& scheme) const {
  if (toneDeltaPair) {
    return toneInPair(*this, *toneDeltaPair, scheme);
  }

  double answer = tone(scheme);
  if (background == nullptr) {
    return answer;
  }

  const double bgTone = background(scheme)->getTone(scheme);
  const double desiredRatio = contrastCurve->get(scheme.contrastLevel);
  if (contrast::ratioOfTones(bgTone, answer) < desiredRatio) {
    answer = foregroundTone(bgTone, desiredRatio);
  }
  if (scheme.contrastLevel < 0.0) {
    answer = foregroundTone(bgTone, desiredRatio);
  }

  if (isBackground && 50.0 <= answer && answer < 60.0) {
    answer = contrast::ratioOfTones(49.0, bgTone) >= desiredRatio ? 49.0 : 60.0;
  }

  if (secondBackground != nullptr) {
    return toneBetweenTwoBackgrounds(answer, desiredRatio, bgTone,
                                     secondBackground(scheme)->getTone(scheme));
  }
  return answer;
}

std::uint32_t DynamicColor::getArgb(const DynamicScheme& scheme) const {
  return (scheme.*palette).tone(getTone(scheme));
}

double DynamicColor::foregroundTone(double bgTone, double ratio) {
  const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
  const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
  const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
  const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
  if (tonePrefersLightForeground(bgTone)) {
    // Close to a tie where neither side reaches the ratio: keep to the light side.
    const bool negligibleDifference =
        std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference
               ? lighterTone
               : darkerTone;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

bool DynamicColor::tonePrefersLightForeground(double tone) {
  return std::round(tone) < 60.0;
}

}  // namespace ui
