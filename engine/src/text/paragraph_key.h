#pragma once

#include <string>

#include "engine/app_abi.h"

namespace engine {

// Writes everything that decides a paragraph's layout and look into `key` (replacing its
// contents, keeping its capacity): two descriptions give the same key exactly when they lay out
// and draw the same.
void writeParagraphKey(const VlParagraphDesc& desc, std::string& key);

}  // namespace engine
