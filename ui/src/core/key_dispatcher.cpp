#include "ui/core/key_dispatcher.h"

#include <algorithm>

namespace ui {

KeyDispatcher::Registration& KeyDispatcher::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    reset();
    dispatcher_ = std::exchange(other.dispatcher_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void KeyDispatcher::Registration::reset() {
  if (dispatcher_ != nullptr) {
    auto& handlers = dispatcher_->handlers_;
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [this](const Entry& e) { return e.id == id_; }),
                   handlers.end());
  }
  dispatcher_ = nullptr;
  id_ = 0;
}

KeyDispatcher::Registration KeyDispatcher::add(Handler handler) {
  const std::uint64_t id = nextId_++;
  handlers_.push_back({id, std::move(handler)});
  return Registration(*this, id);
}

bool KeyDispatcher::dispatch(const KeyEvent& event) {
  // A handler may register or remove handlers; walk a copy of the ids.
  std::vector<std::uint64_t> ids;
  ids.reserve(handlers_.size());
  for (const Entry& e : handlers_)
    ids.push_back(e.id);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto entry = std::find_if(handlers_.begin(), handlers_.end(),
                              [id = *it](const Entry& e) { return e.id == id; });
    if (entry == handlers_.end())
      continue;
    Handler handler = entry->handler;
    if (handler(event))
      return true;
  }
  return false;
}

}  // namespace ui
