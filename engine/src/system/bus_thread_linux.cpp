#include "engine/src/system/bus_thread_linux.h"

#include <gio/gio.h>

#include <utility>

namespace engine {

BusThread::BusThread()
    : cancel_(g_cancellable_new()),
      context_(g_main_context_new()),
      loop_(g_main_loop_new(context_, FALSE)) {}

BusThread::~BusThread() {
  if (thread_.joinable()) {
    g_cancellable_cancel(cancel_);
    // Quits the loop once it runs, also when it has not started yet or has ended.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_, nullptr);
    g_source_attach(quit, context_);
    g_source_unref(quit);
    thread_.join();
  }
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
  g_object_unref(cancel_);
}

void BusThread::start(std::string busAddress, Serve serve) {
  thread_ = std::thread(
      [this, address = std::move(busAddress), serve = std::move(serve)] { run(address, serve); });
}

void BusThread::quit() {
  g_main_loop_quit(loop_);
}

void BusThread::run(const std::string& busAddress, const Serve& serve) {
  g_main_context_push_thread_default(context_);
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, cancel_, nullptr);
  const std::function<void()> takeDown = serve(bus);
  g_main_loop_run(loop_);
  if (takeDown)
    takeDown();
  g_cancellable_cancel(cancel_);  // a call still on its way
  if (bus != nullptr) {
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
  // Runs what the take-down and the cancelled calls left behind before the context goes.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_pop_thread_default(context_);
}

}  // namespace engine
