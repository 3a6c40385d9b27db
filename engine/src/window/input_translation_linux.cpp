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
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
      key.key = VL_KEY_ESCAPE;
      break;
    case SDLK_TAB:
      key.key = VL_KEY_TAB;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key.key = VL_KEY_ENTER;
      break;
    case SDLK_SPACE:
      key.key = VL_KEY_SPACE;
      break;
    default:
      key.key = VL_KEY_OTHER;
      break;
  }
  key.down = event.type == SDL_KEYDOWN ? 1 : 0;
  key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0 ? 1 : 0;
  return key;
}

}  // namespace engine
