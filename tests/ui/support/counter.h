#pragma once

#include "state/container.h"

namespace ui::testing {

// A notifier holding a number, for tests of views that follow a provider.
class Counter : public state::Notifier<int> {
 public:
  int build() override { return 0; }
  void increment() { setState(state() + 1); }
  void set(int value) { setState(value); }
};

}  // namespace ui::testing
