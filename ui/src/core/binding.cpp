#include "ui/core/binding.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace ui {

namespace {

// The running binding, owned here alone: start() makes it, stop() ends it.
std::unique_ptr<Binding>& current() {
  static std::unique_ptr<Binding> binding;
  return binding;
}

Binding& self(void* app) {
  return *static_cast<Binding*>(app);
}

using PostFn = void (*)(void* engine, VlTask task, void* data);

// Posts through one of the engine's queues; the task travels as heap data the engine hands back.
class EngineTaskRunner final : public state::TaskRunner {
 public:
  EngineTaskRunner(void* engine, PostFn postFn) : engine_(engine), post_(postFn) {}

  void post(state::Task task) override {
    auto* data = new state::Task(std::move(task));  // owned by run() from here on
    post_(engine_, &EngineTaskRunner::run, data);
  }

 private:
  static void run(void* data) {
    std::unique_ptr<state::Task> task(static_cast<state::Task*>(data));
    (*task)();
  }

  void* engine_;
  PostFn post_;
};

}  // namespace

Binding::Binding(Key, const EngineServices& services)
    : services_(services),
      mainRunner_(std::make_unique<EngineTaskRunner>(services.engine, services.postToMain)),
      ioRunner_(std::make_unique<EngineTaskRunner>(services.engine, services.postToIo)),
      runner_(services_) {}

Binding::~Binding() {
  shutdown();
}

Binding& Binding::start(const EngineServices& services, EngineCallbacks& callbacks) {
  if (current() != nullptr)
    throw std::logic_error("a toolkit binding already exists");
  current() = std::make_unique<Binding>(Key{}, services);
  current()->bindCallbacks(callbacks);
  return *current();
}

void Binding::stop() {
  if (current() == nullptr)
    return;
  // Taken down while still the running binding, as what it keeps may look for it on the way.
  current()->shutdown();
  current().reset();
}

Binding& Binding::ensureInitialized() {
  if (current() == nullptr)
    throw std::logic_error("the toolkit is not bound to an engine");
  return *current();
}

Binding* Binding::instance() {
  return current().get();
}

state::Future<std::string> Binding::invokeMethod(std::string_view channel, std::string_view method,
                                                 std::string_view argumentsJson) {
  state::Promise<std::string> promise(*mainRunner_);
  state::Future<std::string> future = promise.future();
  if (shutDown_ || services_.sendPlatformMessage == nullptr) {
    promise.reject(std::make_exception_ptr(PlatformError("unavailable", "no platform channels")));
    return future;
  }
  nlohmann::json call = {{"method", std::string(method)}};
  call["args"] = nlohmann::json::parse(argumentsJson, nullptr, false);
  if (call["args"].is_discarded()) {
    promise.reject(
        std::make_exception_ptr(PlatformError("bad-arguments", "arguments are not JSON")));
    return future;
  }
  const std::string text = call.dump();
  const std::string channelName(channel);
  const std::uint64_t id = nextReplyId_++;
  pendingReplies_.emplace(id, std::move(promise));
  services_.sendPlatformMessage(services_.engine, channelName.c_str(), text.data(), text.size(),
                                id);
  return future;
}

void Binding::deliverReply(std::uint64_t id, std::string_view json) {
  auto it = pendingReplies_.find(id);
  if (it == pendingReplies_.end())
    return;
  state::Promise<std::string> promise = std::move(it->second);
  pendingReplies_.erase(it);
  const nlohmann::json reply = nlohmann::json::parse(json, nullptr, false);
  if (reply.is_object() && reply.contains("result")) {
    promise.resolve(reply["result"].dump());
    return;
  }
  std::string code = "bad-reply";
  std::string message = "the platform's reply could not be read";
  if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
    const nlohmann::json& error = reply["error"];
    code = error.value("code", std::string("error"));
    message = error.value("message", std::string());
  }
  promise.reject(std::make_exception_ptr(PlatformError(std::move(code), std::move(message))));
}

void Binding::keepUntilShutdown(std::shared_ptr<void> object) {
  kept_.push_back(std::move(object));
}

// The handlers are noexcept: an exception here is a programming error, and it must not unwind
// into the engine.
void Binding::bindCallbacks(EngineCallbacks& callbacks) {
  callbacks.abiVersion = VELISTO_APP_ABI_VERSION;
  callbacks.app = this;
  callbacks.beginFrame = [](void* app, int64_t t) noexcept { self(app).runner_.beginFrame(t); };
  callbacks.pointerEvent = [](void* app, const VlPointerEvent* e) noexcept {
    if (const std::optional<PointerInput> input = pointerInputFromEngine(*e))
      self(app).runner_.pointerEvent(*input);
  };
  callbacks.keyEvent = [](void* app, const VlKeyEvent* e) noexcept {
    self(app).runner_.keyEvent(keyEventFromEngine(*e));
  };
  callbacks.metricsChanged = [](void* app, float w, float h, float dpr) noexcept {
    self(app).runner_.metricsChanged(w, h, dpr);
  };
  callbacks.brightnessChanged = [](void* app, uint32_t b) noexcept {
    self(app).runner_.brightnessChanged(brightnessFromEngine(b));
  };
  callbacks.localeChanged = [](void* app, const char* locale) noexcept {
    if (self(app).localeListener_)
      self(app).localeListener_(locale != nullptr ? std::string_view(locale) : std::string_view());
  };
  callbacks.displayChanged = [](void* app) noexcept { self(app).runner_.displayChanged(); };
  callbacks.platformMessageReply = [](void* app, uint64_t id, const char* json,
                                      size_t length) noexcept {
    self(app).deliverReply(id, std::string_view(json, length));
  };
  callbacks.setSemanticsEnabled = [](void* app, int enabled) noexcept {
    self(app).runner_.semantics().setEnabled(enabled != 0);
  };
  callbacks.semanticsAction = [](void* app, uint64_t node, uint32_t action) noexcept {
    self(app).runner_.semantics().performAction(node, action);
  };
  callbacks.frameShown = [](void* app, const VlFrameShown* frame) noexcept {
    if (frame != nullptr)
      self(app).runner_.frameShown(frameShownFromEngine(*frame));
  };
  callbacks.displayRefreshed = [](void* app, const VlRefresh* refresh) noexcept {
    if (refresh != nullptr)
      self(app).runner_.displayRefreshed(displayRefreshFromEngine(*refresh));
  };
  callbacks.shutdown = [](void*) noexcept { stop(); };
  callbacks.contrastChanged = [](void* app, const VlContrast* contrast) noexcept {
    if (contrast != nullptr)
      self(app).runner_.contrastChanged(contrastFromEngine(*contrast));
  };
  callbacks.textScaleChanged = [](void* app, float factor) noexcept {
    self(app).runner_.textScaleChanged(factor);
  };
}

void Binding::shutdown() {
  if (shutDown_)
    return;
  shutDown_ = true;
  runner_.shutdown();
  pendingReplies_.clear();
  while (!kept_.empty())
    kept_.pop_back();
}

}  // namespace ui
