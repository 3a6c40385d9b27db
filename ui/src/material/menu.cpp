/*
 * Shows a popup menu as an overlay entry: a barrier that closes it, and above that a surface
 * placed at the anchor with the scrollable items. showMenu builds the entry and inserts it into
 * the nearest overlay; its callbacks reach the entry through a shared weak pointer that is filled
 * in once the entry exists. Choosing an item removes the entry first and then reports the item's
 * index.
 */
#include "ui/material/menu.h"

#include "ui/material/icons.h"
#include "ui/material/modal_barrier.h"
#include "ui/material/surface.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/views/flex.h"
#include "ui/views/icon.h"
#include "ui/views/intrinsic_width.h"
#include "ui/views/padding.h"
#include "ui/views/popup_layout.h"
#include "ui/views/scroll_view.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/stack.h"
#include "ui/views/text.h"

namespace ui {
namespace {

constexpr float kMinWidth = 112;
constexpr float kMaxWidth = 280;
constexpr float kCheckSize = 24;

AnyView menuItem(const ThemeData& theme, const MenuItem& item, std::function<void()> onTap) {
  const ColorScheme& colors = theme.colorScheme;
  ViewList row;
  if (item.checkable) {
    // An unchecked item keeps an empty box of the same size, so its label lines up with those of
    // checked items.
    row.push_back(SizedBox::square(
        kCheckSize, item.checked ? AnyView(Icon(icons::check, {.size = kCheckSize,
                                                               .color = colors.onSurfaceVariant}))
                                 : AnyView()));
    row.push_back(SizedBox::width(12));
  }
  row.push_back(
      Text(item.label, {.style = theme.textTheme.labelLarge.merge({.color = colors.onSurface}),
                        .maxLines = 1,
                        .ellipsis = true}));
  // Copied because onTap itself is moved into the TapArea below, and both the semantics action and
  // the tap need it.
  std::function<void()> onInvoke = onTap;
  // A checked item also asks for autofocus, so the keyboard starts at the current choice.
  return Semantics(
      {.role = SemanticsRole::menuItem,
       .name = item.label,
       .focusable = true,
       .checkable = item.checkable,
       .checked = item.checked,
       .onInvoke = std::move(onInvoke)},
      SizedBox::height(
          kMenuItemHeight,
          // The ring inside: entries touch each other and the menu's edges.
          TapArea({.onTap = std::move(onTap), .autofocus = item.checked, .focusRingOffset = -2},
                  Padding(Insets::symmetric(12, 0), Row(std::move(row))))));
}

}  // namespace

std::shared_ptr<OverlayEntry> showMenu(BuildContext& context, Rect anchor,
                                       std::vector<MenuItem> items,
                                       std::function<void(std::size_t)> onChosen) {
  // The entry's own callbacks refer to it weakly: the overlay owns it.
  auto self = std::make_shared<std::weak_ptr<OverlayEntry>>();
  // Locking yields null once the entry is gone, so a late call does nothing. A strong pointer here
  // would make a cycle, as the entry holds this callback itself.
  auto close = [self] {
    if (auto e = self->lock())
      e->remove();
  };
  // Takes anchor, items and onChosen by value, because the entry may be built again long after
  // showMenu has returned.
  auto build = [self, close, anchor, items = std::move(items),
                onChosen = std::move(onChosen)](BuildContext& ctx) {
    const ThemeData& theme = Theme::of(ctx);
    ViewList entries;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Captures the index by value; it is the position in the items vector, and that is what
      // onChosen receives.
      entries.push_back(menuItem(theme, items[i], [self, i, onChosen] {
        // Closed first, so whatever the choice opens goes above where the menu was.
        if (auto e = self->lock())
          e->remove();
        if (onChosen)
          onChosen(i);
      }));
    }
    // The width follows the widest item within the limits from 112 to 280, and stretch makes the
    // others fill it, so their whole row can be tapped.
    AnyView list = IntrinsicWidth(ConstrainedBox(
        {.minWidth = kMinWidth, .maxWidth = kMaxWidth},
        ScrollView(
            Padding(Insets::symmetric(0, 8),
                    Column(std::move(entries), {.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                .mainAxisSize = MainAxisSize::min})),
            // A menu cut by the window says so, and how much of it is hidden.
            {.indicator = ScrollIndicator{.color = theme.colorScheme.outline}})));
    // The barrier comes first and so lies beneath the popup: taps on the menu reach the items,
    // those beside it close the menu.
    return Stack({ModalBarrier(0, close),
                  PopupLayout({.anchor = anchor, .placement = PopupPlacement::belowStart},
                              Semantics({.role = SemanticsRole::menu},
                                        Surface({.color = theme.colorScheme.surfaceContainer,
                                                 .radii = Radii::all(4),
                                                 .elevation = 3,
                                                 .shadowColor = theme.colorScheme.shadow,
                                                 .border = theme.contrastBorder()},
                                                std::move(list))))},
                 {.fit = StackFit::expand});
  };
  // The entry needs its callbacks at construction, so self can only be pointed at it afterwards,
  // and before the insertion that may lead to a build.
  auto entry = std::make_shared<OverlayEntry>(std::move(build), close, /*arrowKeys=*/true);
  *self = entry;
  if (OverlayState* overlay = Overlay::of(context))
    overlay->insert(entry);
  // Without an overlay the entry is returned uninserted, so callers should ask inserted() rather
  // than test for null.
  return entry;
}

}  // namespace ui
