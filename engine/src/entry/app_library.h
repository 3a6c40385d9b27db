#pragma once

#include <memory>
#include <string>

#include "engine/app_abi.h"

namespace engine {

// The loaded app library and its entry; unloaded on destruction.
class AppLibrary {
 public:
  // Null when the library can't be loaded or has no such entry.
  static std::unique_ptr<AppLibrary> open(const std::string& path, const std::string& entryName);

  struct Token {
   private:
    Token() = default;
    friend class AppLibrary;
  };
  AppLibrary(Token, void* handle, VelistoAppEntry appEntry) : handle_(handle), entry_(appEntry) {}
  ~AppLibrary();
  AppLibrary(const AppLibrary&) = delete;
  AppLibrary& operator=(const AppLibrary&) = delete;

  VelistoAppEntry entry() const { return entry_; }

 private:
  void* handle_;
  VelistoAppEntry entry_;
};

}  // namespace engine
