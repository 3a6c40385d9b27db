#pragma once

namespace host {

// Opens a console of the process's own (only worth it under a debugger, when there is no
// parent console) and points the standard streams, and the engine's, at it.
void AttachDebugConsole();

}  // namespace host
