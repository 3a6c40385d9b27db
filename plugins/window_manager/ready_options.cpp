#include "plugins/window_manager/ready_options.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace plugins {
namespace {

// Far beyond any display; keeps the scaled sizes well inside an int.
constexpr double kLargestSize = 100'000;

bool readSize(const nlohmann::json& object, const char* key, double& out, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null())
    return true;
  if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < 0 ||
      found->get<double>() > kLargestSize) {
    error = std::string("\"") + key + "\" must be a size from 0 to 100000.";
    return false;
  }
  out = found->get<double>();
  return true;
}

bool readBool(const nlohmann::json& object, const char* key, bool& out, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null())
    return true;
  if (!found->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false.";
    return false;
  }
  out = found->get<bool>();
  return true;
}

bool readText(const nlohmann::json& object, const char* key, std::optional<std::string>& out,
              std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null())
    return true;
  if (!found->is_string()) {
    error = std::string("\"") + key + "\" must be a text.";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

bool readColor(const nlohmann::json& object, std::uint32_t& out, std::string& error) {
  const auto found = object.find("backgroundColor");
  if (found == object.end() || found->is_null())
    return true;
  if (!found->is_number_unsigned() || found->get<std::uint64_t>() > 0xFFFFFFFFu) {
    error = "\"backgroundColor\" must be an ARGB value from 0 to 4294967295.";
    return false;
  }
  out = static_cast<std::uint32_t>(found->get<std::uint64_t>());
  return true;
}

}  // namespace

std::optional<ReadyOptions> parseReadyOptions(std::string_view json, std::string& error) {
  const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    error = "The arguments must be an object.";
    return std::nullopt;
  }
  ReadyOptions options;
  std::optional<std::string> titleBarStyle;
  const bool ok = readSize(object, "width", options.width, error) &&
                  readSize(object, "height", options.height, error) &&
                  readBool(object, "center", options.center, error) &&
                  readSize(object, "minimumWidth", options.minimumWidth, error) &&
                  readSize(object, "minimumHeight", options.minimumHeight, error) &&
                  readColor(object, options.backgroundColor, error) &&
                  readBool(object, "skipTaskbar", options.skipTaskbar, error) &&
                  readText(object, "title", options.title, error) &&
                  readText(object, "titleBarStyle", titleBarStyle, error) &&
                  readBool(object, "windowButtonVisibility", options.windowButtonVisibility, error);
  if (!ok)
    return std::nullopt;
  if (titleBarStyle.has_value())
    options.titleBarStyle = *titleBarStyle;
  return options;
}

}  // namespace plugins
