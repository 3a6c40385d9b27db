#pragma once

#include <string>

#include "ui/core/render_view.h"
#include "ui/views/render_paragraph.h"
#include "ui/views/text_style.h"

namespace ui {

struct TextOptions {
  TextStyle style = {};   // over the default text style around it
  int maxLines = 0;       // 0: unbounded
  bool ellipsis = false;  // end a cut last line with "…"
  TextAlign align = TextAlign::start;
};

// A run of text in one style, wrapped to the width available.
class Text : public ContextBoxView<RenderParagraph> {
 public:
  explicit Text(std::string text, TextOptions options = {})
      : text_(std::move(text)), options_(std::move(options)) {}

  const std::string& text() const { return text_; }

 protected:
  // Over the default text style and in the language around it.
  ParagraphDescription properties(BuildContext& context) const override;

 private:
  std::string text_;
  TextOptions options_;
};

}  // namespace ui
