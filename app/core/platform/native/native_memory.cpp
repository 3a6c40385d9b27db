/*
 * Allocates and frees zeroed native blocks while keeping a count of the live ones. The count rises
 * only after calloc succeeds and falls when NativeFree releases a block, so failed allocations
 * leave it unchanged.
 */
#include "app/core/platform/native/native_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace app::core::native {
namespace {

std::atomic<std::size_t> liveBlocks{0};

// Negative: no failure is being simulated.
std::atomic<std::int64_t> allocationsBeforeFailure{-1};

bool simulatedFailure() {
  std::int64_t left = allocationsBeforeFailure.load();
  while (left >= 0) {
    if (left == 0)
      return true;
    // A failed exchange reloads left, so the loop decides again on the current count. With 2
    // allowed, the count goes 2, 1, 0 and the third allocation fails, as do later ones.
    if (allocationsBeforeFailure.compare_exchange_weak(left, left - 1))
      return false;
  }
  return false;
}

}  // namespace

void NativeFree::operator()(std::uint8_t* block) const noexcept {
  if (block == nullptr)
    return;
  std::free(block);
  --liveBlocks;
}

NativeMemory allocateZeroed(std::size_t size) {
  if (simulatedFailure())
    throw std::bad_alloc();
  // calloc may return null for zero bytes, which would look like exhausted memory.
  void* block = std::calloc(std::max<std::size_t>(size, 1), 1);
  if (block == nullptr)
    throw std::bad_alloc();
  ++liveBlocks;
  return NativeMemory(static_cast<std::uint8_t*>(block));
}

std::size_t liveNativeBlocks() {
  return liveBlocks.load();
}

ScopedAllocationFailure::ScopedAllocationFailure(std::size_t allowed) {
  allocationsBeforeFailure = static_cast<std::int64_t>(allowed);
}

ScopedAllocationFailure::~ScopedAllocationFailure() {
  allocationsBeforeFailure = -1;
}

}  // namespace app::core::native
