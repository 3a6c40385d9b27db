#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/core/frame_stats.h"
#include "engine/src/core/main_thread_queue.h"
#include "engine/src/core/platform_channels.h"
#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/frame_damage.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/pacing/frame_pacing.h"
#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/vsync_waiter.h"
#include "engine/src/semantics/semantics_tree.h"
#include "engine/src/system/serial_worker.h"

namespace engine {

class PacingSignal;
class ParagraphCache;

// What the core needs from a backend: a window with a presenter, or nothing at all.
class EngineBackend {
 public:
  virtual ~EngineBackend() = default;
  // Paints `frame` and shows it. Its damage says which device pixels changed since the frame
  // presented before; a target that no longer holds that frame is painted in full. Returns what
  // was painted, after appending to `shown` the frames the display timed onto the screen since
  // the present before; nullopt when there was nothing to paint on. The core does the rest
  // that follows a present.
  virtual std::optional<PaintedArea> presentFrame(const FrameToPresent& frame,
                                                  std::vector<VlFrameShown>& shown) = 0;
  virtual void setCursor(uint32_t cursor) = 0;
  // Frames are paced by a timer: the platform offers no real vsync. Only the timing source is
  // told to the app; this picks it where the backend knows nothing better.
  virtual bool vsyncSimulated() const = 0;
  // Where the frame times come from now (VlTimingSource).
  virtual uint32_t timingSource() const {
    return vsyncSimulated() ? VL_TIMING_TIMER : VL_TIMING_SWAPCHAIN;
  }
  // The HWND or X11 Window the app's queries about its monitor start from; 0 for none.
  virtual uint64_t nativeWindow() const { return 0; }
  // Picks up fonts installed or removed while running.
  virtual void reloadFonts() {}
  // Puts UTF-8 text on the system clipboard; false where there is none or it refused.
  virtual bool setClipboardText(std::string_view /*text*/) { return false; }
  // Whether presentFrame returns only at the refresh that shows the frame (a swap that waits
  // for the display), so the wait is the display's and not the frame's work.
  virtual bool presentWaitsForDisplay() const { return false; }
  // Text in these languages may be laid out soon: load their faces off the main thread.
  virtual void warmLanguages(const std::vector<std::string>& /*languages*/) {}
  // After each present, while the next frame is far: the faces of languages asked to be warm,
  // and of any new style, start loading.
  virtual void warmUpText() {}
};

struct PlatformInfo {
  uint32_t brightness = VL_BRIGHTNESS_LIGHT;
  std::string locale;
  std::string assetFolder;
  VlContrast contrast = {};
  float textScale = 1;
};

// The engine's half of the app boundary, the same for every backend: the services table the app
// calls, the app's callbacks, the main-thread queue, the IO runner and the frame loop. A backend
// brings its window, presenter, text system and pacing signal.
// Everything but postToMain and postToIo runs on the main thread.
class EngineCore {
 public:
  // `nowUs` is the monotonic clock the frame times come from, against which the core judges
  // whether a frame woke or finished late.
  EngineCore(EngineBackend& backend, ParagraphCache& paragraphs, PlatformInfo info,
             std::function<void()> wakeMain, std::function<int64_t()> nowUs = &monotonicNowUs);
  // Shuts the app down if it still runs, then writes the frame statistics.
  ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  const VelistoEngineServices& services() const { return services_; }

  // Calls the app's entry; false when it fails or hands back an unusable callback table.
  bool start(VelistoAppEntry entry);
  // Finishes the IO runner's queue, then lets the app release everything; tasks still queued
  // for the main thread are dropped. Safe to call twice.
  void shutdown();
  bool running() const { return running_; }

  // One frame: the app builds it for `frameTimeUs`, then what it submitted is presented.
  // True when a frame was presented.
  bool beginFrame(int64_t frameTimeUs);

  // Frames begin at `signal`'s times from now on: a thread of the core waits for it while a
  // frame is wanted and wakes the main thread, which then calls handleWake.
  void startPacing(PacingSignal& signal);
  // No more waiting for the signal; before the signal goes away.
  void stopPacing();
  // The main thread's wake-up: the queued tasks first, then the frame the signal began, if any.
  void handleWake();
  // Asks for one begin-frame at the next pacing signal.
  void requestFrame();
  // Whether a frame was asked for since the last beginFrame.
  bool frameRequested() const { return frameRequested_; }
  // Schedules a frame painted in full; the last one is shown again if the app submits nothing.
  void forceRedraw();
  // A minimised or hidden window: no frames, and no waiting for the signal.
  void setSuspended(bool suspended) { pacing_.setSuspended(suspended); }
  void reloadSystemFonts() { backend_.reloadFonts(); }
  void runPendingTasks() { queue_.runPending(); }
  MainThreadQueue& mainQueue() { return queue_; }
  PlatformChannels& channels() { return channels_; }

  // Also tells the frame loop: a new size or scale is painted in full.
  void metricsChanged(float width, float height, float devicePixelRatio);
  // The same for a window measured in device pixels, as every platform's window is.
  void deviceMetricsChanged(int width, int height, float devicePixelRatio);
  void pointerEvent(const VlPointerEvent& event);
  void keyEvent(const VlKeyEvent& event);
  // The platform's settings changed; the app hears of it only when the value did.
  void brightnessChanged(uint32_t brightness);
  void localeChanged(const std::string& locale);
  void contrastChanged(const VlContrast& contrast);
  void textScaleChanged(float textScale);
  // The display's mode changed, or the window moved to another monitor; a burst of platform
  // notifications reaches the app once.
  void displayChanged();
  // The display timed a frame onto the screen; the app hears of it from the loop, in order.
  void frameShown(const VlFrameShown& frame);
  // The output showing the window began a refresh. Safe from any thread: the app hears of the
  // refreshes from the loop, in order, each batch between two frames.
  void displayRefreshed(const VlRefresh& refresh);
  // The display's refresh period, against which a late wake-up of the main thread and a frame
  // that finished after its refresh are judged; 0 judges none.
  void setRefreshPeriodUs(int64_t periodUs) { refreshPeriodUs_ = periodUs; }
  // The interval that ends at the next frame begun is the engine's own doing.
  void markOwnFrame() { ownNext_ = true; }
  // The VlFrameFlag bits of the frame being begun (what frameFlags answers inside beginFrame).
  uint32_t frameFlags() const { return frameFlags_; }
  void setNextFrameCallback(std::function<void()> callback);
  // Counts the presents from now on, written to `file` when the core goes; an empty path
  // counts nothing.
  void keepFrameStats(std::filesystem::path file) { stats_ = FrameStats(std::move(file)); }

  // The top level of the frame the app last submitted; the layers it defined are in layers().
  const std::vector<VlCommand>& lastFrame() const { return layers_.topLevel(); }
  // The retained layers the presented frame draws and its top level.
  const LayerStore& layers() const { return layers_; }
  bool hasPendingFrame() const { return framePending_; }
  float devicePixelRatio() const { return devicePixelRatio_; }

  // Asks the app to send its semantics tree from now on (true) or to stop; the app hears of a
  // change once. Remembered before the app starts and told to it then.
  void enableSemantics(bool enabled);
  bool semanticsEnabled() const { return semanticsEnabled_; }
  // An assistive client's request that node `node` act; the app ignores what it can't do.
  void semanticsAction(uint64_t node, uint32_t action);
  // The last well-formed tree the app sent; a malformed one leaves it as it was.
  const SemanticsTree& semantics() const { return semantics_; }
  // Hears of every accepted tree and what changed in it; null for nobody.
  void setSemanticsListener(SemanticsListener* listener) { semanticsListener_ = listener; }

 private:
  static EngineCore& self(void* engine) { return *static_cast<EngineCore*>(engine); }
  static void requestFrameThunk(void* engine) noexcept;
  static void submitFrameThunk(void* engine, const VlCommand* commands, size_t count) noexcept;
  static uint64_t layoutParagraphThunk(void* engine, const VlParagraphDesc* desc,
                                       VlParagraphMetrics* out) noexcept;
  static void releaseParagraphThunk(void* engine, uint64_t paragraph) noexcept;
  static void sendPlatformMessageThunk(void* engine, const char* channel, const char* json,
                                       size_t length, uint64_t replyId) noexcept;
  static void postToMainThunk(void* engine, VlTask task, void* data) noexcept;
  static void postToIoThunk(void* engine, VlTask task, void* data) noexcept;
  static uint32_t platformBrightnessThunk(void* engine) noexcept;
  static size_t systemLocaleThunk(void* engine, char* buffer, size_t capacity) noexcept;
  static size_t assetFolderThunk(void* engine, char* buffer, size_t capacity) noexcept;
  static uint32_t timingSourceThunk(void* engine) noexcept;
  static uint64_t nativeWindowThunk(void* engine) noexcept;
  static void setCursorThunk(void* engine, uint32_t cursor) noexcept;
  static uint32_t frameFlagsThunk(void* engine) noexcept;
  static int setClipboardTextThunk(void* engine, const char* text, size_t length) noexcept;
  static void warmLanguagesThunk(void* engine, const char* const* languages, size_t count) noexcept;
  // The backend paints and shows `frame`; what follows every present is done here.
  void present(const FrameToPresent& frame);
  static void contrastThunk(void* engine, VlContrast* out) noexcept;
  static float textScaleFactorThunk(void* engine) noexcept;
  void deliverRefreshes();
  // Whether the frame begun at `frameTimeUs` finished after the refresh it was meant for.
  bool finishedLate(int64_t frameTimeUs) const;
  static void updateSemanticsThunk(void* engine, const VlSemanticsNode* nodes,
                                   size_t count) noexcept;
  void updateSemantics(std::span<const VlSemanticsNode> nodes);

  EngineBackend& backend_;
  ParagraphCache& paragraphs_;
  std::function<int64_t()> nowUs_;
  PlatformInfo info_;
  MainThreadQueue queue_;
  PlatformChannels channels_;
  SerialWorker io_;
  VelistoEngineServices services_{};
  VelistoAppCallbacks app_{};
  bool running_ = false;
  bool inFrame_ = false;
  bool framePending_ = false;
  bool displayChangePending_ = false;
  bool frameRequested_ = false;
  bool repaint_ = false;  // the next frame is painted in full, the last one if nothing is new
  float devicePixelRatio_ = 1;
  bool resized_ = false;  // a new size or scale not yet presented
  bool ownNext_ = false;  // the next frame's interval is the engine's own
  uint32_t frameFlags_ = 0;
  int64_t refreshPeriodUs_ = 0;
  std::mutex refreshesMutex_;
  std::vector<VlRefresh> refreshes_;   // told, not yet delivered; guarded by refreshesMutex_
  std::vector<VlRefresh> delivering_;  // main thread only
  bool semanticsEnabled_ = false;
  SemanticsTree semantics_;
  SemanticsListener* semanticsListener_ = nullptr;
  std::vector<std::function<void()>> nextFrameCallbacks_;
  std::vector<VlFrameShown> shown_;  // the backend's, between a present and the app's hearing
  LayerStore layers_;
  DamageTracker tracker_;
  FrameStats stats_;
  FramePacing pacing_;
  // Last: it is stopped before what it uses goes away.
  std::unique_ptr<VsyncWaiter> waiter_;
};

}  // namespace engine
