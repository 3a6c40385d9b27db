/*
 * Checks that posted tasks wait in the queue until runPending() runs them on the calling thread.
 * The wake callback given to the constructor signals that work is waiting, and one wake covers all
 * posts up to the next run.
 */
#include "engine/src/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadQueue, RunsTasksInPostOrderAndWakesOncePerBatch) {
  int wakes = 0;
  MainThreadQueue queue([&] { ++wakes; });
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i)
    queue.post([&ran, i] { ran.push_back(i); });
  EXPECT_EQ(wakes, 1);
  queue.runPending();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  queue.post([] {});
  EXPECT_EQ(wakes, 2);
}

TEST(MainThreadQueue, TaskPostedWhileRunningWaitsForTheNextWake) {
  int wakes = 0;
  MainThreadQueue queue([&] { ++wakes; });
  std::vector<int> ran;
  queue.post([&] {
    ran.push_back(1);
    queue.post([&] { ran.push_back(2); });
  });
  // The inner post lands while the first batch is running, so it is left for the second call;
  // otherwise a task that keeps reposting itself would never let runPending() return.
  queue.runPending();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(wakes, 2) << "the inner post must wake the loop again";
  queue.runPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, TasksFromOtherThreadsAllArrive) {
  MainThreadQueue queue([] {});
  // A plain int is enough: the increments run inside runPending() on this thread, after the joins.
  int sum = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i)
        queue.post([&] { ++sum; });
    });
  }
  for (auto& thread : threads)
    thread.join();
  queue.runPending();
  EXPECT_EQ(sum, 1'000);
}

TEST(MainThreadQueue, ClearDropsQueuedTasks) {
  MainThreadQueue queue([] {});
  bool ran = false;
  queue.post([&] { ran = true; });
  queue.clear();
  queue.runPending();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
