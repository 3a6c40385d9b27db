#pragma once

#include "state/container.h"
#include "ui/core/inherited.h"

namespace ui {

struct StateScopeData {
  state::Container* container = nullptr;
  bool operator==(const StateScopeData&) const = default;
};

// Gives the views below it access to a state container: `watch`, `read` and `notifier` on their
// build context. The container must outlive the tree.
class StateScope : public Inherited<StateScopeData> {
 public:
  StateScope(state::Container& container, AnyView child)
      : Inherited<StateScopeData>(StateScopeData{&container}, std::move(child)) {}
};

}  // namespace ui
