#pragma once

#include <string>
#include <string_view>

namespace app::core {

// Full Unicode upper-casing that ignores the process locale: "ß" gives "SS", both "i" and
// Turkish "ı" give "I". Invalid UTF-8 comes out as U+FFFD, one per maximal invalid subpart.
std::string upperCase(std::string_view utf8);

}  // namespace app::core
