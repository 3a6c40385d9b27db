/*
 * Turns XRandR mode timings into refresh rates and uses them to describe an output or find a mode,
 * on plain data with no X calls. A rate is the dot clock over the pixels of a whole frame, held in
 * 128 bits: scaledRate rounds it, while refreshRational reduces it so that rates compare exactly.
 * chooseRandrOutput yields an index into the caller's list, exactDisplayInfoFromRandr gathers one
 * output's rates, and findRandrMode leads from an exact rate back to a mode's index. No state is
 * kept between calls.
 */
#include "app/product/logic/randr_modes.h"

#include <limits>
#include <set>
#include <utility>

namespace app::product {
namespace {

// dot clock * 1000 * 2 and 2 * htotal * vtotal * 2 can need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

// Rounds numerator / denominator * scale to the nearest integer, halves up; a rate beyond
// `largest` gives `largest`.
std::uint64_t scaledRate(const RandrModeLine& mode, std::uint64_t scale, std::uint64_t largest) {
  // An interlaced mode draws each half frame in one pass; a double-scanned one draws every
  // line twice.
  const Wide numerator = Wide{mode.dotClock} * scale * (mode.interlaced ? 2u : 1u);
  const Wide denominator = Wide{mode.hTotal} * mode.vTotal * (mode.doubleScan ? 2u : 1u);
  // A zero total must not reach the division; a zero clock needs no check, as it comes out as 0.
  if (denominator == 0)
    return 0;
  // Adding half the denominator rounds to nearest, and doubling both terms keeps that half whole:
  // a 148351648 Hz clock over 2200 x 1125 gives 59940 at scale 1000 and 60 at scale 1.
  const Wide rate = (2 * numerator + denominator) / (2 * denominator);
  return rate > largest ? largest : static_cast<std::uint64_t>(rate);
}

Wide greatestCommonDivisor(Wide a, Wide b) {
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// Orders rates by their value; in lowest terms, equal values are equal fractions.
struct ByValue {
  // Cross-multiplied, so nothing is rounded and the products fit 128 bits: 60000/1001 sorts before
  // 60/1 because 60000 * 1 is less than 60 * 1001.
  bool operator()(const RefreshRational& a, const RefreshRational& b) const {
    return Wide{a.numerator} * b.denominator < Wide{b.numerator} * a.denominator;
  }
};

// The right and bottom edges are outside, so with an area 1920 wide from 0, x = 1920 belongs to
// its neighbour; an area of zero size holds no point.
bool holds(const RandrArea& area, RandrPoint point) {
  return point.x >= area.x && point.x - area.x < area.width && point.y >= area.y &&
         point.y - area.y < area.height;
}

ModeEntry entryOf(const RandrModeLine& mode, bool rotated) {
  ModeEntry entry{mode.width, mode.height, refreshHz(mode)};
  if (rotated)
    std::swap(entry.width, entry.height);
  return entry;
}

}  // namespace

std::uint64_t refreshMilliHz(const RandrModeLine& mode) {
  return scaledRate(mode, 1000, std::numeric_limits<std::uint64_t>::max());
}

std::int64_t refreshHz(const RandrModeLine& mode) {
  return static_cast<std::int64_t>(scaledRate(mode, 1, std::numeric_limits<std::int64_t>::max()));
}

std::optional<RefreshRational> refreshRational(const RandrModeLine& mode) {
  Wide numerator = Wide{mode.dotClock} * (mode.interlaced ? 2u : 1u);
  Wide denominator = Wide{mode.hTotal} * mode.vTotal * (mode.doubleScan ? 2u : 1u);
  if (numerator == 0 || denominator == 0)
    return std::nullopt;
  const Wide divisor = greatestCommonDivisor(numerator, denominator);
  numerator /= divisor;
  denominator /= divisor;
  constexpr Wide kLargest = std::numeric_limits<std::uint64_t>::max();
  // Checked after the reduction, so large raw products still pass when their lowest terms fit.
  if (numerator > kLargest || denominator > kLargest)
    return std::nullopt;
  return RefreshRational{static_cast<std::uint64_t>(numerator),
                         static_cast<std::uint64_t>(denominator)};
}

std::optional<std::size_t> chooseRandrOutput(const std::vector<RandrOutputState>& outputs,
                                             std::optional<RandrPoint> windowCentre) {
  if (windowCentre) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (!outputs[i].active || !holds(outputs[i].area, *windowCentre))
        continue;
      // A primary match wins at once, even over an earlier one kept in `first`.
      if (outputs[i].primary)
        return i;
      if (!first)
        first = i;
    }
    if (first)
      return first;
  }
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
  // Keyed by rounded millihertz, so two very close rates can merge here yet stay apart in `rates`.
  std::set<std::uint64_t> exact;
  std::set<RefreshRational, ByValue> rates;
  for (const auto& line : output.modes) {
    const ModeEntry entry = entryOf(line, output.rotated);
    if (entry.width == 0 || entry.height == 0)
      continue;
    modes.push_back(entry);
    // Like the whole-hertz list: the current size only, nothing at or below 1 Hz.
    const std::uint64_t milliHz = refreshMilliHz(line);
    // The frequency is already rounded, so 1.4 Hz is dropped while 1.5 Hz counts as 2.
    if (entry.width == current.width && entry.height == current.height && entry.frequency > 1) {
      exact.insert(milliHz);
      if (const auto rate = refreshRational(line))
        rates.insert(*rate);
    }
  }
  return ExactDisplayInfo{DisplayInfo{current.width, current.height, current.frequency,
                                      distinctFrequencies(modes, current.width, current.height),
                                      refreshRational(output.current),
                                      std::vector<RefreshRational>(rates.begin(), rates.end())},
                          std::vector<std::uint64_t>(exact.begin(), exact.end())};
}

std::optional<std::size_t> findRandrMode(const std::vector<RandrModeLine>& modes,
                                         const RandrModeLine& current,
                                         const RefreshRational& rate) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const RandrModeLine& mode = modes[i];
    // Sizes are compared as the mode lines give them, with no swap for rotation, so `current` must
    // be unrotated too.
    if (mode.width != current.width || mode.height != current.height)
      continue;
    const std::optional<RefreshRational> exact = refreshRational(mode);
    if (!exact || *exact != rate)
      continue;
    if (mode.interlaced == current.interlaced && mode.doubleScan == current.doubleScan)
      return i;
    if (!found)
      found = i;
  }
  return found;
}

}  // namespace app::product
