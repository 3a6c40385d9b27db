/*
 * Builds a square, round-cornered tap target with a centred icon, wrapped in an optional tooltip
 * and then in semantics. As with the other buttons, an empty onPressed means disabled, which fades
 * the icon and is reported in the semantics.
 */
#include "ui/material/icon_button.h"

#include "ui/core/color.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/material/tooltip.h"
#include "ui/views/align.h"
#include "ui/views/icon.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"

namespace ui {

AnyView IconButton::build(BuildContext& context) const {
  const ColorScheme& colors = Theme::of(context).colorScheme;
  const bool enabled = static_cast<bool>(options_.onPressed);
  const Color color = enabled ? options_.color.value_or(colors.onSurfaceVariant)
                              : withOpacity(colors.onSurface, 0.38f);
  AnyView button = SizedBox::square(
      kSize, TapArea({.onTap = options_.onPressed,
                      .radii = Radii::all(kSize / 2),
                      .overlayColor = options_.color.value_or(colors.onSurfaceVariant),
                      .onFocus = options_.onFocus},
                     Center(Icon(options_.icon, {.size = options_.iconSize, .color = color}))));
  if (options_.tooltip && !options_.tooltip->empty())
    button = Tooltip(*options_.tooltip, std::move(button));
  // Semantics given by the caller replace these defaults as a whole, so they must bring their own
  // role, name and actions.
  SemanticsProperties semantics = options_.semantics.value_or(
      SemanticsProperties{.role = SemanticsRole::button,
                          .name = options_.tooltip.value_or(std::string()),
                          .onInvoke = options_.onPressed});
  // Set after the choice above, so the caller's semantics cannot contradict onPressed about the
  // enabled state.
  semantics.focusable = enabled;
  semantics.disabled = !enabled;
  return Semantics(std::move(semantics), std::move(button));
}

}  // namespace ui
