#pragma once

#include <optional>

#include "ui/core/geometry.h"
#include "ui/core/stateless_view.h"

namespace ui {

struct DividerOptions {
  // The room taken across the line; the theme's divider space when unset.
  std::optional<float> space = {};
  std::optional<float> thickness = {};
  std::optional<Color> color = {};  // the theme's divider colour when unset
};

// A thin horizontal line across the width it is given, centred in its room.
class HorizontalDivider : public StatelessView {
 public:
  explicit HorizontalDivider(DividerOptions options = {}) : options_(options) {}
  AnyView build(BuildContext& context) const override;

 private:
  DividerOptions options_;
};

// A thin vertical line across the height it is given, centred in its room.
class VerticalDivider : public StatelessView {
 public:
  explicit VerticalDivider(DividerOptions options = {}) : options_(options) {}
  AnyView build(BuildContext& context) const override;

 private:
  DividerOptions options_;
};

}  // namespace ui
