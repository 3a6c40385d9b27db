#pragma once

#include <string_view>

namespace app::core {

// Whether `codePoint` is white space for trimming: the ASCII controls TAB to CR, the blank,
// NEL, no-break space, the Ogham space mark, U+2000 to U+200A, the line and paragraph
// separators, the narrow no-break and medium mathematical spaces, the ideographic space and
// the byte-order mark (a stray one often leads text written by Windows tools).
bool isWhiteSpace(char32_t codePoint);

// `utf8` without white space at either end. Bytes that are not UTF-8 are never white space,
// so they stop the trim where they stand.
std::string_view trimWhiteSpace(std::string_view utf8);

}  // namespace app::core
