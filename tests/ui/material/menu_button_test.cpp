#include "ui/material/menu_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/material/icons.h"
#include "ui/material/menu.h"
#include "ui/views/align.h"
#include "ui/views/icon.h"

namespace ui {
namespace {

using testing::Harness;
using testing::materialApp;
using testing::Probe;

const std::vector<std::string> kLanguages{"English", "Deutsch", "Français", "Español"};

// A language menu at `alignment`; the checked entry is `current`; choices go to `chosen`.
AnyView scene(Harness& h, Alignment alignment, const std::string& current,
              std::vector<std::string>& chosen, std::string language = "en",
              std::vector<std::string> labels = kLanguages) {
  return materialApp(
      Align(alignment,
            Probe(h.probes, "button",
                  MenuButton<std::string>(
                      {.icon = icons::language,
                       .tooltip = std::nullopt,
                       .entries =
                           [labels, current] {
                             std::vector<MenuEntry<std::string>> entries;
                             for (const std::string& l : labels)
                               entries.push_back({l, l, true, l == current});
                             return entries;
                           },
                       .onSelected = [&chosen](const std::string& v) { chosen.push_back(v); }}))),
      language);
}

void open(Harness& h) {
  const Rect button = h.rect("button");
  h.tap(button.x + 20, button.y + 20);
}

std::vector<std::string> drawnLabels(const Harness& h) {
  std::vector<std::string> out;
  for (const std::string& t : h.engine.drawnTexts()) {
    for (const std::string& l : kLanguages) {
      if (t == l)
        out.push_back(t);
    }
  }
  return out;
}

TEST(MenuButton, OpensBelowItsButtonWithTheEntriesInOrderAndOneCheckMark) {
  std::vector<std::string> chosen;
  Harness h;
  h.show(scene(h, Alignment::topLeft(), "Deutsch", chosen));
  EXPECT_TRUE(drawnLabels(h).empty());
  open(h);
  EXPECT_EQ(drawnLabels(h), kLanguages);
  const Rect button = h.rect("button");
  const auto first = h.engine.textPosition("English");
  ASSERT_TRUE(first.has_value());
  EXPECT_GE(first->y, button.bottom());
  const std::string check = utf8(icons::check);
  const auto texts = h.engine.drawnTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), check), 1);
  const auto checkAt = h.engine.textPosition(check);
  ASSERT_TRUE(checkAt.has_value());
  const auto deutsch = h.engine.textPosition("Deutsch");
  EXPECT_NEAR(checkAt->y, deutsch->y, 4)
      << "on the Deutsch row (rows are " << kMenuItemHeight << " apart)";
}

TEST(MenuButton, ChoosingAnEntryClosesTheMenuAndReportsItsValue) {
  std::vector<std::string> chosen;
  Harness h;
  h.show(scene(h, Alignment::topLeft(), "English", chosen));
  open(h);
  const auto fr = h.engine.textPosition("Français");
  ASSERT_TRUE(fr.has_value());
  h.tap(fr->x + 5, fr->y + 5);
  EXPECT_EQ(chosen, std::vector<std::string>{"Français"});
  EXPECT_TRUE(drawnLabels(h).empty());
}

TEST(MenuButton, AnOutsidePressOrEscapeClosesTheMenuWithoutAChoice) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "outside press");
    std::vector<std::string> chosen;
    Harness h;
    h.show(scene(h, Alignment::topLeft(), "English", chosen));
    open(h);
    ASSERT_FALSE(drawnLabels(h).empty());
    if (escape) {
      h.key(Key::escape);
      h.frame();
    } else {
      h.tap(700, 500);
    }
    EXPECT_TRUE(drawnLabels(h).empty());
    EXPECT_TRUE(chosen.empty());
  }
}

// Strokes in the theme's secondary colour: focus rings.
int focusRings(const Harness& h) {
  return static_cast<int>(h.engine.strokes(testing::lightTheme().colorScheme.secondary).size());
}

TEST(MenuButton, OpenedWithThePointerShowsNoRingButTheKeysWork) {
  std::vector<std::string> chosen;
  Harness h;
  h.show(scene(h, Alignment::topLeft(), "English", chosen));
  open(h);
  EXPECT_EQ(focusRings(h), 0);
  // The focus sits on the checked entry: Down goes to the next one, now with its ring.
  h.key(Key::down);
  h.frame();
  EXPECT_EQ(focusRings(h), 1);
  h.key(Key::enter);
  h.frame();
  EXPECT_EQ(chosen, std::vector<std::string>{"Deutsch"});
  EXPECT_TRUE(drawnLabels(h).empty());
  // Back on the button that opened it: Space opens the menu again.
  h.key(Key::space);
  h.frame();
  EXPECT_EQ(drawnLabels(h), kLanguages);
}

TEST(MenuButton, OpenedFromTheKeyboardFocusesTheCheckedEntryWithItsRing) {
  std::vector<std::string> chosen;
  Harness h;
  h.show(scene(h, Alignment::topLeft(), "Français", chosen));
  h.key(Key::tab);
  h.key(Key::enter);
  h.frame();
  ASSERT_EQ(drawnLabels(h), kLanguages);
  ASSERT_EQ(focusRings(h), 1);
  const VlCommand ring = h.engine.commands(VL_STROKE_RRECT).back();
  const auto fr = h.engine.textPosition("Français");
  ASSERT_TRUE(fr.has_value());
  // Inside the entry: entries touch each other.
  EXPECT_LT(ring.rect.y, fr->y);
  EXPECT_GT(ring.rect.y + ring.rect.height, fr->y);
  EXPECT_EQ(ring.rect.height, kMenuItemHeight - 6);
  h.key(Key::home);
  h.key(Key::enter);
  h.frame();
  EXPECT_EQ(chosen, std::vector<std::string>{"English"});
}

TEST(MenuButton, ALongMenuStaysInsideTheWindowAndScrolls) {
  std::vector<std::string> chosen;
  std::vector<std::string> many;
  for (int i = 0; i < 24; ++i)
    many.push_back("Language " + std::to_string(i));
  Harness h({1100, 760});
  h.show(scene(h, Alignment::topRight(), "", chosen, "en", many));
  open(h);
  // 24 entries of 40 and 16 of padding do not fit in 760 - 2 × 8.
  const auto first = h.engine.textPosition("Language 0");
  ASSERT_TRUE(first.has_value());
  EXPECT_GE(first->y, 8);
  const auto clips = h.engine.commands(VL_CLIP_RRECT);
  ASSERT_FALSE(clips.empty());
  EXPECT_GE(clips.back().rect.y, 8);
  EXPECT_LE(clips.back().rect.y + clips.back().rect.height, 760 - 8);
  EXPECT_LE(clips.back().rect.x + clips.back().rect.width, 1100 - 8) << "pulled in from the right";
  h.wheel(clips.back().rect.x + 20, clips.back().rect.y + 20, 1000);
  h.frame();
  const auto last = h.engine.textPosition("Language 23");
  ASSERT_TRUE(last.has_value());
  EXPECT_LE(last->y, 760 - 8);
}

// The fills of the last frame in the given colour that are `width` wide, in window coordinates.
std::vector<Rect> fillsOf(const Harness& h, Color color, float width) {
  std::vector<Rect> out;
  for (const testing::DrawnRect& fill : h.engine.filledRects()) {
    if (fill.color == color && fill.rect.width == width)
      out.push_back(fill.rect);
  }
  return out;
}

TEST(MenuButton, AMenuThatScrollsShowsWhereItsViewIs) {
  const Color thumbColor = testing::lightTheme().colorScheme.outline;
  struct Case {
    const char* name;
    int entries;
    bool scrolls;
  };
  for (const Case c : {Case{"four entries fit", 4, false}, Case{"24 entries do not", 24, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> chosen;
    std::vector<std::string> labels;
    for (int i = 0; i < c.entries; ++i)
      labels.push_back("Language " + std::to_string(i));
    Harness h({1100, 760});
    h.show(scene(h, Alignment::topRight(), "", chosen, "en", labels));
    open(h);
    const auto thumbs = fillsOf(h, thumbColor, 4);
    if (!c.scrolls) {
      EXPECT_TRUE(thumbs.empty());
      continue;
    }
    ASSERT_EQ(thumbs.size(), 1u);
    const auto clips = h.engine.commands(VL_CLIP_RRECT);
    ASSERT_FALSE(clips.empty());
    const VlRect view = clips.back().rect;
    // 744 of 976 in view: the thumb is that share of the 740 track inside 2-pixel insets.
    const float content = 24 * kMenuItemHeight + 16;
    const float track = view.height - 4;
    const float length = track * view.height / content;
    EXPECT_FLOAT_EQ(thumbs[0].height, length);
    EXPECT_FLOAT_EQ(thumbs[0].y, view.y + 2) << "at the start";
    EXPECT_FLOAT_EQ(thumbs[0].x, view.x + view.width - 2 - 4) << "along the right edge";

    // Half-way down the content, half-way down the track; at the end, at the track's end.
    const float range = content - view.height;
    h.wheel(view.x + 20, view.y + 20, range / 2);
    h.frame();
    const auto half = fillsOf(h, thumbColor, 4);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_FLOAT_EQ(half[0].y, view.y + 2 + (track - length) / 2);
    h.wheel(view.x + 20, view.y + 20, 1000);
    h.frame();
    const auto end = fillsOf(h, thumbColor, 4);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_FLOAT_EQ(end[0].y + end[0].height, view.y + view.height - 2);
  }
}

TEST(MenuButton, WithoutATooltipOfItsOwnShowsTheToolkitsInTheApplicationsLanguage) {
  struct Case {
    const char* language;
    const char* tooltip;
  };
  for (const Case c :
       {Case{"en", "Show menu"}, Case{"de", "Menü anzeigen"}, Case{"ja", "メニューを表示"}}) {
    SCOPED_TRACE(c.language);
    std::vector<std::string> chosen;
    Harness h;
    h.show(scene(h, Alignment::center(), "", chosen, c.language));
    const Rect button = h.rect("button");
    h.move(button.x + 20, button.y + 20);
    h.advance(600'000);
    EXPECT_TRUE(h.engine.textPosition(c.tooltip).has_value());
  }
}

TEST(MenuButton, TellsOfAnApproachWhenThePointerOrTheFocusComesToItAndWhenItOpens) {
  int approaches = 0;
  Harness h;
  h.show(materialApp(
      Align(Alignment::center(),
            Probe(h.probes, "button",
                  MenuButton<std::string>(
                      {.icon = icons::language,
                       .entries =
                           [] {
                             return std::vector<MenuEntry<std::string>>{{"en", "English"}};
                           },
                       .onApproach = [&approaches] { ++approaches; }})))));
  const Rect button = h.rect("button");
  h.move(button.x - 30, button.y - 30);
  h.frame();
  EXPECT_EQ(approaches, 0) << "shown, not approached";

  h.key(Key::tab);
  EXPECT_EQ(approaches, 1) << "the focus came";
  h.move(button.x + 20, button.y + 20);
  h.move(button.x + 24, button.y + 18);
  EXPECT_EQ(approaches, 2) << "once per coming over it";
  h.leave();
  h.move(button.x + 20, button.y + 20);
  EXPECT_EQ(approaches, 3);

  h.tap(button.x + 20, button.y + 20);  // focused already
  ASSERT_TRUE(h.engine.textPosition("English").has_value());
  EXPECT_EQ(approaches, 4) << "opening is one too, whatever opened it";
}

}  // namespace
}  // namespace ui
