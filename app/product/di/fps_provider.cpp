#include "app/product/di/fps_provider.h"

namespace velisto {

const state::NotifierProvider<FpsController> fpsProvider("fpsProvider");

}  // namespace velisto
