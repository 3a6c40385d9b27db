#pragma once

#include <functional>

#include "ui/core/inherited.h"

namespace ui {

struct ScrollListenerData {
  std::function<void(bool scrolledAway)> onScrolledAway;
  // Listeners are functions, which do not compare; one is as good as the other.
  bool operator==(const ScrollListenerData&) const { return true; }
};

// Hears the scroll views below it (those without a listener of their own) go from resting at
// their anchor to scrolled away from it, and back.
class ScrollListener : public Inherited<ScrollListenerData> {
 public:
  ScrollListener(std::function<void(bool)> onScrolledAway, AnyView child)
      : Inherited<ScrollListenerData>({std::move(onScrolledAway)}, std::move(child)) {}
};

}  // namespace ui
