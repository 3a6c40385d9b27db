#include "engine/src/present/surface_presenter_linux.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The window can be exposed before the first frame has made a surface to show again.
TEST(SurfacePresenter, ExposedBeforeTheFirstFrameShowsNothingAndDoesNotCrash) {
  SurfacePresenter presenter(nullptr);
  presenter.presentAgain();
  SUCCEED();
}

}  // namespace
}  // namespace engine
