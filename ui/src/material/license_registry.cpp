/*
 * Keeps one process-wide list of license notices, filled from an included file on first use and
 * extended by add(), which skips notices already present.
 */
#include "ui/material/license_registry.h"

namespace ui {
namespace {

std::vector<LicenseNotice>& registry() {
  static std::vector<LicenseNotice> notices{
#include "ui/material/third_party_notices.inc"
  };
  return notices;
}

}  // namespace

void LicenseRegistry::add(LicenseNotice notice) {
  for (const LicenseNotice& known : registry()) {
    if (known == notice)
      return;
  }
  registry().push_back(std::move(notice));
}

const std::vector<LicenseNotice>& LicenseRegistry::notices() {
  return registry();
}

}  // namespace ui
