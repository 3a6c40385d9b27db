/*
 * Plays key presses against the whole home screen and checks which control holds the focus
 * afterwards, and what the keys changed on screen or in the shell's records. `Home` builds a
 * settled screen, `press` feeds it keys one frame at a time, and `focusedName` turns the focus
 * into a short name by reading the texts drawn inside the focused control. Most checks are a table
 * of key sequences, each played on a fresh screen. The scrolling test sets up its own scene, since
 * it needs a longer list of rates and a small window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/product/ui/home_view.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "tests/app/product/ui/product_harness.h"
#include "ui/core/focus_manager.h"
#include "ui/core/focus_node.h"
#include "ui/core/render_box.h"
#include "ui/material/icons.h"
#include "ui/views/icon.h"
#include "ui/views/keyboard_scroll.h"

namespace app::product {
namespace {

using app::core::testing::ShellScene;

// The whole product, fresh: nothing saved, a 60 Hz display, English.
struct Home {
  ShellScene s;
  Home() {
    s.extra.push_back(testing::displayIs(DisplayInfo{1920, 1080, 60, {60, 120}}));
    s.showHome(VelistoHome());
    // Half a second of running before any key, which also fills the meter: the reset test needs
    // more than ten samples to be there.
    s.h.advance(500'000);
  }
  ui::FocusManager& focus() { return s.h.runner.focus(); }
};

// What the focused control shows last (its label, or its icon), by a short name where it is an
// icon; "" when nothing has the focus.
std::string focusedName(Home& home) {
  const ui::FocusNode* node = home.focus().focused();
  if (node == nullptr || node->renderBox() == nullptr)
    return "";
  const ui::Rect r = node->renderBox()->globalRect();
  // Matched by place, not by widget: the control's rectangle selects the texts.
  const std::vector<std::string> inside = home.s.h.engine.textsWithin(r);
  // "?" keeps a focused control without any text apart from "", which means no focus at all.
  const std::string last = inside.empty() ? std::string("?") : inside.back();
  struct Named {
    char32_t icon;
    const char* name;
  };
  // The theme button's icon changes with the mode, so three icons share one name and a test can
  // press the button and still find "theme".
  const Named kIcons[] = {{ui::icons::lightMode, "theme"},      {ui::icons::darkMode, "theme"},
                          {ui::icons::brightnessAuto, "theme"}, {ui::icons::language, "language"},
                          {ui::icons::moreVert, "overflow"},    {ui::icons::arrowBack, "back"}};
  for (const Named& n : kIcons) {
    if (last == ui::utf8(n.icon))
      return n.name;
  }
  // A part of the label is enough here, but it is the English wording; in another language the
  // footer would come back under its full text.
  if (last.find("Feedback") != std::string::npos)
    return "footer";
  return last;
}

bool shows(Home& home, const std::string& text) {
  return home.s.h.engine.textPosition(text).has_value();
}

struct Press {
  ui::Key key;
  ui::KeyModifiers modifiers = ui::KeyModifiers::none;
};

constexpr Press kTab{ui::Key::tab};
constexpr Press kBackTab{ui::Key::tab, ui::KeyModifiers::shift};
constexpr Press kEnter{ui::Key::enter};
constexpr Press kSpace{ui::Key::space};
constexpr Press kDown{ui::Key::down};
constexpr Press kUp{ui::Key::up};
constexpr Press kEscape{ui::Key::escape};

// The frame after each key lets what it opened or moved take effect before the next one arrives,
// as when Enter opens a menu and Down then walks it.
void press(Home& home, const std::vector<Press>& keys) {
  for (const Press& p : keys) {
    home.s.h.key(p.key, p.modifiers);
    home.s.h.frame();
  }
}

TEST(HomeKeyboard, TabGoesHeaderResetFooterAndAround) {
  Home home;
  std::vector<std::string> order;
  for (int i = 0; i < 8; ++i) {
    press(home, {kTab});
    order.push_back(focusedName(home));
  }
  // The rate in use (60) takes no focus; the other one is a button.
  EXPECT_EQ(order,
            (std::vector<std::string>{"theme", "language", "overflow", "120", "Test every rate",
                                      "Reset meter", "Copy results", "footer"}));
  // The focus is still on the footer from the loop above, so the first Shift+Tab gives "Copy
  // results".
  order.clear();
  for (int i = 0; i < 5; ++i) {
    press(home, {kBackTab});
    order.push_back(focusedName(home));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Copy results", "Reset meter", "Test every rate",
                                             "120", "overflow"}));
}

TEST(HomeKeyboard, KeySequencesFromAFreshHome) {
  struct Case {
    const char* name;
    std::vector<Press> keys;
    const char* focused;  // afterwards
    std::function<void(Home&)> effect;
  };
  // Tab counts start from no focus: one reaches the theme, two the language, three the overflow
  // button. In the language menu four Downs lead from English to Deutsch, and two Shift+Tabs wrap
  // to 한국어 and then 日本語. The about box has three stops, Close, the link and View licenses, so one
  // Shift+Tab from Close reaches View licenses and three Tabs return to Close.
  const Case kCases[] = {
      {"Enter on the theme button switches to light",
       {kTab, kEnter},
       "theme",
       [](Home& h) { EXPECT_EQ(h.s.settings.values["themeMode"], "light"); }},
      {"Space does the same",
       {kTab, kSpace},
       "theme",
       [](Home& h) { EXPECT_EQ(h.s.settings.values["themeMode"], "light"); }},
      {"the language menu opens on its checked entry",
       {kTab, kTab, kEnter},
       "English",
       [](Home& h) { EXPECT_TRUE(shows(h, "Deutsch")); }},
      {"Tab stays inside the open menu",
       {kTab, kTab, kEnter, kBackTab, kBackTab},
       "日本語",
       nullptr},
      {"Down to Deutsch and Enter switches to German",
       {kTab, kTab, kEnter, kDown, kDown, kDown, kDown, kEnter},
       "language",
       [](Home& h) {
         EXPECT_EQ(h.s.settings.values["locale"], "de");
         EXPECT_TRUE(shows(h, "Meter zurücksetzen"));
         // Another language's name is drawn only while the menu is open, so its absence shows that
         // the choice closed it.
         EXPECT_FALSE(shows(h, "Русский"));
       }},
      {"Up wraps to the last language", {kTab, kTab, kEnter, kUp}, "한국어", nullptr},
      {"Escape closes the menu and gives the focus back",
       {kTab, kTab, kEnter, kDown, kEscape},
       "language",
       [](Home& h) {
         EXPECT_FALSE(shows(h, "Deutsch"));
         // Down had already left English, so this shows that moving through the menu saves nothing
         // without Enter.
         EXPECT_EQ(h.s.settings.values["locale"], "en");
       }},
      {"the overflow menu opens on About", {kTab, kTab, kTab, kEnter}, "About", nullptr},
      {"About opens the about box on Close, its default button",
       {kTab, kTab, kTab, kEnter, kEnter},
       "Close",
       [](Home& h) { EXPECT_TRUE(shows(h, "Close")); }},
      {"Tab cycles the about box",
       {kTab, kTab, kTab, kEnter, kEnter, kTab, kTab, kTab},
       "Close",
       nullptr},
      {"Enter on the link opens it",
       {kTab, kTab, kTab, kEnter, kEnter, kTab, kEnter},
       "https://mirzol.app",
       [](Home& h) { EXPECT_EQ(h.s.opened.size(), 1u); }},
      {"Enter right after the box opens closes it and opens no link",
       {kTab, kTab, kTab, kEnter, kEnter, kEnter},
       "overflow",
       [](Home& h) {
         EXPECT_FALSE(shows(h, "Close"));
         EXPECT_TRUE(h.s.opened.empty());
       }},
      {"Close gives the focus back to the overflow button",
       {kTab, kTab, kTab, kEnter, kEnter, kTab, kTab, kTab, kEnter},
       "overflow",
       [](Home& h) { EXPECT_FALSE(shows(h, "Close")); }},
      {"Escape closes the about box alike",
       {kTab, kTab, kTab, kEnter, kEnter, kEscape},
       "overflow",
       [](Home& h) { EXPECT_FALSE(shows(h, "Close")); }},
      {"the licenses page opens on its back button",
       {kTab, kTab, kTab, kEnter, kEnter, kBackTab, kEnter},
       "back",
       [](Home& h) { EXPECT_TRUE(shows(h, "Licenses")); }},
      {"closing the licenses page returns to View licenses",
       {kTab, kTab, kTab, kEnter, kEnter, kBackTab, kEnter, kEscape},
       "View licenses",
       [](Home& h) { EXPECT_TRUE(shows(h, "Close")); }},
      {"the back button closes the page alike",
       {kTab, kTab, kTab, kEnter, kEnter, kBackTab, kEnter, kEnter},
       "View licenses",
       nullptr},
      {"Enter on the footer opens the feedback link",
       {kBackTab, kEnter},
       "footer",
       [](Home& h) {
         // Must stop here on failure: the next line reads the first element.
         ASSERT_EQ(h.s.opened.size(), 1u);
         EXPECT_NE(h.s.opened[0].find("utm_medium=footer"), std::string::npos);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Home home;
    press(home, c.keys);
    EXPECT_EQ(focusedName(home), c.focused);
    // Cases whose focus says it all carry no effect, and calling an empty std::function would
    // throw.
    if (c.effect)
      c.effect(home);
  }
}

// In the smallest window the panel overflows: Home, End, Up and Down move it while nothing above
// holds the keyboard, and Tab still goes from control to control, bringing each into view.
TEST(HomeKeyboard, KeysScrollAnOverflowingPanelButNotUnderAnOpenDialog) {
  ShellScene s;
  s.extra.push_back(testing::displayIs(
      DisplayInfo{2560, 1440, 144, {24, 25, 30, 48, 50, 60, 75, 100, 120, 144, 165, 240}}));
  s.h.engine.lineHeightScale = 1.36f;
  s.showHome(VelistoHome());
  s.h.runner.metricsChanged(680, 480, 1);
  s.h.advance(500'000);
  // The header's y stands for the scroll position: it grows as the panel moves towards its start.
  // When the header isn't drawn, the large negative value still sorts below any real position.
  const auto headerY = [&s] {
    const auto at = s.h.engine.textPosition("DISPLAY");
    return at ? at->y : -1e6f;
  };
  const auto press = [&s](ui::Key key, ui::KeyModifiers modifiers = ui::KeyModifiers::none) {
    s.h.key(key, modifiers);
    s.h.frame();
  };
  const float resting = headerY();
  press(ui::Key::home);
  const float start = headerY();
  ASSERT_GT(start, resting) << "the panel rests at its end and overflows";
  press(ui::Key::down);
  // One line down moves the content up, so y falls by exactly one step.
  EXPECT_FLOAT_EQ(headerY(), start - ui::KeyboardScroll::kLine);
  press(ui::Key::up);
  EXPECT_FLOAT_EQ(headerY(), start);
  press(ui::Key::end);
  EXPECT_FLOAT_EQ(headerY(), resting);

  // The about box holds the keyboard: its keys leave the panel under it where it is.
  for (const ui::Key key :
       {ui::Key::tab, ui::Key::tab, ui::Key::tab, ui::Key::enter, ui::Key::enter})
    press(key);
  ASSERT_TRUE(s.h.engine.textPosition("Close").has_value());
  // Both keys would move a panel resting at its end, so an unchanged header proves they did not
  // reach it.
  press(ui::Key::home);
  press(ui::Key::pageUp);
  EXPECT_FLOAT_EQ(headerY(), resting);
  press(ui::Key::escape);
  ASSERT_FALSE(s.h.engine.textPosition("Close").has_value());

  // Scrolled to the start, Tab on past the eleven rates not in use and "Test every rate" to the
  // reset button brings it back into view.
  press(ui::Key::home);
  // Escape left the focus on the overflow button. Twelve rates less the current 144 make eleven
  // stops, the sweep button is the twelfth and the reset button the thirteenth.
  for (int i = 0; i < 13; ++i)
    press(ui::Key::tab);
  const auto reset = s.h.engine.textPosition("Reset meter");
  ASSERT_TRUE(reset.has_value());
  EXPECT_LT(reset->y, 480 - 30 - 20) << "above the footer";
}

TEST(HomeKeyboard, SpaceOnTheResetButtonRestartsTheMeter) {
  Home home;
  press(home, {kTab, kTab, kTab, kTab, kTab, kTab});
  ASSERT_EQ(focusedName(home), "Reset meter");
  FpsController& controller = home.s.container->notifier(fpsProvider);
  // Without samples beforehand, the empty meter below would prove nothing.
  ASSERT_GT(controller.meter().samples().size(), 10u);
  // Sent directly instead of through `press`, whose extra frame could give the meter a new sample
  // before the check.
  home.s.h.keyDown(ui::Key::space);
  EXPECT_TRUE(controller.meter().samples().empty());
}

}  // namespace
}  // namespace app::product
