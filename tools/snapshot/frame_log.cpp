/*
 * Turns the text of a frame log into entries in one pass, line by line, with views into the text
 * instead of copies. The first line decides whether entries have three or four fields, and each
 * later line is held to that. The first mistake ends the parse with the line's number in the
 * error; a returned list has at least one entry, which callers may rely on.
 */
#include "tools/snapshot/frame_log.h"

#include <charconv>
#include <string_view>

namespace tools::snapshot {
namespace {

// from_chars stops at the first character that does not fit, so the end is compared as well: "12x"
// fails though 12 was read. A minus sign fails for unsigned types.
template <class T>
bool parseWhole(std::string_view text, T& out) {
  if (text.empty())
    return false;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
  return failure == std::errc() && end == text.data() + text.size();
}

bool knownSource(std::string_view source) {
  return source == "vblank" || source == "display" || source == "swapchain" || source == "timer";
}

}  // namespace

std::optional<std::vector<FrameLogEntry>> parseFrameLog(const std::string& text,
                                                        std::string& error) {
  std::vector<FrameLogEntry> entries;
  std::string_view rest(text);
  int lineNumber = 0;
  bool header = false;
  bool ownColumn = false;  // logs from before the column have three fields
  while (!rest.empty()) {
    const auto newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // Reads lineNumber by reference, so the message names the current line; blank lines are
    // counted too.
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    if (!header) {
      ownColumn = line == "timestamp_us,refreshes,source,own";
      if (!ownColumn && line != "timestamp_us,refreshes,source")
        return fail("the header \"timestamp_us,refreshes,source,own\" is missing");
      header = true;
      continue;
    }
    if (line.empty())
      continue;
    const auto first = line.find(',');
    // npos is passed along instead of searched from: npos + 1 wraps to 0 and would find the first
    // comma again.
    const auto second = first == std::string_view::npos ? first : line.find(',', first + 1);
    const auto third = second == std::string_view::npos ? second : line.find(',', second + 1);
    const auto extra = third == std::string_view::npos ? third : line.find(',', third + 1);
    if (second == std::string_view::npos || (third != std::string_view::npos) != ownColumn ||
        extra != std::string_view::npos)
      return fail(ownColumn ? "four fields expected: timestamp_us,refreshes,source,own"
                            : "three fields expected: timestamp_us,refreshes,source");
    FrameLogEntry entry;
    // In "16667,1,display,0" the commas are at 5, 7 and 15, so refreshes is the one character at 6
    // and source the 15 - 7 - 1 = 7 characters from 8.
    const std::string_view refreshes = line.substr(first + 1, second - first - 1);
    const std::string_view source =
        line.substr(second + 1, ownColumn ? third - second - 1 : std::string_view::npos);
    if (ownColumn) {
      const std::string_view own = line.substr(third + 1);
      if (own != "0" && own != "1")
        return fail("own is not 0 or 1");
      entry.own = own == "1";
    }
    if (!parseWhole(line.substr(0, first), entry.timeUs) || entry.timeUs < 0)
      return fail("timestamp_us is not whole microseconds");
    // Equal times pass; only a step back is refused.
    if (!entries.empty() && entry.timeUs < entries.back().timeUs)
      return fail("timestamp_us goes back");
    // An empty field leaves refreshes at its default 0, not known.
    if (!refreshes.empty() && !parseWhole(refreshes, entry.refreshes))
      return fail("refreshes is neither empty nor a whole number");
    if (!knownSource(source))
      return fail("source is not vblank, display, swapchain or timer");
    entry.source = std::string(source);
    entries.push_back(std::move(entry));
  }
  // Reached without a header only when the text is empty, since any first line either is the
  // header or fails above.
  if (!header) {
    error = "line 1: the header \"timestamp_us,refreshes,source,own\" is missing";
    return std::nullopt;
  }
  if (entries.empty()) {
    error = "no frame times after the header";
    return std::nullopt;
  }
  return entries;
}

}  // namespace tools::snapshot
