#include "app/core/app/shell/mirzol_shell.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/analytics/feedback_url.h"
#include "app/core/analytics/tracked_url.h"
#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/shell/mirzol_about_box.h"
#include "app/core/app/shell/mirzol_logo.h"
#include "app/core/app/shell/settings_notice.h"
#include "app/core/app/shell/url_opener.h"
#include "app/core/app/shell_strings.h"
#include "app/core/ui/theme/theme_mode.h"
#include "ui/core/runner.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/menu_button.h"
#include "ui/material/page_frame.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/material/tooltip.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
#include "ui/views/padding.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::core {
namespace {

constexpr double kLogoSize = 26;
constexpr float kFooterHeight = 30;
constexpr const char* kFooterMedium = "footer";
// Serves both as the entry's value and as the test in onSelected, so the about box opens only
// while the two agree.
constexpr const char* kAboutValue = "about";

// The one-line strip below the content: the maker, its tagline and the feedback link; the
// whole strip is the link.
class FooterBar : public ui::StatelessView {
 public:
  // The caller passes texts already in the interface language and a finished address, so the bar
  // watches no provider of its own.
  FooterBar(AppSpec spec, std::string tagline, std::string linkText, std::string linkAddress,
            UrlOpener open)
      : spec_(std::move(spec)),
        tagline_(std::move(tagline)),
        linkText_(std::move(linkText)),
        linkAddress_(std::move(linkAddress)),
        open_(std::move(open)) {}

  ui::AnyView build(ui::BuildContext& context) const override {
    const ui::ThemeData& theme = ui::Theme::of(context);
    const ui::ColorScheme& colors = theme.colorScheme;
    const std::string line = spec_.vendor + " \u2014 " + tagline_ + " \u00B7 " + linkText_;
    const ui::TextStyle style =
        theme.textTheme.labelSmall.merge({.color = colors.onSurfaceVariant});
    // Taller only for enlarged text, with the same margin around its line.
    const float height =
        std::max(kFooterHeight, style.size.value_or(11) * style.height.value_or(1.5f) + 8);
    auto openLink = [open = open_, address = linkAddress_] { open(address); };
    // The whole strip is the link; a reader hears its text and, as the value, where it goes.
    return ui::Semantics(
        {.role = ui::SemanticsRole::link,
         .name = linkText_,
         .value = linkAddress_,
         .focusable = true,
         .onInvoke = openLink},
        ui::Tooltip(
            linkAddress_,
            ui::TapArea(
                // The strip spans the window's bottom edge: the focus ring goes inside it.
                {.onTap = openLink, .focusRingOffset = -2},
                ui::DecoratedBox(
                    {.color = colors.surfaceContainerLowest},
                    ui::SizedBox::height(
                        height,
                        ui::Padding(
                            ui::Insets::symmetric(12, 0),
                            ui::Row({ui::Icon(ui::icons::mailOutline,
                                              {.size = 13.0f, .color = colors.onSurfaceVariant}),
                                     ui::SizedBox::width(6),
                                     ui::Flexible(ui::Text(line, {.style = style,
                                                                  .maxLines = 1,
                                                                  .ellipsis = true}))})))))));
  }

 private:
  AppSpec spec_;
  std::string tagline_;
  std::string linkText_;
  std::string linkAddress_;
  UrlOpener open_;
};

struct ThemeButtonLook {
  char32_t icon;
  std::string tooltip;
};

// The button announces the mode a press switches to.
ThemeButtonLook themeButtonLook(ui::ThemeMode mode, const MirzolShellStrings& strings) {
  // The looks follow the cycle light, dark, system, light: in dark mode the button offers the
  // system mode. The notifier's toggle() has to step in the same order, or the button announces
  // the wrong mode.
  switch (mode) {
    case ui::ThemeMode::light:
      return {ui::icons::darkMode, strings.switchToDark};
    case ui::ThemeMode::dark:
      return {ui::icons::brightnessAuto, strings.switchToSystem};
    case ui::ThemeMode::system:
      break;
  }
  return {ui::icons::lightMode, strings.switchToLight};
}

// A notice's strip while it shows; nothing in its place otherwise, so the body keeps one shape.
ui::AnyView noticeStrip(SettingsNotice notice, const std::string& text,
                        std::function<void()> onClose) {
  if (notice != SettingsNotice::showing)
    return ui::SizedBox::height(0);
  return SettingsNoticeBar(text, std::move(onClose));
}

// The content below the settings notices. The shape stays the same from the first frame to the
// last, whether a notice comes up during the run or is closed, so the content keeps its state.
ui::AnyView bodyWithNotices(ui::AnyView content, const SettingsNotices& notices,
                            const MirzolShellStrings& strings, state::Container* container) {
  return ui::Column(
      {noticeStrip(
           notices.damagedFileKept, strings.settingsFileUnreadable,
           [container] { container->notifier(settingsNoticeProvider).closeDamagedFileKept(); }),
       noticeStrip(notices.notKept, strings.settingsNotKept,
                   [container] { container->notifier(settingsNoticeProvider).closeNotKept(); }),
       ui::Expanded(std::move(content))},
      {.crossAxisAlignment = ui::CrossAxisAlignment::stretch});
}

// Every interface language, for loading their faces before a switch to one.
const std::vector<std::string>& languageTags() {
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> all;
    for (const MirzolLocale each : kMirzolLocales)
      all.emplace_back(name(each));
    return all;
  }();
  return tags;
}

std::string menuLabel(MirzolLocale locale) {
  // The native name is empty only for a locale outside the name table; the label then falls back
  // to name(locale).
  const std::string_view native = mirzolNativeLanguageName(locale);
  return std::string(native.empty() ? name(locale) : native);
}

}  // namespace

ui::AnyView MirzolShell::build(ui::BuildContext& context) const {
  const AppSpec spec = context.watch(appSpecProvider);
  const ui::ThemeMode mode = context.watch(themeModeProvider);
  const MirzolLocale locale = context.watch(mirzolLocaleProvider);
  const MirzolShellStrings strings = context.watch(mirzolShellStringsProvider);
  const SettingsNotices notices = context.watch(settingsNoticeProvider);
  const UrlOpener open = context.read(urlOpenerProvider);
  const ui::ThemeData& theme = ui::Theme::of(context);
  state::Container* container = &context.container();
  ui::BuildContext* shell = &context;
  const ui::Runner* runner = &context.runner();

  ui::AnyView title = ui::Semantics(
      {.role = ui::SemanticsRole::text, .name = spec.name, .value = spec.version},
      ui::Row({MirzolLogo(kLogoSize), ui::SizedBox::width(10),
               ui::Flexible(ui::Text(spec.name, {.maxLines = 1, .ellipsis = true})),
               ui::SizedBox::width(8),
               ui::Text("v" + spec.version, {.style = theme.textTheme.bodySmall.merge(
                                                 {.color = theme.colorScheme.onSurfaceVariant})})},
              {.mainAxisSize = ui::MainAxisSize::min}));

  const ThemeButtonLook look = themeButtonLook(mode, strings);
  ui::AnyView themeButton =
      ui::IconButton({.icon = look.icon,
                      .onPressed = [container] { container->notifier(themeModeProvider).toggle(); },
                      .tooltip = look.tooltip});

  ui::AnyView languageMenu = ui::MenuButton<MirzolLocale>(
      {.icon = ui::icons::language,
       .tooltip = strings.interfaceLanguage,
       .entries =
           [locale] {
             std::vector<ui::MenuEntry<MirzolLocale>> entries;
             for (const MirzolLocale each : kMirzolLocales)
               entries.push_back({each, menuLabel(each), true, each == locale});
             return entries;
           },
       .onSelected =
           [container](const MirzolLocale& chosen) {
             container->notifier(mirzolLocaleProvider).set(chosen);
           },
       // A switch is near: the faces of every language load meanwhile, off the frame, and
       // only then, so the ones not shown take no memory before.
       .onApproach = [runner] { runner->warmLanguages(languageTags()); }});

  ui::AnyView overflowMenu = ui::MenuButton<std::string>(
      {.icon = ui::icons::moreVert,
       .entries =
           [about = strings.about] {
             return std::vector<ui::MenuEntry<std::string>>{{kAboutValue, about}};
           },
       .onSelected =
           [shell, spec, strings, open](const std::string& value) {
             if (value == kAboutValue)
               showMirzolAboutBox(*shell, spec, strings, open, currentLocalYear());
           }});

  const std::string feedbackAddress =
      mirzolTrackedUrl(mirzolFeedbackUrl(locale, spec), kFooterMedium, spec);
  return ui::PageFrame(
      {.header = ui::HeaderBar(
           {.title = std::move(title),
            .actions = {std::move(themeButton), std::move(languageMenu), std::move(overflowMenu)}}),
       .body = bodyWithNotices(content_, notices, strings, container),
       .bottomBar =
           FooterBar(spec, strings.vendorTagline, strings.feedbackLink, feedbackAddress, open)});
}

}  // namespace app::core
