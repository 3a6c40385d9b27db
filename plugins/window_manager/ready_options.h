#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plugins {

// What "waitUntilReadyToShow" asks of the window. Sizes are logical pixels; 0 leaves a size as
// it is.
struct ReadyOptions {
  double width = 0;
  double height = 0;
  bool center = false;
  double minimumWidth = 0;
  double minimumHeight = 0;
  std::uint32_t backgroundColor = 0;  // ARGB
  bool skipTaskbar = false;
  std::optional<std::string> title;
  std::string titleBarStyle = "normal";
  bool windowButtonVisibility = true;

  bool operator==(const ReadyOptions&) const = default;
};

// Reads the call's arguments, a JSON object whose keys may each be left out. Null, with the
// reason in `error`, when they are not such an object or a value is out of place.
std::optional<ReadyOptions> parseReadyOptions(std::string_view json, std::string& error);

}  // namespace plugins
