#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "state/container.h"
#include "ui/core/stateless_view.h"
#include "ui/core/view.h"

namespace app::core {

class SettingsService;

// Where one of the shell's notices about the settings stands in this run.
enum class SettingsNotice {
  none,     // nothing to say (yet)
  showing,  // said, and the user has not closed it
  closed,   // the user has read it and closed it: not said again in this run
};

// The two things the shell may have to tell about the settings, each once per run.
struct SettingsNotices {
  // The file found at the start could not be decoded and was kept as "settings.json.bad".
  SettingsNotice damagedFileKept = SettingsNotice::none;
  // The settings are held in memory only, from the start or since a save failed.
  SettingsNotice notKept = SettingsNotice::none;
  friend bool operator==(const SettingsNotices&, const SettingsNotices&) = default;
};

// Owns the notices' state, following the settings store's status as it changes.
class SettingsNoticeController : public state::Notifier<SettingsNotices> {
 public:
  SettingsNotices build() override;
  // Hides that notice for the rest of the run; nothing when it is not showing.
  void closeDamagedFileKept();
  void closeNotKept();

 private:
  // A notice shows the first time its condition holds, and never after it was closed.
  void follow(const SettingsService& settings);

  std::shared_ptr<void> watching_;
};

extern const state::NotifierProvider<SettingsNoticeController> settingsNoticeProvider;

// A strip across the top of the shell's body (one per notice, stacked): an information icon, the
// text, and a close button with the toolkit's "Close" as its tooltip, in the theme's
// secondary-container colours.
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
