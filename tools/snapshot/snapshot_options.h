#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/product/logic/display_info.h"
#include "engine/app_abi.h"
#include "tools/snapshot/frame_log.h"

namespace tools::snapshot {

using app::product::DisplayInfo;

// What the fake display query answers.
struct DisplayLoading {};
struct DisplayError {};
using FakeDisplay = std::variant<std::optional<DisplayInfo>, DisplayLoading, DisplayError>;

struct SnapshotOptions {
  std::string out;
  int width = 1100;
  int height = 760;
  double scale = 1.0;
  std::optional<std::string> locale;
  std::optional<std::string> theme;  // "system", "light" or "dark", as saved in the settings
  bool darkPlatform = false;
  double hz = 60;
  // Frame intervals in milliseconds, repeated to fill the run; in place of `hz` when given.
  std::vector<double> intervalsMs;
  // Where the frame times are said to come from: "display", "swapchain" or "timer". With the
  // display's own timing every frame is also reported shown, one refresh per interval.
  std::string timing = "display";
  // A frame log (--timestamps FILE): its times drive the frames, its source the timing, in
  // place of `hz`, `intervalsMs` and `timing`.
  std::vector<FrameLogEntry> timestamps;
  std::int64_t elapsedUs = 2'000'000;
  FakeDisplay display = std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}});
  // Tab presses after the first frame: the window in keyboard mode, the focus on that stop.
  int tabs = 0;
  // The user's contrast setting as the engine reports it (--contrast): off by default; "high"
  // without colours as on Linux, or one of Windows' contrast themes with its system colours.
  VlContrast contrast = {};
  // Windows' text size as a factor, 1 to 2.25 (--text-scale).
  double textScale = 1.0;
};

// The system colours of Windows' contrast themes: "night-sky", "desert", "aquatic", "dusk";
// nullopt for another name.
std::optional<VlContrast> windowsContrastTheme(std::string_view name);

// Reads the command line; on a mistake returns nullopt with the reason in `error`.
std::optional<SnapshotOptions> parseSnapshotOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// "WxH@HZ:R1,R2,..." (the rates may be empty), "none", "error" or "loading". A rate with a
// fraction ("143.856") is the exact rate; the whole-hertz rate is its rounding.
std::optional<FakeDisplay> parseFakeDisplay(const std::string& text);

// The elapsed times, one per frame at `hz`, from 0 (the ticker's start) to `lastUs`.
std::vector<std::int64_t> frameSchedule(double hz, std::int64_t lastUs);

// The elapsed times from 0 on, the intervals (ms) repeated, up to `lastUs` at most.
std::vector<std::int64_t> frameScheduleOf(const std::vector<double>& intervalsMs,
                                          std::int64_t lastUs);

// "16.7,16.7,33.3": each from 0.1 to 1000 ms; nullopt for anything else.
std::optional<std::vector<double>> parseIntervals(const std::string& text);

}  // namespace tools::snapshot
