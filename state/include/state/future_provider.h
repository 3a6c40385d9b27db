#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "state/future.h"
#include "state/provider_entry.h"
#include "state/scope.h"

namespace state {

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

  class Entry : public detail::ValueEntry<AsyncValue<T>> {
   public:
    Entry(Container& container, Create create)
        : detail::ValueEntry<AsyncValue<T>>(container), create_(std::move(create)) {}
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
      std::weak_ptr<detail::ProviderEntry> weak = this->weak_from_this();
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
                      return std::make_shared<Entry>(container, [value](Ref&) {
                        return Future<T>::ready(inlineRunner(), value);
                      });
                    }};
  }
  // Replaces how the future is made, e.g. one that never completes or one that fails.
  Override overrideWith(Create create) const {
    return Override{this, [create = std::move(create)](Container& container) {
                      return std::make_shared<Entry>(container, create);
                    }};
  }

  std::shared_ptr<detail::ProviderEntry> makeEntry(Container& container) const override {
    return std::make_shared<Entry>(container, create_);
  }
  const AsyncValue<T>& valueOf(Entry& entry) const { return entry.value(); }

 private:
  // Ready futures never schedule continuations through their runner.
  static TaskRunner& inlineRunner() {
    static ManualTaskRunner runner;
    return runner;
  }
  Create create_;
};

}  // namespace state
