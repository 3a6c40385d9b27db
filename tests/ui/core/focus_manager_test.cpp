#include "ui/core/focus_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/core/focus_node.h"
#include "ui/views/align.h"
#include "ui/views/builder.h"
#include "ui/views/flex.h"
#include "ui/views/focus_ring.h"
#include "ui/views/focusable.h"
#include "ui/views/overlay.h"
#include "ui/views/scroll_view.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::Probe;

constexpr Color kRing = 0xFF00AA00u;

// A 40 × 40 focus stop under a probe of its name; activations are logged by name.
AnyView stop(Harness& h, const std::string& name, std::vector<std::string>& log,
             bool enabled = true) {
  return keyed(name, Focusable({.enabled = enabled,
                                .onActivate = [&log, name] { log.push_back(name); },
                                .radii = Radii::all(8),
                                .ringColor = kRing},
                               Probe(h.probes, name, SizedBox(40, 40))));
}

// The probe name of the focused stop, or "" when nothing has the focus.
std::string focusedName(Harness& h, const std::vector<std::string>& names) {
  const FocusNode* node = h.runner.focus().focused();
  if (node == nullptr)
    return "";
  for (const std::string& name : names) {
    if (node->renderBox() != nullptr && node->renderBox()->child() == h.probes.find(name))
      return name;
  }
  return "?";
}

// Three stops in a row, in a column below a fourth: reading order is a, b, c, d.
struct Scene {
  Harness h;
  std::vector<std::string> log;
  OverlayState* overlay = nullptr;
  bool showB = true;
  const std::vector<std::string> names{"a", "b", "c", "d", "m1", "m2"};

  void show() {
    h.show(Overlay(Builder([this](BuildContext& context) {
      overlay = Overlay::of(context);
      ViewList row{stop(h, "a", log)};
      if (showB)
        row.push_back(stop(h, "b", log));
      row.push_back(stop(h, "c", log));
      return Align(Alignment::topLeft(),
                   Column({Row(std::move(row), {.spacing = 10}), SizedBox::height(10),
                           stop(h, "d", log), stop(h, "off", log, false)},
                          {.crossAxisAlignment = CrossAxisAlignment::start,
                           .mainAxisSize = MainAxisSize::min}));
    })));
  }
  std::string focused() { return focusedName(h, names); }

  // A list entry with two stops that closes on Escape.
  std::shared_ptr<OverlayEntry> openList(bool arrowKeys) {
    auto entry = std::make_shared<OverlayEntry>(
        [this](BuildContext&) -> AnyView {
          return Align(Alignment::bottomRight(), Column({stop(h, "m1", log), stop(h, "m2", log)},
                                                        {.mainAxisSize = MainAxisSize::min}));
        },
        [this] { overlay->entries().back()->remove(); }, arrowKeys);
    overlay->insert(entry);
    h.frame();
    return entry;
  }
};

struct KeyStep {
  Key key;
  KeyModifiers modifiers;
  const char* focused;  // after the key
};

void run(Scene& s, const std::vector<KeyStep>& steps) {
  for (const KeyStep& step : steps) {
    s.h.key(step.key, step.modifiers);
    s.h.frame();
    EXPECT_EQ(s.focused(), step.focused) << "after key " << static_cast<int>(step.key) << " + "
                                         << static_cast<std::uint32_t>(step.modifiers);
  }
}

TEST(FocusManager, TabFollowsReadingOrderAndWrapsBothWays) {
  Scene s;
  s.show();
  EXPECT_EQ(s.focused(), "");
  run(s, {
             {Key::tab, KeyModifiers::none, "a"},
             {Key::tab, KeyModifiers::none, "b"},
             {Key::tab, KeyModifiers::none, "c"},
             {Key::tab, KeyModifiers::none, "d"},  // the disabled one below is skipped
             {Key::tab, KeyModifiers::none, "a"},  // around
             {Key::tab, KeyModifiers::shift, "d"},
             {Key::tab, KeyModifiers::shift, "c"},
             {Key::tab, KeyModifiers::control, "c"},  // Control+Tab is not traversal
             {Key::down, KeyModifiers::none, "c"},    // arrows move only inside a list
         });
}

TEST(FocusManager, ShiftTabFromNothingStartsAtTheLast) {
  Scene s;
  s.show();
  run(s, {{Key::tab, KeyModifiers::shift, "d"}});
}

TEST(FocusManager, EnterAndSpaceActivateOnceAndNotWithControlAltOrMeta) {
  Scene s;
  s.show();
  s.h.key(Key::tab);
  s.h.key(Key::tab);  // b
  struct Case {
    Key key;
    KeyModifiers modifiers;
    bool repeat;
    std::size_t activations;  // in total, after this press
  };
  const Case kCases[] = {
      {Key::enter, KeyModifiers::none, false, 1},  {Key::space, KeyModifiers::none, false, 2},
      {Key::enter, KeyModifiers::none, true, 2},  // a held key's repeat
      {Key::enter, KeyModifiers::shift, false, 3}, {Key::enter, KeyModifiers::control, false, 3},
      {Key::space, KeyModifiers::alt, false, 3},   {Key::space, KeyModifiers::meta, false, 3},
  };
  for (const Case& c : kCases) {
    s.h.keyDown(c.key, c.modifiers, c.repeat);
    EXPECT_EQ(s.log.size(), c.activations)
        << static_cast<int>(c.key) << " + " << static_cast<std::uint32_t>(c.modifiers);
  }
  EXPECT_EQ(s.log, std::vector<std::string>(3, "b"));
}

TEST(FocusManager, AnOpenScopeTrapsTabAndGivesTheFocusBackWhenItCloses) {
  Scene s;
  s.show();
  s.h.key(Key::tab);
  s.h.key(Key::tab);
  s.h.frame();
  ASSERT_EQ(s.focused(), "b");
  auto list = s.openList(false);
  // The scope's first node takes the focus once it is built.
  EXPECT_EQ(s.focused(), "m1");
  run(s, {
             {Key::tab, KeyModifiers::none, "m2"},
             {Key::tab, KeyModifiers::none, "m1"},
             {Key::tab, KeyModifiers::shift, "m2"},
             {Key::down, KeyModifiers::none, "m2"},  // not a list
         });
  // Nothing outside can take it while the scope is open.
  FocusNode* m2 = s.h.runner.focus().focused();
  s.h.key(Key::escape);
  s.h.frame();
  EXPECT_FALSE(list->inserted());
  EXPECT_EQ(s.focused(), "b");
  EXPECT_NE(s.h.runner.focus().focused(), m2);
  run(s, {{Key::tab, KeyModifiers::none, "c"}});
}

TEST(FocusManager, AListScopeMovesWithArrowsHomeAndEnd) {
  Scene s;
  s.show();
  s.openList(true);
  run(s, {
             {Key::down, KeyModifiers::none, "m2"},
             {Key::down, KeyModifiers::none, "m1"},  // wraps
             {Key::up, KeyModifiers::none, "m2"},
             {Key::home, KeyModifiers::none, "m1"},
             {Key::end, KeyModifiers::none, "m2"},
         });
  s.h.key(Key::enter);
  EXPECT_EQ(s.log, std::vector<std::string>{"m2"});
  // Opened with nothing focused: closing leaves nothing focused.
  s.h.key(Key::escape);
  s.h.frame();
  EXPECT_EQ(s.focused(), "");
}

TEST(FocusManager, RequestFocusOutsideTheOpenScopeIsRefused) {
  Scene s;
  s.show();
  s.h.key(Key::tab);
  FocusNode* a = s.h.runner.focus().focused();
  ASSERT_NE(a, nullptr);
  s.openList(false);
  EXPECT_FALSE(s.h.runner.focus().requestFocus(*a));
  EXPECT_EQ(s.focused(), "m1");
}

TEST(FocusManager, AFocusedNodeThatLeavesTakesTheFocusWithItAndListenersHear) {
  std::vector<const FocusNode*> told;  // outlives the scene, which tells it to the end
  Scene s;
  s.show();
  state::Subscription listening =
      s.h.runner.focus().addListener([&told](FocusNode* node) { told.push_back(node); });
  s.h.key(Key::tab);
  s.h.key(Key::tab);
  ASSERT_EQ(s.focused(), "b");
  ASSERT_EQ(told.size(), 2u);
  s.showB = false;
  s.show();
  EXPECT_EQ(s.focused(), "");
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told.back(), nullptr);
  run(s, {{Key::tab, KeyModifiers::none, "a"}, {Key::tab, KeyModifiers::none, "c"}});
  listening.reset();
  s.h.key(Key::tab);
  EXPECT_EQ(told.size(), 5u);
}

// The ring strokes in the last frame, as the window shows it.
std::vector<VlCommand> rings(const Harness& h) {
  return h.engine.strokes(kRing);
}

TEST(FocusManager, TheRingShowsInKeyboardModeOnlyAndFollowsTheFocus) {
  Scene s;
  s.show();
  // Focus set without a key: no ring.
  s.h.runner.focus().first();
  s.h.frame();
  EXPECT_EQ(s.focused(), "a");
  EXPECT_TRUE(rings(s.h).empty());

  s.h.key(Key::tab);
  s.h.frame();
  EXPECT_TRUE(s.h.runner.focus().keyboardMode());
  std::vector<VlCommand> shown = rings(s.h);
  ASSERT_EQ(shown.size(), 1u);
  // 2 outside the shape, 2 wide: the centre line 3 out, the radii grown alike.
  const Rect b = s.h.rect("b");
  EXPECT_FLOAT_EQ(shown[0].rect.x, b.x - 3);
  EXPECT_FLOAT_EQ(shown[0].rect.y, b.y - 3);
  EXPECT_FLOAT_EQ(shown[0].rect.width, b.width + 6);
  EXPECT_FLOAT_EQ(shown[0].radii.tl, 11);
  EXPECT_FLOAT_EQ(shown[0].width, 2);

  // Moving repaints both: the frame shows one ring, at the new place.
  s.h.key(Key::tab);
  s.h.frame();
  shown = rings(s.h);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(shown[0].rect.x, s.h.rect("c").x - 3);

  // A pointer press ends keyboard mode, the focus stays.
  s.h.tap(700, 500);
  EXPECT_FALSE(s.h.runner.focus().keyboardMode());
  EXPECT_EQ(s.focused(), "c");
  EXPECT_TRUE(rings(s.h).empty());

  // A steady frame records nothing again.
  s.h.frame();
  EXPECT_TRUE(s.h.engine.lastDefinitions.empty());
}

TEST(FocusManager, TabScrollsAFocusedStopIntoView) {
  Harness h({300, 200});
  std::vector<std::string> log;
  std::vector<std::string> names;
  ViewList stops;
  for (int i = 0; i < 12; ++i) {
    // Appended, not concatenated: GCC 12 at -O3 mistakes the latter for overlapping copies.
    names.emplace_back("s");
    names.back() += std::to_string(i);
    stops.push_back(stop(h, names.back(), log));
  }
  h.show(ScrollView(Column(std::move(stops), {.mainAxisSize = MainAxisSize::min})));
  for (int i = 0; i < 12; ++i) {
    h.key(Key::tab);
    h.frame();
    ASSERT_EQ(focusedName(h, names), names[static_cast<std::size_t>(i)]);
    const Rect r = h.rect(names[static_cast<std::size_t>(i)]);
    EXPECT_GE(r.top(), 0) << names[static_cast<std::size_t>(i)];
    EXPECT_LE(r.bottom(), 200) << names[static_cast<std::size_t>(i)];
  }
  // Around to the first: back up.
  h.key(Key::tab);
  h.frame();
  EXPECT_GE(h.rect("s0").top(), 0);
}

TEST(FocusRing, AnInsideRingShrinksTheShape) {
  const FocusRingLook look{.visible = true, .radii = Radii::all(4), .offset = -2, .width = 2};
  const Rect r = look.strokeRect({10, 20, 100, 40});
  EXPECT_EQ(r, (Rect{13, 23, 94, 34}));
  EXPECT_EQ(look.strokeRadii(), Radii::all(1));
}

}  // namespace
}  // namespace ui
