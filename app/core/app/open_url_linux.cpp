#include "app/core/app/open_url_linux.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "app/core/app/open_url.h"

extern char** environ;

namespace app::core {
namespace {

pid_t spawn(std::string program, std::string address) {
  std::vector<char*> arguments{program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) {
    throw std::system_error(error, std::generic_category(),
                            "could not start " + program + " for \"" + address + "\"");
  }
  return child;
}

// Collects the child's exit status off the UI thread so it does not linger as a zombie.
void reapDetached(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the browser still opens, the child is reaped when the app exits.
  }
}

}  // namespace

state::Future<> openUrlWithProgram(const std::string& address, state::TaskRunner& mainRunner,
                                   const std::string& program) {
  try {
    requireOpenableUrl(address);
    reapDetached(spawn(program, address));
  } catch (...) {
    return state::Future<>::failed(mainRunner, std::current_exception());
  }
  return state::Future<>::ready(mainRunner);
}

state::Future<> openUrl(const std::string& address, state::TaskRunner& mainRunner) {
  return openUrlWithProgram(address, mainRunner, "xdg-open");
}

}  // namespace app::core
