#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "state/listener_list.h"

// What a container keeps for each provider it has created.
namespace state {

class Container;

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

  // Calls `listener` at each change until the subscription ends.
  [[nodiscard]] Subscription listen(std::function<void()> listener) {
    return listeners_.add(std::move(listener));
  }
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
  // A provider that changes at every frame notifies without allocating.
  ListenerList<void()> listeners_;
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

}  // namespace state
