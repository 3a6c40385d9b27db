#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/core/main_thread_queue.h"
#include "engine/src/core/platform_channels.h"
#include "engine/src/core/serial_worker.h"

namespace engine {

class ParagraphCache;

// What the core needs from a backend: a window with a presenter and pacing, or nothing at all.
class EngineBackend {
 public:
  virtual ~EngineBackend() = default;
  virtual void requestFrame() = 0;
  virtual void presentFrame(std::span<const VlCommand> commands) = 0;
  virtual void setCursor(uint32_t cursor) = 0;
  virtual bool vsyncSimulated() const = 0;
};

struct PlatformInfo {
  uint32_t brightness = VL_BRIGHTNESS_LIGHT;
  std::string locale;
  std::string assetFolder;
};

// The engine's half of the app boundary, the same for every backend: the services table the app
// calls, the app's callbacks, the main-thread queue, the IO runner and the frame bookkeeping.
// Everything but postToMain and postToIo runs on the main thread.
class EngineCore {
 public:
  EngineCore(EngineBackend& backend, ParagraphCache& paragraphs, PlatformInfo info,
             std::function<void()> wakeMain);
  // Shuts the app down if it still runs.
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
  void runPendingTasks() { queue_.runPending(); }
  MainThreadQueue& mainQueue() { return queue_; }
  PlatformChannels& channels() { return channels_; }

  void metricsChanged(float width, float height, float devicePixelRatio);
  void pointerEvent(const VlPointerEvent& event);
  void keyEvent(const VlKeyEvent& event);
  // The platform's settings changed; the app hears of it only when the value did.
  void brightnessChanged(uint32_t brightness);
  void localeChanged(const std::string& locale);
  // The display's mode changed; a burst of platform notifications reaches the app once.
  void displayChanged();
  void setNextFrameCallback(std::function<void()> callback);

  const std::vector<VlCommand>& lastFrame() const { return frame_; }
  bool hasPendingFrame() const { return framePending_; }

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
  static int vsyncSimulatedThunk(void* engine) noexcept;
  static void setCursorThunk(void* engine, uint32_t cursor) noexcept;

  EngineBackend& backend_;
  ParagraphCache& paragraphs_;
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
  std::vector<VlCommand> frame_;
  std::vector<std::function<void()>> nextFrameCallbacks_;
};

}  // namespace engine
