#pragma once

#include "ui/core/render_box.h"

namespace ui::testing {

// The first box of type `T` in the tree under `root` (itself included), depth first; null when
// there is none.
template <class T>
const T* findRenderBox(const RenderBox* root) {
  if (root == nullptr)
    return nullptr;
  if (const auto* box = dynamic_cast<const T*>(root))
    return box;
  for (const RenderBox* child : root->children()) {
    if (const T* found = findRenderBox<T>(child))
      return found;
  }
  return nullptr;
}

}  // namespace ui::testing
