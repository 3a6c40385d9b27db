// Properties of scaleFromXResources on any resource text:
// - the scale is finite and either 1 or a dpi of 48 to 480 over 96;
// - only the last Xft.dpi line counts: lines naming anything else change nothing, and a
//   usable Xft.dpi line appended at the end decides;
// - the same text always gives the same scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/src/system/xft_dpi.h"

namespace {

void check(bool property) {
  if (!property)
    __builtin_trap();
}

// Whether `line` names Xft.dpi: the text before its first colon, without blanks and tabs
// around it (and a carriage return at the end), is exactly that name.
bool namesXftDpi(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos)
    return false;
  std::string_view name = line.substr(0, colon);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
    name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
    name.remove_suffix(1);
  return name == "Xft.dpi";
}

// The last line that names Xft.dpi; nothing when none does.
std::string_view lastXftDpiLine(std::string_view text, bool& found) {
  found = false;
  std::string_view last;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (namesXftDpi(line)) {
      found = true;
      last = line;
    }
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return last;
}

bool inRange(double scale) {
  return std::isfinite(scale) && (scale == 1.0 || (scale * 96.0 >= 48.0 && scale * 96.0 <= 480.0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double scale = engine::scaleFromXResources(text);

  check(inRange(scale));
  check(engine::scaleFromXResources(text) == scale);

  // Everything but the last Xft.dpi line is irrelevant.
  bool found = false;
  const std::string_view last = lastXftDpiLine(text, found);
  if (found)
    check(engine::scaleFromXResources(last) == scale);
  else
    check(scale == 1.0);

  // A usable entry at the end wins over whatever came before, and unknown names after it
  // change nothing.
  const std::string separated = text.empty() || text.back() == '\n' ? text : text + "\n";
  check(engine::scaleFromXResources(separated + "Xft.dpi:\t144\n") == 1.5);
  check(engine::scaleFromXResources(separated + "Xft.dpi:\t144\nXft.dpix:\t96\n") == 1.5);

  // A whole-number dpi in range gives exactly that dpi over 96; the same number out of range
  // is as if the entry were not there.
  const unsigned dpi = size == 0 ? 96 : 40u + data[0] % 460u;
  const double scaled = engine::scaleFromXResources(separated + "Xft.dpi: " + std::to_string(dpi));
  check(scaled == (dpi >= 48 && dpi <= 480 ? dpi / 96.0 : 1.0));
  return 0;
}
