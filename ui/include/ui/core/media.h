#pragma once

#include "ui/core/geometry.h"
#include "ui/theme/brightness.h"

namespace ui {

class Element;

// What the window tells every view: its size, pixel density and the platform's light or dark
// preference. The runner provides it above the root view.
struct MediaData {
  Size size = {};
  float devicePixelRatio = 1;
  Brightness platformBrightness = Brightness::light;

  bool operator==(const MediaData&) const = default;

  // The nearest media above `context` (rebuilding it when that changes); defaults without one.
  static const MediaData& of(Element& context);
};

}  // namespace ui
