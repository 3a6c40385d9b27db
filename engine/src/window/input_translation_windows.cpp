#include "engine/src/window/input_translation_windows.h"

namespace engine {
namespace {

// The wheel's signed notches; WHEEL_DELTA is one notch, smooth wheels send fractions of it.
float notches(WPARAM wparam) {
  return static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA;
}

uint32_t namedKey(WPARAM code) {
  switch (code) {
    case VK_ESCAPE:
      return VL_KEY_ESCAPE;
    case VK_TAB:
      return VL_KEY_TAB;
    case VK_RETURN:
      return VL_KEY_ENTER;
    case VK_SPACE:
      return VL_KEY_SPACE;
    case VK_UP:
      return VL_KEY_UP;
    case VK_DOWN:
      return VL_KEY_DOWN;
    case VK_LEFT:
      return VL_KEY_LEFT;
    case VK_RIGHT:
      return VL_KEY_RIGHT;
    case VK_HOME:
      return VL_KEY_HOME;
    case VK_END:
      return VL_KEY_END;
    case VK_PRIOR:
      return VL_KEY_PAGE_UP;
    case VK_NEXT:
      return VL_KEY_PAGE_DOWN;
    default:
      return VL_KEY_OTHER;
  }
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

std::optional<VlKeyEvent> keyEventFromMessage(UINT message, WPARAM wparam, LPARAM lparam,
                                              uint32_t modifiers) {
  // System keys (Alt held, F10) stay with the window: Alt+F4 and the system menu.
  if (message != WM_KEYDOWN && message != WM_KEYUP)
    return std::nullopt;
  VlKeyEvent key{};
  key.key = namedKey(wparam);
  key.down = message == WM_KEYDOWN ? 1 : 0;
  // Bit 30: the key was already down, so this press is the keyboard's repeat.
  key.repeat = key.down != 0 && (lparam & (LPARAM{1} << 30)) != 0 ? 1 : 0;
  key.modifiers = modifiers;
  return key;
}

uint32_t heldModifiers() {
  const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  return (held(VK_SHIFT) ? uint32_t{VL_MOD_SHIFT} : 0u) |
         (held(VK_CONTROL) ? uint32_t{VL_MOD_CONTROL} : 0u) |
         (held(VK_MENU) ? uint32_t{VL_MOD_ALT} : 0u) |
         (held(VK_LWIN) || held(VK_RWIN) ? uint32_t{VL_MOD_META} : 0u);
}

}  // namespace engine
