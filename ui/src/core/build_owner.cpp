#include "ui/core/build_owner.h"

#include <algorithm>

#include "ui/core/element.h"

namespace ui {

BuildOwner::~BuildOwner() = default;

void BuildOwner::forget(Element& element) {
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &element), dirty_.end());
}

void BuildOwner::buildDirtyElements() {
  // Parents first: rebuilding a parent often rebuilds its dirty children on the way.
  while (!dirty_.empty()) {
    building_.swap(dirty_);
    std::stable_sort(building_.begin(), building_.end(),
                     [](const Element* a, const Element* b) { return a->depth() < b->depth(); });
    for (Element* element : building_) {
      // Retired elements live until the end of the frame, so the pointer is still good.
      if (element->mounted() && element->dirty())
        element->rebuild();
    }
    building_.clear();
  }
}

void BuildOwner::retire(std::unique_ptr<Element> element) {
  if (inFrame_) {
    retired_.push_back(std::move(element));
  }
}

void BuildOwner::endFrame() {
  inFrame_ = false;
  retired_.clear();
}

}  // namespace ui
