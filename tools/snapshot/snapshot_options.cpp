#include "tools/snapshot/snapshot_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace tools::snapshot {

namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty())
    return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool parseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  return x != std::string_view::npos && parseNumber(text.substr(0, x), width) &&
         parseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 &&
         height <= 16384;
}

// A rate with a fraction ("59.940", up to six digits after the stop); nullopt for anything
// else, whole rates included.
std::optional<app::product::RefreshRational> parseFraction(std::string_view text) {
  const auto stop = text.find('.');
  if (stop == std::string_view::npos)
    return std::nullopt;
  const std::string_view whole = text.substr(0, stop);
  const std::string_view fraction = text.substr(stop + 1);
  std::uint64_t wholeHz = 0;
  std::uint64_t fractionDigits = 0;
  if (fraction.empty() || fraction.size() > 6 || !parseNumber(whole, wholeHz) ||
      wholeHz > 100'000 || !parseNumber(fraction, fractionDigits))
    return std::nullopt;
  std::uint64_t denominator = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i)
    denominator *= 10;
  const app::product::RefreshRational rate{wholeHz * denominator + fractionDigits, denominator};
  if (rate.numerator == 0)
    return std::nullopt;
  return rate;
}

std::int64_t roundedHz(const app::product::RefreshRational& rate) {
  return static_cast<std::int64_t>((2 * rate.numerator + rate.denominator) /
                                   (2 * rate.denominator));
}

VlContrast systemContrast(std::uint32_t window, std::uint32_t windowText, std::uint32_t highlight,
                          std::uint32_t highlightText, std::uint32_t buttonFace,
                          std::uint32_t grayText, std::uint32_t hotLight) {
  VlContrast c{};
  c.high = 1;
  c.hasColors = 1;
  c.colors[VL_SYSTEM_COLOR_WINDOW] = window;
  c.colors[VL_SYSTEM_COLOR_WINDOW_TEXT] = windowText;
  c.colors[VL_SYSTEM_COLOR_HIGHLIGHT] = highlight;
  c.colors[VL_SYSTEM_COLOR_HIGHLIGHT_TEXT] = highlightText;
  c.colors[VL_SYSTEM_COLOR_BUTTON_FACE] = buttonFace;
  c.colors[VL_SYSTEM_COLOR_GRAY_TEXT] = grayText;
  c.colors[VL_SYSTEM_COLOR_HOT_LIGHT] = hotLight;
  return c;
}

// "60" is the whole-hertz rate alone; "59.940" is also the exact rate, of which the whole-hertz
// rate is the rounding.
bool parseRate(std::string_view text, DisplayInfo& info) {
  if (text.find('.') == std::string_view::npos)
    return parseNumber(text, info.frequency) && info.frequency >= 0;
  const auto rate = parseFraction(text);
  if (!rate)
    return false;
  info.exactRate = rate;
  info.frequency = roundedHz(*rate);
  return true;
}

// The offered rates: whole hertz as Windows gives them ("60,120"), or, when any has a fraction,
// exact ones as XRandR gives them ("59.94,60"), whose roundings are the whole-hertz list.
bool parseOfferedRates(std::string_view rest, DisplayInfo& info) {
  const bool exact = rest.find('.') != std::string_view::npos;
  std::set<std::int64_t> rates;
  std::map<double, app::product::RefreshRational> exactRates;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    std::int64_t rate = 0;
    if (!exact) {
      if (!parseNumber(item, rate) || rate <= 1)
        return false;
    } else {
      auto fraction = parseFraction(item);
      std::uint64_t whole = 0;
      if (!fraction && parseNumber(item, whole) && whole <= 100'000)
        fraction = app::product::RefreshRational{whole, 1};
      if (!fraction)
        return false;
      rate = roundedHz(*fraction);
      if (rate <= 1)
        return false;
      exactRates.emplace(fraction->hz(), *fraction);
    }
    rates.insert(rate);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  info.frequencies.assign(rates.begin(), rates.end());
  for (const auto& [hz, rate] : exactRates)
    info.exactRates.push_back(rate);
  return true;
}

}  // namespace

std::optional<std::vector<double>> parseIntervals(const std::string& text) {
  std::vector<double> intervals;
  std::string_view rest(text);
  while (true) {
    const auto comma = rest.find(',');
    double ms = 0;
    if (!parseNumber(rest.substr(0, comma), ms) || !(ms >= 0.1 && ms <= 1000))
      return std::nullopt;
    intervals.push_back(ms);
    if (comma == std::string_view::npos)
      return intervals;
    rest = rest.substr(comma + 1);
  }
}

std::optional<FakeDisplay> parseFakeDisplay(const std::string& text) {
  if (text == "none")
    return FakeDisplay(std::optional<DisplayInfo>());
  if (text == "error")
    return FakeDisplay(DisplayError{});
  if (text == "loading")
    return FakeDisplay(DisplayLoading{});
  const auto at = text.find('@');
  const auto colon = text.find(':', at == std::string::npos ? 0 : at);
  if (at == std::string::npos || colon == std::string::npos)
    return std::nullopt;
  int width = 0;
  int height = 0;
  DisplayInfo info;
  const std::string_view view(text);
  if (!parseSize(view.substr(0, at), width, height) ||
      !parseRate(view.substr(at + 1, colon - at - 1), info))
    return std::nullopt;
  info.width = width;
  info.height = height;
  if (!parseOfferedRates(view.substr(colon + 1), info))
    return std::nullopt;
  return FakeDisplay(std::optional<DisplayInfo>(std::move(info)));
}

std::optional<SnapshotOptions> parseSnapshotOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  SnapshotOptions options;
  bool haveOut = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (name == "--out") {
      options.out = value;
      haveOut = !value.empty();
    } else if (name == "--size") {
      if (!parseSize(value, options.width, options.height)) {
        error = "--size wants WxH, e.g. 1100x760";
        return std::nullopt;
      }
    } else if (name == "--scale") {
      if (!parseNumber(value, options.scale) || !(options.scale >= 0.25 && options.scale <= 4)) {
        error = "--scale wants a number from 0.25 to 4";
        return std::nullopt;
      }
    } else if (name == "--locale") {
      options.locale = value;
    } else if (name == "--theme") {
      if (value != "system" && value != "light" && value != "dark") {
        error = "--theme wants system, light or dark";
        return std::nullopt;
      }
      options.theme = value;
    } else if (name == "--brightness") {
      if (value != "light" && value != "dark") {
        error = "--brightness wants light or dark";
        return std::nullopt;
      }
      options.darkPlatform = value == "dark";
    } else if (name == "--hz") {
      if (!parseNumber(value, options.hz) || !(options.hz >= 1 && options.hz <= 1000)) {
        error = "--hz wants a rate from 1 to 1000";
        return std::nullopt;
      }
    } else if (name == "--intervals") {
      std::optional<std::vector<double>> intervals = parseIntervals(value);
      if (!intervals) {
        error = "--intervals wants milliseconds from 0.1 to 1000 between commas, e.g. 16.7,33.3";
        return std::nullopt;
      }
      options.intervalsMs = std::move(*intervals);
    } else if (name == "--timing") {
      if (value != "display" && value != "swapchain" && value != "timer") {
        error = "--timing wants display, swapchain or timer";
        return std::nullopt;
      }
      options.timing = value;
    } else if (name == "--timestamps") {
      std::ifstream file(value, std::ios::binary);
      if (!file) {
        error = "--timestamps: cannot read " + value;
        return std::nullopt;
      }
      std::ostringstream text;
      text << file.rdbuf();
      std::string why;
      std::optional<std::vector<FrameLogEntry>> log = parseFrameLog(text.str(), why);
      if (!log) {
        error = "--timestamps " + value + ": " + why;
        return std::nullopt;
      }
      options.timestamps = std::move(*log);
      options.timing = options.timestamps.front().source;
    } else if (name == "--elapsed-us") {
      if (!parseNumber(value, options.elapsedUs) || options.elapsedUs < 0 ||
          options.elapsedUs > 60'000'000) {
        error = "--elapsed-us wants whole microseconds from 0 to 60000000";
        return std::nullopt;
      }
    } else if (name == "--contrast") {
      if (value == "high") {
        options.contrast = VlContrast{};
        options.contrast.high = 1;
      } else if (std::optional<VlContrast> theme = windowsContrastTheme(value)) {
        options.contrast = *theme;
      } else {
        error = "--contrast wants high, night-sky, desert, aquatic or dusk";
        return std::nullopt;
      }
    } else if (name == "--text-scale") {
      if (!parseNumber(value, options.textScale) ||
          !(options.textScale >= 1 && options.textScale <= 2.25)) {
        error = "--text-scale wants a factor from 1 to 2.25";
        return std::nullopt;
      }
    } else if (name == "--display") {
      std::optional<FakeDisplay> display = parseFakeDisplay(value);
      if (!display) {
        error =
            "--display wants \"WxH@HZ:R1,R2,...\" (HZ and the rates may have fractions), none, "
            "error or loading";
        return std::nullopt;
      }
      options.display = std::move(*display);
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  if (!haveOut) {
    error = "--out FILE is required";
    return std::nullopt;
  }
  return options;
}

std::vector<std::int64_t> frameSchedule(double hz, std::int64_t lastUs) {
  // Every frame from the ticker's start on, so no gap shows up as a long frame.
  const double periodUs = 1e6 / hz;
  std::vector<std::int64_t> times;
  for (std::int64_t k = 0;; ++k) {
    const auto t = std::llround(static_cast<double>(k) * periodUs);
    if (t >= lastUs)
      break;
    times.push_back(t);
  }
  times.push_back(lastUs);
  return times;
}

}  // namespace tools::snapshot

namespace tools::snapshot {

std::vector<std::int64_t> frameScheduleOf(const std::vector<double>& intervalsMs,
                                          std::int64_t lastUs) {
  std::vector<std::int64_t> times{0};
  if (intervalsMs.empty())
    return times;
  // Summed before rounding, so a repeated 6.951 ms does not drift by the rounding of each.
  double elapsedMs = 0;
  for (std::size_t k = 0;; ++k) {
    elapsedMs += intervalsMs[k % intervalsMs.size()];
    const auto t = std::llround(elapsedMs * 1000);
    if (t > lastUs)
      return times;
    times.push_back(t);
  }
}

std::optional<VlContrast> windowsContrastTheme(std::string_view name) {
  // Window, window text, highlight, highlight text, button face, grey text, link.
  if (name == "night-sky")
    return systemContrast(0xFF000000, 0xFFFFFFFF, 0xFFD6B4FD, 0xFF2B2B2B, 0xFF000000, 0xFFA6A6A6,
                          0xFF8080FF);
  if (name == "desert")
    return systemContrast(0xFFFFFAEF, 0xFF3D3D3D, 0xFF903909, 0xFFFFF5E3, 0xFFFFFAEF, 0xFF676767,
                          0xFF1C5E75);
  if (name == "aquatic")
    return systemContrast(0xFF202020, 0xFFFFFFFF, 0xFF8EE3F0, 0xFF263B50, 0xFF202020, 0xFFA6A6A6,
                          0xFF75E9FC);
  if (name == "dusk")
    return systemContrast(0xFF2D3236, 0xFFB6F6F0, 0xFFA1BFDE, 0xFF212D3B, 0xFF2D3236, 0xFFA6A6A6,
                          0xFF70EBDE);
  return std::nullopt;
}

}  // namespace tools::snapshot
