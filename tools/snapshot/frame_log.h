#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools::snapshot {

// One line of the product's frame log: a time the measurement used (µs on the frames' clock),
// the refreshes since the one before (0: not known), where it came from and whether the
// interval ending there was the program's own doing.
struct FrameLogEntry {
  std::int64_t timeUs = 0;
  std::uint32_t refreshes = 0;
  std::string source;  // "vblank", "display", "swapchain" or "timer"
  bool own = false;
  bool operator==(const FrameLogEntry&) const = default;
};

// Reads a frame log: the header "timestamp_us,refreshes,source,own" (or, from before the own
// column, "timestamp_us,refreshes,source"), then one entry a line, times increasing. On a mistake
// returns nullopt with the line and what is wrong in `error`.
std::optional<std::vector<FrameLogEntry>> parseFrameLog(const std::string& text,
                                                        std::string& error);

}  // namespace tools::snapshot
