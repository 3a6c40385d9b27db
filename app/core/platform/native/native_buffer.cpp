/*
 * Stores and loads fixed-width integers in a zero-filled native block. The typed accessors only
 * choose a width of 1, 2, 4 or 8 bytes; write and read do the byte work. Both call check before
 * touching memory, so a rejected write leaves the block unchanged.
 */
#include "app/core/platform/native/native_buffer.h"

#include <stdexcept>
#include <string>

namespace app::core::native {

NativeBuffer::NativeBuffer(std::size_t size) : memory_(allocateZeroed(size)), size_(size) {}

void NativeBuffer::writeU8(std::size_t offset, std::uint8_t value) {
  write(offset, 1, value);
}
void NativeBuffer::writeU16(std::size_t offset, std::uint16_t value) {
  write(offset, 2, value);
}
void NativeBuffer::writeU32(std::size_t offset, std::uint32_t value) {
  write(offset, 4, value);
}
void NativeBuffer::writeU64(std::size_t offset, std::uint64_t value) {
  write(offset, 8, value);
}

std::uint8_t NativeBuffer::readU8(std::size_t offset) const {
  return static_cast<std::uint8_t>(read(offset, 1));
}
std::uint16_t NativeBuffer::readU16(std::size_t offset) const {
  return static_cast<std::uint16_t>(read(offset, 2));
}
std::uint32_t NativeBuffer::readU32(std::size_t offset) const {
  return static_cast<std::uint32_t>(read(offset, 4));
}
std::uint64_t NativeBuffer::readU64(std::size_t offset) const {
  return read(offset, 8);
}

// Byte by byte, so the layout is little-endian whatever the host's order.
void NativeBuffer::write(std::size_t offset, std::size_t width, std::uint64_t value) {
  check(offset, width);
  for (std::size_t i = 0; i < width; ++i) {
    // The cast keeps the low eight bits, so 0x1234 at width 2 stores 0x34 first and 0x12 after it.
    memory_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t NativeBuffer::read(std::size_t offset, std::size_t width) const {
  check(offset, width);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // Widened before the shift, because shifting a promoted int by up to 56 bits would be
    // undefined.
    value |= std::uint64_t{memory_[offset + i]} << (8 * i);
  }
  return value;
}

void NativeBuffer::check(std::size_t offset, std::size_t width) const {
  // Testing offset first keeps the subtraction from wrapping, and no sum can overflow. With size
  // 8, offset 6 and width 4 throws since 4 > 2, while offset 4 and width 4 just fits.
  if (offset > size_ || width > size_ - offset) {
    throw std::out_of_range("native buffer access at " + std::to_string(offset) + " (" +
                            std::to_string(width) + " bytes) outside " + std::to_string(size_));
  }
}

}  // namespace app::core::native
