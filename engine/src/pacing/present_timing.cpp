#include "engine/src/pacing/present_timing.h"

#include <algorithm>

#include "engine/src/pacing/pacing_time.h"

namespace engine {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
// A sync point further than this past the present it describes is no display's account.
constexpr uint64_t kMostRefreshesAfterPresent = uint64_t{1} << 20;

// Counts that run backwards, or a present described after its own sync refresh, mean the
// statistics started over (or never were real).
bool follows(const PresentStatistics& before, const PresentStatistics& now) {
  return now.presentCount >= before.presentCount &&
         now.presentRefreshCount >= before.presentRefreshCount &&
         now.syncRefreshCount >= before.syncRefreshCount && now.syncCounts >= before.syncCounts &&
         now.presentRefreshCount <= now.syncRefreshCount &&
         now.syncRefreshCount - now.presentRefreshCount <= kMostRefreshesAfterPresent;
}

}  // namespace

PresentTiming::PresentTiming(int64_t countsPerSecond)
    : countsPerSecond_(std::max<int64_t>(1, countsPerSecond)) {}

void PresentTiming::lost() {
  last_.reset();
  steady_ = 0;
  stalled_ = 0;
  if (!everShown_)
    ++fruitless_;
}

void PresentTiming::restart(const PresentStatistics& stats) {
  lost();
  last_ = stats;
}

void PresentTiming::nothingNew() {
  if (!everShown_)
    ++fruitless_;
  if (++stalled_ >= kStalledReads)
    steady_ = 0;
}

int64_t PresentTiming::refreshTime(uint64_t refresh, const PresentStatistics& now) const {
  const PresentStatistics& before = *last_;
  const auto refreshes = static_cast<int64_t>(now.syncRefreshCount - before.syncRefreshCount);
  const int64_t span = now.syncCounts - before.syncCounts;
  const int64_t back = static_cast<int64_t>(now.syncRefreshCount) - static_cast<int64_t>(refresh);
  // Period and remainder apart, so the product stays small whatever the uptime.
  return now.syncCounts - back * (span / refreshes) - back * (span % refreshes) / refreshes;
}

void PresentTiming::read(const PresentStatistics& stats, std::vector<VlFrameShown>& shown) {
  if (!last_.has_value() || !follows(*last_, stats)) {
    restart(stats);
    return;
  }
  const PresentStatistics& before = *last_;
  const uint64_t presents = stats.presentCount - before.presentCount;
  const uint64_t refreshes = stats.presentRefreshCount - before.presentRefreshCount;
  if (stats.syncRefreshCount == before.syncRefreshCount) {
    // The display has not ticked since: a new present can't have been shown.
    if (presents != 0 || stats.syncCounts != before.syncCounts)
      restart(stats);
    else
      nothingNew();
    return;
  }
  if (presents == 0) {
    // Refreshes went by without a new frame; the next frame shown carries them.
    last_->syncRefreshCount = stats.syncRefreshCount;
    last_->syncCounts = stats.syncCounts;
    nothingNew();
    return;
  }
  if (refreshes == 0) {
    // A newer present shown at the refresh of the one before is no display's account.
    restart(stats);
    return;
  }
  if (refreshTime(before.presentRefreshCount, stats) + kPauseSeconds * countsPerSecond_ <
      refreshTime(stats.presentRefreshCount, stats)) {
    // The statistics still hold; only this frame has nothing to be measured against.
    last_ = stats;
    stalled_ = 0;
    return;
  }

  const uint64_t frames = std::min(presents, refreshes);
  for (uint64_t i = 1; i <= frames; ++i) {
    const bool lastOne = i == frames;
    const uint64_t refresh = lastOne ? stats.presentRefreshCount : before.presentRefreshCount + i;
    VlFrameShown frame{};
    frame.shownUs = countsTo(refreshTime(refresh, stats), countsPerSecond_, kMicrosecondsPerSecond);
    frame.refreshes = static_cast<uint32_t>(lastOne ? refreshes - (frames - 1) : 1);
    shown.push_back(frame);
  }
  last_ = stats;
  everShown_ = true;
  stalled_ = 0;
  ++steady_;
}

}  // namespace engine
