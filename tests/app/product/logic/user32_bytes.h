#pragma once

#include <cstddef>
#include <cstdint>

namespace app::product::testing {

// A little-endian 32-bit field of a user32 structure the fakes fill or read, at its byte offset.
inline void putU32(std::uint8_t* bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t getU32(const std::uint8_t* bytes, std::size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
         std::uint32_t{bytes[offset + 3]} << 24;
}

}  // namespace app::product::testing
