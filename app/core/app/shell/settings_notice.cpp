#include "app/core/app/shell/settings_notice.h"

#include <memory>

#include "app/core/app/app_providers.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/material_strings.h"
#include "ui/material/theme.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
#include "ui/views/padding.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::core {

SettingsNotice SettingsNoticeController::build() {
  const std::shared_ptr<SettingsService> settings = ref().watch(settingsServiceProvider);
  return settings->persists() ? SettingsNotice::none : SettingsNotice::showing;
}

void SettingsNoticeController::close() {
  if (state() == SettingsNotice::showing)
    setState(SettingsNotice::closed);
}

const state::NotifierProvider<SettingsNoticeController> settingsNoticeProvider(
    "settingsNoticeProvider");

ui::AnyView SettingsNoticeBar::build(ui::BuildContext& context) const {
  const ui::ThemeData& theme = ui::Theme::of(context);
  const ui::ColorScheme& colors = theme.colorScheme;
  const ui::MaterialStrings& strings = ui::MaterialStrings::of(context);
  // Two lines at most: the longest languages wrap once in the narrowest window.
  return ui::DecoratedBox(
      {.color = colors.secondaryContainer},
      ui::Padding(ui::Insets{.left = 16, .top = 2, .right = 4, .bottom = 2},
                  ui::Row({ui::Icon(ui::icons::infoOutline,
                                    {.size = 18.0f, .color = colors.onSecondaryContainer}),
                           ui::SizedBox::width(12),
                           ui::Expanded(ui::Semantics(
                               {.role = VL_ROLE_TEXT, .name = text_},
                               ui::Text(text_, {.style = theme.textTheme.bodyMedium.merge(
                                                    {.color = colors.onSecondaryContainer}),
                                                .maxLines = 2,
                                                .ellipsis = true}))),
                           ui::SizedBox::width(8),
                           ui::IconButton({.icon = ui::icons::close,
                                           .onPressed = onClose_,
                                           .tooltip = std::string(strings.closeButtonLabel),
                                           .iconSize = 18,
                                           .color = colors.onSecondaryContainer})})));
}

}  // namespace app::core
