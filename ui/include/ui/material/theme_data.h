#pragma once

#include <optional>

#include "ui/core/geometry.h"
#include "ui/material/text_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/views/decorated_box.h"

namespace ui {

struct HeaderBarTheme {
  Color background = 0;
  Color foreground = 0;
  float height = 64;
  // Elevation while content is scrolled beneath the bar; shown as a tint of the surface.
  float scrolledUnderElevation = 3;
  bool operator==(const HeaderBarTheme&) const = default;
};

struct CardTheme {
  Color color = 0;
  float elevation = 1;
  float radius = 12;
  std::optional<BorderSide> border = {};
  bool operator==(const CardTheme&) const = default;
};

struct DividerTheme {
  Color color = 0;
  // The room a divider takes across its line.
  float space = 16;
  float thickness = 1;
  bool operator==(const DividerTheme&) const = default;
};

struct InputTheme {
  bool dense = false;
  bool outlined = false;
  float radius = 4;
  bool operator==(const InputTheme&) const = default;
};

struct ButtonTheme {
  float radius = 20;
  bool operator==(const ButtonTheme&) const = default;
};

// Everything the Material components read from the theme: the colour roles, the type scale and
// the settings a product may change per component.
struct ThemeData {
  ColorScheme colorScheme = {};
  TextTheme textTheme = {};
  Color pageBackground = 0;
  HeaderBarTheme headerBar = {};
  CardTheme card = {};
  DividerTheme divider = {};
  InputTheme input = {};
  ButtonTheme filledButton = {};
  ButtonTheme outlinedButton = {};
  ButtonTheme textButton = {};
  bool useMaterial3 = true;
  // The colour of links; the scheme's primary unless a theme says otherwise.
  Color link = 0;
  // Drawn for high contrast: what a fill alone set apart (a selected chip, a button, a menu, a
  // dialog) also gets a border, see contrastBorder.
  bool highContrast = false;

  Brightness brightness() const { return colorScheme.brightness; }
  // The border that sets a filled or raised part apart in a high-contrast theme; none otherwise.
  std::optional<BorderSide> contrastBorder() const;
  // This theme with every text style's size multiplied by `factor`.
  ThemeData withTextScale(float factor) const;

  // The Material 3 defaults for `scheme`.
  static ThemeData fromScheme(const ColorScheme& scheme);
  // Colours and sizes interpolated; `a` at t = 0, `b` at t = 1.
  static ThemeData lerp(const ThemeData& a, const ThemeData& b, float t);
  bool operator==(const ThemeData&) const = default;
};

}  // namespace ui
