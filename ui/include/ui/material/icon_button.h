#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/core/geometry.h"
#include "ui/core/semantics_properties.h"
#include "ui/core/stateless_view.h"

namespace ui {

struct IconButtonOptions {
  char32_t icon = 0;
  // Null: disabled.
  std::function<void()> onPressed = {};
  // Shown on hover; none when unset or empty.
  std::optional<std::string> tooltip = {};
  float iconSize = 24;
  std::optional<Color> color = {};
  // What it is to a screen reader; unset: a button named by its tooltip that a press invokes.
  std::optional<SemanticsProperties> semantics = {};
  // The keyboard focus came to it.
  std::function<void()> onFocus = {};
};

// A 40 × 40 round button showing one icon.
class IconButton : public StatelessView {
 public:
  static constexpr float kSize = 40;

  explicit IconButton(IconButtonOptions options) : options_(std::move(options)) {}
  AnyView build(BuildContext& context) const override;

 private:
  IconButtonOptions options_;
};

}  // namespace ui
