#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/platform/native/native_library.h"

// A stand-in for the system loader in tests: its libraries export C++ callables as real
// function pointers, so code under test calls them exactly as it calls system functions.
//
//   FakeLoader loader;
//   loader.library("user32.dll")
//       .function<std::int32_t(const char16_t*, std::uint32_t, std::uint8_t*)>(
//           "EnumDisplaySettingsW", [](const char16_t*, std::uint32_t, std::uint8_t*) { ... });
//   loader.makeMissing("advapi32.dll");
namespace app::core::native::testing {

namespace detail {

// Plain functions of one signature, each forwarding to its own slot. A fake function takes a
// free slot and hands out the matching trampoline's address.
template <class Signature>
class Trampolines;

template <class R, class... Args>
class Trampolines<R(Args...)> {
 public:
  static constexpr std::size_t kSlots = 16;
  using Callable = std::function<R(Args...)>;

  static std::size_t acquire(Callable callable) {
    auto& all = slots();
    for (std::size_t i = 0; i < kSlots; ++i) {
      if (!all[i]) {
        all[i] = std::move(callable);
        return i;
      }
    }
    throw std::logic_error("more fake native functions of one signature than slots");
  }
  static void release(std::size_t slot) { slots()[slot] = nullptr; }
  static RawFunction address(std::size_t slot) {
    return addresses(std::make_index_sequence<kSlots>())[slot];
  }

 private:
  static std::array<Callable, kSlots>& slots() {
    static std::array<Callable, kSlots> all;
    return all;
  }
  template <std::size_t I>
  static R call(Args... args) {
    return slots()[I](args...);
  }
  template <std::size_t... I>
  static const std::array<RawFunction, kSlots>& addresses(std::index_sequence<I...>) {
    static const std::array<RawFunction, kSlots> all{reinterpret_cast<RawFunction>(&call<I>)...};
    return all;
  }
};

}  // namespace detail

class FakeLoader final : public Loader {
 public:
  // The exports of one fake library; functions can be replaced at any time.
  class FakeLibrary {
   public:
    FakeLibrary() = default;
    FakeLibrary(const FakeLibrary&) = delete;
    FakeLibrary& operator=(const FakeLibrary&) = delete;
    ~FakeLibrary() {
      for (auto& [name, entry] : exports_)
        entry.release();
    }

    // Exports `callable` as `name` with the native signature `Signature`.
    template <class Signature, class F>
    FakeLibrary& function(const std::string& name, F&& callable) {
      using Pool = detail::Trampolines<Signature>;
      const std::size_t slot = Pool::acquire(std::function<Signature>(std::forward<F>(callable)));
      remove(name);
      exports_.emplace(name, Export{Pool::address(slot), [slot] { Pool::release(slot); }});
      return *this;
    }

    // Drops an export, so looking it up fails.
    FakeLibrary& remove(const std::string& name) {
      if (auto it = exports_.find(name); it != exports_.end()) {
        it->second.release();
        exports_.erase(it);
      }
      return *this;
    }

    RawFunction find(const std::string& name) const {
      auto it = exports_.find(name);
      return it == exports_.end() ? nullptr : it->second.address;
    }

   private:
    struct Export {
      RawFunction address;
      std::function<void()> release;
    };
    std::map<std::string, Export> exports_;
  };

  FakeLoader() = default;
  FakeLoader(const FakeLoader&) = delete;
  FakeLoader& operator=(const FakeLoader&) = delete;

  // The library of that name, made on first use; loading it succeeds unless made missing.
  FakeLibrary& library(const std::string& name) {
    auto& slot = libraries_[name];
    if (!slot)
      slot = std::make_shared<FakeLibrary>();
    missing_.erase(name);
    return *slot;
  }

  // Loading `name` fails from now on (until library(name) is called again).
  void makeMissing(const std::string& name) {
    libraries_.erase(name);
    missing_.insert(name);
  }

  // Every name asked for, in order, also the ones that failed.
  const std::vector<std::string>& loads() const { return *loads_; }
  // Every function name looked up, in order, also the ones that were missing.
  const std::vector<std::string>& lookups() const { return *lookups_; }
  // Libraries handed out and not yet released.
  int openLibraries() const { return *open_; }

  std::unique_ptr<Library> tryLoad(const std::string& name) override {
    loads_->push_back(name);
    auto it = libraries_.find(name);
    if (it == libraries_.end() || missing_.contains(name))
      return nullptr;
    return std::make_unique<Handle>(it->second, open_, lookups_);
  }

 private:
  class Handle final : public Library {
   public:
    Handle(std::shared_ptr<const FakeLibrary> library, std::shared_ptr<int> open,
           std::shared_ptr<std::vector<std::string>> lookups)
        : library_(std::move(library)), open_(std::move(open)), lookups_(std::move(lookups)) {
      ++*open_;
    }
    ~Handle() override { --*open_; }

    RawFunction find(const std::string& name) const override {
      lookups_->push_back(name);
      return library_->find(name);
    }

   private:
    std::shared_ptr<const FakeLibrary> library_;
    std::shared_ptr<int> open_;
    std::shared_ptr<std::vector<std::string>> lookups_;
  };

  // Shared with the handles, so a library made missing stays valid for those already loaded.
  std::map<std::string, std::shared_ptr<FakeLibrary>> libraries_;
  std::set<std::string> missing_;
  std::shared_ptr<std::vector<std::string>> loads_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> lookups_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

}  // namespace app::core::native::testing
