/*
 * Draws the badge from the current theme's colours, with each measure a fraction of the side, so
 * it keeps its proportions at any size. A side of 50 gives corners of radius 14 and a letter of
 * size 31.
 */
#include "app/core/app/shell/mirzol_logo.h"

#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::core {

ui::AnyView MirzolLogo::build(ui::BuildContext& context) const {
  const ui::ColorScheme& colors = ui::Theme::of(context).colorScheme;
  const auto side = static_cast<float>(size_);
  // The line height of 1.0 leaves no extra leading around the letter, which would otherwise take
  // up room in the square and could shift the "M" off its middle.
  return ui::DecoratedBox(
      {.gradient = ui::LinearGradient{ui::Alignment::topLeft(), ui::Alignment::bottomRight(),
                                      colors.primary, colors.tertiary},
       .radii = ui::Radii::all(0.28f * side)},
      ui::SizedBox::square(side, ui::Center(ui::Text("M", {.style = {.size = 0.62f * side,
                                                                     .weight = 800,
                                                                     .height = 1.0f,
                                                                     .color = colors.onPrimary},
                                                           .maxLines = 1}))));
}

}  // namespace app::core
