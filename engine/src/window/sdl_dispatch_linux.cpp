#include "engine/src/window/sdl_dispatch_linux.h"

#include <SDL_syswm.h>
#include <glib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

std::unordered_map<uint32_t, SdlEventTarget*>& targets() {
  static std::unordered_map<uint32_t, SdlEventTarget*> map;
  return map;
}

// How often GLib is looked at where SDL's wait is all there is.
constexpr int kGlibLookMs = 10;

uint32_t wakeEventType() {
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

// Wake-ups for the windows of an X display: ids queued here, the main loop woken through an
// eventfd it polls beside the X connection. Without one (another video driver, no window
// yet), SDL's own event queue carries them.
struct WakeChannel {
  int eventFd = -1;
  std::atomic<int> displayFd{-1};
  std::mutex mutex;
  std::vector<uint32_t> pending;
  std::vector<uint32_t> taken;
};

WakeChannel& wakes() {
  static WakeChannel channel;
  return channel;
}

// GLib's default context, once something on the main thread needs it served; its descriptors
// are polled after the display's and the wake-ups'.
struct GlibServing {
  bool on = false;
  std::vector<GPollFD> glib;
  std::vector<pollfd> fds;
};

GlibServing& glib() {
  static GlibServing serving;
  return serving;
}

// One poll for the display, the wake-ups and GLib, then GLib's sources that became ready.
// Returns poll's result.
int pollWithGlib(int displayFd, int eventFd) {
  GlibServing& s = glib();
  GMainContext* context = g_main_context_default();
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  gint timeout = -1;
  gint count = 0;
  for (;;) {
    count = g_main_context_query(context, priority, &timeout, s.glib.data(),
                                 static_cast<gint>(s.glib.size()));
    if (static_cast<std::size_t>(count) <= s.glib.size())
      break;
    s.glib.resize(static_cast<std::size_t>(count));
  }
  s.fds.assign({{displayFd, POLLIN, 0}, {eventFd, POLLIN, 0}});
  for (gint i = 0; i < count; ++i)
    s.fds.push_back({s.glib[i].fd, static_cast<short>(s.glib[i].events), 0});
  const int result = poll(s.fds.data(), static_cast<nfds_t>(s.fds.size()), timeout);
  for (gint i = 0; i < count; ++i)
    s.glib[i].revents = static_cast<gushort>(result > 0 ? s.fds[2 + i].revents : 0);
  if (g_main_context_check(context, priority, s.glib.data(), count))
    g_main_context_dispatch(context);
  return result;
}

int displayFdOf(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr)
    return -1;
  return ConnectionNumber(info.info.x11.display);
}

uint32_t windowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

void registerEventTarget(uint32_t windowId, SdlEventTarget* target) {
  wakeEventType();  // registered on the main thread, before any other thread posts
  targets()[windowId] = target;
  WakeChannel& channel = wakes();
  if (channel.eventFd < 0)
    channel.eventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (channel.eventFd >= 0 && channel.displayFd.load() < 0)
    channel.displayFd.store(displayFdOf(windowId));
}

void unregisterEventTarget(uint32_t windowId) {
  targets().erase(windowId);
}

void postWake(uint32_t windowId) {
  WakeChannel& channel = wakes();
  if (channel.displayFd.load() >= 0) {
    {
      std::lock_guard lock(channel.mutex);
      for (uint32_t id : channel.pending) {
        if (id == windowId)
          return;  // already on its way
      }
      channel.pending.push_back(windowId);
    }
    const uint64_t one = 1;
    // Full only after 2^64 - 2 unread wake-ups; the pending list is what counts anyway.
    [[maybe_unused]] const ssize_t written = write(channel.eventFd, &one, sizeof one);
    return;
  }
  SDL_Event event{};
  event.type = wakeEventType();
  event.user.windowID = windowId;
  SDL_PushEvent(&event);
}

bool dispatchSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT)
    return false;
  // The display's own events belong to no window: every window hears them.
  if (event.type == SDL_DISPLAYEVENT) {
    for (const auto& [id, target] : targets())
      target->handleEvent(event);
    return true;
  }
  const bool wake = event.type == wakeEventType();
  const auto found = targets().find(wake ? event.user.windowID : windowOf(event));
  if (found == targets().end())
    return true;
  if (wake)
    found->second->handleWake();
  else
    found->second->handleEvent(event);
  return true;
}

bool waitAndDispatchSdl() {
  WakeChannel& channel = wakes();
  SDL_Event event;
  for (;;) {
    // SDL's queue first; pumping it also empties what Xlib already read from the connection,
    // so the poll below never sleeps on events that have arrived.
    if (SDL_PollEvent(&event) != 0)
      return dispatchSdlEvent(event);
    {
      std::lock_guard lock(channel.mutex);
      channel.taken.swap(channel.pending);
    }
    if (!channel.taken.empty()) {
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t drained = read(channel.eventFd, &count, sizeof count);
      for (uint32_t id : channel.taken) {
        const auto found = targets().find(id);
        if (found != targets().end())
          found->second->handleWake();
      }
      channel.taken.clear();
      return true;
    }
    const int displayFd = channel.displayFd.load();
    if (displayFd < 0) {
      // Nothing to poll beside SDL: GLib is looked at every few milliseconds instead.
      const bool served = glib().on;
      const int got = served ? SDL_WaitEventTimeout(&event, kGlibLookMs) : SDL_WaitEvent(&event);
      if (served)
        g_main_context_iteration(nullptr, FALSE);
      if (got == 0) {
        if (served)
          continue;
        return false;
      }
      return dispatchSdlEvent(event);
    }
    if (glib().on) {
      if (pollWithGlib(displayFd, channel.eventFd) < 0 && errno != EINTR)
        return false;
      continue;
    }
    pollfd fds[2] = {{displayFd, POLLIN, 0}, {channel.eventFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR)
      return false;
  }
}

void serveGlibMainContext() {
  GlibServing& s = glib();
  if (s.on)
    return;
  // Owned by the main thread from now on, which alone dispatches its sources.
  if (!g_main_context_acquire(g_main_context_default()))
    return;
  s.glib.resize(8);
  s.on = true;
}

}  // namespace engine
