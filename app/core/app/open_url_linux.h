#pragma once

#include <string>

#include "state/future.h"
#include "state/task_runner.h"

namespace app::core {

// Starts `program` (found on PATH like a shell would, but without one) with the address as
// its one argument; `openUrl` uses "xdg-open". The future completes as soon as the program
// has started and fails when it can't be started. The program is never waited for here: a
// detached waiter reaps it, since xdg-open may run as long as the browser does.
state::Future<> openUrlWithProgram(const std::string& address, state::TaskRunner& mainRunner,
                                   const std::string& program);

}  // namespace app::core
