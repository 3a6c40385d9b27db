#pragma once

#include "app/core/app/app_spec.h"

namespace app::product {

// The product's one description, handed by the entry to the bootstrap.
const app::core::AppSpec& velistoAppSpec();

}  // namespace app::product
