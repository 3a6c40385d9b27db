#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/product/logic/timing_source.h"

namespace tools::analyse {

// The layouts a log can have.
enum class LogFormat {
  // The product's own frame log: `timestamp_us[,refreshes][,source][,own]`, more columns
  // ignored.
  velisto,
  // A PresentMon capture, 1.x or 2.x columns.
  presentmon,
  // A MangoHud log: system lines, then `fps,frametime,…`.
  mangohud,
};

// One time the log gives: a frame shown (or a refresh begun), µs on the log's own clock.
struct LoggedTime {
  std::int64_t timeUs = 0;
  // Refreshes since the time before, as the source counted them; 0 when it did not say.
  std::uint32_t refreshes = 0;
  app::product::TimingSource source = app::product::TimingSource::swapChain;
  // The interval ending here was the logging program's own doing, not the display's.
  bool own = false;
  bool operator==(const LoggedTime&) const = default;
};

struct FrameLog {
  LogFormat format = LogFormat::velisto;
  // Never decreasing, at least one.
  std::vector<LoggedTime> times;
  bool operator==(const FrameLog&) const = default;
};

// What makes a log unreadable: the 1-based line and what is wrong there, in a few words.
struct LogError {
  int line = 0;
  std::string what;
  bool operator==(const LogError&) const = default;
};

struct ParseOptions {
  // PresentMon: the application whose swap chain to take (case-insensitive); empty: the swap
  // chain with the most displayed frames.
  std::string process;
};

// Reads a log of any of the layouts, told apart by their header lines.
std::variant<FrameLog, LogError> parseFrameLog(std::string_view text, const ParseOptions& options);

}  // namespace tools::analyse
