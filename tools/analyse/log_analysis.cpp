/*
 * Replays a parsed log through the product's meter and rate estimator, then words the outcome.
 * analyseLog feeds the times in order, reads the figures as of the last time and settles on a
 * verdict word. exitCodeFor, toJson and toSummary all work from that finished LogAnalysis, so they
 * cannot disagree about the figures. The verdict travels as plain text, so a changed word must be
 * changed in each place that compares it.
 */
#include "tools/analyse/log_analysis.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/product/logic/fps_meter.h"
#include "app/product/logic/rate_verdict.h"

namespace tools::analyse {
namespace {

using app::product::RateBasis;
using app::product::TimingSource;
using app::product::VerdictKind;

const char* formatName(LogFormat format) {
  switch (format) {
    case LogFormat::velisto:
      return "velisto";
    case LogFormat::presentmon:
      return "presentmon";
    case LogFormat::mangohud:
      return "mangohud";
  }
  return "velisto";
}

// A rate still being measured is reported as "unsure", because a finished log will bring no more
// frames.
const char* verdictName(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::measuring:
      return "unsure";
    case VerdictKind::delivers:
      return "delivers";
    case VerdictKind::differs:
      return "differs";
    case VerdictKind::fraction:
      return "fraction";
    case VerdictKind::timer:
      return "timer";
    case VerdictKind::unknown:
      return "unknown";
  }
  return "unknown";
}

// The precision comes from the caller, so 59.94 with 3 decimals gives "59.940". snprintf cuts the
// text at 63 characters rather than run past the buffer.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

LogAnalysis analyseLog(const FrameLog& log, std::optional<double> expectedHz) {
  LogAnalysis a;
  a.format = log.format;
  a.expectedHz = expectedHz;
  a.frames = static_cast<int>(log.times.size());
  // Must come before front() and back() are used, which are undefined on an empty vector. The
  // other figures then keep their defaults.
  if (log.times.empty()) {
    a.verdict = expectedHz ? "unsure" : "unknown";
    return a;
  }
  a.seconds = static_cast<double>(log.times.back().timeUs - log.times.front().timeUs) / 1e6;

  app::product::FpsMeter meter;
  if (expectedHz)
    meter.setRefreshRate(*expectedHz);
  app::product::RateEstimator estimator;
  TimingSource source = log.times.front().source;
  // -1 means no interval has been measured yet, which keeps that case apart from a true interval
  // of 0 between two equal times.
  std::int64_t worstUs = -1;
  for (std::size_t i = 0; i < log.times.size(); ++i) {
    const LoggedTime& t = log.times[i];
    // The product starts its estimate afresh on another source; so does the analysis.
    if (t.source != source) {
      estimator.reset();
      source = t.source;
    }
    // As the product does: a frame of its own falls on no refresh unless the source counted them.
    const bool framesOnly = t.source == TimingSource::swapChain || t.source == TimingSource::timer;
    if (!t.own || !framesOnly)
      estimator.add(t.timeUs, t.refreshes);
    if (t.refreshes > 0)
      meter.addShownFrame(t.timeUs, t.refreshes, t.own);
    else
      meter.addFrame(t.timeUs, t.own);
    // An interval that ends at one of the program's own frames is skipped, but that frame still
    // starts the next one. Times of 0, 10,000, 50,000 (own) and 60,000 µs give a worst frame of 10
    // ms, not 40.
    if (i > 0 && !t.own)
      worstUs = std::max(worstUs, t.timeUs - log.times[i - 1].timeUs);
  }
  const std::int64_t endUs = log.times.back().timeUs;
  a.fps = meter.fpsAt(endUs);
  a.avgFrameMs = meter.avgFrameMsAt(endUs);
  if (worstUs >= 0)
    a.worstFrameMs = static_cast<double>(worstUs) / 1000;
  a.lateFrames = meter.lateFrames();
  a.ownLateFrames = meter.ownLateFrames();
  a.estimate = estimator.estimate();

  // By now source is that of the last time in the log, the same one the estimate covers. A timer
  // is tested first, so it gives "timer" even when no expected rate was passed.
  if (source == TimingSource::timer) {
    a.verdict = "timer";
  } else if (!expectedHz) {
    a.verdict = "unknown";
  } else {
    const auto verdict = app::product::judgeRate(a.estimate, *expectedHz, source);
    a.verdict = verdictName(verdict.kind);
    a.divisor = verdict.divisor;
  }
  return a;
}

// The verdicts "timer", "unsure" and "unknown" also exit with 0, so a 0 alone does not prove that
// the expected rate was delivered.
int exitCodeFor(const LogAnalysis& analysis) {
  return analysis.verdict == "differs" || analysis.verdict == "fraction" ? 1 : 0;
}

std::string toJson(const LogAnalysis& a) {
  using json = nlohmann::ordered_json;
  // The ordered type writes keys in the order they are set here. Absent values are written as null
  // instead of being left out, which keeps the set of keys fixed.
  json out = json::object();
  out["source"] = formatName(a.format);
  out["frames"] = a.frames;
  out["seconds"] = a.seconds;
  out["measuredHz"] = a.estimate ? json(a.estimate->hz) : json(nullptr);
  out["measuredHzPlusMinus"] = a.estimate ? json(a.estimate->marginHz) : json(nullptr);
  out["basis"] = !a.estimate                                 ? json(nullptr)
                 : a.estimate->basis == RateBasis::refreshes ? json("refreshes")
                                                             : json("frames");
  out["expectedHz"] = a.expectedHz ? json(*a.expectedHz) : json(nullptr);
  out["verdict"] = a.verdict;
  out["fps"] = a.fps;
  out["avgFrameMs"] = a.avgFrameMs ? json(*a.avgFrameMs) : json(nullptr);
  out["worstFrameMs"] = a.worstFrameMs ? json(*a.worstFrameMs) : json(nullptr);
  out["lateFrames"] = a.lateFrames;
  out["ownLateFrames"] = a.ownLateFrames;
  return out.dump() + "\n";
}

std::string toSummary(const LogAnalysis& a) {
  std::string out;
  out += std::string(formatName(a.format)) + " log: " + std::to_string(a.frames) + " frames over " +
         fixed(a.seconds, 3) + " s\n";
  // The rate is shown only once its margin is below the settled limit, whereas the JSON gives any
  // estimate together with its margin.
  if (a.estimate && a.estimate->marginHz < app::product::kSettledMarginHz)
    out += "measured rate: " + fixed(a.estimate->hz, 3) + " +/- " + fixed(a.estimate->marginHz, 3) +
           " Hz (" +
           (a.estimate->basis == RateBasis::refreshes ? "the display's refreshes"
                                                      : "the frames' arrival") +
           ")\n";
  else
    out += "measured rate: not settled\n";
  out += "expected rate: " +
         (a.expectedHz ? fixed(*a.expectedHz, 3) + " Hz" : std::string("not given")) + "\n";
  // Starts as the bare verdict word, which remains if no branch below applies, such as "differs"
  // without an estimate to quote.
  std::string verdict = a.verdict;
  if (a.verdict == "delivers")
    verdict = "the display delivers the expected rate";
  else if (a.verdict == "differs" && a.estimate)
    verdict = "the display runs at " + fixed(a.estimate->hz, 3) + " Hz, not the expected rate";
  else if (a.verdict == "fraction")
    verdict = "frames reach the screen at 1/" + std::to_string(a.divisor) + " of the expected rate";
  else if (a.verdict == "timer")
    verdict = "timed by a timer: the display's rate cannot be confirmed from this log";
  else if (a.verdict == "unsure")
    verdict = "not enough to say";
  else if (a.verdict == "unknown")
    verdict = "no expected rate to judge by (--expected HZ)";
  out += "verdict: " + verdict + "\n";
  out += "fps " + std::to_string(a.fps) + ", average " +
         (a.avgFrameMs ? fixed(*a.avgFrameMs, 2) + " ms" : std::string("-")) + ", worst " +
         (a.worstFrameMs ? fixed(*a.worstFrameMs, 2) + " ms" : std::string("-")) +
         ", late frames " + std::to_string(a.lateFrames) + " (the program's own " +
         std::to_string(a.ownLateFrames) + ")\n";
  return out;
}

}  // namespace tools::analyse
