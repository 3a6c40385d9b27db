/*
 * Hands the arguments after the program name and a file reader to runAnalyse, then writes its two
 * texts to stdout and stderr and returns its exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/analyse/analyse_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto result = tools::analyse::runAnalyse(args, tools::analyse::readWholeFile);
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  return result.exitCode;
}
