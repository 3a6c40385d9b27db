#pragma once

#include <string>
#include <string_view>

#include "app/core/app/app_spec.h"

namespace app::core {

// Query-component form encoding of UTF-8 bytes: letters, digits and "-._~" stay, a blank
// becomes "+", every other byte becomes %XX with upper-case hex digits.
std::string encodeQueryComponent(std::string_view text);

// `address` with utm_source (the product id), utm_medium and utm_campaign ("v" + version)
// appended, after "&" when the address already holds a "?", otherwise after "?".
std::string mirzolTrackedUrl(std::string_view address, std::string_view medium,
                             const AppSpec& spec);

}  // namespace app::core
