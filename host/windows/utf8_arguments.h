#pragma once

#include <string>
#include <vector>

namespace host {

// UTF-16 to UTF-8; null, an empty text and a text that does not convert (an unpaired
// surrogate) all yield an empty text.
std::string Utf16ToUtf8(const wchar_t* text);

// The process's command-line arguments after the program name, in UTF-8, one text per
// argument; one that does not convert stays as an empty text so the others keep their places.
std::vector<std::string> Utf8Arguments();

// The same for a given command line, split by the Windows rules.
std::vector<std::string> Utf8ArgumentsOf(const wchar_t* commandLine);

}  // namespace host
