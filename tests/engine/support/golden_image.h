#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/headless_engine.h"

namespace engine::testing {

// Compares `image` with tests/engine/golden/<name>.png, allowing small differences (text
// anti-aliasing may vary between font builds). With VELISTO_UPDATE_GOLDENS=1 in the environment
// it writes the golden instead (scripts/refresh-goldens).
::testing::AssertionResult matchesGolden(const RenderedImage& image, const std::string& name);

}  // namespace engine::testing
