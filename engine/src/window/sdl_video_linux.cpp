#include "engine/src/window/sdl_video_linux.h"

#include <SDL.h>

namespace engine {

SdlVideo::SdlVideo() {
  // The window surface must be a shared-memory X image: SDL would otherwise back it with a GL
  // texture, which on a software GL costs far more per frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A utility window must not switch off the desktop's compositor or screensaver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  valid_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SdlVideo::~SdlVideo() {
  if (valid_)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
