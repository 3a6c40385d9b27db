#pragma once

#include <SDL.h>

namespace engine {

// A GLX entry point by name, through SDL_GL_GetProcAddress (glXGetProcAddress); null where the
// GLX has none, e.g. a GLX without OML sync control.
template <typename Function>
Function glxFunction(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace engine
