#include "engine/src/window/input_translation_windows.h"

namespace engine {
namespace {

// The wheel's signed notches; WHEEL_DELTA is one notch, smooth wheels send fractions of it.
float notches(WPARAM wparam) {
  return static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA;
}

}  // namespace

std::optional<VlPointerEvent> pointerEventFromMessage(UINT message, WPARAM wparam, int clientX,
                                                      int clientY, float devicePixelRatio,
                                                      PointerState& state, int64_t timeUs) {
  VlPointerEvent pointer{};
  switch (message) {
    case WM_MOUSEMOVE:
      pointer = state.eventAt(VL_POINTER_MOVE, clientX, clientY, devicePixelRatio, timeUs);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      state.buttons |= message == WM_LBUTTONDOWN ? 1 : 2;
      pointer = state.eventAt(VL_POINTER_DOWN, clientX, clientY, devicePixelRatio, timeUs);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      state.buttons &= ~(message == WM_LBUTTONUP ? 1 : 2);
      pointer = state.eventAt(VL_POINTER_UP, clientX, clientY, devicePixelRatio, timeUs);
      break;
    case WM_MOUSEWHEEL:
      pointer = state.eventAt(VL_POINTER_WHEEL, clientX, clientY, devicePixelRatio, timeUs);
      // A notch away from the user moves the content down.
      pointer.wheelDy = -notches(wparam) * kWheelNotch;
      break;
    case WM_MOUSEHWHEEL:
      pointer = state.eventAt(VL_POINTER_WHEEL, clientX, clientY, devicePixelRatio, timeUs);
      pointer.wheelDx = notches(wparam) * kWheelNotch;
      break;
    case WM_MOUSELEAVE:
      // Windows gives no position with it: the leave happens where the pointer was last seen.
      pointer = state.eventHere(VL_POINTER_LEAVE, timeUs);
      break;
    default:
      return std::nullopt;
  }
  return pointer;
}

std::optional<VlKeyEvent> keyEventFromMessage(UINT message, WPARAM wparam, bool shift) {
  if (message != WM_KEYDOWN && message != WM_KEYUP)
    return std::nullopt;
  VlKeyEvent key{};
  switch (wparam) {
    case VK_ESCAPE:
      key.key = VL_KEY_ESCAPE;
      break;
    case VK_TAB:
      key.key = VL_KEY_TAB;
      break;
    case VK_RETURN:
      key.key = VL_KEY_ENTER;
      break;
    case VK_SPACE:
      key.key = VL_KEY_SPACE;
      break;
    default:
      key.key = VL_KEY_OTHER;
      break;
  }
  key.down = message == WM_KEYDOWN ? 1 : 0;
  key.shift = shift ? 1 : 0;
  return key;
}

}  // namespace engine
