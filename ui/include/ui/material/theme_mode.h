#pragma once

#include <string_view>

namespace ui {

// Whether the application follows the platform's light or dark preference or fixes one.
enum class ThemeMode { system, light, dark };

// "system", "light", "dark": the form in which a mode is saved.
std::string_view name(ThemeMode mode);

}  // namespace ui
