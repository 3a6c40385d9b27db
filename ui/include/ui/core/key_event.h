#pragma once

#include <cstdint>

namespace ui {

// The keys the interface acts on; every other key is `other`.
enum class Key {
  other,
  escape,
  tab,
  enter,
  space,
  up,
  down,
  left,
  right,
  home,
  end,
  pageUp,
  pageDown
};

// Modifier keys held with a key, as bits.
enum class KeyModifiers : std::uint32_t {
  none = 0,
  shift = 1u << 0,
  control = 1u << 1,
  alt = 1u << 2,
  meta = 1u << 3,  // the Windows or Super key
};

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
  return static_cast<KeyModifiers>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// A key pressed or released, as the window reports it.
struct KeyEvent {
  Key key = Key::other;
  bool down = false;
  // The platform's repeat of a key held down.
  bool repeat = false;
  KeyModifiers modifiers = KeyModifiers::none;

  // Whether any of `of` is held.
  bool holds(KeyModifiers of) const {
    return (static_cast<std::uint32_t>(modifiers) & static_cast<std::uint32_t>(of)) != 0;
  }
  // Ctrl, Alt or the Windows key: the key is meant for a shortcut, not for the focus or a list.
  bool holdsCommand() const {
    return holds(KeyModifiers::control | KeyModifiers::alt | KeyModifiers::meta);
  }
  bool operator==(const KeyEvent&) const = default;
};

}  // namespace ui
