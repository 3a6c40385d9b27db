#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools::analyse {

struct CommandResult {
  int exitCode = 0;
  std::string out;
  std::string err;
};

// Reads a whole file by its UTF-8 path; empty when it cannot be read.
using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;

// velisto-analyse [--json] [--expected HZ] [--process NAME] FILE. Exit 0; 1 when the verdict
// is "differs" or "fraction"; 2 on bad arguments or a bad file, with one line on `err`.
CommandResult runAnalyse(const std::vector<std::string>& args, const ReadFile& readFile);

// The platform's way to read a file (see read_file_*.cpp).
std::optional<std::string> readWholeFile(const std::string& utf8Path);

}  // namespace tools::analyse
