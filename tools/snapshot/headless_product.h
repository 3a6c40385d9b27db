#pragma once

#include <vector>

#include "engine/headless_engine.h"
#include "state/container.h"

namespace tools::snapshot {

// Starts the real product on a headless engine, with `overrides` replacing providers at the
// root, at the given window metrics, and runs its start-up until the home screen is in place.
// Throws std::runtime_error when the app does not start.
void startHeadlessProduct(engine::HeadlessEngine& engine, std::vector<state::Override> overrides,
                          float width, float height, float scale);

}  // namespace tools::snapshot
