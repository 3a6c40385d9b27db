#pragma once

#include "app/core/services/settings/settings_file.h"

namespace app::core::testing {

// Makes the saves of the current scope take the copy path, as when the rename is refused.
class RenamesRefused {
 public:
  explicit RenamesRefused(bool refuse) { settings_file::refuseRenamesForTesting(refuse); }
  ~RenamesRefused() { settings_file::refuseRenamesForTesting(false); }
  RenamesRefused(const RenamesRefused&) = delete;
  RenamesRefused& operator=(const RenamesRefused&) = delete;
};

}  // namespace app::core::testing
