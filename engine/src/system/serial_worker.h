#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread that runs posted tasks one after the other, in order (the IO runner).
class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker() { stop(); }
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Safe from any thread; dropped once stopped.
  void post(std::function<void()> task);
  // Runs what is still queued (and what those tasks post), then joins: a file save posted before
  // shutdown is not lost. Safe to call twice.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace engine
