#include "app/product/logic/frame_measurement.h"

#include <algorithm>
#include <utility>

namespace app::product {

FrameMeasurement::FrameMeasurement(FpsController& fps, std::unique_ptr<FrameLog> log)
    : fps_(fps), log_(std::move(log)) {
  fps_.setTimingSource(source_);
}

void FrameMeasurement::frameBegan(std::int64_t frameTimeUs, bool enginesOwn) {
  if (!startUs_)
    startUs_ = frameTimeUs;
  // The tool's own frame ends where the next one begins.
  if (ownSpanCount_ > 0) {
    OwnSpan& last = ownSpans_[ownSpanCount_ - 1];
    last.endUs = std::min(last.endUs, std::max(frameTimeUs, last.beginUs));
  }
  if (enginesOwn && lastFrameUs_)
    addSpan(OwnSpan{*lastFrameUs_, frameTimeUs});
  const bool own = overlapsOwn(meterLastUs(), frameTimeUs);
  if (ownFromNextFrame_) {
    ownFromNextFrame_ = false;
    addSpan(OwnSpan{frameTimeUs});
  }
  lastFrameUs_ = frameTimeUs;
  fps_.tick(frameTimeUs - *startUs_, own);
  // Without the source's count of refreshes the time of an own frame need not fall on a
  // refresh: the log keeps it, marked, the estimate does not take it.
  if (source_ == TimingSource::swapChain || source_ == TimingSource::timer)
    use(frameTimeUs, 0, own, !own);
}

void FrameMeasurement::frameShown(std::int64_t shownUs, std::uint32_t refreshes) {
  if (source_ != TimingSource::display)
    return;
  const bool own = overlapsOwn(meterLastUs(), shownUs);
  fps_.addShownFrame(shownUs, refreshes, own);
  use(shownUs, refreshes, own, true);
}

void FrameMeasurement::displayRefreshed(std::int64_t refreshUs, std::uint32_t refreshes) {
  if (source_ == TimingSource::vblank)
    use(refreshUs, refreshes, false, true);
}

void FrameMeasurement::markOwnFrame() {
  if (lastFrameUs_)
    addSpan(OwnSpan{*lastFrameUs_});
}

void FrameMeasurement::setSource(TimingSource source) {
  if (source == source_)
    return;
  source_ = source;
  fps_.setTimingSource(source);
  estimator_.reset();
}

void FrameMeasurement::restart() {
  fps_.reset();
  estimator_.reset();
  ownSpanCount_ = 0;
  ownFromNextFrame_ = true;
}

void FrameMeasurement::addSpan(OwnSpan span) {
  if (ownSpanCount_ > 0) {
    OwnSpan& last = ownSpans_[ownSpanCount_ - 1];
    // Frame after frame (a theme blending in): one span.
    if (span.beginUs >= last.beginUs && span.beginUs <= last.endUs) {
      last.endUs = std::max(last.endUs, span.endUs);
      return;
    }
  }
  if (ownSpanCount_ == ownSpans_.size()) {
    std::rotate(ownSpans_.begin(), ownSpans_.begin() + 1, ownSpans_.end());
    --ownSpanCount_;
  }
  ownSpans_[ownSpanCount_++] = span;
}

bool FrameMeasurement::overlapsOwn(std::optional<std::int64_t> fromUs, std::int64_t toUs) const {
  if (!fromUs)
    return false;
  return std::any_of(
      ownSpans_.begin(), ownSpans_.begin() + static_cast<std::ptrdiff_t>(ownSpanCount_),
      [&](const OwnSpan& span) { return toUs > span.beginUs && *fromUs < span.endUs; });
}

std::optional<std::int64_t> FrameMeasurement::meterLastUs() const {
  const std::optional<std::int64_t> last = fps_.meter().lastTimestampUs();
  // The display's frames reach the meter on the frames' clock, the ticks counted from the start.
  if (!last || source_ == TimingSource::display)
    return last;
  return *last + startUs_.value_or(0);
}

void FrameMeasurement::use(std::int64_t timeUs, std::uint32_t refreshes, bool own, bool estimate) {
  if (estimate)
    estimator_.add(timeUs, refreshes);
  if (log_)
    log_->add(timeUs, refreshes, source_, own);
}

}  // namespace app::product
