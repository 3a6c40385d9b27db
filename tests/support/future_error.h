#pragma once

#include <exception>
#include <string>

#include "state/future.h"

namespace app::core::testing {

// The message of the exception a completed future holds, or "no error" when it holds a value.
template <typename T>
std::string errorMessage(const state::Future<T>& future) {
  try {
    future.value();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace app::core::testing
