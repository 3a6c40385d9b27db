#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/engine_binding.h"
#include "ui/core/geometry.h"

namespace ui {

class PaintContext;
class RenderBox;

// What a repaint boundary last recorded: its own commands, kept by the engine under `id` as
// long as every frame draws it. A boundary's layer is made when it is first composited and goes
// with its box.
struct LayerRecord {
  LayerRecord();
  // Leaves the layer that drew it and the layers it drew.
  ~LayerRecord();
  LayerRecord(const LayerRecord&) = delete;
  LayerRecord& operator=(const LayerRecord&) = delete;

  std::uint64_t id = 0;
  std::uint64_t version = 0;  // 0: never recorded
  std::uint64_t drawnFrame = 0;
  Offset origin;  // where the content was recorded
  std::vector<DrawCommand> commands;
  // The layers the content draws, and the one whose content draws this one.
  std::vector<LayerRecord*> nested;
  LayerRecord* host = nullptr;
};

// Paints the render tree as layers, one per repaint boundary. A boundary is recorded again only
// when something inside it was marked or its layer moved by other than whole device pixels;
// otherwise the layer that draws it draws the one the engine kept. A frame's display list holds
// the layers recorded in it, then a draw of the root's.
//
// Its bookkeeping stays in the boxes, through RenderBox's layer(), inPaintList() and
// clearNeedsPaint(); a box paints a boundary child through compositeChild().
class LayerCompositor {
 public:
  LayerCompositor() = default;
  LayerCompositor(const LayerCompositor&) = delete;
  LayerCompositor& operator=(const LayerCompositor&) = delete;

  // A boundary looks different and records again in the next frame.
  void addDirtyBoundary(RenderBox& box);
  // A box being destroyed leaves the list of marked boundaries.
  void forget(RenderBox& box);
  // Whether a boundary was marked after the last frame began painting: it needs another frame.
  bool marksLeft() const { return marksLeft_; }

  // Appends frame number `frame`'s layers and the draw of the root's to `displayList`.
  void paintFrame(RenderBox& root, std::uint64_t frame, float devicePixelRatio,
                  std::vector<DrawCommand>& displayList);
  bool painting() const { return painting_; }
  // Draws `child`, a repaint boundary, into `context` at `origin`, recording it first if needed.
  void compositeChild(RenderBox& child, PaintContext& context, Offset origin);

 private:
  // Makes sure `box`'s layer holds what it paints at `origin` and returns the move to draw it by.
  Offset composite(RenderBox& box, Offset origin);
  void record(RenderBox& box, Offset origin);

  std::vector<RenderBox*> dirtyBoundaries_;
  std::vector<RenderBox*> scratch_;
  // The layers recorded this frame, in the order their definitions are sent.
  std::vector<LayerRecord*> recorded_;
  LayerRecord* recording_ = nullptr;
  std::uint64_t frame_ = 0;
  float devicePixelRatio_ = 1;
  bool painting_ = false;
  bool marksLeft_ = false;
};

}  // namespace ui
