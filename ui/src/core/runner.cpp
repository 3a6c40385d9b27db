#include "ui/core/runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/core/box_constraints.h"
#include "ui/core/element.h"
#include "ui/core/focus_node.h"
#include "ui/core/inherited.h"
#include "ui/core/render_box.h"

namespace ui {
namespace {

// Whether `box` still hangs below `root`: one taken out of the tree on the way is left alone.
bool attached(const RenderBox& box, const RenderBox& root) {
  const RenderBox* top = &box;
  while (top->parent() != nullptr)
    top = top->parent();
  return top == &root;
}

// An engine's odd answer leaves text as it is.
float usableTextScale(float factor) {
  return std::isfinite(factor) && factor >= 0.5f && factor <= 4.0f ? factor : 1.0f;
}

}  // namespace

Runner::Runner(const EngineServices& services)
    : services_(&services),
      paragraphs_(services),
      pointers_(services),
      tickers_([this] { scheduleFrame(); }) {
  if (services.platformBrightness != nullptr)
    media_.platformBrightness = brightnessFromEngine(services.platformBrightness(services.engine));
  if (services.contrast != nullptr) {
    VlContrast contrast{};
    services.contrast(services.engine, &contrast);
    media_.contrast = contrastFromEngine(contrast);
  }
  if (services.textScaleFactor != nullptr)
    media_.textScale = usableTextScale(services.textScaleFactor(services.engine));
  // A reader hears which control has the keyboard focus, and can move it there.
  semantics_.setFocusedBox([this]() -> const RenderBox* {
    const FocusNode* node = focus_.focused();
    return node != nullptr ? node->renderBox() : nullptr;
  });
  semantics_.setFocusRequest([this](const RenderBox& box) { return focusInside(box); });
  focusListener_ = focus_.addListener([this](FocusNode*) {
    if (semantics_.enabled())
      scheduleFrame();
  });
}

bool Runner::focusInside(const RenderBox& box) {
  for (FocusNode* node : focus_.traversalOrder()) {
    for (const RenderBox* at = node->renderBox(); at != nullptr; at = at->parent()) {
      if (at == &box)
        return focus_.requestFocus(*node);
    }
  }
  return false;
}

Runner::~Runner() {
  shutdown();
}

void Runner::setRoot(AnyView root) {
  rootView_ = std::move(root);
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::warmLanguages(const std::vector<std::string>& languages) const {
  if (services_->warmLanguages == nullptr || languages.empty())
    return;
  std::vector<const char*> tags;
  tags.reserve(languages.size());
  for (const std::string& language : languages)
    tags.push_back(language.c_str());
  services_->warmLanguages(services_->engine, tags.data(), tags.size());
}

TimingSource Runner::timingSource() const {
  if (services_->timingSource == nullptr)
    return TimingSource::timer;
  return timingSourceFromEngine(services_->timingSource(services_->engine));
}

NativeWindow Runner::nativeWindow() const {
  if (services_->nativeWindow == nullptr)
    return {};
  return {services_->nativeWindow(services_->engine)};
}

bool Runner::setClipboardText(std::string_view text) const {
  if (services_->setClipboardText == nullptr)
    return false;
  return services_->setClipboardText(services_->engine, text.data(), text.size()) != 0;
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
  ++frame_;
  frameScheduled_ = false;
  frameTimeUs_ = frameTimeUs;
  inFrame_ = true;
  buildOwner_.beginFrame();

  // Before the tickers and the build: a listener added while the screen is built first hears of
  // the next frame, as a ticker started then does.
  if (!frameListeners_.empty()) {
    const FrameBegun begun{frameTimeUs,
                           services_->frameFlags != nullptr &&
                               enginesOwnFrame(services_->frameFlags(services_->engine))};
    frameListeners_.tell(begun);
  }
  tickers_.runTickers(frameTimeUs);
  if (rootChanged_)
    updateRoot();
  buildOwner_.buildDirtyElements();

  RenderBox* root = rootRenderBox();
  displayList_.clear();
  if (root != nullptr) {
    layoutFrame(*root);
    // Before painting, so the ring of a node that took the focus in this build shows in it.
    focus_.afterBuild();
    compositor_.paintFrame(*root, frame_, media_.devicePixelRatio, displayList_);
  }
  if (services_->submitFrame != nullptr)
    services_->submitFrame(services_->engine, displayList_.data(), displayList_.size());
  semantics_.update();

  buildOwner_.endFrame();
  paragraphs_.flush();
  inFrame_ = false;
  RenderBox* after = rootRenderBox();
  if (buildOwner_.hasDirtyElements() || tickers_.hasActiveTickers() || compositor_.marksLeft() ||
      !relayoutRoots_.empty() || (after != nullptr && after->needsLayout()))
    scheduleFrame();
  pointers_.refreshHover(after);
}

void Runner::layoutFrame(RenderBox& root) {
  root.setOffset({});
  root.layout(BoxConstraints::tight(media_.size));
  // Then the boxes whose size cannot change and that were marked inside, parents first; one
  // laid out by an ancestor on the way needs nothing more.
  while (!relayoutRoots_.empty()) {
    // Copied, not swapped: each list keeps its own storage, so a warm frame allocates nothing.
    scratch_.assign(relayoutRoots_.begin(), relayoutRoots_.end());
    relayoutRoots_.clear();
    sortParentsFirst(scratch_);
    for (RenderBox* box : scratch_)
      box->setInRelayoutList(false);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
      RenderBox* box = scratch_[i];  // null once destroyed on the way
      if (box != nullptr && box->needsLayout() && attached(*box, root))
        box->layout(box->constraints());
    }
    scratch_.clear();
  }
}

void Runner::addRelayoutRoot(RenderBox& box) {
  if (!box.inRelayoutList()) {
    box.setInRelayoutList(true);
    relayoutRoots_.push_back(&box);
  }
  scheduleFrame();
}

void Runner::addDirtyBoundary(RenderBox& box) {
  compositor_.addDirtyBoundary(box);
  scheduleFrame();
}

void Runner::forget(RenderBox& box) {
  std::erase(relayoutRoots_, &box);
  std::replace(scratch_.begin(), scratch_.end(), &box, static_cast<RenderBox*>(nullptr));
  compositor_.forget(box);
}

void Runner::pointerEvent(const PointerInput& event) {
  if (event.action == PointerAction::down)
    focus_.setKeyboardMode(false);
  pointers_.handle(event, rootRenderBox());
}

void Runner::keyEvent(const KeyEvent& event) {
  if (focus_.handleKey(event))
    return;
  keys_.dispatch(event);
}

void Runner::metricsChanged(float width, float height, float devicePixelRatio) {
  media_.size = {width, height};
  media_.devicePixelRatio = devicePixelRatio;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::brightnessChanged(Brightness brightness) {
  media_.platformBrightness = brightness;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::contrastChanged(const Contrast& contrast) {
  media_.contrast = contrast;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::textScaleChanged(float factor) {
  media_.textScale = usableTextScale(factor);
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::displayChanged() {
  displayListeners_.tell();
}

void Runner::frameShown(const FrameShown& frame) {
  frameShownListeners_.tell(frame);
}

void Runner::displayRefreshed(const DisplayRefresh& refresh) {
  refreshListeners_.tell(refresh);
}

state::Subscription Runner::addDisplayListener(std::function<void()> listener) {
  return displayListeners_.add(std::move(listener));
}

state::Subscription Runner::addFrameListener(std::function<void(const FrameBegun&)> listener) {
  return frameListeners_.add(std::move(listener));
}

state::Subscription Runner::addFrameShownListener(std::function<void(const FrameShown&)> listener) {
  return frameShownListeners_.add(std::move(listener));
}

state::Subscription Runner::addDisplayRefreshedListener(
    std::function<void(const DisplayRefresh&)> listener) {
  return refreshListeners_.add(std::move(listener));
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

}  // namespace ui
