#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/core/engine_binding.h"
#include "ui/core/geometry.h"
#include "ui/core/semantics_owner.h"

namespace ui {
class RenderBox;
}  // namespace ui

namespace ui::testing {

// One node of the semantics tree the app sent, its texts copied.
using FakeSemanticsNode = SemanticsRecord;

struct FakeParagraph {
  std::string text;
  std::string family;
  std::string language;
  float size = 0;
  int weight = 0;
  float letterSpacing = 0;
  float lineHeight = 0;
  std::uint32_t color = 0;
  bool underline = false;
  float maxWidth = 0;
  int maxLines = 0;
  bool ellipsis = false;
  std::uint32_t align = 0;
  VlParagraphMetrics metrics{};
};

// A filled shape of the last frame where it lands in the window, with its colour.
struct DrawnRect {
  Rect rect;
  std::uint32_t color = 0;
};

// A command of the last frame placed in the window, the translations inside layers followed:
// the box of its shape (a paragraph's top-left and laid-out size) and what the clips around it
// leave visible.
struct PlacedCommand {
  VlCommand command;
  Rect rect;
  Rect visible;
};

// Engine services for tests. Text is measured with a simple metric: every character is half the
// font size wide, a line is 1.2 × the size high (or size × line height when one is set), and a
// text wider than its maximum width wraps into as many lines as it needs.
class FakeEngine {
 public:
  FakeEngine();
  FakeEngine(const FakeEngine&) = delete;
  FakeEngine& operator=(const FakeEngine&) = delete;

  const VelistoEngineServices& services() const { return services_; }

  int frameRequests = 0;
  int submits = 0;
  // The last frame as the window shows it: every layer drawn resolved into its commands, moved
  // by the translations it was drawn with, so geometry is in window coordinates.
  std::vector<VlCommand> lastFrame;
  // The layer each command of `lastFrame` was drawn from, index for index (0: the top level).
  std::vector<std::uint64_t> lastFrameLayers;
  // What the last frame sent, layer definitions and draws as they came.
  std::vector<VlCommand> lastSubmission;
  // What the last frame sent outside its layer definitions: a steady frame, the root's draw.
  std::vector<VlCommand> lastTopLevel;
  // The retained layers the last frame defined, in order.
  std::vector<std::uint64_t> lastDefinitions;
  // Draws of a layer the engine did not know (so drew nothing) since the start.
  int unknownLayerDraws = 0;
  // A layer defined with a version not above its previous one, since the start.
  int staleDefinitions = 0;
  // The retained layers kept after the last frame.
  std::set<std::uint64_t> keptLayers() const;
  // The layer `box` records into (a repaint boundary's own); 0 before it recorded one.
  static std::uint64_t layerOf(const RenderBox& box);
  // The layer the last frame drew as the window's root; 0 when it drew none.
  std::uint64_t rootLayer() const;
  // The commands `layer` holds as last defined, its draws of other layers unresolved; null when
  // the engine does not keep it.
  const std::vector<VlCommand>* layerCommands(std::uint64_t layer) const;
  // Whether the last frame defined `layer` anew.
  bool redefined(std::uint64_t layer) const;
  int layoutCalls = 0;
  // Releases of handles that were not live: a double release or a made-up handle.
  int badReleases = 0;
  std::uint32_t cursor = VL_CURSOR_ARROW;
  std::uint32_t brightness = VL_BRIGHTNESS_LIGHT;
  // What the contrast and textScaleFactor services answer.
  VlContrast contrast{};
  float textScale = 1;
  std::uint32_t timingSource = VL_TIMING_TIMER;
  std::uint64_t nativeWindow = 0;
  // What the frame being begun is told of itself (VlFrameFlag bits).
  std::uint32_t frameFlags = 0;
  // The text last put on the clipboard, and whether putting it there works.
  std::string clipboard;
  bool clipboardWorks = true;
  // Every language asked to be warmed, in the order asked, repeats included.
  std::vector<std::string> warmedLanguages;
  // The ink box every paragraph reports; empty by default.
  VlRect ink{};
  // Multiplies every line's height, as a taller script or a platform's text stack would.
  float lineHeightScale = 1;

  // How many semantics trees the app sent, and the last one, root first.
  int semanticsUpdates = 0;
  std::vector<FakeSemanticsNode> semantics;
  // The first node of the last tree with this role and name, or null.
  const FakeSemanticsNode* semanticsNode(SemanticsRole role, const std::string& name) const;
  const FakeSemanticsNode* semanticsNode(std::uint64_t id) const;
  // Leaves the service unset, as an engine without a bridge for readers does.
  void dropSemanticsService() { services_.updateSemantics = nullptr; }

  // Paragraphs laid out and not released yet.
  const std::map<std::uint64_t, FakeParagraph>& liveParagraphs() const { return live_; }
  const FakeParagraph* paragraph(std::uint64_t handle) const;

  // The texts drawn by the last frame, in painting order.
  std::vector<std::string> drawnTexts() const;
  // Where the last frame drew `text` (top-left), if it did.
  std::optional<Offset> textPosition(const std::string& text) const;
  const FakeParagraph* drawnParagraph(const std::string& text) const;
  // The box the last frame drew `text` in (its top-left and laid-out size), if it did.
  std::optional<Rect> textRect(const std::string& text) const;
  // The texts the last frame drew with their top-left inside `area`, in painting order.
  std::vector<std::string> textsWithin(const Rect& area) const;
  // Commands of one kind in the last frame.
  std::vector<VlCommand> commands(VlCommandKind kind) const;
  // Commands of one kind the last frame drew from `layer` itself, not from the layers it draws.
  std::vector<VlCommand> commandsFrom(std::uint64_t layer, VlCommandKind kind) const;
  // The filled shapes of the last frame in `color`, a colour role of the theme.
  std::vector<VlCommand> fills(std::uint32_t color) const;
  // The outlined shapes of the last frame in `color`.
  std::vector<VlCommand> strokes(std::uint32_t color) const;
  // Every fill of the last frame where it lands, the translations inside layers followed.
  std::vector<DrawnRect> filledRects() const;
  // Every command of the last frame placed in the window; `room` is what shows before any clip.
  std::vector<PlacedCommand> placedCommands(const Rect& room) const;

 private:
  static std::uint64_t layout(void* engine, const VlParagraphDesc* desc, VlParagraphMetrics* out);
  void submit(const VlCommand* commands, std::size_t count);
  void draw(std::uint64_t layer, float dx, float dy, std::set<std::uint64_t>& drawn, int depth);
  // The last frame's first draw of a live paragraph of `text`, or null.
  const VlCommand* paragraphCommand(const std::string& text) const;
  std::vector<VlCommand> commandsIn(VlCommandKind kind, std::uint32_t color) const;

  struct StoredLayer {
    std::uint64_t version = 0;
    std::vector<VlCommand> commands;
  };
  std::map<std::uint64_t, StoredLayer> layers_;

  VelistoEngineServices services_{};
  std::map<std::uint64_t, FakeParagraph> live_;
  std::uint64_t nextHandle_ = 1;
};

}  // namespace ui::testing
