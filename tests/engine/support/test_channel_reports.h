#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"

namespace engine::testing {

// One call the test app made on its "test" channel.
struct Report {
  std::string method;
  nlohmann::json args;
  int64_t receivedUs = 0;
};

// Keeps every call on the test app's "test" channel in `reports`, stamped by `now` on arrival.
inline void keepReports(
    Engine& engine, std::vector<Report>& reports,
    std::function<int64_t()> now = [] { return int64_t{0}; }) {
  engine.pluginRegistrar("test").setMethodHandler(
      "test", [&reports, now = std::move(now)](std::string_view method, std::string_view args,
                                               std::unique_ptr<MethodResult> result) {
        reports.push_back({std::string(method), nlohmann::json::parse(args), now()});
        result->success("null");
      });
}

inline std::vector<const Report*> reportsOf(const std::vector<Report>& reports,
                                            const std::string& method) {
  std::vector<const Report*> found;
  for (const Report& report : reports) {
    if (report.method == method)
      found.push_back(&report);
  }
  return found;
}

}  // namespace engine::testing
