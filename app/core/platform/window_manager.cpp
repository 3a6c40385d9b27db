/*
 * Sends window requests as JSON over the plugin's channel and reports each one through a future.
 * The public methods go through call, which maps the reply to plain success or an error.
 * waitUntilReadyToShow puts a second promise behind that future so it can run a callback before
 * completing.
 */
#include "app/core/platform/window_manager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "ui/core/binding.h"

namespace app::core {

// The reply's text is dropped, as callers need only know whether the request succeeded. The
// callback holds its own copy of the promise, because this function returns before the reply is
// handled.
state::Future<> WindowManager::call(const char* method, const std::string& argumentsJson) {
  state::Promise<> promise(binding_->mainRunner());
  binding_->invokeMethod(kChannel, method, argumentsJson)
      .onComplete([promise](const state::Outcome<std::string>& outcome) mutable {
        if (outcome.ok())
          promise.resolve();
        else
          promise.reject(outcome.error());
      });
  return promise.future();
}

state::Future<> WindowManager::ensureInitialized() {
  return call("ensureInitialized");
}

state::Future<> WindowManager::waitUntilReadyToShow(const WindowOptions& options,
                                                    std::function<void()> onReady) {
  const nlohmann::json args = {
      {"width", options.width},
      {"height", options.height},
      {"center", options.center},
      {"minimumWidth", options.minimumWidth},
      {"minimumHeight", options.minimumHeight},
      {"backgroundColor", options.backgroundColor},
      {"skipTaskbar", options.skipTaskbar},
      {"title", options.title},
      {"titleBarStyle", options.titleBarStyle},
      {"windowButtonVisibility", options.windowButtonVisibility},
  };
  state::Promise<> promise(binding_->mainRunner());
  call("waitUntilReadyToShow", args.dump())
      .onComplete(
          [promise, onReady = std::move(onReady)](const state::Outcome<void>& outcome) mutable {
            if (!outcome.ok()) {
              // The callback is skipped on failure, so onReady may rely on the request having
              // succeeded.
              promise.reject(outcome.error());
              return;
            }
            // An empty onReady is allowed; calling it unchecked would throw
            // std::bad_function_call.
            if (onReady)
              onReady();
            promise.resolve();
          });
  return promise.future();
}

state::Future<> WindowManager::show() {
  return call("show");
}

state::Future<> WindowManager::focus() {
  return call("focus");
}

}  // namespace app::core
