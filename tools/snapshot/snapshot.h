#pragma once

#include "engine/headless_engine.h"
#include "tools/snapshot/snapshot_options.h"

namespace tools::snapshot {

// Runs the product headless with a fake display query and a private settings folder, feeds it
// frames and returns the "screenshot-root" layer as pixels. Throws std::runtime_error when the
// app cannot start. The process's environment is as before when it returns.
engine::RenderedImage renderSnapshot(const SnapshotOptions& options);

}  // namespace tools::snapshot
