#pragma once

#include <string>

#include "app/product/logic/display_info.h"

namespace app::product {

// The rate in hertz with three digits after a full stop in every language ("59.940",
// "143.856"), rounded half up from the exact fraction, never through a double.
std::string formatRateHz(const RefreshRational& rate);

}  // namespace app::product
