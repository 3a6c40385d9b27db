/*
 * Defines the provider object that the header declares as extern.
 */
#include "app/product/di/fps_provider.h"

namespace app::product {

const state::NotifierProvider<FpsController> fpsProvider("fpsProvider");

}  // namespace app::product
