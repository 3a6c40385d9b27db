#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

class TickerScheduler;

// Calls back once per frame while active, with the time elapsed since its first frame, taken from
// the frames' own timestamps (microseconds).
class Ticker {
 public:
  using Callback = std::function<void(std::int64_t elapsedUs)>;

  Ticker(TickerScheduler& scheduler, Callback onTick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // The first frame after this call has elapsed time 0.
  void start();
  void stop();
  bool isActive() const { return active_; }

 private:
  friend class TickerScheduler;
  void tick(std::int64_t frameTimeUs);

  TickerScheduler* scheduler_;
  Callback onTick_;
  bool active_ = false;
  bool started_ = false;
  std::int64_t startUs_ = 0;
};

// Runs the active tickers at the start of every frame and keeps frames coming while any is active.
class TickerScheduler {
 public:
  explicit TickerScheduler(std::function<void()> requestFrame)
      : requestFrame_(std::move(requestFrame)) {}
  TickerScheduler(const TickerScheduler&) = delete;
  TickerScheduler& operator=(const TickerScheduler&) = delete;

  void runTickers(std::int64_t frameTimeUs);
  bool hasActiveTickers() const { return !active_.empty(); }

 private:
  friend class Ticker;
  void add(Ticker& ticker);
  void remove(Ticker& ticker);

  std::function<void()> requestFrame_;
  std::vector<Ticker*> active_;
  // The tickers of the running frame; a ticker stopped meanwhile is nulled here.
  std::vector<Ticker*> running_;
};

}  // namespace ui
