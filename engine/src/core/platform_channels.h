#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/plugin_registrar.h"

namespace engine {

class MainThreadQueue;

// The engine's side of platform messages: plugins register method handlers per channel, the
// app's JSON calls {"method", "args"} are dispatched to them, and every answer reaches the app
// later, as {"result"} or {"error": {"code", "message"}}, through the main-thread queue.
class PlatformChannels {
 public:
  using Deliver = std::function<void(uint64_t replyId, const std::string& json)>;

  PlatformChannels(MainThreadQueue& queue, Deliver deliver);
  // Answers given after this are dropped.
  ~PlatformChannels();
  PlatformChannels(const PlatformChannels&) = delete;
  PlatformChannels& operator=(const PlatformChannels&) = delete;

  PluginRegistrar& registrar(std::string_view pluginName);
  void setPlatformWindow(void* window) { platformWindow_ = window; }

  // Main thread.
  void dispatch(std::string_view channel, std::string_view json, uint64_t replyId);

 private:
  class Registrar;
  class Result;
  struct Shared {
    MainThreadQueue* queue;
    Deliver deliver;
    bool alive = true;
  };

  static void reply(const std::shared_ptr<Shared>& shared, uint64_t replyId, std::string json);
  static std::string errorJson(std::string_view code, std::string_view message);

  std::shared_ptr<Shared> shared_;
  std::map<std::string, MethodHandler, std::less<>> handlers_;
  std::map<std::string, std::unique_ptr<Registrar>, std::less<>> registrars_;
  void* platformWindow_ = nullptr;
};

}  // namespace engine
