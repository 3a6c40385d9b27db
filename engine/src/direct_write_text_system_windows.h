#pragma once

#include <dwrite_3.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/app_abi.h"
#include "engine/src/com_ptr_windows.h"

namespace engine {

class ShapedParagraph;

// Shapes paragraphs with DirectWrite on the system's fonts plus the app's own fonts, with a
// font fallback of our own: systems without the Windows UI families (Wine) still find a face
// for every script.
class DirectWriteTextSystem {
 public:
  // Loads the font files in `fontFolder` as the app's fonts first.
  explicit DirectWriteTextSystem(const std::string& fontFolder);

  bool valid() const { return factory_ != nullptr; }
  std::unique_ptr<ShapedParagraph> shape(const VlParagraphDesc& desc);
  // Picks up fonts installed or removed since; later layouts use them.
  void reloadFonts();

  // The family a run asks for, as found: its own family where one of the collections has it,
  // else the UI family for its language. Empty when no candidate is installed.
  std::wstring resolveFamily(const char* families, std::string_view language,
                             IDWriteFontCollection** collection) const;

 private:
  void loadSystemFonts();

  ComPtr<IDWriteFactory2> factory_;
  ComPtr<IDWriteFontCollection> systemFonts_;
  ComPtr<IDWriteFontCollection> appFonts_;  // null when the app ships none
  ComPtr<IDWriteFontFallback> fallback_;
  std::string fontFolder_;
  std::wstring text_;  // reused: the paragraph's runs joined
};

}  // namespace engine
