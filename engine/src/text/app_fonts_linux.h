#pragma once

#include <string>

namespace engine {

// Adds every font file in `folder` to fontconfig's current configuration as an application
// font, so its families resolve by name (the icon font's "Material Icons"). Each file once per
// process; a missing folder adds nothing.
void addApplicationFonts(const std::string& folder);

}  // namespace engine
