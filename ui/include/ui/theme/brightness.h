#pragma once

namespace ui {

// Whether a theme is light (dark text on light surfaces) or dark.
enum class Brightness { light, dark };

}  // namespace ui
