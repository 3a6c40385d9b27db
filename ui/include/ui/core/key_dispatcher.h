#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ui/core/key_event.h"

namespace ui {

// Hands key events to the handlers registered last first, until one takes the event.
class KeyDispatcher {
 public:
  using Handler = std::function<bool(const KeyEvent&)>;

  // Removes its handler when destroyed.
  class Registration {
   public:
    Registration() = default;
    Registration(KeyDispatcher& dispatcher, std::uint64_t id) : dispatcher_(&dispatcher), id_(id) {}
    Registration(Registration&& other) noexcept { *this = std::move(other); }
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }
    void reset();

   private:
    KeyDispatcher* dispatcher_ = nullptr;
    std::uint64_t id_ = 0;
  };

  KeyDispatcher() = default;
  KeyDispatcher(const KeyDispatcher&) = delete;
  KeyDispatcher& operator=(const KeyDispatcher&) = delete;

  [[nodiscard]] Registration add(Handler handler);
  // Whether a handler took the event.
  bool dispatch(const KeyEvent& event);

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  std::uint64_t nextId_ = 1;
};

}  // namespace ui
