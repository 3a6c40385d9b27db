#include "app/product/ui/frame_feed.h"

#include "app/product/di/frame_measurement_provider.h"
#include "ui/core/runner.h"

namespace app::product {
namespace {

// An engine without the service paces by what it calls vsync, or by a timer when it says so.
TimingSource timingSourceOf(const VelistoEngineServices& services) {
  if (services.timingSource != nullptr) {
    switch (services.timingSource(services.engine)) {
      case VL_TIMING_VBLANK:
        return TimingSource::vblank;
      case VL_TIMING_DISPLAY:
        return TimingSource::display;
      case VL_TIMING_SWAPCHAIN:
        return TimingSource::swapChain;
      default:
        return TimingSource::timer;
    }
  }
  if (services.vsyncSimulated != nullptr && services.vsyncSimulated(services.engine) == 0)
    return TimingSource::swapChain;
  return TimingSource::timer;
}

class FrameFeedState : public ui::ViewState<FrameFeed> {
 public:
  void init() override {
    ui::Runner& runner = context().runner();
    measurement_ = context().container().read(frameMeasurementProvider);
    // Two pointers each: told at every frame or refresh, the listeners stay within the space a
    // function keeps inline.
    FrameMeasurement* measurement = measurement_.get();
    const VelistoEngineServices* services = &runner.services();
    frameListener_ = runner.addFrameListener([measurement, services](const ui::FrameBegun& frame) {
      measurement->setSource(timingSourceOf(*services));
      measurement->frameBegan(frame.frameTimeUs, (frame.flags & VL_FRAME_ENGINES_OWN) != 0);
    });
    shownListener_ = runner.addFrameShownListener([measurement](const VlFrameShown& frame) {
      measurement->frameShown(frame.shownUs, frame.refreshes);
    });
    refreshListener_ = runner.addDisplayRefreshedListener([measurement](const VlRefresh& refresh) {
      measurement->displayRefreshed(refresh.refreshUs, refresh.refreshes);
    });
  }

  ui::AnyView build(ui::BuildContext&) override { return view().child(); }

 private:
  std::shared_ptr<FrameMeasurement> measurement_;
  // After the measurement they point to, so they end first.
  state::Subscription frameListener_;
  state::Subscription shownListener_;
  state::Subscription refreshListener_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> FrameFeed::createState() const {
  return std::make_unique<FrameFeedState>();
}

}  // namespace app::product
