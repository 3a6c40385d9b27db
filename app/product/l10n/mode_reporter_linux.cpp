#include "app/product/l10n/app_strings.h"

namespace app::product {

// The modes come from the X server's XRandR extension, which the texts need not name.
const ModeReporter kModeReporter = ModeReporter::unnamed;

}  // namespace app::product
