#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/future.h"

// A small reactive state container. Providers are global descriptions; a Container (the root
// scope) holds their live values, creates each lazily on first use and keeps it for the run.
// Everything here runs on the main thread.
namespace state {

class Container;
class ProviderBase;
class Subscription;

namespace detail {

class Element;

}  // namespace detail

// Ends a listener's subscription when destroyed (or on reset()).
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::Element> element, std::uint64_t id)
      : element_(std::move(element)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      element_ = std::move(other.element_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();

 private:
  std::weak_ptr<detail::Element> element_;
  std::uint64_t id_ = 0;
};

namespace detail {

// The live state of one provider inside a container.
class Element : public std::enable_shared_from_this<Element> {
 public:
  explicit Element(Container& container) : container_(&container) {}
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // Creates the value the first time it is needed.
  void ensureCreated();
  // A provider this one watches has changed.
  virtual void dependencyChanged() = 0;

  std::uint64_t addListener(std::function<void()> listener);
  void removeListener(std::uint64_t id);
  void notifyListeners();

  Container& container() const { return *container_; }
  // Subscriptions this element holds on the providers it watched while being created.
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

}  // namespace detail

// Defined once the element it ends the listening on is complete.
inline void Subscription::reset() {
  if (auto element = element_.lock(); element && id_ != 0)
    element->removeListener(id_);
  element_.reset();
  id_ = 0;
}

// Replaces a provider's own creation at the root scope.
struct Override {
  const ProviderBase* provider;
  std::function<std::shared_ptr<detail::Element>(Container&)> makeElement;
};

class ProviderBase {
 public:
  explicit ProviderBase(std::string name) : name_(std::move(name)) {}
  virtual ~ProviderBase() = default;
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;

  const std::string& name() const { return name_; }
  virtual std::shared_ptr<detail::Element> makeElement(Container& container) const = 0;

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
    return provider.valueOf(elementFor(provider));
  }
  // The notifier of a notifier-backed provider.
  template <class P>
  auto& notifier(const P& provider) {
    return provider.notifierOf(elementFor(provider));
  }
  // Calls `onChange` (on the main thread, synchronously with the change) whenever the
  // provider's value changes, until the subscription ends. Creates the value if needed.
  template <class P>
  Subscription listen(const P& provider, std::function<void()> onChange) {
    auto& element = elementFor(provider);
    return Subscription(element.weak_from_this(), element.addListener(std::move(onChange)));
  }

  template <class P>
  typename P::ElementType& elementFor(const P& provider) {
    return static_cast<typename P::ElementType&>(elementOf(provider));
  }

 private:
  detail::Element& elementOf(const ProviderBase& provider);

  std::unordered_map<const ProviderBase*, Override> overrides_;
  std::unordered_map<const ProviderBase*, std::shared_ptr<detail::Element>> elements_;
};

// Reads providers on behalf of someone who wants to hear about their changes: a provider being
// created (its Ref) or a view. `watch` subscribes, `read` does not.
class Watcher {
 public:
  Watcher(Container& container, std::function<void()> onChange)
      : container_(&container), onChange_(std::move(onChange)) {}

  template <class P>
  decltype(auto) watch(const P& provider) {
    auto& element = container_->elementFor(provider);
    subscriptions_.emplace_back(element.weak_from_this(), element.addListener(onChange_));
    return provider.valueOf(element);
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

using Ref = Watcher;

// Raised by providers that exist only to be overridden at the root scope.
class UnimplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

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
class ValueElement : public Element {
 public:
  using Element::Element;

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

// A plain (derived) provider: its value is computed from other providers it watches and is
// recomputed when one of them changes.
template <class T>
class Provider : public ProviderBase {
 public:
  using Create = std::function<T(Ref&)>;

  class ElementType : public detail::ValueElement<T> {
   public:
    ElementType(Container& container, Create create)
        : detail::ValueElement<T>(container), create_(std::move(create)) {}
    void create() override { compute(); }
    void dependencyChanged() override { compute(); }

   private:
    void compute() {
      // Dependencies are watched afresh by each computation.
      ref_ = std::make_unique<Ref>(this->container(), [this] { dependencyChanged(); });
      this->store([this] { return create_(*ref_); });
    }
    Create create_;
    std::unique_ptr<Ref> ref_;
  };

  Provider(std::string name, Create create)
      : ProviderBase(std::move(name)), create_(std::move(create)) {}

  Override overrideWithValue(T value) const {
    return Override{this, [value = std::move(value)](Container& container) {
                      return std::make_shared<ElementType>(container,
                                                           [value](Ref&) { return value; });
                    }};
  }

  std::shared_ptr<detail::Element> makeElement(Container& container) const override {
    return std::make_shared<ElementType>(container, create_);
  }
  const T& valueOf(ElementType& element) const { return element.value(); }

 private:
  Create create_;
};

// Base of the notifier classes: owns one state value and its operations.
template <class S>
class Notifier {
 public:
  virtual ~Notifier() = default;
  // Computes the initial state; may watch other providers through ref().
  virtual S build() = 0;

  const S& state() const { return *state_; }

 protected:
  // Replaces the state; watchers hear of it only when the new state differs.
  void setState(S next) {
    const bool changed = !state_ || detail::differs(*state_, next);
    state_ = std::move(next);
    if (changed && notify_)
      notify_();
  }
  Ref& ref() { return *ref_; }

 private:
  template <class>
  friend class NotifierProvider;
  std::optional<S> state_;
  Ref* ref_ = nullptr;
  std::function<void()> notify_;
};

// A provider whose value is the state of a notifier it creates once and keeps.
template <class N>
class NotifierProvider : public ProviderBase {
 public:
  using State = std::remove_cvref_t<decltype(std::declval<N&>().build())>;
  using Create = std::function<std::unique_ptr<N>()>;

  class ElementType : public detail::Element {
   public:
    ElementType(Container& container, Create create)
        : detail::Element(container), createNotifier_(std::move(create)) {}

    N& notifier() {
      ensureCreated();
      if (error_)
        std::rethrow_exception(error_);
      return *notifier_;
    }
    const State& value() { return notifier().state(); }

    void create() override {
      try {
        notifier_ = createNotifier_();
        notifier_->notify_ = [this] { notifyListeners(); };
        rebuild();
      } catch (...) {
        error_ = std::current_exception();
      }
    }
    void dependencyChanged() override { rebuild(); }

   private:
    void rebuild() {
      ref_ = std::make_unique<Ref>(container(), [this] { dependencyChanged(); });
      notifier_->ref_ = ref_.get();
      notifier_->setState(notifier_->build());
    }
    Create createNotifier_;
    std::unique_ptr<N> notifier_;
    std::unique_ptr<Ref> ref_;
    std::exception_ptr error_;
  };

  explicit NotifierProvider(
      std::string name, Create create = [] { return std::make_unique<N>(); })
      : ProviderBase(std::move(name)), create_(std::move(create)) {}

  std::shared_ptr<detail::Element> makeElement(Container& container) const override {
    return std::make_shared<ElementType>(container, create_);
  }
  const State& valueOf(ElementType& element) const { return element.value(); }
  N& notifierOf(ElementType& element) const { return element.notifier(); }

 private:
  Create create_;
};

// The state of an asynchronous value: loading, failed, or holding a value.
template <class T>
class AsyncValue {
 public:
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue data(T value) {
    AsyncValue v;
    v.value_ = std::move(value);
    return v;
  }
  static AsyncValue failure(std::exception_ptr error) {
    AsyncValue v;
    v.error_ = error;
    return v;
  }

  bool isLoading() const { return !value_ && !error_; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return error_ != nullptr; }
  const T& value() const { return *value_; }
  std::exception_ptr error() const { return error_; }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b) {
    if (a.error_ || b.error_)
      return a.error_ == b.error_;
    if (a.value_.has_value() != b.value_.has_value())
      return false;
    if (!a.value_)
      return true;
    return !detail::differs(*a.value_, *b.value_);
  }

 private:
  AsyncValue() = default;
  std::optional<T> value_;
  std::exception_ptr error_;
};

// A provider whose creation yields a Future; readers see loading, then the value or the error.
template <class T>
class FutureProvider : public ProviderBase {
 public:
  using Create = std::function<Future<T>(Ref&)>;

  class ElementType : public detail::ValueElement<AsyncValue<T>> {
   public:
    ElementType(Container& container, Create create)
        : detail::ValueElement<AsyncValue<T>>(container), create_(std::move(create)) {}
    void create() override { start(); }
    void dependencyChanged() override { start(); }

   private:
    void start() {
      ref_ = std::make_unique<Ref>(this->container(), [this] { dependencyChanged(); });
      const auto generation = ++generation_;
      std::optional<Future<T>> future;
      try {
        future.emplace(create_(*ref_));
      } catch (...) {
        auto error = std::current_exception();
        this->store([error] { return AsyncValue<T>::failure(error); });
        return;
      }
      // Already finished work is shown at once rather than after a loading frame.
      if (future->isDone()) {
        if (future->hasError()) {
          settleFailure(future->error());
        } else {
          settleValue(future->value());
        }
        return;
      }
      this->store([] { return AsyncValue<T>::loading(); });
      std::weak_ptr<detail::Element> weak = this->weak_from_this();
      // The continuation lives in the future's state: holding the future itself would keep a
      // future that never completes alive for good.
      future->onComplete([this, weak, generation](const Outcome<T>& outcome) {
        if (weak.expired() || generation != generation_)
          return;
        if (outcome.ok()) {
          settleValue(outcome.value());
        } else {
          settleFailure(outcome.error());
        }
      });
    }
    void settleValue(const typename Outcome<T>::Value& value) {
      this->store([&value] { return AsyncValue<T>::data(value); });
    }
    void settleFailure(std::exception_ptr error) {
      this->store([error] { return AsyncValue<T>::failure(error); });
    }

    Create create_;
    std::unique_ptr<Ref> ref_;
    std::uint64_t generation_ = 0;
  };

  FutureProvider(std::string name, Create create)
      : ProviderBase(std::move(name)), create_(std::move(create)) {}

  Override overrideWithValue(T value) const {
    return Override{this, [value = std::move(value)](Container& container) {
                      return std::make_shared<ElementType>(container, [value](Ref&) {
                        return Future<T>::ready(inlineRunner(), value);
                      });
                    }};
  }
  // Replaces how the future is made, e.g. one that never completes or one that fails.
  Override overrideWith(Create create) const {
    return Override{this, [create = std::move(create)](Container& container) {
                      return std::make_shared<ElementType>(container, create);
                    }};
  }

  std::shared_ptr<detail::Element> makeElement(Container& container) const override {
    return std::make_shared<ElementType>(container, create_);
  }
  const AsyncValue<T>& valueOf(ElementType& element) const { return element.value(); }

 private:
  // Ready futures never schedule continuations through their runner.
  static TaskRunner& inlineRunner() {
    static ManualTaskRunner runner;
    return runner;
  }
  Create create_;
};

}  // namespace state
