#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/product/logic/display_info.h"

// What XRandR tells about an output, reduced to the display query's contract. Kept free of X
// headers so it is tested on every platform.
namespace app::product {

// One mode line: the size and the timing that fix its refresh rate.
struct RandrModeLine {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t dotClock = 0;  // Hz
  std::uint32_t hTotal = 0;
  std::uint32_t vTotal = 0;
  bool interlaced = false;
  bool doubleScan = false;
};

// The output the query looks at: the mode its CRTC shows and every mode it offers.
struct RandrOutputModes {
  RandrModeLine current;
  // Turned by 90 or 270 degrees: width and height trade places, as Windows reports them.
  bool rotated = false;
  std::vector<RandrModeLine> modes;
};

// A rectangle of the screen, in the root window's pixels.
struct RandrArea {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// A point of the screen, in the root window's pixels.
struct RandrPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// How one output of the screen stands, in the screen's order.
struct RandrOutputState {
  bool active = false;  // shows a CRTC
  bool primary = false;
  RandrArea area{};  // where its CRTC shows on the screen, when active
};

// The refresh rate of a mode line in millihertz, rounded; 0 when its timing is unknown. Exact
// for any field values; a rate beyond the type's range gives its largest value.
std::uint64_t refreshMilliHz(const RandrModeLine& mode);

// The refresh rate rounded to whole hertz; 0 when its timing is unknown; the largest value of
// the type when the rate is beyond it.
std::int64_t refreshHz(const RandrModeLine& mode);

// The exact refresh rate of a mode line in lowest terms: dot clock / (h total * v total),
// doubled when interlaced, halved when double-scanned. nullopt when its timing is unknown (a
// clock or a total of 0, as a virtual screen gives) or the terms do not fit the type.
std::optional<RefreshRational> refreshRational(const RandrModeLine& mode);

// The output to describe: with a window's centre, the active output whose area holds it (the
// primary one first when several do, as mirrored outputs share an area); otherwise, or when no
// area holds it, the primary output when it is active, else the first active one.
std::optional<std::size_t> chooseRandrOutput(const std::vector<RandrOutputState>& outputs,
                                             std::optional<RandrPoint> windowCentre = {});

// The display info of an output, rates rounded to whole hertz, with the current mode's exact
// rate and the distinct exact rates kept; nullopt when the current mode has no size.
std::optional<ExactDisplayInfo> exactDisplayInfoFromRandr(const RandrOutputModes& output);

// Which of an output's `modes` shows `rate` exactly at the size of `current`: the first such that
// is interlaced or double-scanned as `current` is, else the first such at all (outputs list their
// preferred mode first). nullopt when none does.
std::optional<std::size_t> findRandrMode(const std::vector<RandrModeLine>& modes,
                                         const RandrModeLine& current, const RefreshRational& rate);

}  // namespace app::product
