#pragma once

#include <string>

namespace app::product {

// The operating system's name and version as its user knows it ("Debian GNU/Linux 12
// (bookworm)", "Windows 11 (10.0.22631)"), for the copied results; "" when it cannot be read.
std::string systemName();

}  // namespace app::product
