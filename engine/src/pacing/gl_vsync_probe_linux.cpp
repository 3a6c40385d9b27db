#include <SDL.h>
#include <X11/Xlib.h>

#include <array>
#include <memory>

#include "engine/src/pacing/gl_vsync_probe.h"

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct ContextDeleter {
  void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};

// Hardware GL on X comes through DRI (Mesa) or the vendor's own GLX (NVIDIA). Without either,
// as under Xvfb, only a software renderer exists, and asking it costs a third of a second.
bool directRenderingPossible() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return false;
  static constexpr std::array<const char*, 3> kExtensions = {"DRI3", "DRI2", "NV-GLX"};
  bool possible = false;
  for (const char* name : kExtensions) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    possible = possible || XQueryExtension(display, name, &opcode, &event, &error) == True;
  }
  XCloseDisplay(display);
  return possible;
}

}  // namespace

bool glVsyncHolds() {
  if (!directRenderingPossible())
    return false;
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  if (window == nullptr)
    return false;
  std::unique_ptr<void, ContextDeleter> context(SDL_GL_CreateContext(window.get()));
  if (context == nullptr)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* renderer = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (renderer == nullptr || isSoftwareRenderer(reinterpret_cast<const char*>(renderer)))
    return false;
  return SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
}

}  // namespace engine
