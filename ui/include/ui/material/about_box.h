#pragma once

#include <memory>
#include <string>

#include "ui/core/element.h"
#include "ui/core/geometry.h"
#include "ui/views/overlay.h"

namespace ui {

struct AboutBoxOptions {
  std::string applicationName;
  std::string applicationVersion = {};
  AnyView applicationIcon = {};
  std::string applicationLegalese = {};
  // Below the name, version and legal line.
  ViewList children = {};
};

// Opens the standard modal about box over everything: the application's name, version, icon
// and legal line, the given children, and the toolkit's own buttons: "View licenses" (opens the
// licenses page above the box) and "Close", the default button, which has the first focus. A
// press beside the box or Escape closes it too.
// Returns its overlay entry.
std::shared_ptr<OverlayEntry> showAboutBox(BuildContext& context, AboutBoxOptions options);

// Opens the page that lists the third-party notices the application ships (LicenseRegistry),
// each component named in the application's language, under a header naming the application. Its
// back button and Escape close it.
std::shared_ptr<OverlayEntry> showLicensesPage(BuildContext& context, AboutBoxOptions options);

}  // namespace ui
