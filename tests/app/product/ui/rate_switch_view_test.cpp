/*
 * Drives the home screen's refresh rate controls by pointer and keyboard, and checks both what is
 * shown and which calls reach a fake switcher. Home joins the two sides: its world records the
 * calls and supplies meter readings, while its scene draws the window and lends its frame clock to
 * the switching, so advancing frames also runs down the trials and the test of every rate. The
 * tests cover a trial's answers and timeout, refusals, the run over all rates with its results,
 * cancelling, and closing the window midway.
 */
#include "app/product/ui/rate_switch_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/product/di/rate_switch_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/logic/results_report.h"
#include "app/product/ui/home_view.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "tests/app/product/di/rate_switch_world.h"
#include "tests/app/product/ui/product_harness.h"

namespace app::product {
namespace {

using Calls = std::vector<std::string>;
using ui::testing::FakeSemanticsNode;

const AppStrings& en() {
  return appStringsEn();
}

// The whole home on a 144 Hz display offering `rates`, switched through a fake whose calls
// outlive the window; the switching's clock is the frames'.
struct Home {
  // Must stay declared before the scene: members are destroyed in reverse order, so the recorder
  // is still there when the closing window gives a rate back.
  testing::RateSwitchWorld world;
  std::unique_ptr<app::core::testing::ShellScene> scene =
      std::make_unique<app::core::testing::ShellScene>();

  explicit Home(std::vector<std::int64_t> rates = {60, 120, 144}) {
    // The clock hook keeps this raw pointer, so it must not be called once the scene is gone. The
    // scene sits on the heap, which keeps the address steady until then.
    ui::testing::Harness* h = &scene->h;
    scene->extra.push_back(testing::displayIs(DisplayInfo{1920, 1080, 144, std::move(rates)}));
    scene->extra.push_back(
        rateSwitchHooksProvider.overrideWithValue(world.hooks([h] { return h->now(); })));
    scene->showHome(VelistoHome());
    // Turned on before the frames below run, because node() looks controls up in the semantics the
    // engine holds.
    scene->h.runner.semantics().setEnabled(true);
    scene->h.advance(500'000);
  }
  ui::testing::Harness& h() { return scene->h; }
  bool shows(const std::string& text) { return h().engine.textPosition(text).has_value(); }
  // Presses slightly inside the text's reported position, then runs one frame so the outcome can
  // be checked at once. A missing text fails the test but leaves just this helper, so the lines
  // after the call still run.
  void tap(const std::string& text) {
    const auto at = h().engine.textPosition(text);
    ASSERT_TRUE(at.has_value()) << text;
    h().tap(at->x + 4, at->y + 4);
    h().frame();
  }
  // A key, and the few frames until the next one a hand could press.
  void press(ui::Key key) {
    h().key(key);
    h().advance(50'000);
  }
  const FakeSemanticsNode* node(ui::SemanticsRole role, const std::string& name) {
    return h().engine.semanticsNode(role, name);
  }
};

// Matches whole lines, so a longer line that merely contains the wanted one does not count.
bool hasLine(const std::string& text, const std::string& line) {
  std::size_t start = 0;
  // The bound includes size() so that an empty last line is seen too: in "a\n" the second line
  // starts at 2, which is the size. The last line has no newline, and min() turns the failed find
  // into the end of the text.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (text.compare(start, end - start, line) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// Fits a trial of 120 on the 144 Hz display; a trial of another rate needs its own prompt.
std::string prompt(int seconds) {
  return en().keepPrompt("120", "144", seconds);
}

TEST(RateSwitchView, AChipSwitchesOnTrialAndTheBarCountsDownToTheReturn) {
  Home home;
  home.tap("144");
  EXPECT_TRUE(home.world.switcher.calls.empty()) << "the rate in use does nothing";

  home.tap("120");
  EXPECT_EQ(home.world.switcher.calls, Calls{"switch 120"});
  EXPECT_TRUE(home.shows(prompt(15)));
  EXPECT_TRUE(home.shows(std::string(en().keepButton())));
  EXPECT_TRUE(home.shows(std::string(en().returnButton())));
  home.h().advance(1'000'000);
  EXPECT_TRUE(home.shows(prompt(14)));
  EXPECT_FALSE(home.shows(prompt(15)));

  // A reader hears the question, and finds the bar's buttons by name.
  const FakeSemanticsNode* bar = home.node(ui::SemanticsRole::group, prompt(15));
  // Found under the fifteen second prompt although the bar now shows fourteen: the group's name
  // stays put while the visible count runs, so the live region is not renamed each second.
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->flags & VL_SEM_LIVE_POLITE, 0u);
  EXPECT_NE(home.node(ui::SemanticsRole::button, std::string(en().keepButton())), nullptr);
  EXPECT_NE(home.node(ui::SemanticsRole::button, std::string(en().returnButton())), nullptr);

  // With the second above, this makes about 14.9 s, just short of the limit, and the started
  // second still shows as 1. The next 0.2 s passes 15 s and brings the restore.
  home.h().advance(13'900'000);
  EXPECT_TRUE(home.shows(prompt(1)));
  EXPECT_EQ(home.world.switcher.calls, Calls{"switch 120"});
  home.h().advance(200'000);
  EXPECT_EQ(home.world.switcher.calls, (Calls{"switch 120", "restore"}))
      << "no answer in fifteen seconds gives the rate back";
  EXPECT_FALSE(home.shows(prompt(1)));
}

TEST(RateSwitchView, TheBarsAnswersFromPointerAndKeyboard) {
  struct Case {
    const char* why;
    std::vector<ui::Key> keys;  // from a fresh home; empty: the pointer on `tap`
    const char* tap;
    Calls calls;
  };
  // The taps look for these words on the screen, so they must match the English button texts.
  const Case kCases[] = {
      {"Keep keeps it", {}, "Keep", {"switch 120", "keep"}},
      {"Return gives it back", {}, "Return", {"switch 120", "restore"}},
      {"Escape gives it back wherever the focus is",
       {ui::Key::escape},
       nullptr,
       {"switch 120", "restore"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Home home;
    home.tap("120");
    for (const ui::Key key : c.keys)
      home.press(key);
    if (c.tap != nullptr)
      home.tap(c.tap);
    EXPECT_EQ(home.world.switcher.calls, c.calls);
    EXPECT_FALSE(home.shows(prompt(15)));
    // Escape has gone back to the rest of the window.
    home.press(ui::Key::escape);
    EXPECT_EQ(home.world.switcher.calls, c.calls);
  }
}

// Tab reaches the rates not in use; Enter on one puts it on trial and the focus on Keep, which a
// second Enter presses. Tab on to Return and Enter gives it back instead.
TEST(RateSwitchView, FromTheKeyboardEnterKeepsOnlyWhenKeepHasTheFocus) {
  struct Case {
    std::vector<ui::Key> keys;
    Calls calls;
  };
  // Four Tabs reach 60 and a fifth reaches 120, so three other stops come before the rates. Adding
  // a control ahead of them shifts each sequence here.
  const Case kCases[] = {
      {{ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::enter}, {"switch 60"}},
      {{ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::space},
       {"switch 120"}},
      {{ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::enter, ui::Key::enter},
       {"switch 60", "keep"}},
      {{ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::enter, ui::Key::tab,
        ui::Key::enter},
       {"switch 60", "restore"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.calls.back());
    Home home;
    for (const ui::Key key : c.keys)
      home.press(key);
    EXPECT_EQ(home.world.switcher.calls, c.calls);
  }
}

TEST(RateSwitchView, ASwitchTheSystemRefusesSaysSoAndShowsNoBar) {
  Home home;
  home.world.switcher.switchResult = RateSwitchResult::refused;
  home.tap("120");
  const std::string said = en().switchProblem(RateSwitchProblem::notSwitched, "120");
  EXPECT_TRUE(home.shows(said));
  EXPECT_FALSE(home.shows(prompt(15)));
  const FakeSemanticsNode* line = home.node(ui::SemanticsRole::text, said);
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->flags & VL_SEM_LIVE_POLITE, 0u);

  // The second failure has to replace the first message, not stand beside it.
  home.world.switcher.switchResult = RateSwitchResult::monitorGone;
  home.tap("60");
  EXPECT_TRUE(home.shows(en().switchProblem(RateSwitchProblem::monitorGone, "60")));
  EXPECT_FALSE(home.shows(said));
}

TEST(RateSwitchView, TestEveryRateShowsItsProgressThenARowPerRateWithTheBestMarked) {
  Home home;
  // 120 drops frames; 60 and 144 hold.
  home.world.readings[120] = RateReading{RateEstimate{119.2, 0.02}, 37, {VerdictKind::differs}};
  home.tap(std::string(en().sweepButton()));
  EXPECT_TRUE(home.shows(en().sweepProgress("60", 1, 3)));
  EXPECT_TRUE(home.shows(std::string(en().cancelButton())));
  EXPECT_FALSE(home.shows(std::string(en().sweepButton()))) << "Cancel takes its place";
  // After 6.6 s the run is on its second rate; 13 s more, 19.6 s in all, finishes the three.
  home.h().advance(6'600'000);
  EXPECT_TRUE(home.shows(en().sweepProgress("120", 2, 3)));
  home.h().advance(13'000'000);

  // The run goes straight from rate to rate and restores once, at the end.
  EXPECT_EQ(home.world.switcher.calls, (Calls{"switch 60", "switch 120", "switch 144", "restore"}));
  EXPECT_FALSE(home.shows(std::string(en().cancelButton())));
  EXPECT_TRUE(home.shows(std::string(en().sweepButton())));
  const auto best = home.h().engine.textPosition(std::string(en().sweepBest()));
  const auto row144 = home.h().engine.textPosition(en().rateName("144"));
  ASSERT_TRUE(best && row144);
  // Both 60 and 144 hold, and the higher one gets the mark. Heights are compared loosely because
  // the two texts need not start at exactly the same y.
  EXPECT_NEAR(best->y, row144->y, 4) << "the mark is on the 144 Hz row";
  for (const char* rate : {"60", "120"})
    EXPECT_TRUE(home.shows(en().rateName(rate))) << rate;
  EXPECT_TRUE(home.shows(en().lateFrames(37) + " · " +
                         en().verdict(VerdictKind::differs, "119.200", "120.000", 0)));
  EXPECT_FALSE(home.shows(std::string(en().sweepTimerNote())));

  // Each row is a button named with its figures; the rate in use is not one to press.
  const RateSweep::Row held{{144, 1}, true, home.world.hooks()->readMeter({144, 1})};
  const FakeSemanticsNode* row =
      home.node(ui::SemanticsRole::button, sweepRowLine(held, "144", true, en()));
  ASSERT_NE(row, nullptr);
  // The restore has put the display back on 144, which makes this the row that cannot be pressed.
  EXPECT_NE(row->flags & VL_SEM_DISABLED, 0u);
  const FakeSemanticsNode* results =
      home.node(ui::SemanticsRole::group, std::string(en().sweepHeader()));
  ASSERT_NE(results, nullptr);
  EXPECT_NE(results->flags & VL_SEM_LIVE_POLITE, 0u);

  // A row switches to its rate on trial.
  home.tap(en().rateName("60"));
  EXPECT_EQ(home.world.switcher.calls.back(), "switch 60");
  EXPECT_TRUE(home.shows(en().keepPrompt("60", "144", 15)));

  // Copy results carries the rows.
  home.tap(std::string(en().copyButton()));
  const std::string& report = home.h().engine.clipboard;
  EXPECT_TRUE(hasLine(report, std::string(en().sweepHeader()))) << report;
  EXPECT_TRUE(hasLine(report, sweepRowLine(held, "144", true, en()))) << report;
}

TEST(RateSwitchView, UnderATimerTheResultsSayTheRatesCouldNotBeConfirmed) {
  Home home;
  // Set before the run starts, so each rate is measured under the timer.
  home.world.source = TimingSource::timer;
  home.tap(std::string(en().sweepButton()));
  home.h().advance(20'000'000);
  EXPECT_TRUE(home.shows(std::string(en().sweepTimerNote())));
  EXPECT_FALSE(home.shows(std::string(en().sweepBest())));
  EXPECT_TRUE(home.shows(en().lateFrames(0))) << "no verdict per row beside the note";
}

TEST(RateSwitchView, EscapeCancelsARunAtOnce) {
  Home home;
  home.tap(std::string(en().sweepButton()));
  // Two seconds in, the run is still on its first rate, so 60 is the one switch to undo.
  home.h().advance(2'000'000);
  home.press(ui::Key::escape);
  EXPECT_EQ(home.world.switcher.calls, (Calls{"switch 60", "restore"}));
  EXPECT_FALSE(home.shows(std::string(en().cancelButton())));
  EXPECT_FALSE(home.shows(std::string(en().sweepHeader())));
}

// The display's own 144 is the sole rate offered, which leaves nothing to compare.
TEST(RateSwitchView, NoTestOfEveryRateWithFewerThanTwo) {
  Home home({144});
  EXPECT_FALSE(home.shows(std::string(en().sweepButton())));
}

TEST(RateSwitchView, ClosingTheWindowGivesBackWhatRuns) {
  struct Case {
    const char* why;
    const char* press;
    Calls calls;
  };
  const Case kCases[] = {
      {"a trial", "120", {"switch 120", "restore"}},
      {"a run", "Test every rate", {"switch 60", "restore"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Home home;
    home.tap(c.press);
    // One second is too short for a trial's fifteen or for the run to finish, so the restore must
    // come from the closing.
    home.h().advance(1'000'000);
    // Destroys the window while the world lives on to be read; home's helpers use the scene and
    // must not be called after this.
    home.scene.reset();
    EXPECT_EQ(home.world.switcher.calls, c.calls);
  }
}

}  // namespace
}  // namespace app::product
