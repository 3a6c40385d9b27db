#pragma once

#include <cstddef>
#include <cstdint>

#include "app/core/platform/native/native_memory.h"

namespace app::core::native {

// Zero-filled native memory handed to native functions as a structure, read and written
// field by field at byte offsets in little-endian order. Freed on destruction.
class NativeBuffer {
 public:
  // Throws std::bad_alloc when the memory can't be had.
  explicit NativeBuffer(std::size_t size);

  std::uint8_t* data() { return memory_.get(); }
  const std::uint8_t* data() const { return memory_.get(); }
  std::size_t size() const { return size_; }

  // Accesses outside the buffer throw std::out_of_range.
  void writeU8(std::size_t offset, std::uint8_t value);
  void writeU16(std::size_t offset, std::uint16_t value);
  void writeU32(std::size_t offset, std::uint32_t value);
  void writeU64(std::size_t offset, std::uint64_t value);
  std::uint8_t readU8(std::size_t offset) const;
  std::uint16_t readU16(std::size_t offset) const;
  std::uint32_t readU32(std::size_t offset) const;
  std::uint64_t readU64(std::size_t offset) const;

 private:
  void write(std::size_t offset, std::size_t width, std::uint64_t value);
  std::uint64_t read(std::size_t offset, std::size_t width) const;
  void check(std::size_t offset, std::size_t width) const;

  NativeMemory memory_;
  std::size_t size_;
};

}  // namespace app::core::native
