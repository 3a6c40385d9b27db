/*
 * Defines the theme's colour roles as constant data: a palette, a starting tone and, where
 * contrast matters, a background to measure against and the ratios wanted. DynamicColor::getTone
 * resolves the background's own tone first, so onPrimary leads to primary and then to a surface.
 * Such a chain must end at a role without a background, or the recursion would not stop. Roles
 * refer to one another by address only, so one may name another defined further down. A role with
 * a background also needs a contrastCurve, and a role with a tone pair needs both.
 */
#include "ui/theme/material_dynamic_colors.h"

#include <array>

namespace ui::dynamic_colors {
namespace {

// A tone that only depends on light or dark.
template <int kLight, int kDark>
double lightDark(const DynamicScheme& s) {
  return s.isDark ? kDark : kLight;
}

// A tone that is the same in light and dark themes.
template <int kTone>
double fixedTone(const DynamicScheme&) {
  return kTone;
}

// A background that is always the same role.
template <const DynamicColor& kColor>
const DynamicColor* always(const DynamicScheme&) {
  return &kColor;
}

// The surface with the least contrast against text in the theme; foregrounds that may sit on any
// surface are measured against it.
const DynamicColor* highestSurface(const DynamicScheme& s) {
  // Light themes use surfaceDim (87 at standard contrast), where dark text stands out less than on
  // surface at 98; dark themes use surfaceBright (24 against 6). Neither has a background, which
  // ends the recursion in getTone.
  return s.isDark ? &surfaceBright : &surfaceDim;
}

// Contrast ratios shared by many roles, at reduced / standard / medium / high contrast.
constexpr ContrastCurve kText{4.5, 7, 11, 21};
// At contrast level 0 and up the ratio is a floor: a starting tone that meets it is kept. Below 0
// it is a target, and getTone moves the tone to it even when that lowers the contrast.
constexpr ContrastCurve kSecondaryText{3, 4.5, 7, 11};
constexpr ContrastCurve kAccent{3, 4.5, 7, 7};
// Any two tones have a ratio of at least 1, so at standard contrast this curve moves no starting
// tone; it begins to act as the wanted ratio rises towards 3 and 4.5.
constexpr ContrastCurve kContainer{1, 1, 3, 4.5};

// A role built here has no background, so getTone returns the rule's tone before any contrast
// step. How a surface reacts to the contrast level must therefore be written into the rule itself.
constexpr DynamicColor surfaceRole(std::string_view name, DynamicColor::ToneRule tone) {
  return DynamicColor{
      .name = name, .palette = &DynamicScheme::neutralPalette, .tone = tone, .isBackground = true};
}

}  // namespace

const DynamicColor background = surfaceRole("background", lightDark<98, 6>);
const DynamicColor onBackground{
    .name = "onBackground",
    .palette = &DynamicScheme::neutralPalette,
    .tone = lightDark<10, 90>,
    .background = always<background>,
    .contrastCurve = ContrastCurve{3, 3, 4.5, 7},
};
const DynamicColor surface = surfaceRole("surface", lightDark<98, 6>);
// The surface containers spread further apart at higher contrast.
const DynamicColor surfaceDim = surfaceRole("surfaceDim", [](const DynamicScheme& s) {
  return s.isDark ? 6.0 : ContrastCurve{87, 87, 80, 75}.get(s.contrastLevel);
});
const DynamicColor surfaceBright = surfaceRole("surfaceBright", [](const DynamicScheme& s) {
  return s.isDark ? ContrastCurve{24, 24, 29, 34}.get(s.contrastLevel) : 98.0;
});
const DynamicColor surfaceContainerLowest =
    surfaceRole("surfaceContainerLowest", [](const DynamicScheme& s) {
      return s.isDark ? ContrastCurve{4, 4, 2, 0}.get(s.contrastLevel) : 100.0;
    });
const DynamicColor surfaceContainerLow =
    surfaceRole("surfaceContainerLow", [](const DynamicScheme& s) {
      return s.isDark ? ContrastCurve{10, 10, 11, 12}.get(s.contrastLevel)
                      : ContrastCurve{96, 96, 96, 95}.get(s.contrastLevel);
    });
const DynamicColor surfaceContainer = surfaceRole("surfaceContainer", [](const DynamicScheme& s) {
  return s.isDark ? ContrastCurve{12, 12, 16, 20}.get(s.contrastLevel)
                  : ContrastCurve{94, 94, 92, 90}.get(s.contrastLevel);
});
const DynamicColor surfaceContainerHigh =
    surfaceRole("surfaceContainerHigh", [](const DynamicScheme& s) {
      return s.isDark ? ContrastCurve{17, 17, 21, 25}.get(s.contrastLevel)
                      : ContrastCurve{92, 92, 88, 85}.get(s.contrastLevel);
    });
const DynamicColor surfaceContainerHighest =
    surfaceRole("surfaceContainerHighest", [](const DynamicScheme& s) {
      // Must not pass highestSurface: in light themes 90, 84 and 80 stay above surfaceDim's 87, 80
      // and 75, in dark ones 22, 26 and 30 stay below surfaceBright's 24, 29 and 34. Otherwise
      // text measured against highestSurface could fall short of its ratio here.
      return s.isDark ? ContrastCurve{22, 22, 26, 30}.get(s.contrastLevel)
                      : ContrastCurve{90, 90, 84, 80}.get(s.contrastLevel);
    });
// At high contrast kText asks for 21, which only black against white gives (105 / 5). On
// surfaceDim at 75 even black reaches just about 10.7, so in light themes foregroundTone falls
// back to tone 0.
const DynamicColor onSurface{
    .name = "onSurface",
    .palette = &DynamicScheme::neutralPalette,
    .tone = lightDark<10, 90>,
    .background = highestSurface,
    .contrastCurve = kText,
};
const DynamicColor surfaceVariant{
    .name = "surfaceVariant",
    .palette = &DynamicScheme::neutralVariantPalette,
    .tone = lightDark<90, 30>,
    .isBackground = true,
};
const DynamicColor onSurfaceVariant{
    .name = "onSurfaceVariant",
    .palette = &DynamicScheme::neutralVariantPalette,
    .tone = lightDark<30, 80>,
    .background = highestSurface,
    .contrastCurve = kSecondaryText,
};
const DynamicColor inverseSurface{
    .name = "inverseSurface",
    .palette = &DynamicScheme::neutralPalette,
    .tone = lightDark<20, 90>,
    .isBackground = true,
};
const DynamicColor inverseOnSurface{
    .name = "inverseOnSurface",
    .palette = &DynamicScheme::neutralPalette,
    .tone = lightDark<95, 20>,
    .background = always<inverseSurface>,
    .contrastCurve = kText,
};
// Both starting tones clear the standard ratio of 3 narrowly: 50 on surfaceDim gives about 3.2 and
// 60 on surfaceBright about 3.6. A small change to these tones or surfaces can make getTone
// replace them.
const DynamicColor outline{
    .name = "outline",
    .palette = &DynamicScheme::neutralVariantPalette,
    .tone = lightDark<50, 60>,
    .background = highestSurface,
    .contrastCurve = ContrastCurve{1.5, 3, 4.5, 7},
};
const DynamicColor outlineVariant{
    .name = "outlineVariant",
    .palette = &DynamicScheme::neutralVariantPalette,
    .tone = lightDark<80, 30>,
    .background = highestSurface,
    .contrastCurve = kContainer,
};
const DynamicColor shadow{
    .name = "shadow",
    .palette = &DynamicScheme::neutralPalette,
    .tone = fixedTone<0>,
};
const DynamicColor scrim{
    .name = "scrim",
    .palette = &DynamicScheme::neutralPalette,
    .tone = fixedTone<0>,
};
const DynamicColor surfaceTint{
    .name = "surfaceTint",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<40, 80>,
    .isBackground = true,
};

// Accent roles: the colour and its container keep 10 tones apart, the container nearer the
// surface.
const DynamicColor primary{
    .name = "primary",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<40, 80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kAccent,
    .toneDeltaPair = ToneDeltaPair{&primaryContainer, &primary, 10, TonePolarity::nearer, false},
};
// White on primary at tone 40 gives about 6.5, short of the 7 wanted at standard contrast. No
// lighter tone exists and black does worse, so foregroundTone returns 100 and white stays.
const DynamicColor onPrimary{
    .name = "onPrimary",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<100, 20>,
    .background = always<primary>,
    .contrastCurve = kText,
};
// Carries the same pair as primary. Each getTone call works out both tones and picks one by
// comparing names, so the two pairs must match and the names must differ, or the roles would be
// placed inconsistently.
const DynamicColor primaryContainer{
    .name = "primaryContainer",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<90, 30>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair = ToneDeltaPair{&primaryContainer, &primary, 10, TonePolarity::nearer, false},
};
const DynamicColor onPrimaryContainer{
    .name = "onPrimaryContainer",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<30, 90>,
    .background = always<primaryContainer>,
    .contrastCurve = kSecondaryText,
};
const DynamicColor inversePrimary{
    .name = "inversePrimary",
    .palette = &DynamicScheme::primaryPalette,
    .tone = lightDark<80, 40>,
    .background = always<inverseSurface>,
    .contrastCurve = kAccent,
};

// In a light theme at reduced contrast, a ratio of 3 against surfaceDim at 87 puts this role at
// about 51.4, inside the 50..60 band. With stayTogether false only this farther role moves, to 49;
// the container stays at about 86.6.
const DynamicColor secondary{
    .name = "secondary",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = lightDark<40, 80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kAccent,
    .toneDeltaPair =
        ToneDeltaPair{&secondaryContainer, &secondary, 10, TonePolarity::nearer, false},
};
const DynamicColor onSecondary{
    .name = "onSecondary",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = lightDark<100, 20>,
    .background = always<secondary>,
    .contrastCurve = kText,
};
const DynamicColor secondaryContainer{
    .name = "secondaryContainer",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = lightDark<90, 30>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&secondaryContainer, &secondary, 10, TonePolarity::nearer, false},
};
const DynamicColor onSecondaryContainer{
    .name = "onSecondaryContainer",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = lightDark<30, 90>,
    .background = always<secondaryContainer>,
    .contrastCurve = kSecondaryText,
};

const DynamicColor tertiary{
    .name = "tertiary",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = lightDark<40, 80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kAccent,
    .toneDeltaPair = ToneDeltaPair{&tertiaryContainer, &tertiary, 10, TonePolarity::nearer, false},
};
const DynamicColor onTertiary{
    .name = "onTertiary",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = lightDark<100, 20>,
    .background = always<tertiary>,
    .contrastCurve = kText,
};
const DynamicColor tertiaryContainer{
    .name = "tertiaryContainer",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = lightDark<90, 30>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair = ToneDeltaPair{&tertiaryContainer, &tertiary, 10, TonePolarity::nearer, false},
};
const DynamicColor onTertiaryContainer{
    .name = "onTertiaryContainer",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = lightDark<30, 90>,
    .background = always<tertiaryContainer>,
    .contrastCurve = kSecondaryText,
};

// Tones are worked out without looking at the palette, so the error roles land on the same tones
// as their primary counterparts; the palette is applied afterwards in getArgb.
const DynamicColor error{
    .name = "error",
    .palette = &DynamicScheme::errorPalette,
    .tone = lightDark<40, 80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kAccent,
    .toneDeltaPair = ToneDeltaPair{&errorContainer, &error, 10, TonePolarity::nearer, false},
};
const DynamicColor onError{
    .name = "onError",
    .palette = &DynamicScheme::errorPalette,
    .tone = lightDark<100, 20>,
    .background = always<error>,
    .contrastCurve = kText,
};
const DynamicColor errorContainer{
    .name = "errorContainer",
    .palette = &DynamicScheme::errorPalette,
    .tone = lightDark<90, 30>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair = ToneDeltaPair{&errorContainer, &error, 10, TonePolarity::nearer, false},
};
const DynamicColor onErrorContainer{
    .name = "onErrorContainer",
    .palette = &DynamicScheme::errorPalette,
    .tone = lightDark<30, 90>,
    .background = always<errorContainer>,
    .contrastCurve = kSecondaryText,
};

// Fixed roles: the fixed container stays 10 tones lighter than its dim twin in both themes, and
// text on them must read on either.
const DynamicColor primaryFixed{
    .name = "primaryFixed",
    .palette = &DynamicScheme::primaryPalette,
    .tone = fixedTone<90>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&primaryFixed, &primaryFixedDim, 10, TonePolarity::lighter, true},
};
// Polarity lighter makes primaryFixed the nearer role in light themes and this one in dark themes.
// The pair is spread downwards from 90 in the first case and upwards from 80 in the second, so
// this role is the darker in both.
const DynamicColor primaryFixedDim{
    .name = "primaryFixedDim",
    .palette = &DynamicScheme::primaryPalette,
    .tone = fixedTone<80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&primaryFixed, &primaryFixedDim, 10, TonePolarity::lighter, true},
};
// The dim twin comes first because dark text contrasts less with it: tone 10 gives about 10.1 on
// 80 and 13.3 on 90. Both exceed 7, so 10 is kept at standard contrast.
const DynamicColor onPrimaryFixed{
    .name = "onPrimaryFixed",
    .palette = &DynamicScheme::primaryPalette,
    .tone = fixedTone<10>,
    .background = always<primaryFixedDim>,
    .secondBackground = always<primaryFixed>,
    .contrastCurve = kText,
};
// In light themes at medium contrast the containers drop to about 46 and 36. A ratio of 7 over 46
// needs more than full luminance, so toneBetweenTwoBackgrounds returns 100 and the text turns
// white.
const DynamicColor onPrimaryFixedVariant{
    .name = "onPrimaryFixedVariant",
    .palette = &DynamicScheme::primaryPalette,
    .tone = fixedTone<30>,
    .background = always<primaryFixedDim>,
    .secondBackground = always<primaryFixed>,
    .contrastCurve = kSecondaryText,
};

// With stayTogether true, either twin landing in 50..60 moves both: in a light theme 65 and 55
// would become 49 and 39. With false only the 55 would move, to 49.
const DynamicColor secondaryFixed{
    .name = "secondaryFixed",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = fixedTone<90>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&secondaryFixed, &secondaryFixedDim, 10, TonePolarity::lighter, true},
};
// In light themes at medium contrast both twins first land on about 46, the tone with ratio 3 to
// surfaceDim at 80; the delta of 10 then pushes this one down to about 36.
const DynamicColor secondaryFixedDim{
    .name = "secondaryFixedDim",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = fixedTone<80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&secondaryFixed, &secondaryFixedDim, 10, TonePolarity::lighter, true},
};
const DynamicColor onSecondaryFixed{
    .name = "onSecondaryFixed",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = fixedTone<10>,
    .background = always<secondaryFixedDim>,
    .secondBackground = always<secondaryFixed>,
    .contrastCurve = kText,
};
const DynamicColor onSecondaryFixedVariant{
    .name = "onSecondaryFixedVariant",
    .palette = &DynamicScheme::secondaryPalette,
    .tone = fixedTone<30>,
    .background = always<secondaryFixedDim>,
    .secondBackground = always<secondaryFixed>,
    .contrastCurve = kSecondaryText,
};

const DynamicColor tertiaryFixed{
    .name = "tertiaryFixed",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = fixedTone<90>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&tertiaryFixed, &tertiaryFixedDim, 10, TonePolarity::lighter, true},
};
// In dark themes even high contrast leaves the pair at 90 and 80: tone 80 on surfaceBright at 34
// gives about 4.7, above the 4.5 wanted.
const DynamicColor tertiaryFixedDim{
    .name = "tertiaryFixedDim",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = fixedTone<80>,
    .isBackground = true,
    .background = highestSurface,
    .contrastCurve = kContainer,
    .toneDeltaPair =
        ToneDeltaPair{&tertiaryFixed, &tertiaryFixedDim, 10, TonePolarity::lighter, true},
};
const DynamicColor onTertiaryFixed{
    .name = "onTertiaryFixed",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = fixedTone<10>,
    .background = always<tertiaryFixedDim>,
    .secondBackground = always<tertiaryFixed>,
    .contrastCurve = kText,
};
const DynamicColor onTertiaryFixedVariant{
    .name = "onTertiaryFixedVariant",
    .palette = &DynamicScheme::tertiaryPalette,
    .tone = fixedTone<30>,
    .background = always<tertiaryFixedDim>,
    .secondBackground = always<tertiaryFixed>,
    .contrastCurve = kSecondaryText,
};

// A new role has to be added to this list by hand, since nothing ties the definitions above to it.
// The array is static, so the returned span stays valid after the call.
std::span<const DynamicColor* const> all() {
  static constexpr std::array kAll{
      &background,
      &onBackground,
      &surface,
      &surfaceDim,
      &surfaceBright,
      &surfaceContainerLowest,
      &surfaceContainerLow,
      &surfaceContainer,
      &surfaceContainerHigh,
      &surfaceContainerHighest,
      &onSurface,
      &surfaceVariant,
      &onSurfaceVariant,
      &inverseSurface,
      &inverseOnSurface,
      &outline,
      &outlineVariant,
      &shadow,
      &scrim,
      &surfaceTint,
      &primary,
      &onPrimary,
      &primaryContainer,
      &onPrimaryContainer,
      &inversePrimary,
      &secondary,
      &onSecondary,
      &secondaryContainer,
      &onSecondaryContainer,
      &tertiary,
      &onTertiary,
      &tertiaryContainer,
      &onTertiaryContainer,
      &error,
      &onError,
      &errorContainer,
      &onErrorContainer,
      &primaryFixed,
      &primaryFixedDim,
      &onPrimaryFixed,
      &onPrimaryFixedVariant,
      &secondaryFixed,
      &secondaryFixedDim,
      &onSecondaryFixed,
      &onSecondaryFixedVariant,
      &tertiaryFixed,
      &tertiaryFixedDim,
      &onTertiaryFixed,
      &onTertiaryFixedVariant,
  };
  return kAll;
}

}  // namespace ui::dynamic_colors
