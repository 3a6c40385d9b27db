#include "engine/src/pacing/compositor_timing.h"

#include "engine/src/pacing/pacing_time.h"

namespace engine {

std::optional<VblankWake> compositorWake(const CompositorReading& before,
                                         const CompositorReading& now, int64_t countsPerSecond) {
  if (countsPerSecond <= 0 || now.vblankCounts <= before.vblankCounts ||
      now.refreshCount <= before.refreshCount)
    return std::nullopt;
  const uint64_t refreshes = now.refreshCount - before.refreshCount;
  VblankWake wake;
  wake.timeUs = countsTo(now.vblankCounts, countsPerSecond, 1'000'000);
  wake.refreshes = refreshes > UINT32_MAX ? 0u : static_cast<uint32_t>(refreshes);
  return wake;
}

std::optional<VblankWake> counterWake(std::optional<int64_t> beforeMsc, int64_t msc,
                                      int64_t ustUs) {
  if (ustUs <= 0 || (beforeMsc && msc <= *beforeMsc))
    return std::nullopt;
  const int64_t refreshes = beforeMsc ? msc - *beforeMsc : 0;
  return VblankWake{ustUs, refreshes > UINT32_MAX ? 0u : static_cast<uint32_t>(refreshes)};
}

int64_t nextReadingCounts(const CompositorReading& reading) {
  // A twentieth of a period late: the compositor has updated its reading by then.
  return reading.vblankCounts + reading.periodCounts + reading.periodCounts / 20;
}

}  // namespace engine
