#pragma once

#include <functional>
#include <string>
#include <thread>

typedef struct _GCancellable GCancellable;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace engine {

// A D-Bus connection of its own, served by a GLib main context on a thread of its own: how the
// engine follows a desktop service without the UI thread ever waiting for the bus.
//
//   BusThread thread;
//   thread.start(address, [&](GDBusConnection* bus) { subscribe(bus); return [=] { undo(bus); };
//   });
class BusThread {
 public:
  // Runs on the thread, the context its default, with the connection (null when none could be
  // made); sets up what the loop then serves and returns what takes it down again, or nothing.
  using Serve = std::function<std::function<void()>(GDBusConnection* bus)>;

  BusThread();
  // Ends the loop, cancels what is on its way and waits for the thread.
  ~BusThread();
  BusThread(const BusThread&) = delete;
  BusThread& operator=(const BusThread&) = delete;

  // Connects to the bus at `busAddress` on the thread and serves it until the end. Once only.
  void start(std::string busAddress, Serve serve);
  // From the thread: ends the loop early (the connection closes, the thread ends).
  void quit();
  // Cancelled when the loop ends: for the calls made on the connection.
  GCancellable* cancellable() const { return cancel_; }

 private:
  void run(const std::string& busAddress, const Serve& serve);

  GCancellable* cancel_;
  GMainContext* context_;
  GMainLoop* loop_;
  std::thread thread_;
};

}  // namespace engine
