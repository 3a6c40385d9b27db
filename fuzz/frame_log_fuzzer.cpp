// Properties of velisto-analyse's reading and analysis on any file:
// - a log is either read or refused; a refusal names a line of the file (1 for an empty one)
//   and says what is wrong on one line;
// - a log read has at least one time, never decreasing; every analysis of it counts them
//   all, gives one of the six verdicts, exits 0 or 1, and prints the same thirteen keys;
// - the first byte, when it is a letter, also names a PresentMon application to pick, which
//   either finds presents or is refused;
// - the same file always reads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tools/analyse/frame_log.h"
#include "tools/analyse/log_analysis.h"

namespace {

using namespace tools::analyse;

void check(bool property) {
  if (!property)
    __builtin_trap();
}

int linesIn(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void checkOne(std::string_view text, const ParseOptions& options) {
  const auto result = parseFrameLog(text, options);
  if (const auto* bad = std::get_if<LogError>(&result)) {
    check(bad->line >= 1 && bad->line <= linesIn(text));
    check(!bad->what.empty() && bad->what.find('\n') == std::string::npos);
    return;
  }
  const FrameLog& log = std::get<FrameLog>(result);
  check(!log.times.empty());
  for (std::size_t i = 1; i < log.times.size(); ++i)
    check(log.times[i].timeUs >= log.times[i - 1].timeUs);
  check(parseFrameLog(text, options) == result);

  for (const std::optional<double> expected :
       {std::optional<double>{}, std::optional<double>{60.0}}) {
    const auto analysis = analyseLog(log, expected);
    check(analysis.frames == static_cast<int>(log.times.size()));
    check(analysis.seconds >= 0);
    const std::string_view v = analysis.verdict;
    check(v == "delivers" || v == "differs" || v == "fraction" || v == "timer" || v == "unsure" ||
          v == "unknown");
    const int code = exitCodeFor(analysis);
    check(code == 0 || code == 1);
    const auto json = nlohmann::json::parse(toJson(analysis), nullptr, false);
    check(json.is_object() && json.size() == 13);
    check(!toSummary(analysis).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkOne(text, {});
  if (size > 0 && ((data[0] >= 'a' && data[0] <= 'z') || (data[0] >= 'A' && data[0] <= 'Z')))
    checkOne(text, {std::string(1, static_cast<char>(data[0]))});
  return 0;
}
