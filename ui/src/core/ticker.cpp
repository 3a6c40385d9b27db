/*
 * Hands each frame's time to the active tickers as time elapsed since their first tick, and asks
 * for another frame while any ticker is active.
 */
#include "ui/core/ticker.h"

#include <algorithm>

namespace ui {

Ticker::Ticker(TickerScheduler& scheduler, Callback onTick)
    : scheduler_(&scheduler), onTick_(std::move(onTick)) {}

Ticker::~Ticker() {
  stop();
}

void Ticker::start() {
  if (active_)
    return;
  active_ = true;
  started_ = false;
  scheduler_->add(*this);
}

void Ticker::stop() {
  if (!active_)
    return;
  active_ = false;
  scheduler_->remove(*this);
}

void Ticker::tick(std::int64_t frameTimeUs) {
  if (!started_) {
    started_ = true;
    // The first tick after start() sets the zero point: frames at 5000 and 21000 report 0 and
    // 16000.
    startUs_ = frameTimeUs;
  }
  onTick_(frameTimeUs - startUs_);
}

void TickerScheduler::add(Ticker& ticker) {
  active_.push_back(&ticker);
  requestFrame_();
}

void TickerScheduler::remove(Ticker& ticker) {
  active_.erase(std::remove(active_.begin(), active_.end(), &ticker), active_.end());
  // Nulls the slot instead of erasing it, so stopping a ticker during runTickers() does not
  // disturb the loop over running_.
  std::replace(running_.begin(), running_.end(), &ticker, static_cast<Ticker*>(nullptr));
}

void TickerScheduler::runTickers(std::int64_t frameTimeUs) {
  running_.assign(active_.begin(), active_.end());
  for (Ticker* ticker : running_) {
    if (ticker != nullptr)
      ticker->tick(frameTimeUs);
  }
  running_.clear();
  if (!active_.empty())
    requestFrame_();
}

}  // namespace ui
