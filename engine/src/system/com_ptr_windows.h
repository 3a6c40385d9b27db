#pragma once

#include <wrl/client.h>

namespace engine {

// Owns one COM reference.
template <typename T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

}  // namespace engine
