/*
 * Checks the plain text that resultsReport builds from a set of figures and a table of strings.
 * The tests start from one complete, settled set of figures, change only what they are about, and
 * look at the resulting lines. The first test fixes the entire English text and with it the order
 * of the lines; the others search for single lines or neighbouring ones.
 */
#include "app/product/logic/results_report.h"

#include <gtest/gtest.h>

#include <string>

#include "app/product/l10n/app_strings.h"
#include "tests/app/product/logic/text_lines.h"

namespace app::product {
namespace {

using testing::hasLine;

// The common starting point, with every line of the report filled except the tool's own late
// frames. The tests get a copy, so their changes do not reach one another.
ResultsFigures settledFigures() {
  ResultsFigures f;
  f.product = "Velisto 1.2.3";
  f.system = "Debian GNU/Linux 12 (bookworm)";
  DisplayInfo info{2560, 1440, 144, {60, 144}};
  // 144000/1001 is 143.856 Hz, shown as the exact rate beside the whole 144 of the mode.
  info.exactRate = RefreshRational{144000, 1001};
  f.display = info;
  // Chosen so that rounding shows: 143.8566 becomes 143.857, 0.0021 becomes 0.002 and 10.04 s
  // becomes 10.0.
  f.estimate = RateEstimate{143.8566, 0.0021, 10.04, 1440, RateBasis::refreshes};
  f.source = TimingSource::vblank;
  f.verdict = {VerdictKind::delivers, 0};
  f.fps = 144;
  // The two frame times are text already and appear in the report as given.
  f.averageMs = "6.9";
  f.worstMs = "7.4";
  f.lateFrames = 2;
  f.date = "2027-01-04";
  return f;
}

// The report reads as the panel does, a figure a line, in the UI's language.
TEST(ResultsReport, PlainTextInTheLanguageOfTheInterface) {
  EXPECT_EQ(resultsReport(settledFigures(), appStringsEn()),
            "Velisto 1.2.3 — results\n"
            "system: Debian GNU/Linux 12 (bookworm)\n"
            "display mode: 2560 × 1440\n"
            "144 Hz — current mode\n"
            "exact rate: 143.856 Hz\n"
            "measured rate: 143.857 ± 0.002 Hz over 10.0 s\n"
            "timing: the display's vertical blanks\n"
            "144 FPS\n"
            "avg frame: 6.9 ms\n"
            "worst frame: 7.4 ms\n"
            "late frames: 2\n"
            "The display delivers its mode\n"
            "date: 2027-01-04\n");
  const std::string de = resultsReport(settledFigures(), appStringsDe());
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins.
  EXPECT_EQ(de.rfind("Velisto 1.2.3 — Ergebnisse\nSystem: Debian", 0), 0u) << de;
  // The figures keep their full stop in German; only the words change.
  EXPECT_NE(de.find("\ngemessene Rate: 143.857 ± 0.002 Hz über 10.0 s\n"), std::string::npos) << de;
  EXPECT_NE(de.find("\nDas Display liefert seinen Modus\nDatum: 2027-01-04\n"), std::string::npos)
      << de;
}

// The late frames the tool caused follow all the late ones on a line of their own, as on the
// panel, and only when there are any.
TEST(ResultsReport, SaysHowManyLateFramesWereTheToolsOwnWhenThereAreAny) {
  ResultsFigures f = settledFigures();
  f.lateFrames = 5;
  f.ownLateFrames = 3;
  const std::string en = resultsReport(f, appStringsEn());
  // The needle spans three lines, so it proves their order and that nothing stands between them.
  EXPECT_NE(en.find("\nlate frames: 5\nof which Velisto's own: 3\nThe display"), std::string::npos)
      << en;
  // The French strings put a space before the colon, so the punctuation has to come from the
  // string table.
  EXPECT_NE(resultsReport(f, appStringsFr()).find("\ndont ceux de Velisto : 3\n"),
            std::string::npos);
  f.ownLateFrames = 0;
  const std::string none = resultsReport(f, appStringsEn());
  // With a count of 0 the verdict must follow the late frames directly, without an empty line in
  // place of the missing one.
  EXPECT_NE(none.find("\nlate frames: 5\nThe display"), std::string::npos) << none;
  EXPECT_EQ(none.find("Velisto's own"), std::string::npos) << none;
}

// Until the margin settles no figure is claimed; frames on a fraction of the mode are said to
// arrive at their own rate; an unknown system and display leave their lines out or say so.
TEST(ResultsReport, LinesForEachStateOfTheMeasurement) {
  struct Case {
    const char* name;
    std::optional<RateEstimate> estimate;
    RateVerdict verdict;
    const char* rateLine;
    const char* verdictLine;
  };
  // A margin of 0.06 is too wide for a figure, so that row reads like the one without an estimate.
  // 120.0004 is cut to 120.000, while the margin 0.0004 keeps a fourth digit so that it does not
  // read as zero. Half of 143.856 is 71.928, the rate at which frames arrive in the row with
  // divisor 2.
  const Case kCases[] = {
      {"nothing yet",
       std::nullopt,
       {VerdictKind::measuring, 0},
       "measuring the rate…",
       "Still measuring"},
      {"margin too wide",
       RateEstimate{143.9, 0.06, 1, 140, RateBasis::refreshes},
       {VerdictKind::measuring, 0},
       "measuring the rate…",
       "Still measuring"},
      {"another rate",
       RateEstimate{120.0004, 0.001, 10, 1200, RateBasis::refreshes},
       {VerdictKind::differs, 0},
       "measured rate: 120.000 ± 0.001 Hz over 10.0 s",
       "The display runs at 120.000 Hz, not the mode's 143.856 Hz"},
      {"every other refresh",
       RateEstimate{71.928, 0.003, 10, 720, RateBasis::frames},
       {VerdictKind::fraction, 2},
       "frames arrive at 71.928 Hz over 10.0 s",
       "Frames reach the screen at 1/2 of 143.856 Hz"},
      {"a timer",
       RateEstimate{60.0, 0.0004, 10, 600, RateBasis::frames},
       {VerdictKind::timer, 0},
       "measured rate: 60.000 ± 0.0004 Hz over 10.0 s",
       "Timed by a timer here: the display's rate cannot be confirmed on this system"},
  };
  for (const Case& c : kCases) {
    ResultsFigures f = settledFigures();
    f.estimate = c.estimate;
    // Set by hand and not derived from the estimate, so each row has to pair the two sensibly
    // itself.
    f.verdict = c.verdict;
    const std::string text = resultsReport(f, appStringsEn());
    // hasLine wants a line break on both sides, so a longer line that merely contains the expected
    // words does not pass.
    EXPECT_TRUE(hasLine(text, c.rateLine)) << c.name << "\n" << text;
    EXPECT_TRUE(hasLine(text, c.verdictLine)) << c.name << "\n" << text;
  }
  ResultsFigures bare = settledFigures();
  // An empty system name drops its line altogether, whereas the missing display below is replaced
  // by a sentence saying so.
  bare.system.clear();
  bare.display.reset();
  bare.verdict = {VerdictKind::unknown, 0};
  const std::string text = resultsReport(bare, appStringsEn());
  EXPECT_EQ(text.find("system:"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCould not read the display mode\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNo rate of the mode to compare with\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace app::product
