// Properties of the XRandR mode arithmetic for any field values.
// The input is text, one mode line per line: "width height dotclock htotal vtotal [flags]" with
// the flags i (interlaced), d (double scan) and, on the first line, r (turned output). The first
// line is the current mode, a line "current" offers it again, and a line "outputs" followed by
// words such as a (active), p (primary), ap or - describes the screen's outputs.
// - refreshMilliHz and refreshHz are dot clock / (htotal * vtotal) rounded, halves up, with the
//   interlace and double-scan factors, computed without wrapping (checked against 128-bit
//   arithmetic), 0 when a total is 0, and the largest value of their type when the exact rate
//   does not fit;
// - the exact rate is that same quotient in lowest terms, absent exactly when the clock or a
//   total is 0 or its terms do not fit 64 bits;
// - rates never fall as the dot clock grows, nor rise as a total grows;
// - the display info keeps the current size (turned when the output is), its rate, and lists
//   the distinct rates above 1 Hz at that size, ascending, the current one among them whenever
//   the current mode is offered and above 1 Hz; the exact rates are ascending, distinct and
//   belong to those whole-hertz rates; its exact rate is the current mode's;
// - the chosen output is the first active primary one, else the first active one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/product/logic/randr_modes.h"

namespace {

using app::product::RandrModeLine;
using app::product::RandrOutputModes;
using app::product::RandrOutputState;

using Wide = unsigned __int128;

void check(bool property) {
  if (!property)
    __builtin_trap();
}

// Decimal digits, wrapping like an unsigned field that receives any value.
std::uint64_t number(const std::string& word) {
  std::uint64_t value = 0;
  for (const char c : word) {
    if (c >= '0' && c <= '9')
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

struct Input {
  RandrOutputModes output;
  bool currentOffered = false;
  std::vector<RandrOutputState> outputs;
};

RandrModeLine modeLine(std::istringstream& words, std::string& flags) {
  RandrModeLine mode;
  std::string word;
  std::uint64_t fields[5] = {};
  for (auto& field : fields) {
    if (!(words >> word))
      break;
    field = number(word);
  }
  mode.width = static_cast<std::uint32_t>(fields[0]);
  mode.height = static_cast<std::uint32_t>(fields[1]);
  mode.dotClock = fields[2];
  mode.hTotal = static_cast<std::uint32_t>(fields[3]);
  mode.vTotal = static_cast<std::uint32_t>(fields[4]);
  flags.clear();
  if (words >> word)
    flags = word;
  mode.interlaced = flags.find('i') != std::string::npos;
  mode.doubleScan = flags.find('d') != std::string::npos;
  return mode;
}

Input parse(const std::string& text) {
  Input input;
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string head;
    if (!(words >> head))
      continue;
    if (head == "outputs") {
      std::string word;
      while (words >> word) {
        input.outputs.push_back(
            {word.find('a') != std::string::npos, word.find('p') != std::string::npos});
      }
      continue;
    }
    if (head == "current") {
      // Offers the current mode, once there is one.
      if (first)
        continue;
      input.output.modes.push_back(input.output.current);
      input.currentOffered = true;
      continue;
    }
    std::istringstream all(line);
    std::string flags;
    const RandrModeLine mode = modeLine(all, flags);
    if (first) {
      input.output.current = mode;
      input.output.rotated = flags.find('r') != std::string::npos;
      first = false;
    } else {
      input.output.modes.push_back(mode);
    }
  }
  return input;
}

// The rate times `scale`, rounded halves up, in arithmetic wide enough for any fields.
Wide exactRate(const RandrModeLine& mode, std::uint64_t scale) {
  const Wide numerator = Wide{mode.dotClock} * scale * (mode.interlaced ? 2 : 1);
  const Wide denominator = Wide{mode.hTotal} * mode.vTotal * (mode.doubleScan ? 2 : 1);
  if (denominator == 0)
    return 0;
  return (2 * numerator + denominator) / (2 * denominator);
}

std::uint64_t expectedMilliHz(const RandrModeLine& mode) {
  return static_cast<std::uint64_t>(
      std::min<Wide>(exactRate(mode, 1000), std::numeric_limits<std::uint64_t>::max()));
}

std::int64_t expectedHz(const RandrModeLine& mode) {
  return static_cast<std::int64_t>(
      std::min<Wide>(exactRate(mode, 1), std::numeric_limits<std::int64_t>::max()));
}

Wide greatestCommonDivisor(Wide a, Wide b) {
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

void checkRational(const RandrModeLine& mode) {
  const Wide numerator = Wide{mode.dotClock} * (mode.interlaced ? 2 : 1);
  const Wide denominator = Wide{mode.hTotal} * mode.vTotal * (mode.doubleScan ? 2 : 1);
  const auto rate = app::product::refreshRational(mode);
  if (numerator == 0 || denominator == 0) {
    check(!rate.has_value());
    return;
  }
  const Wide divisor = greatestCommonDivisor(numerator, denominator);
  constexpr Wide kLargest = std::numeric_limits<std::uint64_t>::max();
  const bool fits = numerator / divisor <= kLargest && denominator / divisor <= kLargest;
  check(rate.has_value() == fits);
  if (!rate)
    return;
  check(rate->numerator == numerator / divisor && rate->denominator == denominator / divisor);
  check(greatestCommonDivisor(rate->numerator, rate->denominator) == 1);
}

void checkRates(const RandrModeLine& mode) {
  checkRational(mode);
  const std::uint64_t milliHz = app::product::refreshMilliHz(mode);
  const std::int64_t hz = app::product::refreshHz(mode);
  check(milliHz == expectedMilliHz(mode));
  check(hz == expectedHz(mode));
  check(hz >= 0);
  if (mode.hTotal == 0 || mode.vTotal == 0)
    check(milliHz == 0 && hz == 0);

  RandrModeLine faster = mode;
  if (faster.dotClock < std::numeric_limits<std::uint64_t>::max()) {
    ++faster.dotClock;
    check(app::product::refreshMilliHz(faster) >= milliHz);
    check(app::product::refreshHz(faster) >= hz);
  }
  RandrModeLine longer = mode;
  if (longer.hTotal != 0 && longer.hTotal < std::numeric_limits<std::uint32_t>::max()) {
    ++longer.hTotal;
    check(app::product::refreshMilliHz(longer) <= milliHz);
    check(app::product::refreshHz(longer) <= hz);
  }
  if (longer.vTotal != 0 && longer.vTotal < std::numeric_limits<std::uint32_t>::max()) {
    ++longer.vTotal;
    check(app::product::refreshMilliHz(longer) <= milliHz);
  }

  // Fields against frames: interlacing doubles the rate, double scan halves it, give or take
  // the rounding.
  RandrModeLine progressive = mode;
  progressive.interlaced = false;
  progressive.doubleScan = false;
  RandrModeLine interlaced = progressive;
  interlaced.interlaced = true;
  RandrModeLine doubled = progressive;
  doubled.doubleScan = true;
  const Wide once = app::product::refreshMilliHz(progressive);
  const Wide twice = app::product::refreshMilliHz(interlaced);
  const Wide half = app::product::refreshMilliHz(doubled);
  if (twice < std::numeric_limits<std::uint64_t>::max()) {
    check(twice + 1 >= 2 * once && twice <= 2 * once + 1);
    check(2 * half + 1 >= once && 2 * half <= once + 1);
  }
}

void checkDisplayInfo(const Input& input) {
  const RandrOutputModes& output = input.output;
  const auto info = app::product::exactDisplayInfoFromRandr(output);
  if (output.current.width == 0 || output.current.height == 0) {
    check(!info.has_value());
    return;
  }
  check(info.has_value());
  const std::int64_t width = output.rotated ? output.current.height : output.current.width;
  const std::int64_t height = output.rotated ? output.current.width : output.current.height;
  check(info->info.width == width && info->info.height == height);
  check(info->info.frequency == app::product::refreshHz(output.current));
  check(info->info.exactRate == app::product::refreshRational(output.current));

  std::vector<std::int64_t> rates;
  std::vector<std::uint64_t> exact;
  for (const auto& mode : output.modes) {
    const std::int64_t modeWidth = output.rotated ? mode.height : mode.width;
    const std::int64_t modeHeight = output.rotated ? mode.width : mode.height;
    const std::int64_t hz = app::product::refreshHz(mode);
    if (modeWidth == width && modeHeight == height && hz > 1) {
      rates.push_back(hz);
      exact.push_back(app::product::refreshMilliHz(mode));
    }
  }
  std::sort(rates.begin(), rates.end());
  rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
  std::sort(exact.begin(), exact.end());
  exact.erase(std::unique(exact.begin(), exact.end()), exact.end());
  check(info->info.frequencies == rates);
  check(info->ratesMilliHz == exact);
  check(std::is_sorted(rates.begin(), rates.end()));
  // The exact rates: strictly ascending, each one of those modes'.
  const auto& exactRates = info->info.exactRates;
  for (std::size_t i = 0; i < exactRates.size(); ++i) {
    if (i > 0) {
      check(Wide{exactRates[i - 1].numerator} * exactRates[i].denominator <
            Wide{exactRates[i].numerator} * exactRates[i - 1].denominator);
    }
    check(std::any_of(output.modes.begin(), output.modes.end(), [&](const auto& mode) {
      const std::int64_t modeWidth = output.rotated ? mode.height : mode.width;
      const std::int64_t modeHeight = output.rotated ? mode.width : mode.height;
      return modeWidth == width && modeHeight == height && app::product::refreshHz(mode) > 1 &&
             app::product::refreshRational(mode) == exactRates[i];
    }));
  }
  if (input.currentOffered && info->info.frequency > 1) {
    check(std::find(rates.begin(), rates.end(), info->info.frequency) != rates.end());
  }
}

void checkChosenOutput(const std::vector<RandrOutputState>& outputs) {
  const auto chosen = app::product::chooseRandrOutput(outputs);
  const auto firstPrimary = std::find_if(outputs.begin(), outputs.end(),
                                         [](const auto& o) { return o.active && o.primary; });
  const auto firstActive =
      std::find_if(outputs.begin(), outputs.end(), [](const auto& o) { return o.active; });
  if (firstActive == outputs.end()) {
    check(!chosen.has_value());
    return;
  }
  check(chosen.has_value() && *chosen < outputs.size());
  const auto expected = firstPrimary != outputs.end() ? firstPrimary : firstActive;
  check(*chosen == static_cast<std::size_t>(expected - outputs.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = parse(std::string(reinterpret_cast<const char*>(data), size));
  checkRates(input.output.current);
  for (const auto& mode : input.output.modes)
    checkRates(mode);
  checkDisplayInfo(input);
  checkChosenOutput(input.outputs);
  return 0;
}
