#pragma once

#include <string>

#include "app/core/app/app_spec.h"
#include "app/core/app/mirzol_locale.h"

namespace app::core {

// The feedback page of the maker's website for `language`: <website>/feedback/ for English,
// <website>/<code>/feedback/ otherwise; trailing slashes of the website are ignored.
std::string mirzolFeedbackUrl(MirzolLocale language, const AppSpec& spec);

}  // namespace app::core
