#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/product/logic/rate_switch.h"

namespace app::product {

// The Windows switcher, through user32.dll bound by a Loader: the one Windows uses, and
// platform-neutral code so it is tested everywhere with fakes.
//
//   switch:  ChangeDisplaySettingsExW(device, mode, CDS_TEST), then (…, CDS_FULLSCREEN): a
//            temporary change, which the system undoes when the process ends
//   keep:    ChangeDisplaySettingsExW(device, mode, CDS_UPDATEREGISTRY)
//   restore: ChangeDisplaySettingsExW(device, NULL, 0) when the mode before was the one the
//            registry holds, else that mode again, temporarily
class User32RateSwitcher final : public RateSwitcher {
 public:
  explicit User32RateSwitcher(app::core::native::Loader& loader) : loader_(loader) {}
  ~User32RateSwitcher() override;

  RateSwitchResult switchTo(std::uint64_t window, const RefreshRational& rate) override;
  bool keep() override;
  bool restore() override;
  bool holdsReturn() const override { return held_.has_value(); }

  // ChangeDisplaySettingsExW's flags and DEVMODEW's fields as these calls use them.
  static constexpr std::uint32_t kUpdateRegistry = 0x1;
  static constexpr std::uint32_t kTest = 0x2;
  static constexpr std::uint32_t kFullscreen = 0x4;
  static constexpr std::uint32_t kFieldsWidthHeightFrequency = 0x80000 | 0x100000 | 0x400000;

 private:
  struct Held {
    std::u16string device;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frequency = 0;       // the rate to return to
    std::uint32_t switchedTo = 0;      // the rate now set
    bool originalIsRegistered = true;  // the registry holds the mode to return to
  };

  app::core::native::Loader& loader_;
  std::optional<Held> held_;
};

}  // namespace app::product
