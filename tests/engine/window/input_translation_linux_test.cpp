/*
 * Feeds hand-made SDL events to pointerEventFromSdl and keyEventFromSdl and checks the engine
 * events that come back. The small builders zero an event and fill in just the fields a test
 * needs. Pointer translation also takes a scale ratio, a timestamp and a PointerState, which
 * carries the held buttons and last position from one event to the next. Key translation takes the
 * event alone. Events of another kind must give no value.
 */
#include "engine/src/window/input_translation_linux.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SDL_Event motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event wheel(float preciseY, Uint32 direction, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = preciseY;
  // The whole-number field drops the fraction, so -0.5 becomes 0 here. The half-notch case can
  // therefore pass only if the translation reads preciseY.
  event.wheel.y = static_cast<Sint32>(preciseY);
  event.wheel.direction = direction;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  return event;
}

// A window event carries no pointer position, so the position reported for a leave has to come
// from PointerState.
SDL_Event windowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  return event;
}

// The repeat field stays zero, which makes each of these a first press or a release; the test for
// held keys sets it by hand.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

TEST(InputTranslation, PointerSequenceInLogicalPixelsWithButtonsHeld) {
  struct Case {
    SDL_Event event;
    uint32_t kind;
    float x;
    float y;
    // Mask of the buttons held after the event: left adds 1 and right adds 2. The middle button is
    // reported as a press but adds nothing, so the mask stays at 2 in that step.
    int buttons;
  };
  // Device pixels at a ratio of 1.5.
  const Case kCases[] = {
      {motion(150, 300), VL_POINTER_MOVE, 100, 200, 0},
      {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 153, 300), VL_POINTER_DOWN, 102, 200, 1},
      {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 153, 300), VL_POINTER_DOWN, 102, 200, 3},
      {motion(3, 6), VL_POINTER_MOVE, 2, 4, 3},
      {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 6), VL_POINTER_UP, 2, 4, 2},
      {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 6), VL_POINTER_DOWN, 2, 4, 2},
      {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 6), VL_POINTER_UP, 2, 4, 0},
      // Leaving keeps the last position.
      {windowEvent(SDL_WINDOWEVENT_LEAVE), VL_POINTER_LEAVE, 2, 4, 0},
  };
  // One state serves the whole table, so the order of the rows matters. Left down gives 1, right
  // down makes it 3, left up leaves 2 and right up leaves 0. The final leave repeats (2, 4) from
  // the row before it.
  PointerState state;
  int step = 0;
  for (const Case& c : kCases) {
    // The time differs at each step, which shows that the caller's timestamp is passed through and
    // not kept from an earlier event.
    const auto pointer = pointerEventFromSdl(c.event, 1.5f, state, 1'000 + step);
    ASSERT_TRUE(pointer.has_value()) << step;
    EXPECT_EQ(pointer->kind, c.kind) << step;
    EXPECT_FLOAT_EQ(pointer->x, c.x) << step;
    EXPECT_FLOAT_EQ(pointer->y, c.y) << step;
    EXPECT_EQ(pointer->buttons, c.buttons) << step;
    EXPECT_EQ(pointer->timeUs, 1'000 + step);
    ++step;
  }
}

TEST(InputTranslation, WheelDownMovesContentUpByNotches) {
  struct Case {
    float preciseY;
    Uint32 direction;
    float wheelDy;
  };
  // SDL counts a turn away from the user as positive, while a positive wheelDy means the opposite,
  // so the sign is inverted: -1 gives one notch and 2 gives minus two. A flipped direction inverts
  // it once more, so -1 then gives minus one notch.
  const Case kCases[] = {
      {-1, SDL_MOUSEWHEEL_NORMAL, kWheelNotch},
      {2, SDL_MOUSEWHEEL_NORMAL, -2 * kWheelNotch},
      {-0.5f, SDL_MOUSEWHEEL_NORMAL, 0.5f * kWheelNotch},
      {-1, SDL_MOUSEWHEEL_FLIPPED, -kWheelNotch},
  };
  for (const Case& c : kCases) {
    PointerState state;
    // The wheel event's own mouse position is scaled as well: (40, 80) at a ratio of 2 is (20,
    // 40). The state is new and has seen no motion, so the position can't come from there.
    const auto pointer =
        pointerEventFromSdl(wheel(c.preciseY, c.direction, 40, 80), 2.0f, state, 0);
    ASSERT_TRUE(pointer.has_value());
    EXPECT_EQ(pointer->kind, static_cast<uint32_t>(VL_POINTER_WHEEL));
    EXPECT_FLOAT_EQ(pointer->wheelDy, c.wheelDy) << c.preciseY;
    EXPECT_FLOAT_EQ(pointer->x, 20);
    EXPECT_FLOAT_EQ(pointer->y, 40);
  }
}

TEST(InputTranslation, OtherEventsAreNoPointerEvents) {
  PointerState state;
  EXPECT_FALSE(pointerEventFromSdl(windowEvent(SDL_WINDOWEVENT_ENTER), 1, state, 0));
  EXPECT_FALSE(pointerEventFromSdl(key(SDL_KEYDOWN, SDLK_a), 1, state, 0));
}

TEST(InputTranslation, NamedKeysAndTheRest) {
  struct Case {
    SDL_Event event;
    uint32_t key;
    int down;
    uint32_t modifiers;
  };
  // Left and right variants of a modifier give the same flag, and the keypad's Enter counts as
  // Enter. A key without a name of its own, such as a letter, still arrives as VL_KEY_OTHER with
  // its modifiers.
  const Case kCases[] = {
      {key(SDL_KEYDOWN, SDLK_ESCAPE), VL_KEY_ESCAPE, 1, 0},
      {key(SDL_KEYUP, SDLK_ESCAPE), VL_KEY_ESCAPE, 0, 0},
      {key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), VL_KEY_TAB, 1, VL_MOD_SHIFT},
      {key(SDL_KEYDOWN, SDLK_RETURN), VL_KEY_ENTER, 1, 0},
      {key(SDL_KEYDOWN, SDLK_KP_ENTER), VL_KEY_ENTER, 1, 0},
      {key(SDL_KEYDOWN, SDLK_SPACE, KMOD_RSHIFT), VL_KEY_SPACE, 1, VL_MOD_SHIFT},
      {key(SDL_KEYDOWN, SDLK_UP), VL_KEY_UP, 1, 0},
      {key(SDL_KEYDOWN, SDLK_DOWN, KMOD_RCTRL), VL_KEY_DOWN, 1, VL_MOD_CONTROL},
      {key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LALT), VL_KEY_LEFT, 1, VL_MOD_ALT},
      {key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_LGUI), VL_KEY_RIGHT, 1, VL_MOD_META},
      {key(SDL_KEYDOWN, SDLK_HOME), VL_KEY_HOME, 1, 0},
      {key(SDL_KEYUP, SDLK_END), VL_KEY_END, 0, 0},
      {key(SDL_KEYDOWN, SDLK_PAGEUP), VL_KEY_PAGE_UP, 1, 0},
      {key(SDL_KEYDOWN, SDLK_PAGEDOWN), VL_KEY_PAGE_DOWN, 1, 0},
      {key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT | KMOD_LCTRL), VL_KEY_OTHER, 1,
       VL_MOD_SHIFT | VL_MOD_CONTROL},
  };
  for (const Case& c : kCases) {
    const auto translated = keyEventFromSdl(c.event);
    ASSERT_TRUE(translated.has_value());
    EXPECT_EQ(translated->key, c.key) << c.event.key.keysym.sym;
    EXPECT_EQ(translated->down, c.down);
    EXPECT_EQ(translated->modifiers, c.modifiers) << c.event.key.keysym.sym;
    EXPECT_EQ(translated->repeat, 0);
  }
  EXPECT_FALSE(keyEventFromSdl(motion(0, 0)));
}

TEST(InputTranslation, HeldKeyRepeatsAreMarked) {
  SDL_Event held = key(SDL_KEYDOWN, SDLK_DOWN);
  held.key.repeat = 1;
  const auto translated = keyEventFromSdl(held);
  ASSERT_TRUE(translated.has_value());
  EXPECT_EQ(translated->repeat, 1);
}

}  // namespace
}  // namespace engine
