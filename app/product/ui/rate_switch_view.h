#pragma once

#include <string>

#include "app/product/logic/display_info.h"
#include "ui/core/stateful_view.h"
#include "ui/core/stateless_view.h"
#include "ui/core/view.h"
#include "ui/material/theme_data.h"

namespace app::product {

class AppStrings;
class RateSwitchController;

// The rates offered at the current resolution as chips: each but the current one is a button
// that puts its rate on trial; the current one stays marked, its value `currentLine`.
ui::AnyView rateChips(const DisplayInfo& info, const AppStrings& strings,
                      const ui::ThemeData& theme, const std::string& currentLine,
                      RateSwitchController& controller);

// Under the chips: the bar that asks to keep a rate on trial, what went wrong with the last
// request, the run through every rate with its progress, the button that starts it (where two
// rates or more are offered) and the finished run's results, a row per rate.
class RateSwitchPanel : public ui::StatelessView {
 public:
  explicit RateSwitchPanel(DisplayInfo info) : info_(std::move(info)) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  DisplayInfo info_;
};

// Moves the rate switching on with the frames while a trial or a run goes, and gives Escape
// to it meanwhile: a trial gives the rate back, a run stops. Shows `child` unchanged.
class RateSwitchDriver : public ui::StatefulView {
 public:
  explicit RateSwitchDriver(ui::AnyView child) : child_(std::move(child)) {}
  const ui::AnyView& child() const { return child_; }
  std::unique_ptr<ui::ViewStateBase> createState() const override;

 private:
  ui::AnyView child_;
};

}  // namespace app::product
