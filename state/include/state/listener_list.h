#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/subscription.h"

namespace state {

// The listeners to one kind of event, each kept until its subscription ends:
//
//   ListenerList<void(const Frame&)> frames;
//   Subscription heard = frames.add([](const Frame& frame) { ... });
//   frames.tell(frame);                 // each listener, in the order added
//
// Handlers that may take an event answer bool and are asked instead, the latest added first,
// until one takes it (askLatestFirst).
//
// While the list tells, a listener may end its own subscription or another's (one not told yet
// is then left out) and may add listeners, which hear from the next telling on. Telling
// allocates nothing, so a list may be told at every refresh of the display. A subscription may
// outlive its list; ending it then does nothing. Everything runs on one thread.
template <class Signature>
class ListenerList;

template <class R, class... Args>
class ListenerList<R(Args...)> {
 public:
  using Listener = std::function<R(Args...)>;

  ListenerList() : core_(std::make_shared<Core>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  [[nodiscard]] Subscription add(Listener listener) {
    Core& core = *core_;
    const std::uint64_t id = core.nextId++;
    core.entries.push_back({id, std::make_unique<Listener>(std::move(listener))});
    ++core.live;
    return Subscription(core_, id);
  }

  bool empty() const { return core_->live == 0; }

  void tell(Args... args) requires std::is_void_v<R> {
    const Telling telling(core_);
    std::vector<Entry>& entries = telling.core->entries;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].id != 0)
        (*entries[i].listener)(args...);
    }
  }

  // Whether a handler took the event.
  bool askLatestFirst(Args... args) requires std::is_same_v<R, bool> {
    const Telling telling(core_);
    std::vector<Entry>& entries = telling.core->entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (entries[i].id != 0 && (*entries[i].listener)(args...))
        return true;
    }
    return false;
  }

 private:
  struct Entry {
    std::uint64_t id;  // 0: removed while telling, dropped once the telling ends
    // Held apart, so a running listener stays put when the list grows under it.
    std::unique_ptr<Listener> listener;
  };

  struct Core final : detail::ListenerSource {
    void removeListener(std::uint64_t id) override {
      const auto it = std::find_if(entries.begin(), entries.end(),
                                   [id](const Entry& entry) { return entry.id == id; });
      if (it == entries.end())
        return;
      --live;
      if (telling > 0) {
        // Erased later: the listener may be the one running.
        it->id = 0;
        removedWhileTelling = true;
      } else {
        entries.erase(it);
      }
    }

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    std::size_t live = 0;
    int telling = 0;
    bool removedWhileTelling = false;
  };

  // One telling, perhaps inside another. Holds the entries even if a listener ends the list.
  struct Telling {
    explicit Telling(const std::shared_ptr<Core>& of) : core(of) { ++core->telling; }
    Telling(const Telling&) = delete;
    Telling& operator=(const Telling&) = delete;
    ~Telling() {
      if (--core->telling > 0 || !core->removedWhileTelling)
        return;
      core->removedWhileTelling = false;
      std::erase_if(core->entries, [](const Entry& entry) { return entry.id == 0; });
    }
    std::shared_ptr<Core> core;
  };

  std::shared_ptr<Core> core_;
};

}  // namespace state
