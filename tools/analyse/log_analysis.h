#pragma once

#include <optional>
#include <string>

#include "app/product/logic/rate_estimator.h"
#include "tools/analyse/frame_log.h"

namespace tools::analyse {

// The panel's figures for a whole log, worked out by the product's own meter, estimator and
// verdict, as if the product had seen the log's times as they came.
struct LogAnalysis {
  LogFormat format = LogFormat::velisto;
  // Every time of the log, and the span from the first to the last.
  int frames = 0;
  double seconds = 0;
  // The estimate at the end of the log (of the times since the last change of source).
  std::optional<app::product::RateEstimate> estimate;
  std::optional<double> expectedHz;
  // One of "delivers", "differs", "fraction", "timer", "unsure", "unknown".
  std::string verdict;
  int divisor = 0;
  // Frames per second and the average over the log's last second, as the panel shows at its
  // end; the worst frame over the whole log (the panel's three seconds would hide most of a
  // long capture); late frames over the whole log, against the expected rate, else against
  // the median interval of the second before each frame. As in the panel, the frames the log
  // marks as the program's own are late frames too, counted apart in ownLateFrames, and stay
  // out of every other figure.
  int fps = 0;
  std::optional<double> avgFrameMs;
  std::optional<double> worstFrameMs;
  int lateFrames = 0;
  int ownLateFrames = 0;
};

LogAnalysis analyseLog(const FrameLog& log, std::optional<double> expectedHz);

// 0, or 1 when the verdict is that the display does not deliver its rate.
int exitCodeFor(const LogAnalysis& analysis);

// One JSON object, with the same keys always.
std::string toJson(const LogAnalysis& analysis);
// A few lines for a person.
std::string toSummary(const LogAnalysis& analysis);

}  // namespace tools::analyse
