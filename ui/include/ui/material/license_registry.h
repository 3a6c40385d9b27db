#pragma once

#include <string>
#include <vector>

namespace ui {

// A third-party notice: the packages it covers and the text shipped with them.
struct LicenseNotice {
  std::vector<std::string> packages;
  std::string text;
  bool operator==(const LicenseNotice&) const = default;
};

// The notices of everything the application ships, for the licenses page. The toolkit's own
// (its icon font, the libraries compiled into it) come first; products add theirs at start.
class LicenseRegistry {
 public:
  static void add(LicenseNotice notice);
  static std::vector<LicenseNotice> notices();
};

}  // namespace ui
