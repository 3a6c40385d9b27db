/*
 * Checks that the worker runs its tasks in order on a single thread of its own, and that stopping
 * it drains the queue, including posts made by running tasks, and drops later ones.
 */
#include "engine/src/system/serial_worker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(SerialWorker, RunsTasksInOrderOnOneOtherThread) {
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  {
    // Leaving the scope destroys the worker, which has to finish the queue first; only then can
    // the vectors be read without a lock.
    SerialWorker worker;
    for (int i = 0; i < 5; ++i) {
      worker.post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  for (const auto id : threads) {
    EXPECT_EQ(id, threads.front());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(SerialWorker, StopFinishesQueuedWorkIncludingWhatItPosts) {
  SerialWorker worker;
  bool saved = false;
  bool followUp = false;
  worker.post([&] {
    saved = true;
    worker.post([&] { followUp = true; });
  });
  worker.stop();
  EXPECT_TRUE(saved);
  EXPECT_TRUE(followUp);
}

TEST(SerialWorker, PostAfterStopIsDropped) {
  SerialWorker worker;
  worker.stop();
  bool ran = false;
  worker.post([&] { ran = true; });
  // A second stop has to return as well, and it gives a wrongly accepted task the chance to run
  // before the check.
  worker.stop();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
