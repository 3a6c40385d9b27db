#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/plugin_registrar.h"

namespace plugins::testing {

// What one method call answered: a JSON result, or an error code.
struct Answer {
  std::optional<std::string> result;
  std::optional<std::string> errorCode;
  bool answered() const { return result.has_value() || errorCode.has_value(); }
};

class RecordingResult final : public engine::MethodResult {
 public:
  explicit RecordingResult(Answer& answer) : answer_(answer) {}
  void success(std::string_view resultJson) override { answer_.result = std::string(resultJson); }
  void error(std::string_view code, std::string_view /*message*/) override {
    answer_.errorCode = std::string(code);
  }

 private:
  Answer& answer_;
};

// A registrar that keeps the handlers and calls them the way the engine would.
class FakePluginRegistrar final : public engine::PluginRegistrar {
 public:
  explicit FakePluginRegistrar(void* window = nullptr) : window_(window) {}

  void setMethodHandler(std::string_view channel, engine::MethodHandler handler) override {
    handlers_.insert_or_assign(std::string(channel), std::move(handler));
  }
  void* platformWindow() override { return window_; }

  bool hasHandler(const std::string& channel) const { return handlers_.contains(channel); }

  Answer call(const std::string& channel, std::string_view method,
              std::string_view arguments = "null") {
    Answer answer;
    handlers_.at(channel)(method, arguments, std::make_unique<RecordingResult>(answer));
    return answer;
  }

 private:
  void* window_;
  std::map<std::string, engine::MethodHandler> handlers_;
};

}  // namespace plugins::testing
