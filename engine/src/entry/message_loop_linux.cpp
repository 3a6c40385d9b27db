#include "engine/message_loop.h"

#include <SDL.h>

#include "engine/src/window/sdl_dispatch_linux.h"

namespace engine {

bool waitAndDispatchMessage() {
  // Blocks on the X connection and the wake-ups of other threads, so an idle engine uses no CPU.
  return waitAndDispatchSdl();
}

void postQuitMessage() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace engine
