#pragma once

#include <functional>
#include <string>

#include "state/container.h"

namespace app::core {

// Starts opening a web address in the default browser without waiting for it; a failure goes
// unnoticed, as nothing on screen depends on it.
using UrlOpener = std::function<void(const std::string& address)>;

// The shell's way of opening its links: openUrl on the app's main runner. Tests override it so
// that no browser starts.
extern const state::Provider<UrlOpener> urlOpenerProvider;

}  // namespace app::core
