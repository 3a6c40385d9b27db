#pragma once

#include <optional>

#include "app/product/logic/display_info.h"
#include "state/container.h"

namespace velisto {

// The display query, run once when first watched and kept for the run; nullopt when the
// display could not be read.
extern const state::FutureProvider<std::optional<DisplayInfo>> displayInfoProvider;

}  // namespace velisto
