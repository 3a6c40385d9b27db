#include "state/future.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace state {
namespace {

TEST(Future, ContinuationRunsOnTheRunnerNeverInline) {
  ManualTaskRunner main;
  Promise<std::string> promise(main);
  std::vector<std::string> seen;
  promise.future().onComplete([&](const Outcome<std::string>& o) { seen.push_back(o.value()); });
  promise.resolve("done");
  EXPECT_TRUE(seen.empty());
  main.runUntilIdle();
  EXPECT_EQ(seen, std::vector<std::string>{"done"});

  // Registered after completion: still posted, not run inside onComplete.
  promise.future().onComplete([&](const Outcome<std::string>&) { seen.push_back("late"); });
  EXPECT_EQ(seen.size(), 1u);
  main.runUntilIdle();
  EXPECT_EQ(seen.back(), "late");
}

TEST(Future, FailureCarriesTheError) {
  ManualTaskRunner main;
  Promise<> promise(main);
  std::string message;
  promise.future().onComplete([&](const Outcome<void>& o) {
    try {
      std::rethrow_exception(o.error());
    } catch (const std::exception& e) {
      message = e.what();
    }
  });
  promise.reject(std::make_exception_ptr(std::runtime_error("disk full")));
  promise.resolve();  // a promise completes once
  main.runUntilIdle();
  EXPECT_EQ(message, "disk full");
  EXPECT_TRUE(promise.future().hasError());
}

std::string messageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(FutureThen, StepRunsOnTheRunnerWithTheValueAndItsResultCompletesTheNext) {
  ManualTaskRunner main;
  Promise<int> promise(main);
  std::vector<std::string> order;
  Future<std::string> next = promise.future().then([&](int value) {
    order.push_back("step " + std::to_string(value));
    return std::to_string(value * 2);
  });
  next.onComplete([&](const Outcome<std::string>& o) { order.push_back("next " + o.value()); });

  promise.resolve(21);
  EXPECT_TRUE(order.empty()) << "never inside resolve";
  main.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"step 21", "next 42"}));
}

TEST(FutureThen, AStepThatReturnsAFutureCompletesTheNextWhenThatOneDoes) {
  ManualTaskRunner main;
  Promise<> first(main);
  Promise<int> inner(main);
  Future<int> next = first.future().then([&] { return inner.future(); });
  first.resolve();
  main.runUntilIdle();
  EXPECT_FALSE(next.isDone()) << "waits for the step's own future";
  inner.resolve(7);
  main.runUntilIdle();
  ASSERT_TRUE(next.isDone());
  EXPECT_EQ(next.value(), 7);
}

// Each row breaks the chain at another link; the error reaches the end and no later step runs.
TEST(FutureThen, AFailureSkipsTheStepsAfterItAndReachesTheEnd) {
  struct Case {
    const char* name;
    std::function<Future<int>(TaskRunner&, std::vector<std::string>& ran)> chain;
  };
  const auto fail = [] { return std::make_exception_ptr(std::runtime_error("broken")); };
  const Case cases[] = {
      {"the first future failed",
       [&](TaskRunner& main, auto& ran) {
         return Future<int>::failed(main, fail()).then([&ran](int v) {
           ran.push_back("second");
           return v;
         });
       }},
      {"a step threw",
       [&](TaskRunner& main, auto& ran) {
         return Future<int>::ready(main, 1)
             .then([](int) -> int { throw std::runtime_error("broken"); })
             .then([&ran](int v) {
               ran.push_back("third");
               return v;
             });
       }},
      {"a step's own future failed",
       [&](TaskRunner& main, auto& ran) {
         return Future<>::ready(main)
             .then([&main, fail] { return Future<int>::failed(main, fail()); })
             .then([&ran](int v) {
               ran.push_back("third");
               return v;
             });
       }},
  };
  for (const Case& c : cases) {
    ManualTaskRunner main;
    std::vector<std::string> ran;
    Future<int> end = c.chain(main, ran);
    main.runUntilIdle();
    ASSERT_TRUE(end.hasError()) << c.name;
    EXPECT_EQ(messageOf(end.error()), "broken") << c.name;
    EXPECT_TRUE(ran.empty()) << c.name;
  }
}

TEST(FutureThen, AStepThatTakesTheOutcomeRunsAfterAFailureAndMayRecover) {
  ManualTaskRunner main;
  std::string seen;
  Future<> recovered =
      Future<>::failed(main, std::make_exception_ptr(std::runtime_error("no window")))
          .then([&](const Outcome<void>& outcome) { seen = messageOf(outcome.error()); });
  main.runUntilIdle();
  EXPECT_EQ(seen, "no window");
  ASSERT_TRUE(recovered.isDone());
  EXPECT_FALSE(recovered.hasError());
}

TEST(RunOn, WorkRunsOnWorkerAndCompletesOnMain) {
  ManualTaskRunner main;
  std::thread::id workerThread;
  std::thread::id continuationThread;
  {
    ThreadTaskRunner io;
    auto future = runOn(io, main, [&] {
      workerThread = std::this_thread::get_id();
      return 5;
    });
    future.onComplete([&](const Outcome<int>& o) {
      continuationThread = std::this_thread::get_id();
      EXPECT_EQ(o.value(), 5);
    });
  }                     // joins the worker, which has run its task by then
  main.runUntilIdle();  // completion posted back
  main.runUntilIdle();  // continuation
  EXPECT_NE(workerThread, std::this_thread::get_id());
  EXPECT_EQ(continuationThread, std::this_thread::get_id());
}

TEST(RunOn, ExceptionFailsTheFuture) {
  ManualTaskRunner main;
  ManualTaskRunner io;
  auto future = runOn(io, main, []() -> int { throw std::runtime_error("io"); });
  io.runUntilIdle();
  main.runUntilIdle();
  EXPECT_TRUE(future.hasError());
}

TEST(ThreadTaskRunner, RunsTasksInOrder) {
  std::vector<int> order;
  {
    ThreadTaskRunner io;
    for (int i = 0; i < 100; ++i)
      io.post([&order, i] { order.push_back(i); });
  }
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace state
