/*
 * Builds the outlined and the text button from one shared body. Both build methods read the theme,
 * fill a Look with the colours, corner radii, border and padding that set the style apart, and
 * hand it to buttonBody, which assembles icon, label, tap area, border and semantics. Whether
 * onPressed holds a callback decides throughout if the button counts as enabled, so there is no
 * separate flag to keep in step.
 */
#include "ui/material/buttons.h"

#include "ui/core/color.h"
#include "ui/core/media.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
#include "ui/views/padding.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

struct Look {
  Radii radii;
  // Colours the icon and the label and also tints the tap overlay, so the three stay matched.
  Color content;
  // When empty, buttonBody adds no DecoratedBox at all.
  std::optional<BorderSide> border;
  Insets padding;
};

AnyView buttonBody(BuildContext& context, const ThemeData& theme, const ButtonOptions& options,
                   const Look& look) {
  // Enlarged text may take a second line rather than be cut; the button grows to hold it.
  const bool enlarged = MediaData::of(context).textScale > 1;
  const int lines = enlarged ? 2 : 1;
  ViewList content;
  if (options.icon) {
    content.push_back(Icon(*options.icon, {.size = options.iconSize, .color = look.content}));
    content.push_back(SizedBox::width(8));
  }
  // Flexible confines the label to the width the icon and gap leave over, which is what makes the
  // ellipsis take effect in a narrow button.
  content.push_back(Flexible(
      Text(options.label, {.style = theme.textTheme.labelLarge.merge({.color = look.content}),
                           .maxLines = lines,
                           .ellipsis = true})));
  AnyView body = TapArea(
      {.onTap = options.onPressed,
       .radii = look.radii,
       .overlayColor = look.content,
       .autofocus = options.autofocus,
       .focusNode = options.focusNode},
      Padding(look.padding, Row(std::move(content), {.mainAxisAlignment = MainAxisAlignment::center,
                                                     .mainAxisSize = MainAxisSize::min})));
  if (look.border)
    body = DecoratedBox({.border = look.border, .radii = look.radii}, std::move(body));
  const bool enabled = static_cast<bool>(options.onPressed);
  // At a text scale of 1 the minimum and maximum height are both kButtonHeight, so the height is
  // fixed; at 1.3 the maximum becomes infinite and a second line fits.
  return Semantics({.role = SemanticsRole::button,
                    .name = options.label,
                    .focusable = enabled,
                    .disabled = !enabled,
                    .onInvoke = options.onPressed},
                   ConstrainedBox({.minWidth = 64,
                                   .minHeight = kButtonHeight,
                                   .maxHeight = enlarged ? kInfinity : kButtonHeight},
                                  std::move(body)));
}

}  // namespace

AnyView OutlinedButton::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& colors = theme.colorScheme;
  const bool enabled = static_cast<bool>(options_.onPressed);
  // Without a callback the content fades to 38% and the outline to 12% of onSurface. An icon cuts
  // the first inset from 24 to 16.
  const Look look{
      .radii = Radii::all(theme.outlinedButton.radius),
      .content = enabled ? colors.primary : withOpacity(colors.onSurface, 0.38f),
      .border = BorderSide{enabled ? colors.outline : withOpacity(colors.onSurface, 0.12f), 1},
      .padding = options_.icon ? Insets{16, 0, 24, 0} : Insets::symmetric(24, 0)};
  return buttonBody(context, theme, options_, look);
}

AnyView TextButton::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& colors = theme.colorScheme;
  const bool enabled = static_cast<bool>(options_.onPressed);
  const Look look{.radii = Radii::all(theme.textButton.radius),
                  .content = enabled ? colors.primary : withOpacity(colors.onSurface, 0.38f),
                  // Without a fill or an outline, only the border shows it is a button.
                  .border = theme.contrastBorder(),
                  .padding = options_.icon ? Insets{12, 0, 16, 0} : Insets::symmetric(12, 0)};
  return buttonBody(context, theme, options_, look);
}

}  // namespace ui
