/*
 * Translates between the engine's plain structs and numbers and the toolkit's types, and starts
 * the app on the engine's services. Keys, modifiers, roles and pointer actions each have one
 * table, read in both directions where both are needed. Numbers without a match get a fallback,
 * except for a pointer kind, which gives no event. enterApp checks what the engine handed over,
 * starts the binding and turns exceptions into a return code.
 */
#include "ui/core/engine_binding.h"

#include "ui/core/binding.h"

namespace ui {
namespace {

// One row per toolkit value; the engine's number beside it.
struct KeyRow {
  Key key;
  std::uint32_t engine;
};
// Keep each value in one row: both key lookups run through the whole table, so with duplicates the
// last match would win.
constexpr KeyRow kKeys[] = {
    {Key::escape, VL_KEY_ESCAPE}, {Key::tab, VL_KEY_TAB},        {Key::enter, VL_KEY_ENTER},
    {Key::space, VL_KEY_SPACE},   {Key::up, VL_KEY_UP},          {Key::down, VL_KEY_DOWN},
    {Key::left, VL_KEY_LEFT},     {Key::right, VL_KEY_RIGHT},    {Key::home, VL_KEY_HOME},
    {Key::end, VL_KEY_END},       {Key::pageUp, VL_KEY_PAGE_UP}, {Key::pageDown, VL_KEY_PAGE_DOWN},
};

struct ModifierRow {
  KeyModifiers modifier;
  std::uint32_t engine;
};
// Modifiers are bits, so both directions visit each row and gather those that are set. Shift with
// alt goes out as VL_MOD_SHIFT | VL_MOD_ALT; bits without a row are dropped.
constexpr ModifierRow kModifiers[] = {
    {KeyModifiers::shift, VL_MOD_SHIFT},
    {KeyModifiers::control, VL_MOD_CONTROL},
    {KeyModifiers::alt, VL_MOD_ALT},
    {KeyModifiers::meta, VL_MOD_META},
};

struct RoleRow {
  SemanticsRole role;
  std::uint32_t engine;
};
constexpr RoleRow kRoles[] = {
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

struct PointerRow {
  PointerAction action;
  std::uint32_t engine;
};
constexpr PointerRow kPointerActions[] = {
    {PointerAction::move, VL_POINTER_MOVE},   {PointerAction::down, VL_POINTER_DOWN},
    {PointerAction::up, VL_POINTER_UP},       {PointerAction::leave, VL_POINTER_LEAVE},
    {PointerAction::wheel, VL_POINTER_WHEEL},
};

}  // namespace

KeyEvent keyEventFromEngine(const VlKeyEvent& event) {
  KeyEvent key;
  for (const KeyRow& row : kKeys) {
    // With no matching row, key.key keeps the default that KeyEvent gives it.
    if (row.engine == event.key)
      key.key = row.key;
  }
  // Any nonzero number counts as true here, while toEngine writes exactly 1.
  key.down = event.down != 0;
  key.repeat = event.repeat != 0;
  for (const ModifierRow& row : kModifiers) {
    if ((event.modifiers & row.engine) != 0)
      key.modifiers = key.modifiers | row.modifier;
  }
  return key;
}

VlKeyEvent toEngine(const KeyEvent& event) {
  VlKeyEvent out{};
  // Set before the search, so a key without a row goes out as VL_KEY_OTHER and not as the zero
  // from out{}.
  out.key = VL_KEY_OTHER;
  for (const KeyRow& row : kKeys) {
    if (row.key == event.key)
      out.key = row.engine;
  }
  out.down = event.down ? 1 : 0;
  out.repeat = event.repeat ? 1 : 0;
  for (const ModifierRow& row : kModifiers) {
    if (event.holds(row.modifier))
      out.modifiers |= row.engine;
  }
  return out;
}

// A kind without a row gives nullopt, so callers must check the result before using it.
std::optional<PointerInput> pointerInputFromEngine(const VlPointerEvent& event) {
  for (const PointerRow& row : kPointerActions) {
    if (row.engine == event.kind) {
      return PointerInput{.action = row.action,
                          .position = {event.x, event.y},
                          .wheel = {event.wheelDx, event.wheelDy},
                          .buttons = event.buttons,
                          .timeUs = event.timeUs};
    }
  }
  return std::nullopt;
}

VlPointerEvent toEngine(const PointerInput& input) {
  // Starts zeroed, so an action without a row would leave kind at 0.
  VlPointerEvent out{};
  for (const PointerRow& row : kPointerActions) {
    if (row.action == input.action)
      out.kind = row.engine;
  }
  out.x = input.position.x;
  out.y = input.position.y;
  out.wheelDx = input.wheel.x;
  out.wheelDy = input.wheel.y;
  out.buttons = input.buttons;
  out.timeUs = input.timeUs;
  return out;
}

SemanticsRole semanticsRoleFromEngine(std::uint32_t role) {
  for (const RoleRow& row : kRoles) {
    if (row.engine == role)
      return row.role;
  }
  // A role without a row is treated as a plain group, the same fallback as in the other direction.
  return SemanticsRole::group;
}

std::uint32_t toEngine(SemanticsRole role) {
  for (const RoleRow& row : kRoles) {
    if (row.role == role)
      return row.engine;
  }
  return VL_ROLE_GROUP;
}

TimingSource timingSourceFromEngine(std::uint32_t source) {
  switch (source) {
    case VL_TIMING_DISPLAY:
      return TimingSource::display;
    case VL_TIMING_SWAPCHAIN:
      return TimingSource::swapChain;
    case VL_TIMING_VBLANK:
      return TimingSource::vblank;
    // Covers VL_TIMING_DISPLAY's siblings not listed above as well as unknown numbers.
    default:
      return TimingSource::timer;
  }
}

Brightness brightnessFromEngine(std::uint32_t brightness) {
  return brightness == VL_BRIGHTNESS_DARK ? Brightness::dark : Brightness::light;
}

Contrast contrastFromEngine(const VlContrast& c) {
  Contrast contrast{.high = c.high != 0};
  // Colors are taken only when contrast is high and hasColors is set; otherwise contrast.colors
  // keeps its default, so callers can't count on high bringing colors with it.
  if (contrast.high && c.hasColors != 0)
    contrast.colors = SystemColors{.window = c.colors[VL_SYSTEM_COLOR_WINDOW],
                                   .windowText = c.colors[VL_SYSTEM_COLOR_WINDOW_TEXT],
                                   .highlight = c.colors[VL_SYSTEM_COLOR_HIGHLIGHT],
                                   .highlightText = c.colors[VL_SYSTEM_COLOR_HIGHLIGHT_TEXT],
                                   .buttonFace = c.colors[VL_SYSTEM_COLOR_BUTTON_FACE],
                                   .grayText = c.colors[VL_SYSTEM_COLOR_GRAY_TEXT],
                                   .hotLight = c.colors[VL_SYSTEM_COLOR_HOT_LIGHT]};
  return contrast;
}

FrameShown frameShownFromEngine(const VlFrameShown& frame) {
  return {frame.shownUs, frame.refreshes};
}

DisplayRefresh displayRefreshFromEngine(const VlRefresh& refresh) {
  return {refresh.refreshUs, refresh.refreshes};
}

bool enginesOwnFrame(std::uint32_t frameFlags) {
  return (frameFlags & VL_FRAME_ENGINES_OWN) != 0;
}

std::uint32_t toEngine(MouseCursor cursor) {
  return cursor == MouseCursor::hand ? VL_CURSOR_HAND : VL_CURSOR_ARROW;
}

// Returns 0 once start has run and 1 on failure. The null checks come first because the version is
// read through services. A binding that already exists is refused and left as it is.
int enterApp(const EngineServices* services, EngineCallbacks* callbacks,
             const std::function<void()>& start) noexcept {
  if (services == nullptr || callbacks == nullptr ||
      services->abiVersion != VELISTO_APP_ABI_VERSION || Binding::instance() != nullptr)
    return 1;
  try {
    // From here on the binding answers the engine; its shutdown takes the tree, the state and
    // then the binding down.
    Binding::start(*services, *callbacks);
    start();
    return 0;
  } catch (...) {
    // Also reached when Binding::start itself throws, so stop has to cope with a start that got
    // only part of the way. An exception out of stop would end the process, as this function is
    // noexcept.
    Binding::stop();
    return 1;
  }
}

}  // namespace ui
