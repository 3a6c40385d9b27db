#pragma once

#include <optional>
#include <string>

#include "ui/core/geometry.h"
#include "ui/core/inherited.h"
#include "ui/core/stateless_view.h"

namespace ui {

// The family of the icon font the engine ships.
inline constexpr const char* kIconFontFamily = "Material Icons";

// Size and colour for the icons below it that do not set their own.
struct IconStyle {
  float size = 24;
  std::optional<Color> color = {};
  bool operator==(const IconStyle&) const = default;
};

struct IconOptions {
  std::optional<float> size = {};
  std::optional<Color> color = {};
};

// One glyph of the icon font, its outline centred in a square of its size. Without a colour of
// its own or from an IconStyle, it takes the colour of the text around it.
class Icon : public StatelessView {
 public:
  explicit Icon(char32_t codepoint, IconOptions options = {})
      : codepoint_(codepoint), options_(options) {}
  AnyView build(BuildContext& context) const override;

 private:
  char32_t codepoint_;
  IconOptions options_;
};

// `codepoint` in UTF-8.
std::string utf8(char32_t codepoint);

}  // namespace ui
