#pragma once

#include <optional>

#include "ui/core/geometry.h"
#include "ui/theme/brightness.h"

namespace ui {

class Element;

// The colours of the platform's contrast theme, which replace every colour of the interface.
struct SystemColors {
  Color window = 0;         // the ground of every window
  Color windowText = 0;     // text and lines on it
  Color highlight = 0;      // the ground of what is selected or current
  Color highlightText = 0;  // text on it
  Color buttonFace = 0;     // the ground of buttons
  Color grayText = 0;       // text of what is disabled
  Color hotLight = 0;       // links
  bool operator==(const SystemColors&) const = default;
};

// Whether the user asked for high contrast; with the platform's own colours where it has them.
struct Contrast {
  bool high = false;
  std::optional<SystemColors> colors = {};
  bool operator==(const Contrast&) const = default;
};

// What the window tells every view: its size, pixel density, the platform's light or dark
// preference, its contrast setting and how much larger the user wants text. The runner provides
// it above the root view.
struct MediaData {
  Size size = {};
  float devicePixelRatio = 1;
  Brightness platformBrightness = Brightness::light;
  Contrast contrast = {};
  // Text sizes are multiplied by it (the theme's text styles); other sizes are not.
  float textScale = 1;

  bool operator==(const MediaData&) const = default;

  // The nearest media above `context` (rebuilding it when that changes); defaults without one.
  static const MediaData& of(Element& context);
};

}  // namespace ui
