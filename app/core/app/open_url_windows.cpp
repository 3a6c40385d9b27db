/*
 * Forwards to the overload with a loader, so address check and failures are the same.
 */
#include "app/core/app/open_url.h"

#include "app/core/platform/native/native_library.h"

namespace app::core {

state::Future<> openUrl(const std::string& address, state::TaskRunner& mainRunner) {
  return openUrl(address, mainRunner, native::systemLoader());
}

}  // namespace app::core
