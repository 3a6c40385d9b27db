#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What a container keeps for each provider it has created, and the subscription that ends a
// listener's interest in it.
namespace state {

class Container;

namespace detail {

class ProviderEntry;

}  // namespace detail

// Ends a listener's subscription when destroyed (or on reset()).
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ProviderEntry> entry, std::uint64_t id)
      : entry_(std::move(entry)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      entry_ = std::move(other.entry_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();

 private:
  std::weak_ptr<detail::ProviderEntry> entry_;
  std::uint64_t id_ = 0;
};

namespace detail {

// The live state of one provider inside a container: its value, made on first use, and the
// listeners to hear when it changes.
class ProviderEntry : public std::enable_shared_from_this<ProviderEntry> {
 public:
  explicit ProviderEntry(Container& container) : container_(&container) {}
  virtual ~ProviderEntry() = default;
  ProviderEntry(const ProviderEntry&) = delete;
  ProviderEntry& operator=(const ProviderEntry&) = delete;

  // Creates the value the first time it is needed.
  void ensureCreated();
  // A provider this one watches has changed.
  virtual void dependencyChanged() = 0;

  std::uint64_t addListener(std::function<void()> listener);
  void removeListener(std::uint64_t id);
  void notifyListeners();

  Container& container() const { return *container_; }
  // Subscriptions this entry holds on the providers it watched while being created.
  std::vector<Subscription>& dependencies() { return dependencies_; }

 protected:
  virtual void create() = 0;

 private:
  Container* container_;
  bool created_ = false;
  bool creating_ = false;
  std::uint64_t nextListenerId_ = 1;
  // Shared, so a listener survives its own removal while it runs without being copied.
  std::map<std::uint64_t, std::shared_ptr<const std::function<void()>>> listeners_;
  // The ids told by the outermost notification, kept to reuse their storage: a provider that
  // changes at every frame notifies without allocating.
  std::vector<std::uint64_t> notifying_;
  bool inNotify_ = false;
  std::vector<Subscription> dependencies_;
};

template <class T>
bool differs(const T& a, const T& b) {
  if constexpr (std::equality_comparable<T>) {
    return !(a == b);
  } else {
    return true;
  }
}

// Holds a value, or the error its creation threw.
template <class T>
class ValueEntry : public ProviderEntry {
 public:
  using ProviderEntry::ProviderEntry;

  const T& value() {
    ensureCreated();
    if (error_)
      std::rethrow_exception(error_);
    return *value_;
  }

 protected:
  // Stores a new value; notifies listeners when it differs from the old one.
  void store(std::function<T()> compute) {
    std::optional<T> next;
    std::exception_ptr error;
    try {
      next.emplace(compute());
    } catch (...) {
      error = std::current_exception();
    }
    const bool changed = error || error_ || !value_ || differs(*value_, *next);
    const bool hadValue = value_.has_value() || error_ != nullptr;
    error_ = error;
    if (next) {
      value_ = std::move(next);
    } else {
      value_.reset();
    }
    if (hadValue && changed)
      notifyListeners();
  }

  std::optional<T> value_;
  std::exception_ptr error_;
};

}  // namespace detail

// Defined once the entry it ends the listening on is complete.
inline void Subscription::reset() {
  if (auto entry = entry_.lock(); entry && id_ != 0)
    entry->removeListener(id_);
  entry_.reset();
  id_ = 0;
}

}  // namespace state
