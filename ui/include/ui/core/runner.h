#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "ui/core/build_owner.h"
#include "ui/core/focus_manager.h"
#include "ui/core/key_dispatcher.h"
#include "ui/core/media.h"
#include "ui/core/paragraph_service.h"
#include "ui/core/pointer_router.h"
#include "ui/core/semantics_owner.h"
#include "ui/core/ticker.h"
#include "ui/core/view.h"

namespace ui {

class Element;
class PaintContext;
class RenderBox;

// A frame as it begins: the pacing signal's time and what the engine says of it (VlFrameFlag).
struct FrameBegun {
  std::int64_t frameTimeUs = 0;
  std::uint32_t flags = 0;
  bool operator==(const FrameBegun&) const = default;
};

// Drives one window's interface from the engine's callbacks. At each frame it runs the tickers,
// rebuilds the dirty elements, lays out what was marked, records the repaint boundaries that
// were marked and submits one display list: the layers recorded this frame, then a draw of the
// root's layer. The engine keeps every layer a frame draws, so a frame sends only what changed.
// Everything runs on the main thread.
class Runner {
 public:
  explicit Runner(const VelistoEngineServices& services);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Shows `root` from the next frame on.
  void setRoot(AnyView root);

  // The engine's calls, as the binding hands them on.
  void beginFrame(std::int64_t frameTimeUs);
  void pointerEvent(const VlPointerEvent& event);
  void keyEvent(const VlKeyEvent& event);
  void metricsChanged(float width, float height, float devicePixelRatio);
  void brightnessChanged(std::uint32_t brightness);
  void contrastChanged(const VlContrast& contrast);
  void textScaleChanged(float factor);
  // Tells every display listener, in the order they were added.
  void displayChanged();
  // Tells every frame-shown listener that the display timed a frame onto the screen.
  void frameShown(const VlFrameShown& frame);
  // Tells every refresh listener that the window's output began a refresh.
  void displayRefreshed(const VlRefresh& refresh);
  // Takes down the tree and releases everything held from the engine.
  void shutdown();

  // Listeners to changes of the display's mode; the id removes one again.
  std::uint64_t addDisplayListener(std::function<void()> listener);
  void removeDisplayListener(std::uint64_t id);
  // Listeners to each frame as it begins, before the tickers run; one added while a frame runs
  // hears from the next. The id removes one again.
  std::uint64_t addFrameListener(std::function<void(const FrameBegun&)> listener);
  void removeFrameListener(std::uint64_t id);
  // Listeners to the display's own timing of each frame shown; the id removes one again.
  std::uint64_t addFrameShownListener(std::function<void(const VlFrameShown&)> listener);
  void removeFrameShownListener(std::uint64_t id);
  // Listeners to the refreshes of the window's output; the id removes one again.
  std::uint64_t addDisplayRefreshedListener(std::function<void(const VlRefresh&)> listener);
  void removeDisplayRefreshedListener(std::uint64_t id);

  // Puts plain text on the system clipboard; false when the engine has no clipboard or the
  // system refused it.
  bool setClipboardText(std::string_view text) const;
  // Text in these languages (BCP 47) may be laid out soon, e.g. the interface may switch to one:
  // the engine loads their faces meanwhile, off the frame. Cheap once they are loaded.
  void warmLanguages(const std::vector<std::string>& languages) const;

  // Asks the engine for a frame, once until it comes.
  void scheduleFrame();
  // The timestamp of the current (or last) frame.
  std::int64_t frameTimeUs() const { return frameTimeUs_; }
  const MediaData& media() const { return media_; }
  // What the last frame submitted: the layers it recorded, then the draw of the root's.
  const std::vector<VlCommand>& displayList() const { return displayList_; }
  // How many frames have begun.
  std::uint64_t frameNumber() const { return frame_; }
  const VelistoEngineServices& services() const { return *services_; }
  RenderBox* rootRenderBox() const;

  BuildOwner& buildOwner() { return buildOwner_; }
  TickerScheduler& tickers() { return tickers_; }
  PointerRouter& pointers() { return pointers_; }
  KeyDispatcher& keys() { return keys_; }
  // Keys go to the focus first (Tab, Enter, Space, a menu's arrows), then to `keys()`.
  FocusManager& focus() { return focus_; }
  ParagraphService& paragraphs() { return paragraphs_; }
  SemanticsOwner& semantics() { return semantics_; }

  // For render boxes: a relayout boundary to lay out on its own, a repaint boundary to record.
  void addRelayoutRoot(RenderBox& box);
  void addDirtyBoundary(RenderBox& box);
  void forget(RenderBox& box);
  bool painting() const { return painting_; }
  // Draws `child`, a repaint boundary, into `context` at `origin`, recording it first if needed.
  void compositeChild(RenderBox& child, PaintContext& context, Offset origin);

 private:
  // Calls each listener in the order added. One may remove itself or another while being told,
  // so each is found again by id after the one before it; nothing is allocated (a display-timed
  // frame comes at every refresh).
  template <class Listeners, class... Args>
  static void tellEach(Listeners& listeners, const Args&... args) {
    for (auto it = listeners.begin(); it != listeners.end();) {
      const std::uint64_t id = it->first;
      const auto listener = it->second;
      listener(args...);
      it = listeners.upper_bound(id);
    }
  }

  void updateRoot();
  // Gives the focus to the first control at or below `box` that the open scope holds.
  bool focusInside(const RenderBox& box);
  void layoutFrame(RenderBox& root);
  void paintFrame(RenderBox& root);
  // Makes sure `box`'s layer holds what it paints at `origin` and returns the move to draw it by.
  Offset composite(RenderBox& box, Offset origin);
  void record(RenderBox& box, Offset origin);
  void markDrawn(RenderBox& box);
  bool attached(const RenderBox& box, const RenderBox& root) const;

  const VelistoEngineServices* services_;
  // Declared before the tree, which refers to them while it is taken down.
  std::vector<RenderBox*> relayoutRoots_;
  std::vector<RenderBox*> dirtyBoundaries_;
  std::vector<RenderBox*> scratch_;
  // The boundaries recorded this frame, in the order their definitions are sent.
  std::vector<RenderBox*> recorded_;
  RenderBox* recording_ = nullptr;
  std::uint64_t frame_ = 0;
  bool painting_ = false;
  bool paintMarked_ = false;
  ParagraphService paragraphs_;
  PointerRouter pointers_;
  KeyDispatcher keys_;
  FocusManager focus_;
  TickerScheduler tickers_;
  BuildOwner buildOwner_;
  SemanticsOwner semantics_{*this};

  MediaData media_;
  AnyView rootView_;
  std::unique_ptr<Element> rootElement_;
  bool rootChanged_ = false;
  bool frameScheduled_ = false;
  bool inFrame_ = false;
  std::int64_t frameTimeUs_ = 0;
  std::vector<VlCommand> displayList_;
  std::map<std::uint64_t, std::function<void()>> displayListeners_;
  std::uint64_t nextDisplayListener_ = 1;
  std::map<std::uint64_t, std::function<void(const FrameBegun&)>> frameListeners_;
  std::uint64_t nextFrameListener_ = 1;
  std::map<std::uint64_t, std::function<void(const VlFrameShown&)>> frameShownListeners_;
  std::uint64_t nextFrameShownListener_ = 1;
  std::map<std::uint64_t, std::function<void(const VlRefresh&)>> refreshListeners_;
  std::uint64_t nextRefreshListener_ = 1;
};

}  // namespace ui
