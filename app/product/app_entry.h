#pragma once

#include <vector>

#include "engine/app_abi.h"
#include "state/container.h"
#include "state/future.h"

namespace app::product {

// The product's start once the toolkit is bound: the bootstrap with the product's description
// and its home screen. `extraOverrides` replace providers at the root (the snapshot tool's
// display query); the product itself passes none.
state::Future<> main(std::vector<state::Override> extraOverrides = {});

// Binds the toolkit to the engine, fills `callbacks` and starts the product. Returns 0, or 1 when
// the engine speaks another boundary version or the start fails; nothing escapes as an exception.
int startApp(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks,
             std::vector<state::Override> extraOverrides = {});

}  // namespace app::product
