/*
 * Makes the user32 switcher the platform's one; `loader` must outlive it, being held by reference.
 */
#include "app/product/logic/rate_switch.h"
#include "app/product/logic/rate_switch_user32.h"

namespace app::product {

std::unique_ptr<RateSwitcher> makeRateSwitcher(app::core::native::Loader& loader) {
  return std::make_unique<User32RateSwitcher>(loader);
}

}  // namespace app::product
