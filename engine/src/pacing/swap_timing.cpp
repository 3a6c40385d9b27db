#include "engine/src/pacing/swap_timing.h"

#include <utility>

namespace engine {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
// Further back than any swap the last readings could describe: another clock's reading.
constexpr int64_t kOldestSwapUs = 600 * kMicrosecondsPerSecond;
// A completion reported a hair ahead of our own reading of the same clock.
constexpr int64_t kClockSlackUs = 1'000;

}  // namespace

bool listsOmlSyncControl(std::string_view glxExtensions) {
  constexpr std::string_view kName = "GLX_OML_sync_control";
  while (!glxExtensions.empty()) {
    const std::size_t space = glxExtensions.find(' ');
    if (glxExtensions.substr(0, space) == kName)
      return true;
    if (space == std::string_view::npos)
      break;
    glxExtensions.remove_prefix(space + 1);
  }
  return false;
}

bool ustOnMonotonicClock(int64_t ustUs, int64_t nowUs) {
  return ustUs > 0 && ustUs <= nowUs + kClockSlackUs && nowUs - ustUs <= kOldestSwapUs;
}

SwapTiming::SwapTiming(std::unique_ptr<SwapCompletionSource> source, std::function<int64_t()> nowUs)
    : source_(std::move(source)), nowUs_(std::move(nowUs)), timing_(kMicrosecondsPerSecond) {}

std::unique_ptr<SwapTiming> SwapTiming::create(std::string_view glxExtensions, bool realVsync,
                                               std::unique_ptr<SwapCompletionSource> source,
                                               std::function<int64_t()> nowUs) {
  // Without a swap that waits for the display, the completions time nothing worth measuring.
  if (!realVsync || source == nullptr || !listsOmlSyncControl(glxExtensions))
    return nullptr;
  return std::make_unique<SwapTiming>(std::move(source), std::move(nowUs));
}

void SwapTiming::swapped(std::vector<VlFrameShown>& shown) {
  if (!timing_.worthReading())
    return;
  const std::optional<SwapCompletion> swap = source_->lastCompletedSwap();
  if (!swap.has_value() || swap->msc < 0 || swap->sbc < 0 ||
      !ustOnMonotonicClock(swap->ust, nowUs_())) {
    timing_.lost();
    return;
  }
  // OML times the refresh the swap completed at: it is both the present's and the sync point.
  const auto msc = static_cast<uint64_t>(swap->msc);
  timing_.read(PresentStatistics{static_cast<uint64_t>(swap->sbc), msc, msc, swap->ust}, shown);
}

}  // namespace engine
