#include "app/product/logic/randr_modes.h"

#include <set>
#include <utility>

namespace velisto {
namespace {

// Rounds numerator / denominator * scale to the nearest integer, halves up.
std::uint64_t scaledRate(const RandrModeLine& mode, std::uint64_t scale) {
  // An interlaced mode draws each half frame in one pass; a double-scanned one draws every
  // line twice.
  const std::uint64_t numerator = mode.dotClock * scale * (mode.interlaced ? 2 : 1);
  const std::uint64_t denominator =
      std::uint64_t{mode.hTotal} * mode.vTotal * (mode.doubleScan ? 2 : 1);
  if (denominator == 0)
    return 0;
  return (2 * numerator + denominator) / (2 * denominator);
}

ModeEntry entryOf(const RandrModeLine& mode, bool rotated) {
  ModeEntry entry{mode.width, mode.height, refreshHz(mode)};
  if (rotated)
    std::swap(entry.width, entry.height);
  return entry;
}

}  // namespace

std::uint64_t refreshMilliHz(const RandrModeLine& mode) {
  return scaledRate(mode, 1000);
}

std::int64_t refreshHz(const RandrModeLine& mode) {
  return static_cast<std::int64_t>(scaledRate(mode, 1));
}

std::optional<std::size_t> chooseRandrOutput(const std::vector<RandrOutputState>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].primary && outputs[i].active)
      return i;
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].active)
      return i;
  }
  return std::nullopt;
}

std::optional<ExactDisplayInfo> exactDisplayInfoFromRandr(const RandrOutputModes& output) {
  const ModeEntry current = entryOf(output.current, output.rotated);
  if (current.width == 0 || current.height == 0)
    return std::nullopt;

  std::vector<ModeEntry> modes;
  std::set<std::uint64_t> exact;
  for (const auto& line : output.modes) {
    const ModeEntry entry = entryOf(line, output.rotated);
    if (entry.width == 0 || entry.height == 0)
      continue;
    modes.push_back(entry);
    // Like the whole-hertz list: the current size only, nothing at or below 1 Hz.
    const std::uint64_t milliHz = refreshMilliHz(line);
    if (entry.width == current.width && entry.height == current.height && entry.frequency > 1) {
      exact.insert(milliHz);
    }
  }
  return ExactDisplayInfo{DisplayInfo{current.width, current.height, current.frequency,
                                      distinctFrequencies(modes, current.width, current.height)},
                          std::vector<std::uint64_t>(exact.begin(), exact.end())};
}

}  // namespace velisto
