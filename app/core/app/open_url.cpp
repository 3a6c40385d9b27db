/*
 * Opens a web address through the Windows shell, using a loader passed in by the caller. The
 * address is first checked for its scheme, then handed to ShellExecuteW, and any exception on the
 * way is turned into a failed future. The scheme check is also usable alone by other ways of
 * opening an address.
 */
#include "app/core/app/open_url.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "app/core/platform/native/native_library.h"

namespace app::core {
namespace {

// HINSTANCE ShellExecuteW(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT)
using ShellExecuteW = void*(void* window, const char16_t* operation, const char16_t* file,
                            const char16_t* parameters, const char16_t* directory,
                            std::int32_t showCommand);

constexpr std::int32_t kSwShowNormal = 1;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i])
      return false;
  }
  return true;
}

void shellExecute(const std::string& address, native::Loader& loader) {
  const auto library = loader.load("shell32.dll");
  auto* shellExecuteW = library->function<ShellExecuteW>("ShellExecuteW");
  // Named locals, so that both UTF-16 buffers outlive the call that gets their pointers.
  const native::Utf16Text operation("open");
  const native::Utf16Text file(address);
  // The result is an HINSTANCE only for compatibility; its value is the status.
  const auto result = reinterpret_cast<std::intptr_t>(
      shellExecuteW(nullptr, operation.data(), file.data(), nullptr, nullptr, kSwShowNormal));
  // ShellExecuteW reports success with a value above 32: 33 passes, while 2, file not found,
  // throws with that code in the message.
  if (result <= 32) {
    throw std::runtime_error("ShellExecuteW failed for \"" + address + "\" (code " +
                             std::to_string(result) + ")");
  }
}

}  // namespace

void requireOpenableUrl(const std::string& address) {
  if (startsWithIgnoringCase(address, "https://") || startsWithIgnoringCase(address, "http://")) {
    return;
  }
  throw std::invalid_argument("openUrl opens only http and https addresses, not \"" + address +
                              "\"");
}

state::Future<> openUrl(const std::string& address, state::TaskRunner& mainRunner,
                        native::Loader& loader) {
  try {
    // Must come before the shell call, which would also open local files and programs.
    requireOpenableUrl(address);
    shellExecute(address, loader);
  } catch (...) {
    // Covers a rejected address, a library that cannot be loaded and a refusal by the system
    // alike, so callers handle one kind of failure.
    return state::Future<>::failed(mainRunner, std::current_exception());
  }
  return state::Future<>::ready(mainRunner);
}

}  // namespace app::core
