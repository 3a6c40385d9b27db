/*
 * Checks the translation between the engine's C values and the toolkit's own types, for roles,
 * keys, pointers, timing sources, display reports, brightness, cursors and the window handle. Most
 * tests run a table of pairs through the free conversion functions, and several convert back as
 * well to show that nothing is lost. Numbers beyond the known ones must come out as a harmless
 * default or as no value. The last tests follow the same conversions through a Runner and a
 * running Binding, where raw events enter by the callback table.
 */
#include "ui/core/engine_binding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/ui/support/fake_engine.h"
#include "ui/core/binding.h"
#include "ui/core/key_dispatcher.h"
#include "ui/core/runner.h"

namespace ui {
namespace {

TEST(EngineBinding, EveryRoleHasItsOwnEngineNumberBothWays) {
  struct Case {
    SemanticsRole role;
    std::uint32_t engine;
  };
  const Case kCases[] = {
      {SemanticsRole::group, VL_ROLE_GROUP},
      {SemanticsRole::text, VL_ROLE_TEXT},
      {SemanticsRole::button, VL_ROLE_BUTTON},
      {SemanticsRole::menuButton, VL_ROLE_MENU_BUTTON},
      {SemanticsRole::menu, VL_ROLE_MENU},
      {SemanticsRole::menuItem, VL_ROLE_MENU_ITEM},
      {SemanticsRole::link, VL_ROLE_LINK},
      {SemanticsRole::dialog, VL_ROLE_DIALOG},
      {SemanticsRole::scrollArea, VL_ROLE_SCROLL_AREA},
  };
  for (const Case& c : kCases) {
    // The engine number is printed with both checks, so a failure inside the loop names its row.
    EXPECT_EQ(toEngine(c.role), c.engine) << c.engine;
    EXPECT_EQ(semanticsRoleFromEngine(c.engine), c.role) << c.engine;
  }
  // A role of a newer engine is read as the plainest one, a container.
  EXPECT_EQ(semanticsRoleFromEngine(VL_ROLE_SCROLL_AREA + 1), SemanticsRole::group);
}

TEST(EngineBinding, KeysAndModifiersComeOverAsTheToolkitsAndBack) {
  // The rows spread the modifiers over the keys: each one alone, two together and all four, so a
  // bit mapped to the wrong modifier or lost in a combination shows up.
  struct Case {
    std::uint32_t engineKey;
    std::uint32_t engineModifiers;
    Key key;
    KeyModifiers modifiers;
  };
  const Case kCases[] = {
      {VL_KEY_OTHER, 0, Key::other, KeyModifiers::none},
      {VL_KEY_ESCAPE, 0, Key::escape, KeyModifiers::none},
      {VL_KEY_TAB, VL_MOD_SHIFT, Key::tab, KeyModifiers::shift},
      {VL_KEY_ENTER, VL_MOD_CONTROL, Key::enter, KeyModifiers::control},
      {VL_KEY_SPACE, VL_MOD_ALT, Key::space, KeyModifiers::alt},
      {VL_KEY_UP, VL_MOD_META, Key::up, KeyModifiers::meta},
      {VL_KEY_DOWN, VL_MOD_SHIFT | VL_MOD_CONTROL, Key::down,
       KeyModifiers::shift | KeyModifiers::control},
      {VL_KEY_LEFT, 0, Key::left, KeyModifiers::none},
      {VL_KEY_RIGHT, 0, Key::right, KeyModifiers::none},
      {VL_KEY_HOME, 0, Key::home, KeyModifiers::none},
      {VL_KEY_END, 0, Key::end, KeyModifiers::none},
      {VL_KEY_PAGE_UP, 0, Key::pageUp, KeyModifiers::none},
      {VL_KEY_PAGE_DOWN, VL_MOD_SHIFT | VL_MOD_CONTROL | VL_MOD_ALT | VL_MOD_META, Key::pageDown,
       KeyModifiers::shift | KeyModifiers::control | KeyModifiers::alt | KeyModifiers::meta},
  };
  for (const Case& c : kCases) {
    for (const bool down : {false, true}) {
      // Down and repeat move together, so each key is tried as (1, 1) and as (0, 0). The engine's
      // ints become bools on the way in and must be exactly 0 or 1 again on the way back.
      const VlKeyEvent engine{c.engineKey, down ? 1 : 0, down ? 1 : 0, c.engineModifiers};
      const KeyEvent key = keyEventFromEngine(engine);
      EXPECT_EQ(key, (KeyEvent{c.key, down, down, c.modifiers})) << c.engineKey;
      const VlKeyEvent back = toEngine(key);
      EXPECT_EQ(back.key, c.engineKey) << c.engineKey;
      EXPECT_EQ(back.down, engine.down) << c.engineKey;
      EXPECT_EQ(back.repeat, engine.repeat) << c.engineKey;
      EXPECT_EQ(back.modifiers, c.engineModifiers) << c.engineKey;
    }
  }
  // A key or a modifier of a newer engine is none the interface acts on.
  const KeyEvent newer = keyEventFromEngine({VL_KEY_PAGE_DOWN + 1, 1, 0, 16});
  EXPECT_EQ(newer.key, Key::other);
  EXPECT_EQ(newer.modifiers, KeyModifiers::none);
}

TEST(EngineBinding, TimingSourcesComeOverAsTheToolkitsAndAnUnknownOneIsATimer) {
  struct Case {
    std::uint32_t engine;
    TimingSource source;
  };
  const Case kCases[] = {
      {VL_TIMING_DISPLAY, TimingSource::display},
      {VL_TIMING_SWAPCHAIN, TimingSource::swapChain},
      {VL_TIMING_TIMER, TimingSource::timer},
      {VL_TIMING_VBLANK, TimingSource::vblank},
      // A source the toolkit does not know is never taken for the display's.
      {VL_TIMING_VBLANK + 1, TimingSource::timer},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(timingSourceFromEngine(c.engine), c.source) << c.engine;
    // The same number is also read by the longer way: the fake reports it through its service and
    // the Runner converts it. It is set before the Runner is built, so it holds whenever the
    // Runner asks.
    testing::FakeEngine engine;
    engine.timingSource = c.engine;
    const Runner runner(engine.services());
    EXPECT_EQ(runner.timingSource(), c.source) << c.engine;
  }
}

TEST(EngineBinding, PointerKindsComeOverWithTheirPlaceWheelAndButtons) {
  struct Case {
    std::uint32_t engine;
    PointerAction action;
  };
  const Case kCases[] = {
      {VL_POINTER_MOVE, PointerAction::move},   {VL_POINTER_DOWN, PointerAction::down},
      {VL_POINTER_UP, PointerAction::up},       {VL_POINTER_LEAVE, PointerAction::leave},
      {VL_POINTER_WHEEL, PointerAction::wheel},
  };
  for (const Case& c : kCases) {
    // Every field holds a different value, so swapped coordinates or wheel axes would fail. 12.5
    // has an exact float form, which lets the round trip be compared with plain equality.
    const VlPointerEvent engine{c.engine, 12.5f, 40, -3, 7, 2, 1'000'123};
    const std::optional<PointerInput> input = pointerInputFromEngine(engine);
    // Asserted, because the optional is dereferenced next.
    ASSERT_TRUE(input.has_value()) << c.engine;
    EXPECT_EQ(*input, (PointerInput{c.action, {12.5f, 40}, {-3, 7}, 2, 1'000'123})) << c.engine;
    const VlPointerEvent back = toEngine(*input);
    EXPECT_EQ(back.kind, c.engine);
    EXPECT_EQ(back.x, engine.x);
    EXPECT_EQ(back.y, engine.y);
    EXPECT_EQ(back.wheelDx, engine.wheelDx);
    EXPECT_EQ(back.wheelDy, engine.wheelDy);
    EXPECT_EQ(back.buttons, engine.buttons);
    EXPECT_EQ(back.timeUs, engine.timeUs);
  }
  // An unknown kind gives no input at all, unlike an unknown key or role, which falls back to a
  // plain value. The caller has to check for that before using the result.
  EXPECT_FALSE(pointerInputFromEngine({VL_POINTER_WHEEL + 1, 0, 0, 0, 0, 0, 0}).has_value());
}

TEST(EngineBinding, TheDisplaysReportsFlagsBrightnessAndCursorKeepTheirMeaning) {
  // The time and the count of refreshes pass over unchanged, and a count of 0 in the next line is
  // kept as 0.
  EXPECT_EQ(frameShownFromEngine({1'005'000, 2}), (FrameShown{1'005'000, 2}));
  EXPECT_EQ(displayRefreshFromEngine({1'016'000, 0}), (DisplayRefresh{1'016'000, 0}));
  EXPECT_TRUE(enginesOwnFrame(VL_FRAME_ENGINES_OWN));
  EXPECT_FALSE(enginesOwnFrame(0));
  // Every bit except the flag's own is set here, so the answer must come from testing that one bit
  // and not from the flags being non-zero.
  EXPECT_FALSE(enginesOwnFrame(~static_cast<std::uint32_t>(VL_FRAME_ENGINES_OWN)));
  EXPECT_EQ(brightnessFromEngine(VL_BRIGHTNESS_DARK), Brightness::dark);
  EXPECT_EQ(brightnessFromEngine(VL_BRIGHTNESS_LIGHT), Brightness::light);
  EXPECT_EQ(toEngine(MouseCursor::hand), static_cast<std::uint32_t>(VL_CURSOR_HAND));
  EXPECT_EQ(toEngine(MouseCursor::arrow), static_cast<std::uint32_t>(VL_CURSOR_ARROW));
  // A region that leaves the choice to others shows the plain arrow.
  EXPECT_EQ(toEngine(MouseCursor::inherit), static_cast<std::uint32_t>(VL_CURSOR_ARROW));
}

TEST(EngineBinding, TheNativeWindowIsTheEnginesHandleAndNoneWithoutTheService) {
  testing::FakeEngine engine;
  engine.nativeWindow = 0x5c00007;
  EXPECT_EQ(Runner(engine.services()).nativeWindow(), (NativeWindow{0x5c00007}));
  // These two services are optional. A null nativeWindow entry gives an empty handle, and a null
  // timingSource entry gives the timer, the same answer as for an unknown source.
  VelistoEngineServices without = engine.services();
  without.nativeWindow = nullptr;
  without.timingSource = nullptr;
  const Runner runner(without);
  EXPECT_FALSE(runner.nativeWindow());
  EXPECT_EQ(runner.timingSource(), TimingSource::timer);
}

// The engine's raw events reach the toolkit's handlers only as the toolkit's own values.
TEST(EngineBinding, KeysAndPointersThroughTheTableArriveAsTheToolkitsValues) {
  // There is no fixture here to stop the binding, so the test does it on its last line, while the
  // engine and the table are still in scope. A binding left running would make the next start
  // throw.
  testing::FakeEngine engine;
  VelistoAppCallbacks table{};
  Binding& binding = Binding::start(engine.services(), table);
  std::vector<KeyEvent> keys;
  const state::Subscription registration =
      binding.runner().keys().add([&keys](const KeyEvent& event) {
        keys.push_back(event);
        return true;
      });
  // The fields are key, down, repeat and modifiers, so this is a held Escape with Shift; the one
  // after it is the release. The handler hears both.
  const VlKeyEvent escape{VL_KEY_ESCAPE, 1, 1, VL_MOD_SHIFT};
  table.keyEvent(table.app, &escape);
  const VlKeyEvent released{VL_KEY_ESCAPE, 0, 0, 0};
  table.keyEvent(table.app, &released);
  EXPECT_EQ(keys, (std::vector<KeyEvent>{{Key::escape, true, true, KeyModifiers::shift},
                                         {Key::escape, false, false, KeyModifiers::none}}));

  // A pointer event of a kind the toolkit does not know moves nothing.
  const VlPointerEvent move{VL_POINTER_MOVE, 30, 20, 0, 0, 0, 1'000'000};
  table.pointerEvent(table.app, &move);
  // The place differs from the move before it, so if the event were taken for a move, the last
  // position would read (90, 80) instead of (30, 20).
  const VlPointerEvent unknown{VL_POINTER_WHEEL + 1, 90, 80, 0, 0, 0, 1'000'001};
  table.pointerEvent(table.app, &unknown);
  EXPECT_EQ(binding.runner().pointers().lastPosition(), (Offset{30, 20}));
  Binding::stop();
}

}  // namespace
}  // namespace ui
