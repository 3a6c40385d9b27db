#pragma once

#include <functional>
#include <utility>

#include "state/listener_list.h"
#include "ui/core/key_event.h"

namespace ui {

// Hands key events to the handlers registered last first, until one takes the event.
class KeyDispatcher {
 public:
  using Handler = std::function<bool(const KeyEvent&)>;

  KeyDispatcher() = default;
  KeyDispatcher(const KeyDispatcher&) = delete;
  KeyDispatcher& operator=(const KeyDispatcher&) = delete;

  // The handler is removed when the subscription ends.
  [[nodiscard]] state::Subscription add(Handler handler) {
    return handlers_.add(std::move(handler));
  }
  // Whether a handler took the event.
  bool dispatch(const KeyEvent& event) { return handlers_.askLatestFirst(event); }

 private:
  state::ListenerList<bool(const KeyEvent&)> handlers_;
};

}  // namespace ui
