#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pango/pango.h>

#include "engine/app_abi.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/font_warm_up.h"

namespace engine {

class SerialWorker;
class ShapedParagraph;

// Shapes paragraphs with Pango on fontconfig's fonts plus the app's own fonts. Layouts are made
// in logical pixels with unhinted metrics, so one layout draws the same at every scale.
//
// Loading a face and matching a font for a new language and size costs tens of milliseconds,
// which a language switch would spend inside one frame. When a WarmUpSchedule says so, warmUp()
// has a thread of its own build a second font map, lay out the styles seen so far in the
// schedule's languages on it, and hand it over; the main thread's later layouts use it. Pango's
// font maps are not shared between threads: each is used by one thread at a time, and handed
// over whole.
class PangoTextSystem {
 public:
  // Registers the font files in `fontFolder` as application fonts first.
  explicit PangoTextSystem(const std::string& fontFolder);
  ~PangoTextSystem();
  PangoTextSystem(const PangoTextSystem&) = delete;
  PangoTextSystem& operator=(const PangoTextSystem&) = delete;

  std::unique_ptr<ShapedParagraph> shape(const VlParagraphDesc& desc);
  // Picks up fonts installed or removed since; later layouts use them.
  void reloadFonts();

  // Asks for the faces of these languages (BCP 47) to be loaded by the next warmUp().
  void warmLanguages(const std::vector<std::string>& languages);
  // Starts the warm-up the schedule has due, unless one runs; the backend calls it after each
  // frame it presents.
  void warmUp();
  // Waits until no warm-up runs and adopts its font map: for measurements and tests.
  void finishWarmUp();

 private:
  void adoptWarmFonts();

  GObjectPtr<PangoContext> context_;
  std::string text_;  // reused: the paragraph's runs joined
  FontStyleLog styles_;
  WarmUpSchedule schedule_;
  bool warming_ = false;
  int generation_ = 0;  // raised when the fonts change, so a warm-up begun before is dropped

  std::mutex readyMutex_;
  GObjectPtr<PangoContext> ready_;  // a warmed context waiting for the main thread
  int readyGeneration_ = 0;
  std::atomic<bool> hasReady_{false};
  std::atomic<bool> stopping_{false};
  std::unique_ptr<SerialWorker> warmer_;  // last: stopped before the rest goes
};

}  // namespace engine
