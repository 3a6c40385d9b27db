/*
 * Runs a real dbus-daemon on a socket in its own temporary folder and clears both away afterwards.
 * The constructor writes a config, spawns the daemon and reads its address from a pipe, returning
 * early with the address empty if a step before that fails. The destructor undoes only what was
 * reached, judging by pid_ and folder_.
 */
#include "tests/engine/support/fake_portal_linux.h"

#include <glib/gstdio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

PrivateBus::PrivateBus() {
  gchar* folder = g_dir_make_tmp("velisto-bus-XXXXXX", nullptr);
  if (folder == nullptr)
    return;
  folder_ = folder;
  g_free(folder);
  const std::string config = folder_ + "/bus.conf";
  const std::string text = "<busconfig><type>session</type><listen>unix:dir=" + folder_ +
                           "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
  if (!g_file_set_contents(config.c_str(), text.c_str(), -1, nullptr))
    return;
  const std::string configArg = "--config-file=" + config;
  const char* argv[] = {"dbus-daemon", configArg.c_str(), "--nofork", "--print-address=1", nullptr};
  gint out = -1;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would reap the child itself, and the destructor's
  // waitpid would have nothing to wait for.
  if (!g_spawn_async_with_pipes(
          nullptr, const_cast<gchar**>(argv), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
          nullptr, &pid_, nullptr, &out, nullptr, nullptr))
    return;
  // The daemon prints its address once it listens.
  std::string line;
  char c = 0;
  // Blocks until a newline, or until the pipe closes because the daemon exited.
  while (read(out, &c, 1) == 1 && c != '\n')
    line += c;
  close(out);
  address_ = line;
}

PrivateBus::~PrivateBus() {
  if (pid_ != 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
  }
  if (!folder_.empty()) {
    // The socket and the config; the folder holds nothing else.
    if (GDir* dir = g_dir_open(folder_.c_str(), 0, nullptr)) {
      while (const gchar* name = g_dir_read_name(dir))
        g_remove((folder_ + "/" + name).c_str());
      g_dir_close(dir);
    }
    // Removes only an empty folder, hence the loop above.
    g_rmdir(folder_.c_str());
  }
}

bool haveDbusDaemon() {
  gchar* path = g_find_program_in_path("dbus-daemon");
  g_free(path);
  return path != nullptr;
}

}  // namespace engine::testing
