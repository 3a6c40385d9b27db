/*
 * Turns command-line arguments into an exit code with output and error text, printing nothing
 * itself. Arguments are checked from left to right, and the first bad one ends the run before the
 * file is read. The file's text then goes through parseFrameLog and analyseLog, and that one
 * analysis yields both the exit code and the JSON or summary.
 */
#include "tools/analyse/analyse_command.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "tools/analyse/frame_log.h"
#include "tools/analyse/log_analysis.h"

namespace tools::analyse {
namespace {

constexpr const char* kUsage =
    "usage: velisto-analyse [--json] [--expected HZ] [--process NAME] FILE\n";

CommandResult usageError(const std::string& what) {
  return {2, "", "velisto-analyse: " + what + "\n" + kUsage};
}

// The whole text must be one number above 1 and at most 10000: "59.94" passes, while "59.94Hz"
// stops the parse early and is refused, as are "1", "nan" and an empty text.
std::optional<double> parseHz(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value) || value <= 1 || value > 10000)
    return std::nullopt;
  return value;
}

}  // namespace

CommandResult runAnalyse(const std::vector<std::string>& args, const ReadFile& readFile) {
  bool json = false;
  std::optional<double> expectedHz;
  ParseOptions options;
  std::optional<std::string> path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
      return {0, kUsage, ""};
    if (arg == "--json") {
      json = true;
    } else if (arg == "--expected" || arg == "--process") {
      if (i + 1 >= args.size())
        return usageError(arg + " needs a value");
      // The next argument is taken as the value whatever it looks like, so "--process --json"
      // selects a process called "--json". When an option is repeated, the last value wins.
      const std::string& value = args[++i];
      if (arg == "--process") {
        options.process = value;
      } else if (!(expectedHz = parseHz(value))) {
        return usageError("--expected takes a rate in Hz above 1, e.g. 59.94");
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return usageError("unknown option " + arg);
    } else if (path) {
      return usageError("one file only");
    } else {
      path = arg;
    }
  }
  if (!path)
    return usageError("no file given");

  const auto text = readFile(*path);
  if (!text)
    return {2, "", *path + ": cannot be read\n"};
  auto parsed = parseFrameLog(*text, options);
  if (const auto* bad = std::get_if<LogError>(&parsed))
    return {2, "", *path + ":" + std::to_string(bad->line) + ": " + bad->what + "\n"};

  const LogAnalysis analysis = analyseLog(std::get<FrameLog>(parsed), expectedHz);
  return {exitCodeFor(analysis), json ? toJson(analysis) : toSummary(analysis), ""};
}

}  // namespace tools::analyse
