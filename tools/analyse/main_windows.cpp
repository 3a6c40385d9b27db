#include <cstdio>
#include <string>
#include <vector>

#include "app/core/platform/native/utf16_conversion.h"
#include "tools/analyse/analyse_command.h"

// Wide arguments, so a file name outside the console's code page arrives whole.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(app::core::native::toUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  const auto result = tools::analyse::runAnalyse(args, tools::analyse::readWholeFile);
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  std::fflush(stdout);
  return result.exitCode;
}
