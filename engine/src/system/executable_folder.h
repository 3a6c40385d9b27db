#pragma once

#include <string>

namespace engine {

// The folder that holds the running executable, without a trailing slash.
std::string executableFolder();

// `path` itself when absolute, else `path` below `folder`.
std::string resolveAgainst(const std::string& folder, const std::string& path);

}  // namespace engine
