#include "app/product/logic/fps_controller.h"

#include <algorithm>

namespace app::product {

bool FpsController::overlapsOwn(std::optional<std::int64_t> fromUs, std::int64_t toUs) const {
  if (!fromUs)
    return false;
  return std::any_of(
      ownSpans_.begin(), ownSpans_.begin() + static_cast<std::ptrdiff_t>(ownSpanCount_),
      [&](const OwnSpan& span) { return toUs > span.beginUs && *fromUs < span.endUs; });
}

void FpsController::markOwnFrame(std::int64_t frameUs) {
  if (ownSpanCount_ > 0) {
    OwnSpan& last = ownSpans_[ownSpanCount_ - 1];
    // Frame after frame (a theme blending in): one span.
    if (frameUs >= last.beginUs && frameUs <= last.endUs) {
      last.endUs = std::numeric_limits<std::int64_t>::max();
      return;
    }
  }
  if (ownSpanCount_ == ownSpans_.size()) {
    std::rotate(ownSpans_.begin(), ownSpans_.begin() + 1, ownSpans_.end());
    --ownSpanCount_;
  }
  ownSpans_[ownSpanCount_++] = OwnSpan{frameUs};
}

void FpsController::tick(std::int64_t elapsedUs) {
  lastElapsedUs_ = elapsedUs;
  if (probe_) {
    if (const TimingSource source = probe_(); source != source_) {
      source_ = source;
      meter_.reset();
    }
  }
  const bool own = overlapsOwn(meter_.lastTimestampUs(), elapsedUs);
  // The tool's own frame ends where the next one begins.
  if (ownSpanCount_ > 0) {
    OwnSpan& last = ownSpans_[ownSpanCount_ - 1];
    last.endUs = std::min(last.endUs, std::max(elapsedUs, last.beginUs));
  }
  if (ownFromNextTick_) {
    ownFromNextTick_ = false;
    markOwnFrame(elapsedUs);
  }
  if (source_ != TimingSource::display)
    meter_.addFrame(elapsedUs, own);
  setState((state() + 1) % kTickModulus);
}

void FpsController::presented(std::int64_t shownUs, std::uint32_t refreshes) {
  if (source_ == TimingSource::display)
    meter_.addShownFrame(shownUs, refreshes, overlapsOwn(meter_.lastTimestampUs(), shownUs));
}

void FpsController::reset() {
  meter_.reset();
  ownSpanCount_ = 0;
  ownFromNextTick_ = true;
  setState(0);
}

}  // namespace app::product
