#include "engine/src/window/input_translation_linux.h"

namespace engine {
namespace {

int buttonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    default:
      return 0;
  }
}

// The keypad's keys count as their named twins only when they are not digits (Num Lock off).
uint32_t namedKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return VL_KEY_ESCAPE;
    case SDLK_TAB:
      return VL_KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VL_KEY_ENTER;
    case SDLK_SPACE:
      return VL_KEY_SPACE;
    case SDLK_UP:
      return VL_KEY_UP;
    case SDLK_DOWN:
      return VL_KEY_DOWN;
    case SDLK_LEFT:
      return VL_KEY_LEFT;
    case SDLK_RIGHT:
      return VL_KEY_RIGHT;
    case SDLK_HOME:
      return VL_KEY_HOME;
    case SDLK_END:
      return VL_KEY_END;
    case SDLK_PAGEUP:
      return VL_KEY_PAGE_UP;
    case SDLK_PAGEDOWN:
      return VL_KEY_PAGE_DOWN;
    default:
      return VL_KEY_OTHER;
  }
}

}  // namespace

std::optional<VlPointerEvent> pointerEventFromSdl(const SDL_Event& event, float devicePixelRatio,
                                                  PointerState& state, int64_t timeUs) {
  VlPointerEvent pointer{};
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointer =
          state.eventAt(VL_POINTER_MOVE, event.motion.x, event.motion.y, devicePixelRatio, timeUs);
      break;
    case SDL_MOUSEBUTTONDOWN:
      state.buttons |= buttonBit(event.button.button);
      pointer =
          state.eventAt(VL_POINTER_DOWN, event.button.x, event.button.y, devicePixelRatio, timeUs);
      break;
    case SDL_MOUSEBUTTONUP:
      state.buttons &= ~buttonBit(event.button.button);
      pointer =
          state.eventAt(VL_POINTER_UP, event.button.x, event.button.y, devicePixelRatio, timeUs);
      break;
    case SDL_MOUSEWHEEL: {
      pointer = state.eventAt(VL_POINTER_WHEEL, event.wheel.mouseX, event.wheel.mouseY,
                              devicePixelRatio, timeUs);
      // SDL counts a notch up (away from the user) as +1; that moves content down.
      const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      pointer.wheelDx = event.wheel.preciseX * kWheelNotch * direction;
      pointer.wheelDy = -event.wheel.preciseY * kWheelNotch * direction;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_LEAVE)
        return std::nullopt;
      pointer = state.eventHere(VL_POINTER_LEAVE, timeUs);
      break;
    default:
      return std::nullopt;
  }
  return pointer;
}

std::optional<VlKeyEvent> keyEventFromSdl(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
    return std::nullopt;
  VlKeyEvent key{};
  key.key = namedKey(event.key.keysym.sym);
  key.down = event.type == SDL_KEYDOWN ? 1 : 0;
  key.repeat = event.key.repeat != 0 ? 1 : 0;
  const Uint16 mod = event.key.keysym.mod;
  key.modifiers = ((mod & KMOD_SHIFT) != 0 ? uint32_t{VL_MOD_SHIFT} : 0u) |
                  ((mod & KMOD_CTRL) != 0 ? uint32_t{VL_MOD_CONTROL} : 0u) |
                  ((mod & KMOD_ALT) != 0 ? uint32_t{VL_MOD_ALT} : 0u) |
                  ((mod & KMOD_GUI) != 0 ? uint32_t{VL_MOD_META} : 0u);
  return key;
}

}  // namespace engine
