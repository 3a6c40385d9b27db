#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/provider_entry.h"

// The root scope: the container that holds the providers' live values, and the Ref through
// which a provider being created or a view reads them. Everything here runs on the main thread.
namespace state {

class ProviderBase;

// Replaces a provider's own creation at the root scope.
struct Override {
  const ProviderBase* provider;
  std::function<std::shared_ptr<detail::ProviderEntry>(Container&)> makeEntry;
};

class ProviderBase {
 public:
  explicit ProviderBase(std::string name) : name_(std::move(name)) {}
  virtual ~ProviderBase() = default;
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;

  const std::string& name() const { return name_; }
  virtual std::shared_ptr<detail::ProviderEntry> makeEntry(Container& container) const = 0;

 private:
  std::string name_;
};

class Container {
 public:
  explicit Container(std::vector<Override> overrides = {});
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // One-off read: creates the provider's value if needed, does not subscribe.
  template <class P>
  decltype(auto) read(const P& provider) {
    return provider.valueOf(entryFor(provider));
  }
  // The notifier of a notifier-backed provider.
  template <class P>
  auto& notifier(const P& provider) {
    return provider.notifierOf(entryFor(provider));
  }
  // Calls `onChange` (on the main thread, synchronously with the change) whenever the
  // provider's value changes, until the subscription ends. Creates the value if needed.
  template <class P>
  Subscription listen(const P& provider, std::function<void()> onChange) {
    auto& entry = entryFor(provider);
    return entry.listen(std::move(onChange));
  }

  template <class P>
  typename P::Entry& entryFor(const P& provider) {
    return static_cast<typename P::Entry&>(entryOf(provider));
  }

 private:
  detail::ProviderEntry& entryOf(const ProviderBase& provider);

  std::unordered_map<const ProviderBase*, Override> overrides_;
  std::unordered_map<const ProviderBase*, std::shared_ptr<detail::ProviderEntry>> entries_;
};

// Reads providers on behalf of someone who wants to hear about their changes: a provider being
// created or a view. `watch` subscribes, `read` does not.
class Ref {
 public:
  Ref(Container& container, std::function<void()> onChange)
      : container_(&container), onChange_(std::move(onChange)) {}

  template <class P>
  decltype(auto) watch(const P& provider) {
    auto& entry = container_->entryFor(provider);
    subscriptions_.push_back(entry.listen(onChange_));
    return provider.valueOf(entry);
  }
  template <class P>
  decltype(auto) read(const P& provider) {
    return container_->read(provider);
  }
  template <class P>
  auto& notifier(const P& provider) {
    return container_->notifier(provider);
  }
  // Drops every subscription, e.g. before a rebuild watches again.
  void unsubscribeAll() { subscriptions_.clear(); }
  Container& container() const { return *container_; }

 private:
  Container* container_;
  std::function<void()> onChange_;
  std::vector<Subscription> subscriptions_;
};

// Raised by providers that exist only to be overridden at the root scope.
class UnimplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace state
