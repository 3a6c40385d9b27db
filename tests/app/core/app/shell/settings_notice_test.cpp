#include "app/core/app/shell/settings_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/shell_strings.h"
#include "app/core/ui/theme/mirzol_theme.h"
#include "app/core/ui/theme/theme_mode.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "tests/ui/support/probe.h"
#include "ui/core/stateful_view.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/tooltip.h"
#include "ui/views/icon.h"

namespace app::core {
namespace {

using testing::ShellScene;

constexpr float kWindowWidth = 1100;
constexpr float kWindowHeight = 760;

// Content that counts how often its state is created, so a test sees the content kept.
class CountedContent : public ui::StatefulView {
 public:
  // Keeps only a pointer, so the counter has to outlive the views that use it.
  explicit CountedContent(int* created) : created_(created) {}
  std::unique_ptr<ui::ViewStateBase> createState() const override {
    return std::make_unique<State>();
  }

 private:
  class State : public ui::ViewState<CountedContent> {
   public:
    // Runs once per state, not once per build: an ordinary rebuild leaves the counter alone, while
    // replacing the state raises it.
    void init() override { ++*view().created_; }
    ui::AnyView build(ui::BuildContext&) override {
      return ui::SizedBox(std::nullopt, std::nullopt);
    }
  };
  int* created_;
};

// The shell of ShellScene around probed, counted content.
class NoticeScene : public ShellScene {
 public:
  void showContent() { show(ui::testing::Probe(h.probes, "content", CountedContent(&created))); }

  // Counts exact matches, so a test can tell a notice drawn twice from one drawn once.
  int count(const std::string& text) const {
    const std::vector<std::string> texts = h.engine.drawnTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }

  int created = 0;
};

// The content's room in a shell whose settings are kept.
ui::Rect fullContent() {
  // The scene lives only for this call; the rectangle is returned by value as the reference for
  // the tests below.
  NoticeScene s;
  s.showContent();
  return s.h.rect("content");
}

TEST(SettingsNotice, ShownOnceInTheInterfaceLanguageWhenSettingsAreNotKept) {
  const ui::Rect full = fullContent();
  const ui::ThemeData theme = MirzolTheme::light();
  // Every language gets a fresh scene, so an earlier notice can't affect the next check.
  for (const MirzolLocale locale : kMirzolLocales) {
    SCOPED_TRACE(name(locale));
    NoticeScene s;
    s.settings.persistent = false;
    s.settings.values["locale"] = std::string(name(locale));
    s.showContent();
    const std::string text = mirzolShellStringsFor(locale).settingsNotKept;
    ASSERT_EQ(s.count(text), 1);
    const auto* paragraph = s.h.engine.drawnParagraph(text);
    EXPECT_EQ(paragraph->color, theme.colorScheme.onSecondaryContainer);
    EXPECT_EQ(paragraph->maxLines, 2);
    // A strip at the top of the body: the content starts below it and keeps the rest.
    const ui::Rect content = s.h.rect("content");
    const auto at = s.h.engine.textPosition(text);
    EXPECT_GE(at->y, full.y);
    EXPECT_LT(at->y, content.y);
    // The strip is at least as high as its close button, so the content moves down by that much or
    // more.
    EXPECT_GE(content.y, full.y + ui::IconButton::kSize);
    // The bottom edge stays put: what the strip takes from the top is taken from the content's
    // height.
    EXPECT_FLOAT_EQ(content.y + content.height, full.y + full.height);
    EXPECT_FLOAT_EQ(content.width, full.width);
  }
}

TEST(SettingsNotice, NothingWhenTheSettingsAreKept) {
  NoticeScene s;
  s.settings.values["locale"] = "de";
  s.showContent();
  for (const MirzolLocale locale : kMirzolLocales)
    EXPECT_EQ(s.count(mirzolShellStringsFor(locale).settingsNotKept), 0) << name(locale);
  EXPECT_EQ(s.container->read(settingsNoticeProvider), SettingsNotices{});
}

TEST(SettingsNotice, ClosedStaysClosedForTheRunAndTheContentKeepsItsState) {
  const ui::Rect full = fullContent();
  NoticeScene s;
  s.settings.persistent = false;
  s.settings.values["locale"] = "de";
  s.showContent();
  const std::string german = mirzolShellStringsFor(MirzolLocale::de).settingsNotKept;
  ASSERT_EQ(s.count(german), 1);

  // The close button says so in the interface language, with the toolkit's own word.
  const auto close = s.h.engine.textPosition(ui::utf8(ui::icons::close));
  ASSERT_TRUE(close.has_value());
  const ui::Offset centre{close->x + 9, close->y + 9};
  s.h.move(kWindowWidth / 2, kWindowHeight / 2);
  s.h.frame();
  s.h.move(centre.x, centre.y);
  s.h.frame();
  s.h.advance(ui::Tooltip::kHoverDelayUs + 50'000);
  EXPECT_EQ(s.count("Schließen"), 1);

  s.h.tap(centre.x, centre.y);
  s.h.frame();
  EXPECT_EQ(s.count(german), 0);
  EXPECT_EQ(s.h.rect("content"), full);
  EXPECT_EQ(s.created, 1) << "closing the notice must not rebuild the content from scratch";

  // Neither a language change nor anything else brings it back in this run.
  s.container->notifier(mirzolLocaleProvider).set(MirzolLocale::ru);
  s.h.frame();
  s.h.frame();
  EXPECT_EQ(s.count(mirzolShellStringsFor(MirzolLocale::ru).settingsNotKept), 0);
  EXPECT_EQ(s.container->read(settingsNoticeProvider).notKept, SettingsNotice::closed);
  EXPECT_EQ(s.created, 1);
}

// A save that fails during the run (a full disk, a folder made read-only or removed) brings the
// notice up at once, above content that keeps its state; once closed it stays closed, however
// many saves fail after.
TEST(SettingsNotice, FailedSaveDuringTheRunShowsTheNoticeOnce) {
  const ui::Rect full = fullContent();
  NoticeScene s;
  s.showContent();
  const std::string text = mirzolShellStringsFor(MirzolLocale::en).settingsNotKept;
  ASSERT_EQ(s.count(text), 0);

  s.settings.failSaves = true;
  s.container->notifier(themeModeProvider).toggle();
  s.runner.runUntilIdle();
  s.h.frame();
  ASSERT_EQ(s.count(text), 1);
  const ui::Rect content = s.h.rect("content");
  EXPECT_GE(content.y, full.y + ui::IconButton::kSize);
  EXPECT_FLOAT_EQ(content.y + content.height, full.y + full.height);
  EXPECT_EQ(s.created, 1) << "the notice coming up must not rebuild the content from scratch";

  s.container->notifier(settingsNoticeProvider).closeNotKept();
  s.h.frame();
  EXPECT_EQ(s.count(text), 0);
  EXPECT_EQ(s.h.rect("content"), full);
  s.container->notifier(themeModeProvider).toggle();
  s.container->notifier(mirzolLocaleProvider).set(MirzolLocale::de);
  s.runner.runUntilIdle();
  s.h.frame();
  s.h.frame();
  EXPECT_EQ(s.count(mirzolShellStringsFor(MirzolLocale::de).settingsNotKept), 0);
  EXPECT_EQ(s.created, 1);
}

// A file that could not be decoded, whenever the store reports it kept aside, is told in the
// interface language, above the other notice when both have something to say; each closes on
// its own.
TEST(SettingsNotice, DamagedFileKeptAsideIsToldBesideTheNotKeptNotice) {
  for (const MirzolLocale locale : kMirzolLocales) {
    SCOPED_TRACE(name(locale));
    NoticeScene s;
    s.settings.values["locale"] = std::string(name(locale));
    s.settings.damagedFileKept = true;
    s.showContent();
    const MirzolShellStrings& strings = mirzolShellStringsFor(locale);
    EXPECT_EQ(s.count(strings.settingsFileUnreadable), 1);
    EXPECT_EQ(s.count(strings.settingsNotKept), 0);
  }

  NoticeScene s;
  s.showContent();
  const MirzolShellStrings& strings = mirzolShellStringsFor(MirzolLocale::en);
  // Reported after the first frame, as the IO work that keeps the file aside finishes; a save
  // failing as well must not hide it.
  s.settings.changeStatus(true, true);
  s.runner.runUntilIdle();
  s.h.frame();
  s.settings.changeStatus(false, true);
  s.runner.runUntilIdle();
  s.h.frame();
  ASSERT_EQ(s.count(strings.settingsFileUnreadable), 1);
  ASSERT_EQ(s.count(strings.settingsNotKept), 1);
  const auto damaged = s.h.engine.textPosition(strings.settingsFileUnreadable);
  const auto notKept = s.h.engine.textPosition(strings.settingsNotKept);
  EXPECT_LT(damaged->y + 18, notKept->y) << "one strip above the other";
  EXPECT_LT(notKept->y, s.h.rect("content").y);

  s.container->notifier(settingsNoticeProvider).closeDamagedFileKept();
  s.h.frame();
  EXPECT_EQ(s.count(strings.settingsFileUnreadable), 0);
  EXPECT_EQ(s.count(strings.settingsNotKept), 1);
  s.container->notifier(settingsNoticeProvider).closeNotKept();
  s.h.frame();
  EXPECT_EQ(s.count(strings.settingsNotKept), 0);
  EXPECT_EQ(s.h.rect("content"), fullContent());
  EXPECT_EQ(s.created, 1);
}

}  // namespace
}  // namespace app::core
