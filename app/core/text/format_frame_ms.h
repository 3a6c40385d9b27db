#pragma once

#include <optional>
#include <string>

namespace app::core {

// A frame time in milliseconds with one digit after a full stop, in every language: the exact
// binary value rounded to the nearest tenth, exact halves away from zero (16.25 gives "16.3",
// 16.65, stored slightly below, gives "16.6"). No grouping, whatever the process locale.
// Absent, NaN and infinite values give "—"; negative values keep their sign unless they round
// to "0.0".
std::string formatFrameMs(std::optional<double> ms);

}  // namespace app::core
