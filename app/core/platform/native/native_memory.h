#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace app::core::native {

struct NativeFree {
  void operator()(std::uint8_t* block) const noexcept;
};

// A block of native memory, freed when the owner goes away.
using NativeMemory = std::unique_ptr<std::uint8_t[], NativeFree>;

// `size` zero-filled bytes (at least one is reserved). Throws std::bad_alloc when the memory
// can't be had.
NativeMemory allocateZeroed(std::size_t size);

// How many native blocks are allocated and not yet freed; tests compare it before and after a
// call to prove that every path released its memory.
std::size_t liveNativeBlocks();

// Test seam: while one exists, only the next `allowed` allocations succeed and the ones after
// them throw std::bad_alloc, so tests can reach the paths that handle a failed allocation.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(std::size_t allowed);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace app::core::native
