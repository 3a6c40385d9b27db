#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/listener_list.h"
#include "ui/core/build_owner.h"
#include "ui/core/engine_binding.h"
#include "ui/core/focus_manager.h"
#include "ui/core/key_dispatcher.h"
#include "ui/core/layer_compositor.h"
#include "ui/core/media.h"
#include "ui/core/paragraph_service.h"
#include "ui/core/pointer_router.h"
#include "ui/core/semantics_owner.h"
#include "ui/core/ticker.h"
#include "ui/core/view.h"

namespace ui {

class Element;
class RenderBox;

// A frame as it begins: the pacing signal's time and what the engine says of it.
struct FrameBegun {
  std::int64_t frameTimeUs = 0;
  // The interval that ends at this frame is the engine's own doing, not the display's: it
  // presented a resize, or woke or presented late for reasons of its own.
  bool enginesOwn = false;
  bool operator==(const FrameBegun&) const = default;
};

// Drives one window's interface from the engine's callbacks. At each frame it tells the frame
// listeners, runs the tickers, rebuilds the dirty elements, lays out what was marked, has its
// compositor paint the repaint boundaries that were marked and submits one display list: the
// layers recorded this frame, then a draw of the root's layer. The engine keeps every layer a
// frame draws, so a frame sends only what changed. Everything runs on the main thread.
class Runner {
 public:
  explicit Runner(const EngineServices& services);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Shows `root` from the next frame on.
  void setRoot(AnyView root);

  // The engine's calls, as the binding hands them on.
  void beginFrame(std::int64_t frameTimeUs);
  void pointerEvent(const PointerInput& event);
  void keyEvent(const KeyEvent& event);
  void metricsChanged(float width, float height, float devicePixelRatio);
  void brightnessChanged(Brightness brightness);
  void contrastChanged(const Contrast& contrast);
  void textScaleChanged(float factor);
  // Tells every display listener, in the order they were added.
  void displayChanged();
  // Tells every frame-shown listener that the display timed a frame onto the screen.
  void frameShown(const FrameShown& frame);
  // Tells every refresh listener that the window's output began a refresh.
  void displayRefreshed(const DisplayRefresh& refresh);
  // Takes down the tree and releases everything held from the engine.
  void shutdown();

  // Listeners, each until its subscription ends; told in the order added. To changes of the
  // display's mode:
  [[nodiscard]] state::Subscription addDisplayListener(std::function<void()> listener);
  // To each frame as it begins, before the tickers run; one added while a frame runs hears from
  // the next.
  [[nodiscard]] state::Subscription addFrameListener(
      std::function<void(const FrameBegun&)> listener);
  // To the display's own timing of each frame shown:
  [[nodiscard]] state::Subscription addFrameShownListener(
      std::function<void(const FrameShown&)> listener);
  // To the refreshes of the window's output:
  [[nodiscard]] state::Subscription addDisplayRefreshedListener(
      std::function<void(const DisplayRefresh&)> listener);

  // Puts plain text on the system clipboard; false when the engine has no clipboard or the
  // system refused it.
  bool setClipboardText(std::string_view text) const;
  // Text in these languages (BCP 47) may be laid out soon, e.g. the interface may switch to one:
  // the engine loads their faces meanwhile, off the frame. Cheap once they are loaded.
  void warmLanguages(const std::vector<std::string>& languages) const;
  // Where the frame times come from now; it may change while the program runs. A timer for an
  // engine that does not say.
  TimingSource timingSource() const;
  // The window the engine shows; none without one.
  NativeWindow nativeWindow() const;

  // Asks the engine for a frame, once until it comes.
  void scheduleFrame();
  // The timestamp of the current (or last) frame.
  std::int64_t frameTimeUs() const { return frameTimeUs_; }
  const MediaData& media() const { return media_; }
  // What the last frame submitted: the layers it recorded, then the draw of the root's.
  const std::vector<DrawCommand>& displayList() const { return displayList_; }
  // How many frames have begun.
  std::uint64_t frameNumber() const { return frame_; }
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
  // Paints the frame's layers; a box draws a repaint boundary child through it.
  LayerCompositor& compositor() { return compositor_; }

 private:
  void updateRoot();
  // Gives the focus to the first control at or below `box` that the open scope holds.
  bool focusInside(const RenderBox& box);
  void layoutFrame(RenderBox& root);

  const EngineServices* services_;
  // Declared before the tree, which refers to them while it is taken down.
  std::vector<RenderBox*> relayoutRoots_;
  std::vector<RenderBox*> scratch_;
  LayerCompositor compositor_;
  std::uint64_t frame_ = 0;
  ParagraphService paragraphs_;
  PointerRouter pointers_;
  KeyDispatcher keys_;
  FocusManager focus_;
  TickerScheduler tickers_;
  BuildOwner buildOwner_;
  SemanticsOwner semantics_{*this, *services_};

  MediaData media_;
  AnyView rootView_;
  std::unique_ptr<Element> rootElement_;
  bool rootChanged_ = false;
  bool frameScheduled_ = false;
  bool inFrame_ = false;
  std::int64_t frameTimeUs_ = 0;
  std::vector<DrawCommand> displayList_;
  state::ListenerList<void()> displayListeners_;
  state::ListenerList<void(const FrameBegun&)> frameListeners_;
  state::ListenerList<void(const FrameShown&)> frameShownListeners_;
  state::ListenerList<void(const DisplayRefresh&)> refreshListeners_;
  state::Subscription focusListener_;
};

}  // namespace ui
