#pragma once

#include <memory>
#include <string>

#include <pango/pango.h>

#include "engine/app_abi.h"
#include "engine/src/cairo_handles_linux.h"

namespace engine {

class ShapedParagraph;

// Shapes paragraphs with Pango on fontconfig's fonts plus the app's own fonts. Layouts are made
// in logical pixels with unhinted metrics, so one layout draws the same at every scale.
class PangoTextSystem {
 public:
  // Registers the font files in `fontFolder` as application fonts first.
  explicit PangoTextSystem(const std::string& fontFolder);

  std::unique_ptr<ShapedParagraph> shape(const VlParagraphDesc& desc);
  // Picks up fonts installed or removed since; later layouts use them.
  void reloadFonts();

 private:
  GObjectPtr<PangoFontMap> fontMap_;
  GObjectPtr<PangoContext> context_;
  std::string text_;  // reused: the paragraph's runs joined
};

}  // namespace engine
