#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/platform/native/native_library.h"

namespace app::product {

// One display mode as the system reports it.
struct ModeEntry {
  std::int64_t width = 0;   // pixels
  std::int64_t height = 0;  // pixels
  // Hertz; Windows reports 0 or 1 for the hardware's default rate.
  std::int64_t frequency = 0;
  friend bool operator==(const ModeEntry&, const ModeEntry&) = default;
};

// A refresh rate exactly as the platform gives it: numerator / denominator hertz
// (59.94 Hz is 60000 / 1001).
struct RefreshRational {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  double hz() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
  friend bool operator==(const RefreshRational&, const RefreshRational&) = default;
};

// The current display mode and the refresh rates offered at its resolution.
struct DisplayInfo {
  std::int64_t width = 0;   // never 0
  std::int64_t height = 0;  // never 0
  // As reported, 0 and 1 included.
  std::int64_t frequency = 0;
  // Distinct rates above 1 Hz of the modes with the current width and height, ascending.
  std::vector<std::int64_t> frequencies;
  // The current mode's exact rate; empty when the platform could not say (never 0 Hz).
  std::optional<RefreshRational> exactRate = std::nullopt;
  // The distinct exact rates of the modes in `frequencies`, ascending, where the platform
  // reports them (XRandR: 59.94 Hz and 60 Hz are two); empty where it knows only whole hertz.
  std::vector<RefreshRational> exactRates = {};
  friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

// A DisplayInfo together with the rates at the current resolution as exactly as the platform
// gives them, in millihertz (XRandR: dot clock / (h total * v total); Windows only reports
// whole hertz, so there they are multiples of 1000).
struct ExactDisplayInfo {
  DisplayInfo info;
  std::vector<std::uint64_t> ratesMilliHz;
  friend bool operator==(const ExactDisplayInfo&, const ExactDisplayInfo&) = default;
};

// The rate numerator / denominator hertz in lowest terms; nullopt when either is 0 (a rate the
// platform does not know, e.g. a virtual screen's).
std::optional<RefreshRational> exactRefreshRate(std::uint64_t numerator, std::uint64_t denominator);

// The current mode of the monitor that holds most of `window` (an HWND on Windows, an X11
// Window on Linux) and the distinct refresh rates at its resolution; with window 0, or when the
// window's monitor can't be told, those of the primary display. nullopt when they can't be read.
// Synchronous; never throws.
std::optional<DisplayInfo> queryDisplayInfo(
    std::uint64_t window, app::core::native::Loader& loader = app::core::native::systemLoader());

// The same query for the primary display.
std::optional<DisplayInfo> queryDisplayInfo(
    app::core::native::Loader& loader = app::core::native::systemLoader());

// The same query with the exact rates kept. Never throws.
std::optional<ExactDisplayInfo> queryExactDisplayInfo(
    std::uint64_t window, app::core::native::Loader& loader = app::core::native::systemLoader());
std::optional<ExactDisplayInfo> queryExactDisplayInfo(
    app::core::native::Loader& loader = app::core::native::systemLoader());

// The query through EnumDisplaySettingsW of user32.dll, bound through `loader`, of the display
// device named `device` (a GDI name such as \\.\DISPLAY2; empty: the current display device):
// the source on Windows, and platform-neutral code so it is tested everywhere with a fake. Never
// throws.
std::optional<DisplayInfo> queryEnumDisplaySettings(app::core::native::Loader& loader,
                                                    const std::u16string& device = {});

// The distinct frequencies above 1 Hz of the modes sized `width` x `height`, ascending.
std::vector<std::int64_t> distinctFrequencies(const std::vector<ModeEntry>& modes,
                                              std::int64_t width, std::int64_t height);

}  // namespace app::product
