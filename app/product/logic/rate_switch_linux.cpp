#include "app/product/logic/rate_switch.h"

#include <optional>
#include <vector>

#include "app/product/logic/randr_session_linux.h"

namespace app::product {
namespace {

namespace native = app::core::native;
using randr::XFunctions;
using randr::XOwned;

// XRandR on the CRTC that shows the window: the mode of the same size at the rate asked for,
// and the mode it showed before on the way back. The server keeps neither beyond its own run.
class RandrRateSwitcher final : public RateSwitcher {
 public:
  explicit RandrRateSwitcher(native::Loader& loader) : loader_(loader) {}
  ~RandrRateSwitcher() override { restore(); }

  RateSwitchResult switchTo(std::uint64_t window, const RefreshRational& rate) override {
    try {
      return switchOn(window, rate);
    } catch (...) {
      // No X libraries or no memory: nothing was changed.
      return RateSwitchResult::refused;
    }
  }

  bool keep() override {
    held_.reset();
    return true;
  }

  bool restore() override {
    if (!held_)
      return true;
    try {
      return restoreHeld();
    } catch (...) {
      return false;
    }
  }

  bool holdsReturn() const override { return held_.has_value(); }

 private:
  struct Held {
    RRCrtc crtc = 0;
    RRMode original = 0;
  };

  RateSwitchResult switchOn(std::uint64_t window, const RefreshRational& rate) {
    const XFunctions x = randr::bindX(loader_);
    if (x.setCrtcConfig == nullptr || x.sync == nullptr)
      return RateSwitchResult::refused;
    const randr::ErrorHandlerScope errors(x);
    const XOwned<Display> display(x.openDisplay(nullptr), x.closeDisplay);
    if (!display)
      return RateSwitchResult::monitorGone;
    const auto target = randr::findTarget(x, display.get(), window);
    if (!target)
      return RateSwitchResult::monitorGone;
    const RRCrtc crtcId = target->outputInfo->crtc;
    // One monitor at a time: another's mode is never changed while one is held to return.
    if (held_ && held_->crtc != crtcId)
      return RateSwitchResult::refused;
    const XRRCrtcInfo& crtc = *target->crtc;
    const std::optional<RandrModeLine> current = randr::modeLine(*target->resources, crtc.mode);
    if (!current)
      return RateSwitchResult::monitorGone;
    std::vector<RandrModeLine> lines;
    std::vector<RRMode> ids;
    for (int i = 0; i < target->outputInfo->nmode; ++i) {
      const RRMode id = target->outputInfo->modes[i];
      if (const auto line = randr::modeLine(*target->resources, id)) {
        lines.push_back(*line);
        ids.push_back(id);
      }
    }
    const auto chosen = findRandrMode(lines, *current, rate);
    if (!chosen)
      return RateSwitchResult::notOffered;
    if (ids[*chosen] == crtc.mode)
      return RateSwitchResult::unchanged;
    if (!setMode(x, display.get(), *target->resources, crtcId, crtc, ids[*chosen]))
      return RateSwitchResult::refused;
    if (!held_)
      held_ = Held{crtcId, crtc.mode};
    return RateSwitchResult::switched;
  }

  bool restoreHeld() {
    const XFunctions x = randr::bindX(loader_);
    if (x.setCrtcConfig == nullptr || x.sync == nullptr)
      return false;
    const randr::ErrorHandlerScope errors(x);
    const XOwned<Display> display(x.openDisplay(nullptr), x.closeDisplay);
    if (!display)
      return false;
    const XOwned<XRRScreenResources> resources(
        x.getScreenResourcesCurrent(display.get(), x.defaultRootWindow(display.get())),
        x.freeScreenResources);
    if (!resources)
      return false;
    const XOwned<XRRCrtcInfo> crtc(x.getCrtcInfo(display.get(), resources.get(), held_->crtc),
                                   x.freeCrtcInfo);
    // The monitor went, or shows nothing now: there is no mode left to return to.
    if (!crtc || crtc->noutput == 0 || crtc->mode == 0 ||
        !randr::modeLine(*resources, held_->original)) {
      held_.reset();
      return true;
    }
    if (crtc->mode != held_->original &&
        !setMode(x, display.get(), *resources, held_->crtc, *crtc, held_->original)) {
      return false;
    }
    held_.reset();
    return true;
  }

  // The CRTC keeps its place, its rotation and its outputs; only the mode changes.
  static bool setMode(const XFunctions& x, Display* display, XRRScreenResources& resources,
                      RRCrtc crtcId, const XRRCrtcInfo& crtc, RRMode mode) {
    const Status status = x.setCrtcConfig(display, &resources, crtcId, CurrentTime, crtc.x, crtc.y,
                                          mode, crtc.rotation, crtc.outputs, crtc.noutput);
    x.sync(display, False);
    return status == RRSetConfigSuccess;
  }

  native::Loader& loader_;
  std::optional<Held> held_;
};

}  // namespace

std::unique_ptr<RateSwitcher> makeRateSwitcher(native::Loader& loader) {
  return std::make_unique<RandrRateSwitcher>(loader);
}

}  // namespace app::product
