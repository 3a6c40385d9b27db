#include "engine/message_loop.h"

#include <SDL.h>

#include "engine/src/window/sdl_dispatch_linux.h"

namespace engine {

bool waitAndDispatchMessage() {
  // With a window open SDL blocks on the X connection here (woken by SDL_PushEvent from other
  // threads), so an idle engine uses no CPU.
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0)
    return false;
  return dispatchSdlEvent(event);
}

void postQuitMessage() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace engine
