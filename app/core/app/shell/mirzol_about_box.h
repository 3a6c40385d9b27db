#pragma once

#include <memory>

#include "app/core/app/app_spec.h"
#include "app/core/app/shell/url_opener.h"
#include "app/core/app/shell_strings.h"
#include "ui/core/element.h"
#include "ui/views/overlay.h"

namespace app::core {

// Opens the toolkit's about box for the product: name, version, the legal line
// "© <year> <vendor> — <tagline>", the website link (tracked, medium "about") and the about text.
std::shared_ptr<ui::OverlayEntry> showMirzolAboutBox(ui::BuildContext& context, const AppSpec& spec,
                                                     const MirzolShellStrings& strings,
                                                     UrlOpener open, int year);

// The legal line of the about box.
std::string mirzolLegalLine(int year, const AppSpec& spec, const MirzolShellStrings& strings);

// The year of the local date now.
int currentLocalYear();

}  // namespace app::core
