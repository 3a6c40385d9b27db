#pragma once

#include "app/product/logic/fps_controller.h"
#include "state/container.h"

namespace app::product {

// The one frame-rate controller of the run; its value is the tick counter.
extern const state::NotifierProvider<FpsController> fpsProvider;

}  // namespace app::product
