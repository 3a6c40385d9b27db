/*
 * Turns the settings store's status into the state of two notices and draws the strip that shows
 * one. The controller's build subscribes to the store and takes its first state from the status;
 * later changes reach follow, which merges the new status into the current state. Both go through
 * raised and the two close methods through closed, so between builds a notice only moves from none
 * to showing to closed. The strip keeps no notice state and just passes its close callback to the
 * button.
 */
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

namespace {

// Only none can become showing, so a status reported again cannot reopen a closed notice: closed
// with a true condition stays closed. A false condition changes nothing, so a showing notice stays
// up even if its cause goes away.
SettingsNotice raised(SettingsNotice notice, bool condition) {
  return condition && notice == SettingsNotice::none ? SettingsNotice::showing : notice;
}

// Closing a notice that is still none leaves it none, so it can still be raised later.
SettingsNotice closed(SettingsNotice notice) {
  return notice == SettingsNotice::showing ? SettingsNotice::closed : notice;
}

}  // namespace

SettingsNotices SettingsNoticeController::build() {
  const std::shared_ptr<SettingsService> settings = ref().watch(settingsServiceProvider);
  // Told on the main thread as saves finish. The store may outlive this controller: the
  // handle, dropped with the controller, ends the listening.
  const std::weak_ptr<SettingsService> store = settings;
  // The callback holds the store weakly, so it never keeps the store alive by itself; once the
  // store is gone, lock gives null and the call does nothing.
  watching_ = settings->watchStatus([this, store] {
    if (const auto live = store.lock())
      follow(*live);
  });
  const SettingsStatus status = settings->status();
  return {.damagedFileKept = raised(SettingsNotice::none, status.damagedFileKept),
          .notKept = raised(SettingsNotice::none, !status.persists)};
}

void SettingsNoticeController::follow(const SettingsService& settings) {
  const SettingsStatus status = settings.status();
  // Starts from the current state, not from none, so that notices already closed stay closed.
  SettingsNotices next = state();
  next.damagedFileKept = raised(next.damagedFileKept, status.damagedFileKept);
  next.notKept = raised(next.notKept, !status.persists);
  setState(next);
}

void SettingsNoticeController::closeDamagedFileKept() {
  SettingsNotices next = state();
  next.damagedFileKept = closed(next.damagedFileKept);
  setState(next);
}

void SettingsNoticeController::closeNotKept() {
  SettingsNotices next = state();
  next.notKept = closed(next.notKept);
  setState(next);
}

const state::NotifierProvider<SettingsNoticeController> settingsNoticeProvider(
    "settingsNoticeProvider");

ui::AnyView SettingsNoticeBar::build(ui::BuildContext& context) const {
  const ui::ThemeData& theme = ui::Theme::of(context);
  const ui::ColorScheme& colors = theme.colorScheme;
  const ui::MaterialStrings& strings = ui::MaterialStrings::of(context);
  // Two lines at most: the longest languages wrap once in the narrowest window.
  return ui::DecoratedBox(
      {.color = colors.secondaryContainer, .border = theme.contrastBorder()},
      ui::Padding(ui::Insets{.left = 16, .top = 2, .right = 4, .bottom = 2},
                  ui::Row({ui::Icon(ui::icons::infoOutline,
                                    {.size = 18.0f, .color = colors.onSecondaryContainer}),
                           ui::SizedBox::width(12),
                           ui::Expanded(ui::Semantics(
                               {.role = ui::SemanticsRole::text, .name = text_},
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
