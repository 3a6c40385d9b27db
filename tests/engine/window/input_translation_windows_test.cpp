/*
 * Passes Win32 message numbers and parameters straight to pointerEventFromMessage and
 * keyEventFromMessage, so no window is needed. Mouse positions arrive in device pixels and are
 * divided by the ratio, while PointerState remembers the buttons and the last position between
 * messages. Key modifiers are handed in by the caller, as a key message doesn't contain them.
 * Messages that belong to neither group give no value.
 */
#include "engine/src/window/input_translation_windows.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTranslationWindows, MouseMessagesBecomePointerEventsInLogicalPixels) {
  struct Case {
    UINT message;
    WPARAM wparam;
    uint32_t kind;
    int buttons;  // held after the event
    float wheelDx;
    float wheelDy;
  };
  // The wheel distance is the signed high word of wparam. Half a notch towards the user is -60,
  // stored as an unsigned WORD, and must be read back as negative to give +kWheelNotch / 2.
  // Vertical movement changes sign on the way, horizontal movement keeps it.
  const Case kCases[] = {
      {WM_MOUSEMOVE, 0, VL_POINTER_MOVE, 0, 0, 0},
      {WM_LBUTTONDOWN, MK_LBUTTON, VL_POINTER_DOWN, 1, 0, 0},
      {WM_RBUTTONDOWN, MK_RBUTTON, VL_POINTER_DOWN, 2, 0, 0},
      {WM_LBUTTONUP, 0, VL_POINTER_UP, 0, 0, 0},
      // A notch away from the user moves the content down; half notches from smooth wheels.
      {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), VL_POINTER_WHEEL, 0, 0, -kWheelNotch},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), VL_POINTER_WHEEL, 0, 0,
       kWheelNotch / 2},
      {WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), VL_POINTER_WHEEL, 0, kWheelNotch, 0},
  };
  for (const Case& c : kCases) {
    // Each message starts from an empty state, so the expected buttons are the effect of that
    // message alone. The position is the same for all: (150, 75) at 1.5 is (100, 50).
    PointerState state;
    const auto event = pointerEventFromMessage(c.message, c.wparam, 150, 75, 1.5f, state, 42);
    ASSERT_TRUE(event.has_value()) << c.message;
    EXPECT_EQ(event->kind, c.kind) << c.message;
    EXPECT_FLOAT_EQ(event->x, 100) << c.message;
    EXPECT_FLOAT_EQ(event->y, 50) << c.message;
    EXPECT_EQ(event->buttons, c.buttons) << c.message;
    EXPECT_FLOAT_EQ(event->wheelDx, c.wheelDx) << c.message;
    EXPECT_FLOAT_EQ(event->wheelDy, c.wheelDy) << c.message;
    EXPECT_EQ(event->timeUs, 42) << c.message;
  }
}

TEST(InputTranslationWindows, LeaveHappensWhereThePointerWasLastSeen) {
  PointerState state;
  // Called only for its effect on the state, which now holds (20, 10). The leave message below
  // passes (0, 0), which must not be taken as the position.
  pointerEventFromMessage(WM_MOUSEMOVE, 0, 40, 20, 2.0f, state, 1);
  const auto leave = pointerEventFromMessage(WM_MOUSELEAVE, 0, 0, 0, 2.0f, state, 2);
  ASSERT_TRUE(leave.has_value());
  EXPECT_EQ(leave->kind, VL_POINTER_LEAVE);
  EXPECT_FLOAT_EQ(leave->x, 20);
  EXPECT_FLOAT_EQ(leave->y, 10);
}

TEST(InputTranslationWindows, ButtonsStayHeldUntilTheirOwnRelease) {
  PointerState state;
  // wparam is 0 throughout, without the usual MK_ flags, so the held buttons can come only from
  // the state: 1 after the left press, then 3, then 1 again once the right one is released.
  pointerEventFromMessage(WM_LBUTTONDOWN, 0, 0, 0, 1.0f, state, 1);
  pointerEventFromMessage(WM_RBUTTONDOWN, 0, 0, 0, 1.0f, state, 2);
  const auto up = pointerEventFromMessage(WM_RBUTTONUP, 0, 0, 0, 1.0f, state, 3);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->buttons, 1);
}

TEST(InputTranslationWindows, OtherMessagesAreNoPointerEvents) {
  PointerState state;
  EXPECT_FALSE(pointerEventFromMessage(WM_KEYDOWN, VK_ESCAPE, 0, 0, 1.0f, state, 0).has_value());
  EXPECT_FALSE(pointerEventFromMessage(WM_PAINT, 0, 0, 0, 1.0f, state, 0).has_value());
}

TEST(InputTranslationWindows, NamedKeysAndEverythingElse) {
  // Bit 30 of a key message's lparam says whether the key was already down before the message,
  // which marks a WM_KEYDOWN as a repeat.
  constexpr LPARAM kRepeat = LPARAM{1} << 30;
  struct Case {
    UINT message;
    WPARAM key;
    LPARAM lparam;
    uint32_t modifiers;
    // Values are in the order key, down, repeat, modifiers.
    VlKeyEvent expected;
  };
  const Case kCases[] = {
      {WM_KEYDOWN, VK_ESCAPE, 0, 0, {VL_KEY_ESCAPE, 1, 0, 0}},
      {WM_KEYUP, VK_TAB, 0, VL_MOD_SHIFT, {VL_KEY_TAB, 0, 0, VL_MOD_SHIFT}},
      {WM_KEYDOWN, VK_RETURN, 0, 0, {VL_KEY_ENTER, 1, 0, 0}},
      {WM_KEYDOWN, VK_SPACE, 0, VL_MOD_CONTROL, {VL_KEY_SPACE, 1, 0, VL_MOD_CONTROL}},
      {WM_KEYDOWN, VK_UP, kRepeat, 0, {VL_KEY_UP, 1, 1, 0}},
      {WM_KEYDOWN, VK_DOWN, 0, 0, {VL_KEY_DOWN, 1, 0, 0}},
      {WM_KEYDOWN, VK_LEFT, 0, 0, {VL_KEY_LEFT, 1, 0, 0}},
      {WM_KEYDOWN, VK_RIGHT, 0, 0, {VL_KEY_RIGHT, 1, 0, 0}},
      {WM_KEYDOWN, VK_HOME, 0, 0, {VL_KEY_HOME, 1, 0, 0}},
      {WM_KEYDOWN, VK_END, 0, 0, {VL_KEY_END, 1, 0, 0}},
      {WM_KEYDOWN, VK_PRIOR, 0, 0, {VL_KEY_PAGE_UP, 1, 0, 0}},
      {WM_KEYDOWN, VK_NEXT, 0, 0, {VL_KEY_PAGE_DOWN, 1, 0, 0}},
      // A release is never a repeat, whatever its previous-state bit says.
      {WM_KEYUP, VK_DOWN, kRepeat, 0, {VL_KEY_DOWN, 0, 0, 0}},
      {WM_KEYDOWN, 'A', 0, 0, {VL_KEY_OTHER, 1, 0, 0}},
  };
  for (const Case& c : kCases) {
    const auto key = keyEventFromMessage(c.message, c.key, c.lparam, c.modifiers);
    ASSERT_TRUE(key.has_value()) << c.key;
    EXPECT_EQ(key->key, c.expected.key) << c.key;
    EXPECT_EQ(key->down, c.expected.down) << c.key;
    EXPECT_EQ(key->repeat, c.expected.repeat) << c.key;
    EXPECT_EQ(key->modifiers, c.expected.modifiers) << c.key;
  }
  // WM_CHAR carries the character made from a key press that WM_KEYDOWN has already reported, so
  // translating it too would report one press twice.
  EXPECT_FALSE(keyEventFromMessage(WM_CHAR, 'a', 0, 0).has_value());
  // Alt+F4 and the system menu stay with the window.
  EXPECT_FALSE(keyEventFromMessage(WM_SYSKEYDOWN, VK_F4, 0, VL_MOD_ALT).has_value());
}

}  // namespace
}  // namespace engine
