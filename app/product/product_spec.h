#pragma once

#include "app/core/app/app_spec.h"

namespace velisto {

// The product's one description, handed by the entry to the bootstrap.
const mirzol::AppSpec& velistoAppSpec();

}  // namespace velisto
