#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// The answer to one platform method call. Exactly one of the two is meant to be called, on the
// main thread; a result dropped without an answer replies with the error "no-reply".
class MethodResult {
 public:
  virtual ~MethodResult() = default;
  // `resultJson` is any JSON value ("null" for none).
  virtual void success(std::string_view resultJson) = 0;
  virtual void error(std::string_view code, std::string_view message) = 0;
};

using MethodHandler = std::function<void(std::string_view method, std::string_view argumentsJson,
                                         std::unique_ptr<MethodResult> result)>;

// What a plugin gets from the engine: its channels and the window it may manage.
class PluginRegistrar {
 public:
  virtual ~PluginRegistrar() = default;
  // Replaces any handler of the channel; calls arrive on the main thread.
  virtual void setMethodHandler(std::string_view channel, MethodHandler handler) = 0;
  // The window a plugin may manage, as the platform's window library knows it: an SDL_Window*
  // on Linux, the top-level HWND on Windows (the operating system's handle the app sees is the
  // engine's nativeWindow). Null when there is none.
  virtual void* platformWindow() = 0;
};

}  // namespace engine
