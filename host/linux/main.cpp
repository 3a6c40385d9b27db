#include <dlfcn.h>
#include <linux/limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The folder of the running executable: data/ is found there, never in the working directory.
std::string executableFolder() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0)
    return ".";
  std::string full(path, static_cast<std::size_t>(length));
  return full.substr(0, full.find_last_of('/'));
}

}  // namespace

int main() {
  const std::string library = executableFolder() + "/data/app.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "Failed to create view controller.\n");
    return 1;
  }
  using Entry = int (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "velisto_app_main"));
  if (entry == nullptr) {
    std::fprintf(stderr, "Failed to create view controller.\n");
    dlclose(handle);
    return 1;
  }
  const int result = entry();
  dlclose(handle);
  return result == 0 ? 0 : 1;
}
