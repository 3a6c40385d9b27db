/*
 * Turns the gathered figures into lines of text in the words of the given strings. The line
 * builders for the measured rate, the verdict and a sweep row are shared: resultsReport calls them
 * for the current mode, and sweepRowLine calls the first two for each rate of a run. The report
 * goes from the product and system through the display, the measurement and the frame figures to
 * the date, and ends with the sweep if there is one. Figures that are missing either drop their
 * line or are replaced by a phrase saying so.
 */
#include "app/product/logic/results_report.h"

#include <charconv>

#include "app/product/l10n/app_strings.h"
#include "app/product/logic/rate_text.h"

namespace app::product {
namespace {

bool settled(const std::optional<RateEstimate>& estimate) {
  // An empty estimate is not settled, nor is one with a NaN margin, as that comparison is false.
  // Callers rely on this before they dereference the estimate.
  return estimate && estimate->marginHz < kSettledMarginHz;
}

// Seconds with one digit after a full stop.
std::string seconds(double value) {
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  // A value too long for the 32 characters makes to_chars report an error, and the text falls back
  // to "0.0".
  return error == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

}  // namespace

double modeRateHz(const DisplayInfo& info) {
  if (info.exactRate)
    return info.exactRate->hz();
  // A whole rate of 0 or 1 counts as not known and becomes 0, which judgeRate answers with the
  // unknown verdict.
  return info.frequency > 1 ? static_cast<double>(info.frequency) : 0;
}

std::string measuredRateLine(const std::optional<RateEstimate>& estimate,
                             const RateVerdict& verdict, const AppStrings& strings) {
  if (!settled(estimate))
    return std::string(strings.measuringRate());
  const std::string hz = formatMeasuredHz(estimate->hz);
  // Only a fraction leaves the margin out; frames that arrive at the mode's own rate get the
  // ordinary line with it.
  if (estimate->basis == RateBasis::frames && verdict.kind == VerdictKind::fraction)
    return strings.framesArrive(hz);
  return strings.measuredRate(hz, formatMarginHz(estimate->marginHz));
}

std::string verdictLine(const RateVerdict& verdict, const std::optional<RateEstimate>& estimate,
                        double modeHz, const AppStrings& strings) {
  const std::string hz = estimate ? formatMeasuredHz(estimate->hz) : std::string();
  return strings.verdict(verdict.kind, hz, formatMeasuredHz(modeHz), verdict.divisor);
}

std::string sweepRowLine(const RateSweep::Row& row, std::string_view label, bool best,
                         const AppStrings& strings) {
  std::string text = strings.rateName(label);
  const auto part = [&text](std::string_view next) {
    text += ", ";
    text += next;
  };
  // A rate that was not switched to has no reading to tell of, so the row ends here.
  if (!row.switched) {
    part(strings.sweepNotSwitched());
    return text;
  }
  part(measuredRateLine(row.reading.estimate, row.reading.verdict, strings));
  part(strings.lateFrames(row.reading.lateFrames));
  if (row.reading.verdict.kind != VerdictKind::timer)
    part(verdictLine(row.reading.verdict, row.reading.estimate, row.rate.hz(), strings));
  if (best)
    part(strings.sweepBest());
  return text;
}

std::string resultsReport(const ResultsFigures& figures, const AppStrings& strings) {
  std::string text = strings.reportTitle(figures.product);
  const auto line = [&text](const std::string& next) {
    text += '\n';
    text += next;
  };
  if (!figures.system.empty())
    line(strings.reportSystem(figures.system));
  // Stays 0, the mark for a rate not known, when no display was detected; the verdict line below
  // still takes it.
  double modeHz = 0;
  if (figures.display) {
    const DisplayInfo& info = *figures.display;
    line(strings.reportMode(
        strings.resolutionLine(static_cast<int>(info.width), static_cast<int>(info.height))));
    line(info.frequency > 1 ? strings.currentHz(currentRateDigits(info))
                            : std::string(strings.currentHzNotReported()));
    line(info.exactRate ? strings.exactRate(formatRateHz(*info.exactRate))
                        : std::string(strings.exactRateUnknown()));
    modeHz = modeRateHz(info);
  } else {
    line(std::string(strings.notDetected()));
  }
  std::string measured = measuredRateLine(figures.estimate, figures.verdict, strings);
  if (settled(figures.estimate)) {
    measured += ' ';
    measured += strings.reportSpan(seconds(figures.estimate->seconds));
  }
  line(measured);
  line(std::string(strings.timingSourceLine(figures.source)));
  line(strings.fpsLine(figures.fps));
  line(strings.frameAvg(figures.averageMs));
  line(strings.frameWorst(figures.worstMs));
  line(strings.lateFrames(figures.lateFrames));
  if (figures.ownLateFrames > 0)
    line(strings.ownLateFrames(figures.ownLateFrames));
  line(verdictLine(figures.verdict, figures.estimate, modeHz, strings));
  line(strings.reportDate(figures.date));
  if (!figures.sweep.empty()) {
    line(std::string(strings.sweepHeader()));
    bool timer = false;
    for (std::size_t i = 0; i < figures.sweep.size(); ++i) {
      const RateSweep::Row& row = figures.sweep[i];
      // A row without a label of its own is named by its exact rate, so a short label list is
      // never read past its end.
      const std::string label =
          i < figures.sweepLabels.size() ? figures.sweepLabels[i] : formatRateHz(row.rate);
      // An empty sweepBest equals no index, so then no row is marked as the best.
      line(sweepRowLine(row, label, figures.sweepBest == i, strings));
      // Collected over the rows so that the note comes once, after the last of them, in place of
      // the verdicts those rows left out.
      timer = timer || (row.switched && row.reading.verdict.kind == VerdictKind::timer);
    }
    if (timer)
      line(std::string(strings.sweepTimerNote()));
  }
  text += '\n';
  return text;
}

}  // namespace app::product
