#include "ui/core/runner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "ui/core/box_constraints.h"
#include "ui/core/element.h"
#include "ui/core/focus_node.h"
#include "ui/core/inherited.h"
#include "ui/core/paint_context.h"
#include "ui/core/render_box.h"

namespace ui {
namespace {

// Unique in the process, not per runner: an engine that served another runner before (tests,
// the snapshot tool) still holds that runner's layers under their ids.
std::uint64_t newLayerId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

int depthOf(const RenderBox* box) {
  int depth = 0;
  for (; box->parent() != nullptr; box = box->parent())
    ++depth;
  return depth;
}

// Parents first; the order among boxes of one depth does not matter. (A stable sort would
// allocate at every frame.)
void sortByDepth(std::vector<RenderBox*>& boxes) {
  if (boxes.size() < 2)
    return;
  std::sort(boxes.begin(), boxes.end(),
            [](const RenderBox* a, const RenderBox* b) { return depthOf(a) < depthOf(b); });
}

// A layer moved by whole device pixels shows exactly the pixels it showed before; any other
// move could round differently, so the layer is recorded again where it is.
bool exactMove(Offset by, float devicePixelRatio) {
  const float x = by.x * devicePixelRatio;
  const float y = by.y * devicePixelRatio;
  return std::nearbyint(x) == x && std::nearbyint(y) == y;
}

Contrast contrastOf(const VlContrast& c) {
  Contrast contrast{.high = c.high != 0};
  if (contrast.high && c.hasColors != 0)
    contrast.colors = SystemColors{.window = c.colors[VL_SYSTEM_COLOR_WINDOW],
                                   .windowText = c.colors[VL_SYSTEM_COLOR_WINDOW_TEXT],
                                   .highlight = c.colors[VL_SYSTEM_COLOR_HIGHLIGHT],
                                   .highlightText = c.colors[VL_SYSTEM_COLOR_HIGHLIGHT_TEXT],
                                   .buttonFace = c.colors[VL_SYSTEM_COLOR_BUTTON_FACE],
                                   .grayText = c.colors[VL_SYSTEM_COLOR_GRAY_TEXT],
                                   .hotLight = c.colors[VL_SYSTEM_COLOR_HOT_LIGHT]};
  return contrast;
}

// An engine's odd answer leaves text as it is.
float usableTextScale(float factor) {
  return std::isfinite(factor) && factor >= 0.5f && factor <= 4.0f ? factor : 1.0f;
}

VlCommand layerCommand(VlCommandKind kind) {
  VlCommand c{};
  c.kind = kind;
  return c;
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
  if (services.contrast != nullptr) {
    VlContrast contrast{};
    services.contrast(services.engine, &contrast);
    media_.contrast = contrastOf(contrast);
  }
  if (services.textScaleFactor != nullptr)
    media_.textScale = usableTextScale(services.textScaleFactor(services.engine));
  // A reader hears which control has the keyboard focus, and can move it there.
  semantics_.setFocusedBox([this]() -> const RenderBox* {
    const FocusNode* node = focus_.focused();
    return node != nullptr ? node->renderBox() : nullptr;
  });
  semantics_.setFocusRequest([this](const RenderBox& box) { return focusInside(box); });
  focus_.addListener([this](FocusNode*) {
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
    const FrameBegun begun{frameTimeUs, services_->frameFlags != nullptr
                                            ? services_->frameFlags(services_->engine)
                                            : 0u};
    tellEach(frameListeners_, begun);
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
    paintFrame(*root);
  }
  if (services_->submitFrame != nullptr)
    services_->submitFrame(services_->engine, displayList_.data(), displayList_.size());
  semantics_.update();

  buildOwner_.endFrame();
  paragraphs_.flush();
  inFrame_ = false;
  RenderBox* after = rootRenderBox();
  if (buildOwner_.hasDirtyElements() || tickers_.hasActiveTickers() || paintMarked_ ||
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
    sortByDepth(scratch_);
    for (RenderBox* box : scratch_)
      box->inRelayoutList_ = false;
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
      RenderBox* box = scratch_[i];  // null once destroyed on the way
      if (box != nullptr && box->needsLayout() && attached(*box, root))
        box->layout(box->constraints());
    }
    scratch_.clear();
  }
}

void Runner::paintFrame(RenderBox& root) {
  painting_ = true;
  paintMarked_ = false;
  recorded_.clear();
  const Offset rootMove = composite(root, {});
  // Marked boundaries inside a layer that was not recorded again: that layer still draws
  // them, at the place they were recorded at.
  scratch_.assign(dirtyBoundaries_.begin(), dirtyBoundaries_.end());
  dirtyBoundaries_.clear();
  sortByDepth(scratch_);
  for (RenderBox* box : scratch_)
    box->inPaintList_ = false;
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    RenderBox* box = scratch_[i];
    if (box != nullptr && box->needsPaint_ && box->layer_ && box->layer_->version > 0 &&
        box->layer_->drawnFrame == frame_)
      record(*box, box->layer_->origin);
  }
  scratch_.clear();
  painting_ = false;

  for (RenderBox* box : recorded_) {
    const LayerRecord& layer = *box->layer_;
    VlCommand begin = layerCommand(VL_BEGIN_LAYER);
    begin.layer = layer.id;
    begin.version = layer.version;
    displayList_.push_back(begin);
    displayList_.insert(displayList_.end(), layer.commands.begin(), layer.commands.end());
    displayList_.push_back(layerCommand(VL_END_LAYER));
  }
  VlCommand draw = layerCommand(VL_DRAW_LAYER);
  draw.layer = root.layer_->id;
  draw.x0 = rootMove.x;
  draw.y0 = rootMove.y;
  displayList_.push_back(draw);
}

void Runner::compositeChild(RenderBox& child, PaintContext& context, Offset origin) {
  const Offset move = composite(child, origin);
  context.drawLayer(child.layer_->id, move);
}

Offset Runner::composite(RenderBox& box, Offset origin) {
  if (!box.layer_) {
    box.layer_ = std::make_unique<LayerRecord>();
    box.layer_->id = newLayerId();
  }
  LayerRecord& layer = *box.layer_;
  // The engine forgets a layer that a frame did not draw.
  const bool known = layer.version > 0 && layer.drawnFrame + 1 >= frame_;
  Offset move = origin - layer.origin;
  if (box.needsPaint_ || !known || !exactMove(move, media_.devicePixelRatio)) {
    record(box, origin);
    move = {};
  } else {
    markDrawn(box);
  }
  layer.drawnFrame = frame_;
  layer.host = recording_;
  if (recording_ != nullptr)
    recording_->layer_->nested.push_back(&box);
  return move;
}

void Runner::record(RenderBox& box, Offset origin) {
  LayerRecord& layer = *box.layer_;
  for (RenderBox* inner : layer.nested) {
    if (inner->layer_ && inner->layer_->host == &box)
      inner->layer_->host = nullptr;
  }
  layer.nested.clear();
  layer.commands.clear();
  // Cleared first: a mark made while painting asks for another recording.
  box.needsPaint_ = false;
  RenderBox* outer = recording_;
  recording_ = &box;
  PaintContext context(layer.commands);
  box.paint(context, origin);
  recording_ = outer;
  layer.origin = origin;
  ++layer.version;
  recorded_.push_back(&box);
}

void Runner::markDrawn(RenderBox& box) {
  box.layer_->drawnFrame = frame_;
  for (RenderBox* inner : box.layer_->nested)
    markDrawn(*inner);
}

bool Runner::attached(const RenderBox& box, const RenderBox& root) const {
  const RenderBox* top = &box;
  while (top->parent() != nullptr)
    top = top->parent();
  return top == &root;
}

void Runner::addRelayoutRoot(RenderBox& box) {
  if (!box.inRelayoutList_) {
    box.inRelayoutList_ = true;
    relayoutRoots_.push_back(&box);
  }
  scheduleFrame();
}

void Runner::addDirtyBoundary(RenderBox& box) {
  if (!box.inPaintList_) {
    box.inPaintList_ = true;
    dirtyBoundaries_.push_back(&box);
  }
  // Reset when painting starts: a mark left after that asks for the next frame.
  paintMarked_ = true;
  scheduleFrame();
}

void Runner::forget(RenderBox& box) {
  std::erase(relayoutRoots_, &box);
  std::erase(dirtyBoundaries_, &box);
  std::replace(scratch_.begin(), scratch_.end(), &box, static_cast<RenderBox*>(nullptr));
}

void Runner::pointerEvent(const VlPointerEvent& event) {
  if (event.kind == VL_POINTER_DOWN)
    focus_.setKeyboardMode(false);
  pointers_.handle(event, rootRenderBox());
}

void Runner::keyEvent(const VlKeyEvent& event) {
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

void Runner::brightnessChanged(std::uint32_t brightness) {
  media_.platformBrightness =
      brightness == VL_BRIGHTNESS_DARK ? Brightness::dark : Brightness::light;
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::contrastChanged(const VlContrast& contrast) {
  media_.contrast = contrastOf(contrast);
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::textScaleChanged(float factor) {
  media_.textScale = usableTextScale(factor);
  rootChanged_ = true;
  scheduleFrame();
}

void Runner::displayChanged() {
  tellEach(displayListeners_);
}

std::uint64_t Runner::addDisplayListener(std::function<void()> listener) {
  const std::uint64_t id = nextDisplayListener_++;
  displayListeners_.emplace(id, std::move(listener));
  return id;
}

void Runner::removeDisplayListener(std::uint64_t id) {
  displayListeners_.erase(id);
}

void Runner::frameShown(const VlFrameShown& frame) {
  tellEach(frameShownListeners_, frame);
}

void Runner::displayRefreshed(const VlRefresh& refresh) {
  tellEach(refreshListeners_, refresh);
}

std::uint64_t Runner::addFrameListener(std::function<void(const FrameBegun&)> listener) {
  const std::uint64_t id = nextFrameListener_++;
  frameListeners_.emplace(id, std::move(listener));
  return id;
}

void Runner::removeFrameListener(std::uint64_t id) {
  frameListeners_.erase(id);
}

std::uint64_t Runner::addFrameShownListener(std::function<void(const VlFrameShown&)> listener) {
  const std::uint64_t id = nextFrameShownListener_++;
  frameShownListeners_.emplace(id, std::move(listener));
  return id;
}

void Runner::removeFrameShownListener(std::uint64_t id) {
  frameShownListeners_.erase(id);
}

std::uint64_t Runner::addDisplayRefreshedListener(std::function<void(const VlRefresh&)> listener) {
  const std::uint64_t id = nextRefreshListener_++;
  refreshListeners_.emplace(id, std::move(listener));
  return id;
}

void Runner::removeDisplayRefreshedListener(std::uint64_t id) {
  refreshListeners_.erase(id);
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
