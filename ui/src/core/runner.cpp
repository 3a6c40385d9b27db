#include "ui/core/runner.h"

#include <string>

#include "ui/core/box_constraints.h"
#include "ui/core/element.h"
#include "ui/core/inherited.h"
#include "ui/core/paint_context.h"
#include "ui/core/render_box.h"

namespace ui {
namespace {

Runner& self(void* app) {
  return *static_cast<Runner*>(app);
}

}  // namespace

Runner::Runner(const VelistoEngineServices& services)
    : services_(&services),
      paragraphs_(services),
      pointers_(services),
      tickers_([this] { scheduleFrame(); }) {
  if (services.platformBrightness != nullptr &&
      services.platformBrightness(services.engine) == VL_BRIGHTNESS_DARK)
    media_.platformBrightness = Brightness::dark;
}

Runner::~Runner() {
  shutdown();
}

void Runner::setRoot(AnyView root) {
  rootView_ = std::move(root);
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::scheduleFrame() {
  // Marks made while a frame is under way are mostly handled by that very frame; what is left
  // at its end asks for the next one.
  if (frameScheduled_ || inFrame_)
    return;
  frameScheduled_ = true;
  if (services_->requestFrame != nullptr)
    services_->requestFrame(services_->engine);
}

RenderBox* Runner::rootRenderBox() const {
  return rootElement_ ? rootElement_->renderBox() : nullptr;
}

void Runner::updateRoot() {
  rootChanged_ = false;
  // The window's media sits above everything the application builds.
  AnyView root = rootView_ ? AnyView(Inherited<MediaData>(media_, rootView_)) : AnyView();
  if (!root) {
    if (rootElement_) {
      rootElement_->unmount();
      buildOwner_.retire(std::move(rootElement_));
    }
    return;
  }
  if (rootElement_) {
    rootElement_->update(root);
  } else {
    rootElement_ = Element::inflate(root, nullptr, *this);
  }
}

void Runner::beginFrame(std::int64_t frameTimeUs) {
  frameScheduled_ = false;
  frameTimeUs_ = frameTimeUs;
  inFrame_ = true;
  buildOwner_.beginFrame();

  tickers_.runTickers(frameTimeUs);
  if (rootChanged_)
    updateRoot();
  buildOwner_.buildDirtyElements();

  RenderBox* root = rootRenderBox();
  if (root != nullptr) {
    root->setOffset({});
    root->layout(BoxConstraints::tight(media_.size));
  }
  displayList_.clear();
  PaintContext context(displayList_);
  if (root != nullptr)
    root->paint(context, {});
  if (services_->submitFrame != nullptr)
    services_->submitFrame(services_->engine, displayList_.data(), displayList_.size());

  buildOwner_.endFrame();
  paragraphs_.flush();
  inFrame_ = false;
  RenderBox* after = rootRenderBox();
  if (buildOwner_.hasDirtyElements() || tickers_.hasActiveTickers() ||
      (after != nullptr && after->needsLayout()))
    scheduleFrame();
  pointers_.refreshHover(after);
}

void Runner::pointerEvent(const VlPointerEvent& event) {
  pointers_.handle(event, rootRenderBox());
}

void Runner::keyEvent(const VlKeyEvent& event) {
  keys_.dispatch(event);
}

void Runner::metricsChanged(float width, float height, float devicePixelRatio) {
  media_.size = {width, height};
  media_.devicePixelRatio = devicePixelRatio;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::brightnessChanged(std::uint32_t brightness) {
  media_.platformBrightness =
      brightness == VL_BRIGHTNESS_DARK ? Brightness::dark : Brightness::light;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::displayChanged() {
  // A listener may remove itself or another while being told.
  std::vector<std::uint64_t> ids;
  ids.reserve(displayListeners_.size());
  for (const auto& entry : displayListeners_)
    ids.push_back(entry.first);
  for (std::uint64_t id : ids) {
    const auto found = displayListeners_.find(id);
    if (found == displayListeners_.end())
      continue;
    const std::function<void()> listener = found->second;
    listener();
  }
}

std::uint64_t Runner::addDisplayListener(std::function<void()> listener) {
  const std::uint64_t id = nextDisplayListener_++;
  displayListeners_.emplace(id, std::move(listener));
  return id;
}

void Runner::removeDisplayListener(std::uint64_t id) {
  displayListeners_.erase(id);
}

void Runner::shutdown() {
  if (rootElement_) {
    rootElement_->unmount();
    rootElement_.reset();
  }
  rootView_ = AnyView();
  buildOwner_.endFrame();
  paragraphs_.flush();
}

// The handlers are noexcept: an exception here is a programming error, and it must not unwind
// into the engine.
void Runner::bindCallbacks(VelistoAppCallbacks& callbacks) {
  callbacks.abiVersion = VELISTO_APP_ABI_VERSION;
  callbacks.app = this;
  callbacks.beginFrame = [](void* app, int64_t t) noexcept { self(app).beginFrame(t); };
  callbacks.pointerEvent = [](void* app, const VlPointerEvent* e) noexcept {
    self(app).pointerEvent(*e);
  };
  callbacks.keyEvent = [](void* app, const VlKeyEvent* e) noexcept { self(app).keyEvent(*e); };
  callbacks.metricsChanged = [](void* app, float w, float h, float dpr) noexcept {
    self(app).metricsChanged(w, h, dpr);
  };
  callbacks.brightnessChanged = [](void* app, uint32_t b) noexcept {
    self(app).brightnessChanged(b);
  };
  callbacks.localeChanged = [](void* app, const char* locale) noexcept {
    if (self(app).localeListener_)
      self(app).localeListener_(locale != nullptr ? std::string_view(locale) : std::string_view());
  };
  callbacks.displayChanged = [](void* app) noexcept { self(app).displayChanged(); };
  callbacks.platformMessageReply = [](void* app, uint64_t id, const char* json,
                                      size_t length) noexcept {
    if (self(app).replyListener_)
      self(app).replyListener_(id, std::string_view(json, length));
  };
  callbacks.shutdown = [](void* app) noexcept { self(app).shutdown(); };
}

}  // namespace ui
