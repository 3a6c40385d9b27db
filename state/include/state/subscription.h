#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace state {

namespace detail {

// Where a subscription's listener is kept: it is taken out again by the id it was given.
class ListenerSource {
 public:
  virtual ~ListenerSource() = default;
  virtual void removeListener(std::uint64_t id) = 0;
};

}  // namespace detail

// Ends a listener's subscription when destroyed (or on reset()). It may outlive what it
// listens to: ending it then does nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerSource> source, std::uint64_t id)
      : source_(std::move(source)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto source = source_.lock(); source && id_ != 0)
      source->removeListener(id_);
    source_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<detail::ListenerSource> source_;
  std::uint64_t id_ = 0;
};

}  // namespace state
