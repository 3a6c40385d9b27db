#include "engine/src/core/platform_channels.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/src/core/main_thread_queue.h"

namespace engine {

class PlatformChannels::Registrar final : public PluginRegistrar {
 public:
  explicit Registrar(PlatformChannels& channels) : channels_(channels) {}

  void setMethodHandler(std::string_view channel, MethodHandler handler) override {
    channels_.handlers_.insert_or_assign(std::string(channel), std::move(handler));
  }
  void* platformWindow() override { return channels_.platformWindow_; }

 private:
  PlatformChannels& channels_;
};

class PlatformChannels::Result final : public MethodResult {
 public:
  Result(std::shared_ptr<Shared> shared, uint64_t replyId)
      : shared_(std::move(shared)), replyId_(replyId) {}

  // The app waits for every call, so a call nobody answered still gets its reply.
  ~Result() override {
    if (!answered_)
      error("no-reply", "The platform did not answer this call.");
  }

  void success(std::string_view resultJson) override {
    const nlohmann::json value = nlohmann::json::parse(resultJson, nullptr, false);
    if (value.is_discarded()) {
      error("bad-result", "The platform answered with malformed JSON.");
      return;
    }
    answer(nlohmann::json{{"result", value}}.dump());
  }

  void error(std::string_view code, std::string_view message) override {
    answer(errorJson(code, message));
  }

 private:
  void answer(std::string json) {
    if (answered_)
      return;
    answered_ = true;
    reply(shared_, replyId_, std::move(json));
  }

  std::shared_ptr<Shared> shared_;
  uint64_t replyId_;
  bool answered_ = false;
};

PlatformChannels::PlatformChannels(MainThreadQueue& queue, Deliver deliver)
    : shared_(std::make_shared<Shared>(Shared{&queue, std::move(deliver)})) {}

PlatformChannels::~PlatformChannels() {
  shared_->alive = false;
}

PluginRegistrar& PlatformChannels::registrar(std::string_view pluginName) {
  auto found = registrars_.find(pluginName);
  if (found == registrars_.end())
    found = registrars_.emplace(std::string(pluginName), std::make_unique<Registrar>(*this)).first;
  return *found->second;
}

void PlatformChannels::dispatch(std::string_view channel, std::string_view json, uint64_t replyId) {
  const nlohmann::json call = nlohmann::json::parse(json, nullptr, false);
  if (call.is_discarded() || !call.is_object() || !call.contains("method") ||
      !call["method"].is_string()) {
    reply(shared_, replyId, errorJson("bad-request", "Expected {\"method\", \"args\"}."));
    return;
  }
  const auto handler = handlers_.find(channel);
  if (handler == handlers_.end()) {
    reply(shared_, replyId,
          errorJson("unimplemented", "No handler on channel \"" + std::string(channel) + "\"."));
    return;
  }
  const std::string method = call["method"].get<std::string>();
  const std::string arguments = call.contains("args") ? call["args"].dump() : "null";
  try {
    handler->second(method, arguments, std::make_unique<Result>(shared_, replyId));
  } catch (const std::exception&) {
    // The result was destroyed unanswered on the way out and replied "no-reply".
  }
}

void PlatformChannels::reply(const std::shared_ptr<Shared>& shared, uint64_t replyId,
                             std::string json) {
  if (!shared->alive)
    return;
  shared->queue->post([shared, replyId, json = std::move(json)] {
    if (shared->alive)
      shared->deliver(replyId, json);
  });
}

std::string PlatformChannels::errorJson(std::string_view code, std::string_view message) {
  return nlohmann::json{{"error", {{"code", code}, {"message", message}}}}.dump();
}

}  // namespace engine
