/*
 * Drives the shell through a test engine that records what is drawn, so nothing here looks at
 * pixels. A test fills in the saved settings of a ShellScene, calls show(), finds a text or an
 * icon glyph by its recorded position, and taps or hovers there. It then checks the texts on
 * screen, the settings saved or the addresses opened. Settings go in before show(), since the
 * tests are about what the shell makes of them at start. Table-driven tests build a new scene for
 * each case, except the theme button's steps, which share one because each press builds on the
 * last.
 */
#include "app/core/app/shell/mirzol_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/app/shell/mirzol_about_box.h"
#include "app/core/app/shell_strings.h"
#include "app/core/ui/theme/mirzol_theme.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "ui/material/icons.h"
#include "ui/material/tooltip.h"
#include "ui/views/icon.h"

namespace app::core {
namespace {

using testing::Saves;
using testing::ShellScene;

// Both must match the window of the ShellScene: expected edges, such as the footer's top at 760 -
// 30 = 730, are worked out from them.
constexpr float kWindowWidth = 1100;
constexpr float kWindowHeight = 760;

// Where `text` was drawn, or a failure.
ui::Offset drawn(const ShellScene& s, const std::string& text) {
  // A fatal ASSERT cannot be used in a function that returns a value, so a missing text is
  // reported and the test goes on. The fallback (-100, -100) lies outside the window, which keeps
  // later taps away from real controls.
  const auto at = s.h.engine.textPosition(text);
  EXPECT_TRUE(at.has_value()) << "\"" << text << "\" is not on screen";
  return at.value_or(ui::Offset{-100, -100});
}

// Unlike drawn(), this records no failure, so it also serves to check that a text is absent.
bool shows(const ShellScene& s, const std::string& text) {
  return s.h.engine.textPosition(text).has_value();
}

// The centre of an icon glyph (24 × 24 in the header's buttons).
ui::Offset iconCentre(const ShellScene& s, char32_t icon, float size = 24) {
  // Icons are drawn as text, one glyph each, so they are found like any other string. The position
  // is the top left corner; half the size, 12 by default, is added to reach the centre.
  const ui::Offset at = drawn(s, ui::utf8(icon));
  return {at.x + size / 2, at.y + size / 2};
}

void press(ShellScene& s, ui::Offset at) {
  s.h.tap(at.x, at.y);
}

// Rests the pointer on `at` long enough for a tooltip, coming from the middle of the page.
void hover(ShellScene& s, ui::Offset at) {
  // Going through the middle (550, 380), with a frame there, takes the pointer off whatever it
  // rested on. The last tooltip can then go, and the target sees the pointer arrive even if it was
  // there before. The wait runs 50,000 µs past the tooltip's delay.
  s.h.move(kWindowWidth / 2, kWindowHeight / 2);
  s.h.frame();
  s.h.move(at.x, at.y);
  s.h.frame();
  s.h.advance(ui::Tooltip::kHoverDelayUs + 50'000);
}

int checkMarks(const ShellScene& s) {
  const std::vector<std::string> texts = s.h.engine.drawnTexts();
  return static_cast<int>(std::count(texts.begin(), texts.end(), ui::utf8(ui::icons::check)));
}

// The order matters: it is the order expected in the language menu, and kAll further down lists
// the language codes in the same one.
const char* const kNativeNames[] = {"English",    "Русский", "Bahasa Indonesia", "Čeština",
                                    "Deutsch",    "Español", "Français",         "Italiano",
                                    "Nederlands", "Polski",  "Português",        "Svenska",
                                    "Türkçe",     "中文",    "日本語",           "한국어"};

// The outer loop goes over the drawn texts, so the result is in drawing order, not table order,
// and a name drawn twice appears twice. Only whole texts match; a name inside a longer sentence is
// not counted.
std::vector<std::string> drawnNativeNames(const ShellScene& s) {
  std::vector<std::string> out;
  for (const std::string& text : s.h.engine.drawnTexts()) {
    for (const char* native : kNativeNames) {
      if (text == native)
        out.push_back(text);
    }
  }
  return out;
}

TEST(MirzolShell, HeaderAndFooterTextsInTheInterfaceLanguage) {
  struct Case {
    const char* locale;
    const char* footer;
  };
  const Case kCases[] = {
      {"en", "Mirzol \u2014 utilities for your PC \u00B7 Feedback on mirzol.app"},
      {"de", "Mirzol \u2014 Werkzeuge für Ihren PC \u00B7 Feedback auf mirzol.app"},
      {"ja", "Mirzol \u2014 PCのためのツール \u00B7 mirzol.app でフィードバック"},
      {"ko", "Mirzol \u2014 PC를 위한 도구 \u00B7 mirzol.app에서 피드백"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    ShellScene s;
    s.settings.values["locale"] = c.locale;
    s.show();
    const ui::ThemeData theme = MirzolTheme::light();
    // Left to right: badge, name, version.
    const ui::Offset badge = drawn(s, "M");
    const ui::Offset name = drawn(s, "Velisto");
    const ui::Offset version = drawn(s, "v0.1.0");
    EXPECT_LT(badge.x, name.x);
    EXPECT_LT(name.x, version.x);
    EXPECT_LT(badge.y, 64);
    const auto* nameText = s.h.engine.drawnParagraph("Velisto");
    // One line with an ellipsis: a product name too long for the header is cut short instead of
    // wrapping and making the bar taller.
    EXPECT_EQ(nameText->maxLines, 1);
    EXPECT_TRUE(nameText->ellipsis);
    const auto* versionText = s.h.engine.drawnParagraph("v0.1.0");
    EXPECT_EQ(versionText->size, *theme.textTheme.bodySmall.size);
    EXPECT_EQ(versionText->color, theme.colorScheme.onSurfaceVariant);

    const ui::Offset footer = drawn(s, c.footer);
    // The text must start inside the bottom strip, that is at y 730 or lower.
    EXPECT_GE(footer.y, kWindowHeight - 30);
    const auto* footerText = s.h.engine.drawnParagraph(c.footer);
    EXPECT_EQ(footerText->size, *theme.textTheme.labelSmall.size);
    EXPECT_EQ(footerText->color, theme.colorScheme.onSurfaceVariant);
  }
}

TEST(MirzolShell, HeaderGapsAndBadgeSize) {
  ShellScene s;
  s.show();
  // The badge is the only gradient on the page; the name follows 10 after it, the version 8
  // after the name (the test engine's characters are half the font size wide).
  const auto gradients = s.h.engine.commands(VL_FILL_GRADIENT);
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(gradients.size(), 1u);
  const VlRect badge = gradients[0].rect;
  EXPECT_EQ(badge.width, 26);
  EXPECT_EQ(badge.height, 26);
  EXPECT_EQ(badge.x, 16) << "the header bar's own margin";
  // 16 + 26 + 10 puts the name at x = 52.
  EXPECT_FLOAT_EQ(drawn(s, "Velisto").x, badge.x + 26 + 10);
  const auto* name = s.h.engine.drawnParagraph("Velisto");
  // The version starts 8 after the measured end of the name, at 60 plus the width of the name, so
  // the check holds for any font size.
  EXPECT_FLOAT_EQ(drawn(s, "v0.1.0").x, badge.x + 26 + 10 + name->metrics.width + 8);
}

TEST(MirzolShell, ThemeButtonAnnouncesTheNextModeAndEachPressTogglesAndSaves) {
  struct Step {
    char32_t icon;
    const char* tooltip;
    const char* savedAfterPress;
  };
  // The icon and the tooltip show the mode a press will bring, not the current one. The first
  // three steps go from system to light, dark and back to system; the fourth repeats the first to
  // prove that the cycle closes.
  const Step kSteps[] = {
      {ui::icons::lightMode, "Switch to light", "light"},
      {ui::icons::darkMode, "Switch to dark", "dark"},
      {ui::icons::brightnessAuto, "Switch to system", "system"},
      {ui::icons::lightMode, "Switch to light", "light"},
  };
  ShellScene s;
  s.settings.values["locale"] = "en";
  s.show();  // first run: no saved mode, so the system's
  Saves expected;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.tooltip);
    // Looked up anew in each step, because the previous press changed the icon.
    const ui::Offset button = iconCentre(s, step.icon);
    // With three buttons of 40 and a margin of 8, the first button's centre must lie between 1100
    // - 8 - 120 = 972 and 1100 - 8 - 80 = 1012.
    EXPECT_GT(button.x, kWindowWidth - 8 - 3 * 40) << "the first of the three actions";
    EXPECT_LT(button.x, kWindowWidth - 8 - 2 * 40);
    hover(s, button);
    EXPECT_TRUE(shows(s, step.tooltip));
    press(s, button);
    expected.emplace_back("themeMode", step.savedAfterPress);
    // The whole history is compared, so a press that saved twice, or a hover that saved anything,
    // would fail here.
    EXPECT_EQ(s.settings.saves, expected);
    s.h.advance(300'000);  // the theme blend
  }
}

TEST(MirzolShell, ThemeButtonFollowsTheSavedMode) {
  struct Case {
    const char* saved;
    char32_t icon;
    const char* tooltip;
  };
  // The mode is matched with its case: "Dark" is not "dark", and the button then offers light,
  // just as it does when no mode is saved.
  const Case kCases[] = {
      {"light", ui::icons::darkMode, "Zum dunklen Design wechseln"},
      {"dark", ui::icons::brightnessAuto, "Systemdesign"},
      {"Dark", ui::icons::lightMode, "Zum hellen Design wechseln"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.saved);
    ShellScene s;
    s.settings.values["locale"] = "de";
    s.settings.values["themeMode"] = c.saved;
    s.show();
    hover(s, iconCentre(s, c.icon));
    EXPECT_TRUE(shows(s, c.tooltip));
    // Neither showing the shell nor hovering writes anything, so an unknown value like "Dark" is
    // not replaced in the settings.
    EXPECT_TRUE(s.settings.saves.empty());
  }
}

TEST(MirzolShell, MenuButtonTooltipsInTheInterfaceLanguage) {
  struct Case {
    const char* locale;
    const char* language;
    const char* overflow;  // the toolkit's own
  };
  const Case kCases[] = {
      {"en", "Interface language", "Show menu"},
      {"de", "Sprache der Oberfläche", "Menü anzeigen"},
      {"ja", "インターフェース言語", "メニューを表示"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    ShellScene s;
    s.settings.values["locale"] = c.locale;
    s.show();
    hover(s, iconCentre(s, ui::icons::language));
    EXPECT_TRUE(shows(s, c.language));
    hover(s, iconCentre(s, ui::icons::moreVert));
    EXPECT_TRUE(shows(s, c.overflow));
    // The way to the second button leads over the middle of the page, so the first tooltip must
    // have gone by now.
    EXPECT_FALSE(shows(s, c.language));
  }
}

TEST(MirzolShell, LanguageMenuListsSixteenNativeNamesInOrderWithTheCurrentChecked) {
  ShellScene s;
  s.settings.values["locale"] = "fr";
  s.show();
  // Nothing in the closed shell equals a native name, so the names found after the press come from
  // the menu.
  EXPECT_TRUE(drawnNativeNames(s).empty());
  press(s, iconCentre(s, ui::icons::language));
  EXPECT_EQ(drawnNativeNames(s),
            std::vector<std::string>(std::begin(kNativeNames), std::end(kNativeNames)));
  // Fatal, because the position of the mark is read next without a check; having exactly one also
  // makes clear which mark that is.
  ASSERT_EQ(checkMarks(s), 1);
  const auto check = s.h.engine.textPosition(ui::utf8(ui::icons::check));
  // The mark and the name need not have the same top edge, so the rows are compared with a margin
  // of 4.
  EXPECT_NEAR(check->y, drawn(s, "Français").y, 4) << "on the Français row";
  // All sixteen fit in the window: the last one is in view without scrolling the menu.
  EXPECT_LE(drawn(s, "한국어").y + 20, kWindowHeight - 8);
}

TEST(MirzolShell, ChoosingALanguageSetsItAndSwitchesTheShellAtOnce) {
  ShellScene s;
  s.settings.values["locale"] = "en";
  s.show();
  ASSERT_TRUE(shows(s, "Mirzol \u2014 utilities for your PC \u00B7 Feedback on mirzol.app"));
  press(s, iconCentre(s, ui::icons::language));
  const ui::Offset deutsch = drawn(s, "Deutsch");
  // drawn() gives the top left corner of the text; 5 further in each direction is a point on the
  // menu row.
  press(s, {deutsch.x + 5, deutsch.y + 5});

  // The save and the provider are checked before the next frame, so both must have changed by the
  // time the press returns. The drawn texts are checked only after a frame.
  EXPECT_EQ(s.settings.saves, (Saves{{"locale", "de"}}));
  EXPECT_EQ(s.container->read(mirzolLocaleProvider), MirzolLocale::de);
  s.h.frame();
  EXPECT_TRUE(drawnNativeNames(s).empty()) << "the menu closed";
  EXPECT_TRUE(shows(s, "Mirzol \u2014 Werkzeuge für Ihren PC \u00B7 Feedback auf mirzol.app"));
  hover(s, iconCentre(s, ui::icons::lightMode));
  EXPECT_TRUE(shows(s, "Zum hellen Design wechseln"));

  // The native names stay; the check mark moved.
  press(s, iconCentre(s, ui::icons::language));
  EXPECT_EQ(drawnNativeNames(s).size(), 16u);
  ASSERT_EQ(checkMarks(s), 1);
  EXPECT_NEAR(s.h.engine.textPosition(ui::utf8(ui::icons::check))->y, drawn(s, "Deutsch").y, 4);

  // Choosing the current language saves it again.
  const ui::Offset again = drawn(s, "Deutsch");
  // There is no shortcut for an unchanged value, so the list ends with two equal saves.
  press(s, {again.x + 5, again.y + 5});
  EXPECT_EQ(s.settings.saves, (Saves{{"locale", "de"}, {"locale", "de"}}));
}

TEST(MirzolShell, EveryLanguagesFacesAreAskedForOnlyWhenTheLanguageMenuIsApproached) {
  // Same languages and same order as kNativeNames, from English to Korean.
  const std::vector<std::string> kAll{"en", "ru", "id", "cs", "de", "es", "fr", "it",
                                      "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"};
  ShellScene s;
  s.settings.values["locale"] = "en";
  s.show();
  hover(s, iconCentre(s, ui::icons::moreVert));
  // Covers both the start and a hover over the neighbouring button, so it takes the language
  // button itself to cause the requests.
  EXPECT_TRUE(s.h.engine.warmedLanguages.empty()) << "no other language's faces at start";

  hover(s, iconCentre(s, ui::icons::language));
  // Compared as a list: the hover asks for each language once, in menu order.
  EXPECT_EQ(s.h.engine.warmedLanguages, kAll) << "the pointer on the language button";
  // Emptied so that what follows is caused by the press alone and not left over from the hover.
  s.h.engine.warmedLanguages.clear();
  press(s, iconCentre(s, ui::icons::language));
  const std::vector<std::string>& asked = s.h.engine.warmedLanguages;
  ASSERT_FALSE(asked.empty()) << "the menu opening, by pointer or keyboard";
  // Compared as sets, since opening the menu may ask in another order or more than once; what
  // counts is that no language is missing and none is added.
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
            std::set<std::string>(kAll.begin(), kAll.end()));
}

TEST(MirzolShell, AboutEntryOpensTheAboutBox) {
  struct Case {
    const char* locale;
    const char* about;
    const char* tagline;
    const char* aboutText;
  };
  const Case kCases[] = {
      {"en", "About", "utilities for your PC", "This utility is free to use and share."},
      {"de", "Über", "Werkzeuge für Ihren PC",
       "Dieses Werkzeug ist kostenlos — nutzen und weitergeben."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    ShellScene s;
    s.settings.values["locale"] = c.locale;
    s.show();
    press(s, iconCentre(s, ui::icons::moreVert));
    const ui::Offset entry = drawn(s, c.about);
    // The year is read before and after the box opens, and either one is accepted below. If the
    // box opens as the year turns, it may show the old year or the new one.
    const int before = currentLocalYear();
    press(s, {entry.x + 5, entry.y + 5});
    s.h.frame();
    const int after = currentLocalYear();
    EXPECT_FALSE(shows(s, c.about)) << "the menu closed";

    const std::string tail = std::string(" Mirzol \u2014 ") + c.tagline;
    const std::string legalBefore = "\u00A9 " + std::to_string(before) + tail;
    const std::string legalAfter = "\u00A9 " + std::to_string(after) + tail;
    EXPECT_TRUE(shows(s, legalBefore) || shows(s, legalAfter)) << legalBefore;
    EXPECT_TRUE(shows(s, "0.1.0"));
    EXPECT_TRUE(shows(s, c.aboutText));
    const ui::Offset link = drawn(s, "https://mirzol.app");
    EXPECT_LT(link.y, drawn(s, c.aboutText).y) << "the link, then the text";
    const auto* linkText = s.h.engine.drawnParagraph("https://mirzol.app");
    EXPECT_EQ(linkText->color, MirzolTheme::light().colorScheme.primary);
    EXPECT_TRUE(linkText->underline);

    // Opening the box must not open an address; only the press on the link does.
    EXPECT_TRUE(s.opened.empty());
    press(s, {link.x + 5, link.y + 5});
    // The link shows the plain address but opens it with the product, the place ("about") and the
    // version added as tracking parameters.
    EXPECT_EQ(s.opened, std::vector<std::string>{"https://mirzol.app?utm_source=velisto&"
                                                 "utm_medium=about&utm_campaign=v0.1.0"});
  }
}

// Enter right after the box opens presses Close, not the website link; Tab reaches the link.
TEST(MirzolShell, AboutBoxOpensWithTheFocusOnCloseNotOnTheLink) {
  ShellScene s;
  s.show();
  // A failed ASSERT inside this lambda leaves only the lambda, not the test. No locale is set, so
  // finding "About" relies on the scene starting in English.
  const auto open = [&s] {
    press(s, iconCentre(s, ui::icons::moreVert));
    const ui::Offset entry = drawn(s, "About");
    press(s, {entry.x + 5, entry.y + 5});
    s.h.frame();
    ASSERT_TRUE(shows(s, "https://mirzol.app"));
  };
  open();
  s.h.key(ui::Key::enter);
  s.h.frame();
  // The box is gone and no address was opened, which together show that Enter went to Close.
  EXPECT_FALSE(shows(s, "https://mirzol.app")) << "Close was pressed";
  EXPECT_TRUE(s.opened.empty());

  // Opened a second time, the box must again start with the focus on Close, so a single Tab is
  // enough to reach the link.
  open();
  s.h.key(ui::Key::tab);
  s.h.key(ui::Key::enter);
  s.h.frame();
  EXPECT_EQ(s.opened, std::vector<std::string>{"https://mirzol.app?utm_source=velisto&"
                                               "utm_medium=about&utm_campaign=v0.1.0"});
}

TEST(MirzolShell, FooterOpensTheTrackedFeedbackAddressOfTheLanguage) {
  struct Case {
    const char* locale;
    const char* address;
  };
  // English has no language part in its path, while the others put theirs before "feedback", as in
  // /de/feedback/. The query is the same for all three.
  const Case kCases[] = {
      {"en",
       "https://mirzol.app/feedback/?utm_source=velisto&utm_medium=footer&"
       "utm_campaign=v0.1.0"},
      {"de",
       "https://mirzol.app/de/feedback/?utm_source=velisto&utm_medium=footer&"
       "utm_campaign=v0.1.0"},
      {"ja",
       "https://mirzol.app/ja/feedback/?utm_source=velisto&utm_medium=footer&"
       "utm_campaign=v0.1.0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    ShellScene s;
    s.settings.values["locale"] = c.locale;
    s.show();
    // Far from the text: the whole strip is the link.
    const ui::Offset strip{kWindowWidth - 20, kWindowHeight - 15};
    // The point is (1080, 745), halfway up the strip of 30 and near its right end. The tooltip
    // shows the full address, tracking parameters included.
    hover(s, strip);
    EXPECT_TRUE(shows(s, c.address));
    press(s, strip);
    EXPECT_EQ(s.opened, std::vector<std::string>{c.address});
    press(s, strip);
    // The same address is opened again on a second tap; it is not held back as a repeat.
    EXPECT_EQ(s.opened.size(), 2u) << "every tap tries again";
  }
}

TEST(MirzolShell, FooterIsAThirtyHighStripWithTheMailIcon) {
  ShellScene s;
  s.show();
  const ui::ThemeData theme = MirzolTheme::light();
  bool strip = false;
  // The page area uses this colour too, so colour alone does not identify the footer: only a fill
  // of exactly 1100 × 30 at (0, 730) counts.
  for (const VlCommand& fill : s.h.engine.fills(theme.colorScheme.surfaceContainerLowest)) {
    if (fill.rect.x == 0 && fill.rect.y == kWindowHeight - 30 && fill.rect.width == kWindowWidth &&
        fill.rect.height == 30)
      strip = true;
  }
  EXPECT_TRUE(strip);
  const ui::Offset mail = drawn(s, ui::utf8(ui::icons::mailOutline));
  const auto* icon = s.h.engine.drawnParagraph(ui::utf8(ui::icons::mailOutline));
  EXPECT_EQ(icon->size, 13);
  EXPECT_EQ(icon->color, theme.colorScheme.onSurfaceVariant);
  // The glyph is centred in its 13 × 13 square, 12 from the left, in the strip's middle.
  EXPECT_FLOAT_EQ(mail.x + icon->metrics.width / 2, 12 + 13.0f / 2);
  // drawn() gives a corner, so half the measured glyph size is added to get the centre, which must
  // be at x = 18.5 and y = 745.
  EXPECT_FLOAT_EQ(mail.y + icon->metrics.height / 2, kWindowHeight - 15);
  // Margin 12, icon 13 and gap 6 put the start of the text at x = 31.
  EXPECT_EQ(drawn(s, "Mirzol \u2014 utilities for your PC \u00B7 Feedback on mirzol.app").x,
            12 + 13 + 6);
}

}  // namespace
}  // namespace app::core
