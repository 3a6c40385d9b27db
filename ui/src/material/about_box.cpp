/*
 * Builds three overlay screens: an about dialog, a page that lists license notices and a page with
 * the text of one notice. Each becomes an overlay entry through insert and closes itself through
 * closer, the two sharing a slot with a weak pointer to the entry. The dialog's button opens the
 * list above it, and a row of the list opens its notice above that. The builders own copies of
 * what they show and look up theme and strings when they run.
 */
#include "ui/material/about_box.h"

#include "ui/material/buttons.h"
#include "ui/material/divider.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/license_registry.h"
#include "ui/material/material_strings.h"
#include "ui/material/modal_barrier.h"
#include "ui/material/page_frame.h"
#include "ui/material/surface.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/intrinsic_width.h"
#include "ui/views/keyboard_scroll.h"
#include "ui/views/padding.h"
#include "ui/views/scroll_view.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/stack.h"
#include "ui/views/text.h"

namespace ui {
namespace {

// The scrim behind modal dialogs.
constexpr Color kBarrierColor = 0x8A000000u;

using Self = std::shared_ptr<std::weak_ptr<OverlayEntry>>;

// The callback holds the slot and not the entry, so an entry that stores its own closer does not
// keep itself alive. Once the entry is gone, lock gives null and the call does nothing.
std::function<void()> closer(const Self& self) {
  return [self] {
    if (auto e = self->lock())
      e->remove();
  };
}

std::shared_ptr<OverlayEntry> insert(OverlayState* overlay, const Self& self,
                                     OverlayEntry::Builder build) {
  // The closer can be made while the slot is still empty, because it reads the slot only when
  // called. The slot must be filled before the overlay gets the entry, or an early close would
  // find nothing to remove.
  auto entry = std::make_shared<OverlayEntry>(std::move(build), closer(self));
  *self = entry;
  // Without an overlay the caller still gets an entry, but it is shown nowhere.
  if (overlay != nullptr)
    overlay->insert(entry);
  return entry;
}

// Declared ahead because the dialog's button opens this page, which is defined further down.
std::shared_ptr<OverlayEntry> licensesPage(OverlayState* overlay, const AboutBoxOptions& options);

// Shared by the dialog and the licenses page, so both open with the same block. Empty version and
// legalese texts leave out their lines, and the legalese takes its gap of 18 with it.
AnyView heading(const ThemeData& theme, const AboutBoxOptions& o) {
  ViewList lines{Text(o.applicationName, {.style = theme.textTheme.headlineSmall})};
  if (!o.applicationVersion.empty())
    lines.push_back(Text(o.applicationVersion, {.style = theme.textTheme.bodyMedium}));
  if (!o.applicationLegalese.empty()) {
    lines.push_back(SizedBox::height(18));
    lines.push_back(Text(o.applicationLegalese, {.style = theme.textTheme.bodySmall}));
  }
  AnyView text = Column(std::move(lines), {.crossAxisAlignment = CrossAxisAlignment::start,
                                           .mainAxisSize = MainAxisSize::min});
  // Without an icon the column stands alone, so no empty gap of 24 is left beside it.
  if (!o.applicationIcon)
    return text;
  return Row({o.applicationIcon, SizedBox::width(24), Flexible(std::move(text))},
             {.crossAxisAlignment = CrossAxisAlignment::start});
}

}  // namespace

std::shared_ptr<OverlayEntry> showAboutBox(BuildContext& context, AboutBoxOptions options) {
  // The slot comes first because the builder needs a way to close an entry that does not exist
  // yet; insert fills it at the end.
  auto self = std::make_shared<std::weak_ptr<OverlayEntry>>();
  // The options are captured by value, since the builder may run again after this function has
  // returned.
  auto build = [self, options](BuildContext& ctx) -> AnyView {
    const ThemeData& theme = Theme::of(ctx);
    const MaterialStrings& strings = MaterialStrings::of(ctx);
    ViewList content{heading(theme, options)};
    for (const AnyView& child : options.children)
      content.push_back(child);
    // Kept apart from content so that the buttons sit below the scroll view and do not scroll away
    // when the children are long.
    AnyView actions =
        Row({TextButton({.label = std::string(strings.viewLicensesButtonLabel),
                         // The page goes above the box, which stays for when the page closes.
                         .onPressed = [overlay = Overlay::of(ctx),
                                       options] { licensesPage(overlay, options); }}),
             // The default button: the first focus is here, not on a link among the children.
             TextButton({.label = std::string(strings.closeButtonLabel),
                         .onPressed = closer(self),
                         .autofocus = true})},
            {.mainAxisAlignment = MainAxisAlignment::end, .spacing = 8});
    // The width limits lie outside the padding, so the insets count towards them: at 280 the
    // content has 280 - 2 * 24 = 232, and at 560 it has 512.
    AnyView dialog = Surface(
        {.color = theme.colorScheme.surfaceContainerHigh,
         .radii = Radii::all(28),
         .elevation = 6,
         .shadowColor = theme.colorScheme.shadow,
         .border = theme.contrastBorder()},
        IntrinsicWidth(ConstrainedBox(
            {.minWidth = 280, .maxWidth = 560},
            Padding(Insets::all(24), Column({Flexible(ScrollView(Column(
                                                 std::move(content),
                                                 {.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .mainAxisSize = MainAxisSize::min}))),
                                             SizedBox::height(24), std::move(actions)},
                                            {.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .mainAxisSize = MainAxisSize::min})))));
    // Wrapped around the finished surface, so the buttons belong to the modal dialog too, while
    // the barrier added next stays outside it.
    dialog =
        Semantics({.role = SemanticsRole::dialog, .name = options.applicationName, .modal = true},
                  std::move(dialog));
    // The barrier is first in the stack and so lies under the dialog. It gets the same closer as
    // the close button, and both end in one removal.
    return Stack({ModalBarrier(kBarrierColor, closer(self)),
                  Padding(Insets::symmetric(40, 24), Center(std::move(dialog)))},
                 {.fit = StackFit::expand});
  };
  return insert(Overlay::of(context), self, std::move(build));
}

// Opens the page that the dialog's button leads to, without the dialog.
std::shared_ptr<OverlayEntry> showLicensesPage(BuildContext& context, AboutBoxOptions options) {
  return licensesPage(Overlay::of(context), options);
}

namespace {

// A page above everything with a header (back button and title) and a scrolling body.
// It covers the window, so a reader meets it as a modal dialog named by its title.
std::shared_ptr<OverlayEntry> page(OverlayState* overlay,
                                   std::function<std::string(BuildContext&)> name,
                                   std::function<AnyView(BuildContext&, const ThemeData&)> title,
                                   std::function<ViewList(BuildContext&, const ThemeData&)> body) {
  auto self = std::make_shared<std::weak_ptr<OverlayEntry>>();
  // Name, title and body are functions, not finished values, so each build asks them again with
  // its own context and picks up the theme and language of that moment.
  auto build = [self, name, title, body](BuildContext& ctx) -> AnyView {
    const ThemeData& theme = Theme::of(ctx);
    const MaterialStrings& strings = MaterialStrings::of(ctx);
    return Semantics(
        {.role = SemanticsRole::dialog, .name = name(ctx), .modal = true},
        PageFrame(
            {.header = HeaderBar(
                 {.title = title(ctx, theme),
                  .leading = IconButton({.icon = icons::arrowBack,
                                         .onPressed = closer(self),
                                         .tooltip = std::string(strings.backButtonTooltip)})}),
             // The notices are long texts with nothing to focus: the keys scroll them.
             .body = KeyboardScroll(ScrollView(
                 Padding(Insets::all(24), Column(body(ctx, theme),
                                                 {.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .mainAxisSize = MainAxisSize::min})),
                 {.indicator = ScrollIndicator{.color = theme.colorScheme.outline}}))}));
  };
  return insert(overlay, self, std::move(build));
}

// The separator is added only once there is some text: "a" and "b" give "a, b", a single part
// stands alone, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts)
    out += (out.empty() ? "" : ", ") + part;
  return out;
}

// One component's notice on a page of its own: the texts run to thousands of lines, so the list
// lays out only names.
void noticePage(OverlayState* overlay, const LicenseNotice& notice) {
  // Takes its own copy of the notice, because the page is built later than this call. The same
  // function serves as the reader's name for the page and as its visible title.
  const auto name = [notice](BuildContext& ctx) {
    return std::string(MaterialStrings::of(ctx).componentName(notice.component));
  };
  // The returned entry is not kept here: the overlay has been handed it, and the back button finds
  // it through its slot.
  page(
      overlay, name,
      [name](BuildContext& ctx, const ThemeData&) -> AnyView {
        // The title is held to one line and may be cut short; the semantics name still carries it
        // in full.
        return Text(name(ctx), {.maxLines = 1, .ellipsis = true});
      },
      [notice](BuildContext&, const ThemeData& theme) -> ViewList {
        return {Text(joined(notice.packages), {.style = theme.textTheme.bodySmall.merge(
                                                   {.color = theme.colorScheme.onSurfaceVariant})}),
                SizedBox::height(16), Text(notice.text, {.style = theme.textTheme.bodySmall})};
      });
}

std::shared_ptr<OverlayEntry> licensesPage(OverlayState* overlay, const AboutBoxOptions& options) {
  return page(
      overlay,
      [](BuildContext& ctx) { return std::string(MaterialStrings::of(ctx).licensesPageTitle); },
      [](BuildContext& ctx, const ThemeData&) -> AnyView {
        return Text(std::string(MaterialStrings::of(ctx).licensesPageTitle));
      },
      [overlay, options](BuildContext& ctx, const ThemeData& theme) -> ViewList {
        const MaterialStrings& strings = MaterialStrings::of(ctx);
        ViewList lines{heading(theme, options), SizedBox::height(24)};
        const std::vector<LicenseNotice>& notices = LicenseRegistry::notices();
        // One row for each notice, in the registry's order. With no notices the page shows just
        // the heading and the gap below it.
        for (std::size_t i = 0; i < notices.size(); ++i) {
          const LicenseNotice& notice = notices[i];
          const std::string name(strings.componentName(notice.component));
          // Comes before each row, the first included, so a line also parts the list from the
          // heading.
          lines.push_back(HorizontalDivider({.space = 1.0f}));
          // By position: the texts are large, and the registry only ever grows.
          auto open = [overlay, i] { noticePage(overlay, LicenseRegistry::notices()[i]); };
          // The same callback serves the semantics action and the tap, so a reader and a pointer
          // open the same page. Semantics wraps the tap area, so the whole padded row is one
          // button named after its component.
          lines.push_back(Semantics(
              {.role = SemanticsRole::button, .name = name, .focusable = true, .onInvoke = open},
              TapArea({.onTap = open},
                      Padding(Insets::symmetric(12, 8),
                              Column({Text(name, {.style = theme.textTheme.titleMedium}),
                                      Text(joined(notice.packages),
                                           {.style = theme.textTheme.bodySmall.merge(
                                                {.color = theme.colorScheme.onSurfaceVariant})})},
                                     {.crossAxisAlignment = CrossAxisAlignment::start,
                                      .mainAxisSize = MainAxisSize::min})))));
        }
        return lines;
      });
}

}  // namespace
}  // namespace ui
