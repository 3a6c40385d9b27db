#pragma once

#include <vector>

#include "state/container.h"
#include "state/future.h"

namespace app::product {

// The product's start once the toolkit is bound (the library's entry binds it first, see
// main.cpp): the bootstrap with the product's description and its home screen.
// `extraOverrides` replace providers at the root (the snapshot tool's display query); the
// product itself passes none.
state::Future<> main(std::vector<state::Override> extraOverrides = {});

}  // namespace app::product
