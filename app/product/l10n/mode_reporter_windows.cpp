#include "app/product/l10n/app_strings.h"

namespace app::product {

// EnumDisplaySettingsW is the source of the modes.
const ModeReporter kModeReporter = ModeReporter::windows;

}  // namespace app::product
