#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "ui/core/geometry.h"
#include "ui/core/semantics_owner.h"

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
  // What the last frame sent, layer definitions and draws as they came.
  std::vector<VlCommand> lastSubmission;
  // The retained layers the last frame defined, in order.
  std::vector<std::uint64_t> lastDefinitions;
  // Draws of a layer the engine did not know (so drew nothing) since the start.
  int unknownLayerDraws = 0;
  // A layer defined with a version not above its previous one, since the start.
  int staleDefinitions = 0;
  // The retained layers kept after the last frame.
  std::set<std::uint64_t> keptLayers() const;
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
  const FakeSemanticsNode* semanticsNode(std::uint32_t role, const std::string& name) const;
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
  // Commands of one kind in the last frame.
  std::vector<VlCommand> commands(VlCommandKind kind) const;

 private:
  static std::uint64_t layout(void* engine, const VlParagraphDesc* desc, VlParagraphMetrics* out);
  void submit(const VlCommand* commands, std::size_t count);
  void draw(std::uint64_t layer, float dx, float dy, std::set<std::uint64_t>& drawn, int depth);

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
