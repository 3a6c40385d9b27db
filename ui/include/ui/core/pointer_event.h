#pragma once

#include <cstdint>

#include "ui/core/geometry.h"

namespace ui {

// Which cursor a region asks for; `inherit` leaves the choice to the regions around it.
enum class MouseCursor { inherit, arrow, hand };

// Whether a region counts as hit: only where its child is, anywhere in its bounds (hiding what
// lies behind it), or anywhere in its bounds while letting what lies behind be hit as well.
enum class HitBehavior { deferToChild, opaque, translucent };

// What the pointer did, as the window reports it.
enum class PointerAction { move, down, up, leave, wheel };

// A pointer event as the window reports it, before it is routed to the regions under it.
struct PointerInput {
  PointerAction action = PointerAction::move;
  Offset position = {};  // in the window
  Offset wheel = {};     // logical pixels; positive moves the content up / left
  int buttons = 0;       // bit 0 primary, bit 1 secondary
  std::int64_t timeUs = 0;
  bool operator==(const PointerInput&) const = default;
};

// A pointer event as a region receives it. Regions get it deepest first; the first one that acts
// on it sets `handled`, and the ones around it usually leave it alone.
struct PointerEvent {
  Offset position = {};  // in the window
  Offset local = {};     // relative to the receiving region
  Offset wheel = {};     // logical pixels; positive moves the content up / left
  int buttons = 0;
  bool inside = true;  // on release: whether the pointer is still over the region
  bool handled = false;
};

}  // namespace ui
