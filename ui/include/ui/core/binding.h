#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/future.h"
#include "state/task_runner.h"
#include "ui/core/engine_binding.h"
#include "ui/core/runner.h"

namespace ui {

// A platform method call that the other side answered with an error, or could not answer.
class PlatformError : public std::exception {
 public:
  PlatformError(std::string code, std::string message)
      : code_(std::move(code)), message_(std::move(message)) {}
  const std::string& code() const { return code_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string code_;
  std::string message_;
};

// The toolkit's link to the engine for the whole run: the runner of the window's interface, the
// main-thread and IO task runners over the engine's queues, and platform method calls. Exactly
// one exists while the app runs; the app's entry (enterApp) starts it before anything else, and
// it alone owns itself and the engine's callback table from then on.
class Binding {
  struct Key {};

 public:
  Binding(Key, const EngineServices& services);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // Makes the run's binding over `services` and fills `callbacks`, the engine's table, with its
  // handlers; nothing else writes that table. Throws std::logic_error while one is running.
  static Binding& start(const EngineServices& services, EngineCallbacks& callbacks);
  // The engine's last call (the table's shutdown), or the end of a start that failed half-way:
  // takes the interface down, drops every pending reply, releases what was kept, newest first,
  // and then the binding itself. Does nothing when none is running.
  static void stop();

  // The running binding; throws std::logic_error when the app was not started by an engine.
  static Binding& ensureInitialized();
  static Binding* instance();

  Runner& runner() { return runner_; }
  state::TaskRunner& mainRunner() { return *mainRunner_; }
  state::TaskRunner& ioRunner() { return *ioRunner_; }

  // Calls `method` on `channel` with JSON arguments; completes on the main thread with the JSON
  // result, or fails with a PlatformError.
  state::Future<std::string> invokeMethod(std::string_view channel, std::string_view method,
                                          std::string_view argumentsJson = "null");

  // Keeps `object` until shutdown, released after the interface is taken down, newest first.
  void keepUntilShutdown(std::shared_ptr<void> object);

  // Told when the engine reports another system locale.
  void setLocaleListener(std::function<void(std::string_view locale)> listener) {
    localeListener_ = std::move(listener);
  }

 private:
  void bindCallbacks(EngineCallbacks& callbacks);
  void shutdown();
  void deliverReply(std::uint64_t id, std::string_view json);

  EngineServices services_;
  std::unique_ptr<state::TaskRunner> mainRunner_;
  std::unique_ptr<state::TaskRunner> ioRunner_;
  Runner runner_;
  std::uint64_t nextReplyId_ = 1;
  std::unordered_map<std::uint64_t, state::Promise<std::string>> pendingReplies_;
  std::vector<std::shared_ptr<void>> kept_;
  std::function<void(std::string_view)> localeListener_;
  bool shutDown_ = false;
};

}  // namespace ui
