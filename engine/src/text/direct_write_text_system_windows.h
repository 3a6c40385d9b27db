#pragma once

#include <dwrite_3.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/system/com_ptr_windows.h"
#include "engine/src/text/font_warm_up.h"

namespace engine {

class SerialWorker;
class ShapedParagraph;

// The fonts a layout is made with. DirectWrite's factory, collections and fallback are
// free-threaded, so a copy may shape on another thread.
struct DirectWriteFonts {
  ComPtr<IDWriteFactory2> factory;
  ComPtr<IDWriteFontCollection> systemFonts;
  ComPtr<IDWriteFontCollection> appFonts;  // null when the app ships none
  ComPtr<IDWriteFontFallback> fallback;

  // `text` is scratch space, reused between calls.
  std::unique_ptr<ShapedParagraph> shape(const VlParagraphDesc& desc, std::wstring& text) const;
  // The family a run asks for, as found: its own family where one of the collections has it,
  // else the UI family for its language. Empty when no candidate is installed.
  std::wstring resolveFamily(const char* families, std::string_view language,
                             IDWriteFontCollection** collection) const;
};

// Shapes paragraphs with DirectWrite on the system's fonts plus the app's own fonts, with a
// font fallback of our own: systems without the Windows UI families (Wine) still find a face
// for every script.
//
// The first layout in a script loads its faces, which for CJK takes long enough to be seen in
// one frame. When a WarmUpSchedule says so, warmUp() has a thread of its own lay out the styles
// seen so far in the schedule's languages, so a switch to one finds the faces loaded.
struct WarmUpRun;

class DirectWriteTextSystem {
 public:
  // Loads the font files in `fontFolder` as the app's fonts first.
  explicit DirectWriteTextSystem(const std::string& fontFolder);
  ~DirectWriteTextSystem();
  DirectWriteTextSystem(const DirectWriteTextSystem&) = delete;
  DirectWriteTextSystem& operator=(const DirectWriteTextSystem&) = delete;

  bool valid() const { return fonts_.factory != nullptr; }
  std::unique_ptr<ShapedParagraph> shape(const VlParagraphDesc& desc);
  // Picks up fonts installed or removed since; later layouts use them.
  void reloadFonts();

  // Asks for the faces of these languages (BCP 47) to be loaded by the next warmUp().
  void warmLanguages(const std::vector<std::string>& languages) { schedule_.want(languages); }
  // Starts the warm-up the schedule has due; the backend calls it after each frame it presents.
  void warmUp();
  // Waits until the warm-up is done: for measurements and tests.
  void finishWarmUp();

  std::wstring resolveFamily(const char* families, std::string_view language,
                             IDWriteFontCollection** collection) const {
    return fonts_.resolveFamily(families, language, collection);
  }

 private:
  void loadSystemFonts();

  DirectWriteFonts fonts_;
  std::wstring text_;  // reused: the paragraph's runs joined
  FontStyleLog styles_;
  WarmUpSchedule schedule_;
  // Shared with the warm-up's thread, which owns copies of everything else it uses: closing the
  // window never waits for a face that Wine or a slow disk takes seconds to load.
  std::shared_ptr<WarmUpRun> warmUp_;
};

}  // namespace engine
