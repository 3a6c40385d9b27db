#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/engine_binding.h"
#include "ui/core/render_box.h"
#include "ui/views/text_style.h"

namespace ui {

enum class TextAlign { start, center, end };

// Everything a paragraph's layout depends on, apart from the width available.
struct ParagraphDescription {
  std::string text = {};
  TextStyle style = {};  // resolved: every field set
  int maxLines = 0;      // 0: unbounded
  bool ellipsis = false;
  TextAlign align = TextAlign::start;
  std::string language = {};  // BCP 47; empty: none

  bool operator==(const ParagraphDescription&) const = default;
};

// A paragraph laid out by the engine. The handle is kept while neither the text, its style nor
// the width available changes, so a steady frame shapes no text at all.
class RenderParagraph : public ConfiguredBox<ParagraphDescription> {
 public:
  using ConfiguredBox::ConfiguredBox;
  ~RenderParagraph() override;

  std::uint64_t handle() const { return handle_; }
  const ParagraphMetrics& metrics() const { return metrics_; }

  void paint(PaintContext& context, Offset origin) override;
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
  void propertiesChanged(const ParagraphDescription& old) override;

 private:
  std::uint64_t layoutAt(float maxWidth, ParagraphMetrics& metrics);
  void release(std::uint64_t handle);

  std::uint64_t handle_ = 0;
  ParagraphMetrics metrics_{};
  bool descriptionChanged_ = true;
  // The constraints' width limits of the current layout.
  float laidOutMinWidth_ = 0;
  float laidOutMaxWidth_ = 0;
  std::optional<float> intrinsicWidth_;
};

}  // namespace ui
