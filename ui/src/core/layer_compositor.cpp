#include "ui/core/layer_compositor.h"

#include <algorithm>
#include <atomic>
#include <cmath>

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

// A layer moved by whole device pixels shows exactly the pixels it showed before; any other
// move could round differently, so the layer is recorded again where it is.
bool exactMove(Offset by, float devicePixelRatio) {
  const float x = by.x * devicePixelRatio;
  const float y = by.y * devicePixelRatio;
  return std::nearbyint(x) == x && std::nearbyint(y) == y;
}

DrawCommand layerCommand(DrawCommandKind kind) {
  DrawCommand c{};
  c.kind = kind;
  return c;
}

// Drawn again as kept: so are the layers its content draws.
void markDrawn(LayerRecord& layer, std::uint64_t frame) {
  layer.drawnFrame = frame;
  for (LayerRecord* inner : layer.nested)
    markDrawn(*inner, frame);
}

}  // namespace

LayerRecord::LayerRecord() : id(newLayerId()) {}

LayerRecord::~LayerRecord() {
  if (host != nullptr)
    std::erase(host->nested, this);
  for (LayerRecord* inner : nested) {
    if (inner->host == this)
      inner->host = nullptr;
  }
}

void LayerCompositor::addDirtyBoundary(RenderBox& box) {
  if (!box.inPaintList()) {
    box.setInPaintList(true);
    dirtyBoundaries_.push_back(&box);
  }
  // Reset when painting starts: a mark left after that asks for the next frame.
  marksLeft_ = true;
}

void LayerCompositor::forget(RenderBox& box) {
  std::erase(dirtyBoundaries_, &box);
  std::replace(scratch_.begin(), scratch_.end(), &box, static_cast<RenderBox*>(nullptr));
}

void LayerCompositor::paintFrame(RenderBox& root, std::uint64_t frame, float devicePixelRatio,
                                 std::vector<DrawCommand>& displayList) {
  frame_ = frame;
  devicePixelRatio_ = devicePixelRatio;
  painting_ = true;
  marksLeft_ = false;
  recorded_.clear();
  const Offset rootMove = composite(root, {});
  // Marked boundaries inside a layer that was not recorded again: that layer still draws
  // them, at the place they were recorded at.
  scratch_.assign(dirtyBoundaries_.begin(), dirtyBoundaries_.end());
  dirtyBoundaries_.clear();
  sortParentsFirst(scratch_);
  for (RenderBox* box : scratch_)
    box->setInPaintList(false);
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    RenderBox* box = scratch_[i];  // null once destroyed on the way
    const LayerRecord* layer = box != nullptr ? box->layerRecord() : nullptr;
    if (layer != nullptr && box->needsPaint() && layer->version > 0 && layer->drawnFrame == frame_)
      record(*box, layer->origin);
  }
  scratch_.clear();
  painting_ = false;

  for (const LayerRecord* layer : recorded_) {
    DrawCommand begin = layerCommand(VL_BEGIN_LAYER);
    begin.layer = layer->id;
    begin.version = layer->version;
    displayList.push_back(begin);
    displayList.insert(displayList.end(), layer->commands.begin(), layer->commands.end());
    displayList.push_back(layerCommand(VL_END_LAYER));
  }
  DrawCommand draw = layerCommand(VL_DRAW_LAYER);
  draw.layer = root.layer().id;
  draw.x0 = rootMove.x;
  draw.y0 = rootMove.y;
  displayList.push_back(draw);
}

void LayerCompositor::compositeChild(RenderBox& child, PaintContext& context, Offset origin) {
  const Offset move = composite(child, origin);
  context.drawLayer(child.layer().id, move);
}

Offset LayerCompositor::composite(RenderBox& box, Offset origin) {
  LayerRecord& layer = box.layer();
  // The engine forgets a layer that a frame did not draw.
  const bool known = layer.version > 0 && layer.drawnFrame + 1 >= frame_;
  Offset move = origin - layer.origin;
  if (box.needsPaint() || !known || !exactMove(move, devicePixelRatio_)) {
    record(box, origin);
    move = {};
  } else {
    markDrawn(layer, frame_);
  }
  layer.drawnFrame = frame_;
  layer.host = recording_;
  if (recording_ != nullptr)
    recording_->nested.push_back(&layer);
  return move;
}

void LayerCompositor::record(RenderBox& box, Offset origin) {
  LayerRecord& layer = box.layer();
  for (LayerRecord* inner : layer.nested) {
    if (inner->host == &layer)
      inner->host = nullptr;
  }
  layer.nested.clear();
  layer.commands.clear();
  // Cleared first: a mark made while painting asks for another recording.
  box.clearNeedsPaint();
  LayerRecord* outer = recording_;
  recording_ = &layer;
  PaintContext context(layer.commands);
  box.paint(context, origin);
  recording_ = outer;
  layer.origin = origin;
  ++layer.version;
  recorded_.push_back(&layer);
}

}  // namespace ui
