#pragma once

namespace engine {

// The host's message loop, one step at a time: blocks until the next platform event (or a task
// posted to the main thread) and hands it to its engine. False once quit was requested, by
// postQuitMessage or by the system (e.g. SIGINT).
bool waitAndDispatchMessage();

void postQuitMessage();

}  // namespace engine
