#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/core/stateless_view.h"

namespace ui {

class FocusNode;

// The height of every button.
inline constexpr float kButtonHeight = 40;

struct ButtonOptions {
  std::string label;
  std::optional<char32_t> icon = {};  // leading
  float iconSize = 18;
  // Null: disabled.
  std::function<void()> onPressed = {};
  // Takes the keyboard focus when it appears in a scope that just opened: a dialog's default
  // button, which Enter then presses.
  bool autofocus = false;
  // The focus node the button registers, owned by the caller (see TapAreaOptions::focusNode).
  FocusNode* focusNode = nullptr;
};

// A 40 px high button with an outline, an optional leading icon and a label, as wide as its
// content or as the room it is made to fill (content centred).
class OutlinedButton : public StatelessView {
 public:
  explicit OutlinedButton(ButtonOptions options) : options_(std::move(options)) {}
  AnyView build(BuildContext& context) const override;

 private:
  ButtonOptions options_;
};

// A button that is only its label, for dialog actions.
class TextButton : public StatelessView {
 public:
  explicit TextButton(ButtonOptions options) : options_(std::move(options)) {}
  AnyView build(BuildContext& context) const override;

 private:
  ButtonOptions options_;
};

}  // namespace ui
