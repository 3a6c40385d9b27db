/*
 * Connects the engine's runner to the shared frame measurement for as long as the view's state
 * lives. On init the state reads the measurement from the container and subscribes three
 * listeners, for frames begun, frames shown and display refreshes, each passing its times straight
 * on. Nothing is rebuilt by this, as build only returns the child.
 */
#include "app/product/ui/frame_feed.h"

#include "app/product/di/frame_measurement_provider.h"
#include "ui/core/runner.h"

namespace app::product {
namespace {

TimingSource timingSourceOf(ui::TimingSource source) {
  switch (source) {
    case ui::TimingSource::vblank:
      return TimingSource::vblank;
    case ui::TimingSource::display:
      return TimingSource::display;
    case ui::TimingSource::swapChain:
      return TimingSource::swapChain;
    case ui::TimingSource::timer:
      // The timer leaves the switch here, as would a value outside the enum, so a source not
      // recognised makes no claim about the display.
      break;
  }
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
    const ui::Runner* engine = &runner;
    frameListener_ = runner.addFrameListener([measurement, engine](const ui::FrameBegun& frame) {
      // Asked anew at each frame and set before the frame is handed over, so the measurement knows
      // the source its time came from.
      measurement->setSource(timingSourceOf(engine->timingSource()));
      measurement->frameBegan(frame.frameTimeUs, frame.enginesOwn);
    });
    shownListener_ = runner.addFrameShownListener([measurement](const ui::FrameShown& frame) {
      measurement->frameShown(frame.shownUs, frame.refreshes);
    });
    refreshListener_ =
        runner.addDisplayRefreshedListener([measurement](const ui::DisplayRefresh& refresh) {
          measurement->displayRefreshed(refresh.refreshUs, refresh.refreshes);
        });
  }

  ui::AnyView build(ui::BuildContext&) override { return view().child(); }

 private:
  // Shares ownership, which keeps the raw pointer captured by the listeners valid.
  std::shared_ptr<FrameMeasurement> measurement_;
  // After the measurement they point to, so they end first.
  state::Subscription frameListener_;
  // Members are destroyed in reverse order of declaration, so moving these above the measurement
  // would let a listener outlast its hold on it.
  state::Subscription shownListener_;
  state::Subscription refreshListener_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> FrameFeed::createState() const {
  return std::make_unique<FrameFeedState>();
}

}  // namespace app::product
