#pragma once

#include <functional>
#include <string>
#include <utility>

#include "state/container.h"
#include "ui/core/stateless_view.h"
#include "ui/core/view.h"

namespace app::core {

// Whether the shell tells the user that the settings are not being kept. Decided once, from the
// settings store at the start, so the shell's layout keeps one shape for the whole run.
enum class SettingsNotice {
  none,     // the settings are kept: nothing to say
  showing,  // held in memory only, and the user has not closed the notice yet
  closed,   // held in memory only; the user has read the notice and closed it
};

// Owns the notice's state: shown once per run, until the user closes it.
class SettingsNoticeController : public state::Notifier<SettingsNotice> {
 public:
  SettingsNotice build() override;
  // Hides the notice for the rest of the run; nothing when none is showing.
  void close();
};

extern const state::NotifierProvider<SettingsNoticeController> settingsNoticeProvider;

// A strip across the top of the shell's body: an information icon, the text, and a close button
// with the toolkit's "Close" as its tooltip, in the theme's secondary-container colours.
class SettingsNoticeBar : public ui::StatelessView {
 public:
  SettingsNoticeBar(std::string text, std::function<void()> onClose)
      : text_(std::move(text)), onClose_(std::move(onClose)) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  std::string text_;
  std::function<void()> onClose_;
};

}  // namespace app::core
