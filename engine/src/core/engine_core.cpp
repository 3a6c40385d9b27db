#include "engine/src/core/engine_core.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

// Copies `text` with its NUL when it fits; the full length either way.
size_t copyText(const std::string& text, char* buffer, size_t capacity) {
  if (buffer != nullptr && capacity > text.size())
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  return text.size();
}

bool usable(const VelistoAppCallbacks& app) {
  return app.abiVersion == VELISTO_APP_ABI_VERSION && app.beginFrame != nullptr &&
         app.pointerEvent != nullptr && app.keyEvent != nullptr && app.metricsChanged != nullptr &&
         app.brightnessChanged != nullptr && app.localeChanged != nullptr &&
         app.displayChanged != nullptr && app.platformMessageReply != nullptr &&
         app.shutdown != nullptr;
}

}  // namespace

EngineCore::EngineCore(EngineBackend& backend, ParagraphCache& paragraphs, PlatformInfo info,
                       std::function<void()> wakeMain, std::function<int64_t()> nowUs)
    : backend_(backend),
      paragraphs_(paragraphs),
      nowUs_(std::move(nowUs)),
      info_(std::move(info)),
      queue_(std::move(wakeMain)),
      channels_(queue_,
                [this](uint64_t replyId, const std::string& json) {
                  if (running_)
                    app_.platformMessageReply(app_.app, replyId, json.data(), json.size());
                }),
      tracker_(paragraphs) {
  services_.abiVersion = VELISTO_APP_ABI_VERSION;
  services_.engine = this;
  services_.requestFrame = &requestFrameThunk;
  services_.submitFrame = &submitFrameThunk;
  services_.layoutParagraph = &layoutParagraphThunk;
  services_.releaseParagraph = &releaseParagraphThunk;
  services_.sendPlatformMessage = &sendPlatformMessageThunk;
  services_.postToMain = &postToMainThunk;
  services_.postToIo = &postToIoThunk;
  services_.platformBrightness = &platformBrightnessThunk;
  services_.systemLocale = &systemLocaleThunk;
  services_.assetFolder = &assetFolderThunk;
  services_.setCursor = &setCursorThunk;
  services_.updateSemantics = &updateSemanticsThunk;
  services_.timingSource = &timingSourceThunk;
  services_.nativeWindow = &nativeWindowThunk;
  services_.frameFlags = &frameFlagsThunk;
  services_.setClipboardText = &setClipboardTextThunk;
  services_.warmLanguages = &warmLanguagesThunk;
  services_.contrast = &contrastThunk;
  services_.textScaleFactor = &textScaleFactorThunk;
}

EngineCore::~EngineCore() {
  stopPacing();
  shutdown();
  stats_.write();
}

bool EngineCore::start(VelistoAppEntry entry) {
  VelistoAppCallbacks callbacks{};
  if (entry(&services_, &callbacks) != 0 || !usable(callbacks)) {
    io_.stop();
    queue_.clear();
    return false;
  }
  app_ = callbacks;
  running_ = true;
  if (semanticsEnabled_ && app_.setSemanticsEnabled != nullptr)
    app_.setSemanticsEnabled(app_.app, 1);
  return true;
}

void EngineCore::shutdown() {
  if (!running_)
    return;
  // The app's IO tasks may still use its state, so they end before the app lets go of it.
  io_.stop();
  running_ = false;
  app_.shutdown(app_.app);
  queue_.clear();
  nextFrameCallbacks_.clear();
}

bool EngineCore::beginFrame(int64_t frameTimeUs) {
  if (!running_)
    return false;
  frameRequested_ = false;
  frameFlags_ = ownNext_ ? uint32_t{VL_FRAME_ENGINES_OWN} : 0u;
  ownNext_ = false;
  inFrame_ = true;
  app_.beginFrame(app_.app, frameTimeUs);
  inFrame_ = false;
  if (!framePending_)
    return false;
  framePending_ = false;
  const FrameDamage& damage = tracker_.update(layers_, devicePixelRatio_);
  present(FrameToPresent{layers_.topLevel(), &layers_, &damage});
  // A new size is a new target: its present takes what time it takes, not the display's.
  if (std::exchange(resized_, false))
    ownNext_ = true;
  layers_.forgetUndrawn();
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(nextFrameCallbacks_);
  for (const auto& callback : callbacks)
    callback();
  return true;
}

void EngineCore::startPacing(PacingSignal& signal) {
  waiter_ = std::make_unique<VsyncWaiter>(pacing_, signal, [this] { queue_.requestWake(); });
}

void EngineCore::stopPacing() {
  waiter_.reset();
}

void EngineCore::handleWake() {
  // Tasks first: this also re-arms the wake, so a frame delivered from now on wakes us again.
  queue_.runPending();
  const std::optional<int64_t> frameTimeUs = pacing_.takeBeginFrame();
  if (!frameTimeUs)
    return;
  // Woken well after the signal: the present may miss its refresh, and the interval that ends
  // at the next frame is then the engine's, not the display's.
  const bool wokeLate = refreshPeriodUs_ > 0 && nowUs_() - *frameTimeUs > refreshPeriodUs_ / 2;
  const bool presented = beginFrame(*frameTimeUs);
  if (!presented && repaint_ && running_ && !layers_.topLevel().empty()) {
    const FrameDamage full;
    present(FrameToPresent{layers_.topLevel(), &layers_, &full});
    if (std::exchange(resized_, false))
      ownNext_ = true;
  }
  if (wokeLate || finishedLate(*frameTimeUs))
    ownNext_ = true;
  repaint_ = false;
  pacing_.frameDone();
}

bool EngineCore::finishedLate(int64_t frameTimeUs) const {
  if (refreshPeriodUs_ <= 0)
    return false;
  // The frame was meant for the refresh one period after its signal. Finished past it, the
  // signal that refresh brought went by while the frame was in flight, so the next frame
  // begins a refresh later: the interval made long is the one ending at the next frame, not
  // this frame's own, which ended at its signal. A swap that waits returns at the refresh it
  // made, a period after the signal when on time, two when late; half a period between tells
  // them apart.
  const int64_t allowedUs = backend_.presentWaitsForDisplay()
                                ? refreshPeriodUs_ + refreshPeriodUs_ / 2
                                : refreshPeriodUs_;
  return nowUs_() - frameTimeUs > allowedUs;
}

void EngineCore::requestFrame() {
  frameRequested_ = true;
  pacing_.requestFrame();
}

void EngineCore::forceRedraw() {
  repaint_ = true;
  tracker_.invalidate();
  pacing_.requestFrame();
}

void EngineCore::metricsChanged(float width, float height, float devicePixelRatio) {
  devicePixelRatio_ = devicePixelRatio;
  resized_ = true;
  // The target is made anew or painted at another scale: its pixels are not the last frame's.
  tracker_.invalidate();
  if (running_)
    app_.metricsChanged(app_.app, width, height, devicePixelRatio);
}

void EngineCore::deviceMetricsChanged(int width, int height, float devicePixelRatio) {
  metricsChanged(static_cast<float>(width) / devicePixelRatio,
                 static_cast<float>(height) / devicePixelRatio, devicePixelRatio);
}

void EngineCore::pointerEvent(const VlPointerEvent& event) {
  if (running_)
    app_.pointerEvent(app_.app, &event);
}

void EngineCore::keyEvent(const VlKeyEvent& event) {
  if (running_)
    app_.keyEvent(app_.app, &event);
}

void EngineCore::brightnessChanged(uint32_t brightness) {
  if (brightness == info_.brightness)
    return;
  info_.brightness = brightness;
  if (running_)
    app_.brightnessChanged(app_.app, brightness);
}

void EngineCore::localeChanged(const std::string& locale) {
  if (locale == info_.locale)
    return;
  info_.locale = locale;
  if (running_)
    app_.localeChanged(app_.app, info_.locale.c_str());
}

void EngineCore::contrastChanged(const VlContrast& contrast) {
  if (std::memcmp(&contrast, &info_.contrast, sizeof contrast) == 0)
    return;
  info_.contrast = contrast;
  if (running_ && app_.contrastChanged != nullptr)
    app_.contrastChanged(app_.app, &info_.contrast);
}

void EngineCore::textScaleChanged(float textScale) {
  if (textScale == info_.textScale)
    return;
  info_.textScale = textScale;
  if (running_ && app_.textScaleChanged != nullptr)
    app_.textScaleChanged(app_.app, textScale);
}

void EngineCore::displayChanged() {
  if (!running_ || displayChangePending_)
    return;
  // One mode switch brings several notifications (screen, CRTC, output); told from the loop,
  // the app hears of them once.
  displayChangePending_ = true;
  queue_.post([this] {
    displayChangePending_ = false;
    if (running_)
      app_.displayChanged(app_.app);
  });
}

void EngineCore::frameShown(const VlFrameShown& frame) {
  if (!running_ || app_.frameShown == nullptr)
    return;
  // Never from inside a present, which may run within the app's own frame.
  queue_.post([this, frame] {
    if (running_ && app_.frameShown != nullptr)
      app_.frameShown(app_.app, &frame);
  });
}

void EngineCore::displayRefreshed(const VlRefresh& refresh) {
  std::lock_guard lock(refreshesMutex_);
  refreshes_.push_back(refresh);
  // One task carries every refresh told before it runs.
  if (refreshes_.size() == 1)
    queue_.post([this] { deliverRefreshes(); });
}

void EngineCore::deliverRefreshes() {
  {
    std::lock_guard lock(refreshesMutex_);
    delivering_.swap(refreshes_);
  }
  if (running_ && app_.displayRefreshed != nullptr)
    for (const VlRefresh& refresh : delivering_)
      app_.displayRefreshed(app_.app, &refresh);
  delivering_.clear();
}

void EngineCore::setNextFrameCallback(std::function<void()> callback) {
  nextFrameCallbacks_.push_back(std::move(callback));
}

void EngineCore::present(const FrameToPresent& frame) {
  const std::optional<PaintedArea> painted = backend_.presentFrame(frame, shown_);
  if (!painted) {
    shown_.clear();
    return;
  }
  if (stats_.counting())
    stats_.presented(*painted, monotonicNowUs());
  // While the vertical blanks time the display, the presenter's own times are not told too.
  if (backend_.timingSource() == VL_TIMING_DISPLAY)
    for (const VlFrameShown& shown : shown_)
      frameShown(shown);
  shown_.clear();
  backend_.warmUpText();
}

void EngineCore::enableSemantics(bool enabled) {
  if (enabled == semanticsEnabled_)
    return;
  semanticsEnabled_ = enabled;
  if (running_ && app_.setSemanticsEnabled != nullptr)
    app_.setSemanticsEnabled(app_.app, enabled ? 1 : 0);
}

void EngineCore::semanticsAction(uint64_t node, uint32_t action) {
  if (running_ && app_.semanticsAction != nullptr)
    app_.semanticsAction(app_.app, node, action);
}

void EngineCore::updateSemantics(std::span<const VlSemanticsNode> nodes) {
  std::optional<SemanticsTree> tree = SemanticsTree::build(nodes);
  if (!tree)
    return;
  SemanticsChanges changes = semanticsChanges(semantics_, *tree);
  semantics_ = std::move(*tree);
  if (semanticsListener_ != nullptr)
    semanticsListener_->semanticsUpdated(semantics_, changes);
}

void EngineCore::requestFrameThunk(void* engine) noexcept {
  self(engine).requestFrame();
}

void EngineCore::submitFrameThunk(void* engine, const VlCommand* commands, size_t count) noexcept {
  EngineCore& core = self(engine);
  // Taken in at once: a second submission before the next present may draw layers only the
  // first one defined.
  core.layers_.accept(std::span<const VlCommand>(commands, count));
  core.framePending_ = true;
  if (!core.inFrame_)
    core.requestFrame();
}

uint64_t EngineCore::layoutParagraphThunk(void* engine, const VlParagraphDesc* desc,
                                          VlParagraphMetrics* out) noexcept {
  return self(engine).paragraphs_.layout(*desc, out);
}

void EngineCore::releaseParagraphThunk(void* engine, uint64_t paragraph) noexcept {
  self(engine).paragraphs_.release(paragraph);
}

void EngineCore::sendPlatformMessageThunk(void* engine, const char* channel, const char* json,
                                          size_t length, uint64_t replyId) noexcept {
  // Dispatched from the loop, not from inside the call: the app's first calls come from its
  // entry, before the host has registered the plugins that answer them.
  EngineCore& core = self(engine);
  core.queue_.post([&core, name = std::string(channel), call = std::string(json, length), replyId] {
    core.channels_.dispatch(name, call, replyId);
  });
}

void EngineCore::postToMainThunk(void* engine, VlTask task, void* data) noexcept {
  self(engine).queue_.post([task, data] { task(data); });
}

void EngineCore::postToIoThunk(void* engine, VlTask task, void* data) noexcept {
  self(engine).io_.post([task, data] { task(data); });
}

uint32_t EngineCore::platformBrightnessThunk(void* engine) noexcept {
  return self(engine).info_.brightness;
}

size_t EngineCore::systemLocaleThunk(void* engine, char* buffer, size_t capacity) noexcept {
  return copyText(self(engine).info_.locale, buffer, capacity);
}

size_t EngineCore::assetFolderThunk(void* engine, char* buffer, size_t capacity) noexcept {
  return copyText(self(engine).info_.assetFolder, buffer, capacity);
}

uint32_t EngineCore::timingSourceThunk(void* engine) noexcept {
  return self(engine).backend_.timingSource();
}

uint64_t EngineCore::nativeWindowThunk(void* engine) noexcept {
  return self(engine).backend_.nativeWindow();
}

uint32_t EngineCore::frameFlagsThunk(void* engine) noexcept {
  return self(engine).frameFlags_;
}

int EngineCore::setClipboardTextThunk(void* engine, const char* text, size_t length) noexcept {
  if (text == nullptr && length > 0)
    return 0;
  return self(engine).backend_.setClipboardText(std::string_view(text, length)) ? 1 : 0;
}

void EngineCore::warmLanguagesThunk(void* engine, const char* const* languages,
                                    size_t count) noexcept {
  if (languages == nullptr)
    return;
  std::vector<std::string> tags;
  tags.reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (languages[i] != nullptr && languages[i][0] != '\0')
      tags.emplace_back(languages[i]);
  self(engine).backend_.warmLanguages(tags);
}

void EngineCore::contrastThunk(void* engine, VlContrast* out) noexcept {
  if (out != nullptr)
    *out = self(engine).info_.contrast;
}

float EngineCore::textScaleFactorThunk(void* engine) noexcept {
  return self(engine).info_.textScale;
}

void EngineCore::setCursorThunk(void* engine, uint32_t cursor) noexcept {
  self(engine).backend_.setCursor(cursor);
}

void EngineCore::updateSemanticsThunk(void* engine, const VlSemanticsNode* nodes,
                                      size_t count) noexcept {
  if (nodes == nullptr && count > 0)
    return;
  self(engine).updateSemantics(std::span<const VlSemanticsNode>(nodes, count));
}

}  // namespace engine
