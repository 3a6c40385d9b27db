#include "state/future.h"

#include <gtest/gtest.h>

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
