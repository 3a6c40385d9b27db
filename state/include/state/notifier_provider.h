#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "state/provider_entry.h"
#include "state/scope.h"

namespace state {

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

  class Entry : public detail::ProviderEntry {
   public:
    Entry(Container& container, Create create)
        : detail::ProviderEntry(container), createNotifier_(std::move(create)) {}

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

  std::shared_ptr<detail::ProviderEntry> makeEntry(Container& container) const override {
    return std::make_shared<Entry>(container, create_);
  }
  const State& valueOf(Entry& entry) const { return entry.value(); }
  N& notifierOf(Entry& entry) const { return entry.notifier(); }

 private:
  Create create_;
};

}  // namespace state
