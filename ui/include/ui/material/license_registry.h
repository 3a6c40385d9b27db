#pragma once

#include <string>
#include <vector>

namespace ui {

// A third-party notice: the component, the Debian packages it was built from and the copyright
// text shipped with them.
struct LicenseNotice {
  std::string component;
  std::vector<std::string> packages;
  std::string text;
  bool operator==(const LicenseNotice&) const = default;
};

// The notices of everything the application links or ships, for the licenses page. The build's
// own come first, generated per platform from Debian's copyright files; products add theirs at
// start.
class LicenseRegistry {
 public:
  static void add(LicenseNotice notice);
  static const std::vector<LicenseNotice>& notices();
};

}  // namespace ui
