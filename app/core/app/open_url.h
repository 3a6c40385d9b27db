#pragma once

#include <string>

#include "state/future.h"
#include "state/task_runner.h"

namespace app::core {

namespace native {
class Loader;
}

// `openUrl` hands only http:// and https:// addresses (scheme in any case) to the system, so a
// link can never start a program or open a local file; throws std::invalid_argument otherwise.
void requireOpenableUrl(const std::string& address);

// Opens a web address in the user's default browser; the usual entry point. The future
// completes on `mainRunner` and fails when the address is not http(s) or the system refuses it.
// Windows: ShellExecuteW through the system loader. Linux: xdg-open, started without a shell
// and not waited for.
state::Future<> openUrl(const std::string& address, state::TaskRunner& mainRunner);

// The Windows way through `loader`: ShellExecuteW of shell32.dll with the "open" verb,
// synchronously. Fails with "ShellExecuteW failed for "<address>" (code N)" when N <= 32.
state::Future<> openUrl(const std::string& address, state::TaskRunner& mainRunner,
                        native::Loader& loader);

}  // namespace app::core
