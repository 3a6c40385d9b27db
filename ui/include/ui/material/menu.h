#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/element.h"
#include "ui/core/geometry.h"
#include "ui/views/overlay.h"

namespace ui {

struct MenuItem {
  std::string label;
  // Checkable entries keep room for the check mark; checked ones show it.
  bool checkable = false;
  bool checked = false;
};

// Opens a pop-up menu below `anchor` (window coordinates), inside the window, above everything.
// A choice closes the menu and then calls `onChosen` with the entry's index; a press outside it
// or Escape only closes it. Returns the menu's overlay entry (not inserted when `context` has no
// overlay above it).
std::shared_ptr<OverlayEntry> showMenu(BuildContext& context, Rect anchor,
                                       std::vector<MenuItem> items,
                                       std::function<void(std::size_t)> onChosen);

// Height of one entry: the compact desktop density, since a mouse needs no 48-pixel touch target;
// all sixteen languages fit in the window without scrolling.
inline constexpr float kMenuItemHeight = 40;

}  // namespace ui
