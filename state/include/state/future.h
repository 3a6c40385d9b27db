#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "state/task_runner.h"

namespace state {

// What a finished asynchronous step produced: a value (none for Future<void>) or an error.
template <class T>
class Outcome {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  static Outcome success(Value value) { return Outcome(std::move(value), nullptr); }
  static Outcome failure(std::exception_ptr error) { return Outcome(std::nullopt, error); }

  bool ok() const { return error_ == nullptr; }
  const Value& value() const {
    if (error_)
      std::rethrow_exception(error_);
    return *value_;
  }
  std::exception_ptr error() const { return error_; }

 private:
  Outcome(std::optional<Value> value, std::exception_ptr error)
      : value_(std::move(value)), error_(error) {}

  std::optional<Value> value_;
  std::exception_ptr error_;
};

template <class T>
class Future;
template <class T>
class Promise;

namespace detail {

template <class T>
struct FutureState {
  explicit FutureState(TaskRunner& target) : runner(&target) {}

  TaskRunner* runner;
  std::optional<Outcome<T>> outcome;
  std::vector<std::function<void(const Outcome<T>&)>> continuations;

  void complete(Outcome<T> result, const std::shared_ptr<FutureState>& self) {
    if (outcome)
      return;  // a promise completes once
    outcome = std::move(result);
    auto pending = std::move(continuations);
    continuations.clear();
    for (auto& continuation : pending)
      schedule(std::move(continuation), self);
  }

  void schedule(std::function<void(const Outcome<T>&)> continuation,
                const std::shared_ptr<FutureState>& self) {
    runner->post([self, continuation = std::move(continuation)] { continuation(*self->outcome); });
  }
};

template <class T>
struct FutureValue {
  using Type = T;
  static constexpr bool isFuture = false;
};
template <class T>
struct FutureValue<Future<T>> {
  using Type = T;
  static constexpr bool isFuture = true;
};

}  // namespace detail

// An asynchronous completion. It is completed, and its continuations run, only on the
// main-thread runner it was made with: work done elsewhere (the IO runner) posts its result
// back first, so app code never needs a lock.
template <class T = void>
class Future {
 public:
  using Value = typename Outcome<T>::Value;

  bool isDone() const { return state_->outcome.has_value(); }
  bool hasError() const { return isDone() && !state_->outcome->ok(); }
  // Only when done; rethrows the error of a failed future.
  const Value& value() const { return state_->outcome->value(); }
  std::exception_ptr error() const { return isDone() ? state_->outcome->error() : nullptr; }

  // `continuation` runs as a task of the main-thread runner after completion, also when the
  // future has already completed: never synchronously inside this call.
  void onComplete(std::function<void(const Outcome<T>&)> continuation) const {
    if (state_->outcome) {
      state_->schedule(std::move(continuation), state_);
    } else {
      state_->continuations.push_back(std::move(continuation));
    }
  }

  // The next step: `step` runs as onComplete's continuation would, with the value (nothing for
  // Future<void>), and the returned future completes with what it returns, or with what the
  // future it returns completes with. A failure skips `step` and fails the returned future
  // alike, as does an exception `step` throws. A step that takes the Outcome instead runs after
  // a failure too, and may recover from it.
  template <class Step>
  auto then(Step step) const;

  static Future ready(TaskRunner& mainRunner, Value value = {}) {
    Future future(std::make_shared<detail::FutureState<T>>(mainRunner));
    future.state_->outcome = Outcome<T>::success(std::move(value));
    return future;
  }
  static Future failed(TaskRunner& mainRunner, std::exception_ptr error) {
    Future future(std::make_shared<detail::FutureState<T>>(mainRunner));
    future.state_->outcome = Outcome<T>::failure(error);
    return future;
  }

 private:
  template <class>
  friend class Promise;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::FutureState<T>> state_;
};

// The producing side of a Future. Complete it on the main thread only.
template <class T = void>
class Promise {
 public:
  using Value = typename Outcome<T>::Value;

  explicit Promise(TaskRunner& mainRunner)
      : state_(std::make_shared<detail::FutureState<T>>(mainRunner)) {}

  Future<T> future() const { return Future<T>(state_); }
  void resolve(Value value = {}) {
    state_->complete(Outcome<T>::success(std::move(value)), state_);
  }
  void reject(std::exception_ptr error) { state_->complete(Outcome<T>::failure(error), state_); }
  void complete(const Outcome<T>& outcome) { state_->complete(outcome, state_); }

 private:
  std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
template <class Step>
auto Future<T>::then(Step step) const {
  constexpr bool seesOutcome = std::is_invocable_v<Step&, const Outcome<T>&>;
  auto call = [](Step& f, const Outcome<T>& outcome) -> decltype(auto) {
    if constexpr (seesOutcome) {
      return f(outcome);
    } else if constexpr (std::is_void_v<T>) {
      return f();
    } else {
      return f(outcome.value());
    }
  };
  using Result = std::invoke_result_t<decltype(call), Step&, const Outcome<T>&>;
  using Next = typename detail::FutureValue<std::remove_cvref_t<Result>>::Type;
  Promise<Next> next(*state_->runner);
  onComplete([next, step = std::move(step), call](const Outcome<T>& outcome) mutable {
    if (!seesOutcome && !outcome.ok()) {
      next.reject(outcome.error());
      return;
    }
    try {
      if constexpr (detail::FutureValue<std::remove_cvref_t<Result>>::isFuture) {
        call(step, outcome).onComplete([next](const Outcome<Next>& result) mutable {
          next.complete(result);
        });
      } else if constexpr (std::is_void_v<Result>) {
        call(step, outcome);
        next.resolve();
      } else {
        next.resolve(call(step, outcome));
      }
    } catch (...) {
      next.reject(std::current_exception());
    }
  });
  return next.future();
}

// Runs blocking `work` on `worker` and completes the returned future on `mainRunner` with its
// result or the exception it threw.
template <class Work>
auto runOn(TaskRunner& worker, TaskRunner& mainRunner, Work work)
    -> Future<std::invoke_result_t<Work&>> {
  using R = std::invoke_result_t<Work&>;
  Promise<R> promise(mainRunner);
  worker.post([promise, &mainRunner, work = std::move(work)]() mutable {
    std::optional<Outcome<R>> result;
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        result = Outcome<R>::success({});
      } else {
        result = Outcome<R>::success(work());
      }
    } catch (...) {
      result = Outcome<R>::failure(std::current_exception());
    }
    mainRunner.post(
        [promise, outcome = std::move(*result)]() mutable { promise.complete(outcome); });
  });
  return promise.future();
}

}  // namespace state
