#pragma once

#include <string>
#include <string_view>

namespace engine {

// The language tag to give fontconfig for a BCP 47 tag. Fontconfig knows Chinese only by region
// (zh-cn, zh-tw), so plain and script-tagged Chinese are mapped there: "zh" and "zh-Hans" pick
// the Simplified face, "zh-Hant" the Traditional one. Everything else passes unchanged.
std::string fontLanguage(std::string_view bcp47);

}  // namespace engine
