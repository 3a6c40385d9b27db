#include "app/core/platform/native/native_buffer.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace app::core::native {
namespace {

TEST(NativeBuffer, StartsZeroFilled) {
  const NativeBuffer buffer(4096);
  ASSERT_EQ(buffer.size(), 4096u);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    ASSERT_EQ(buffer.data()[i], 0) << "byte " << i;
  }
}

TEST(NativeBuffer, WritesFieldsLittleEndianAtTheirOffsets) {
  NativeBuffer buffer(16);
  buffer.writeU16(1, 0xABCD);
  buffer.writeU32(4, 0x11223344);
  buffer.writeU64(8, 0x0102030405060708);
  const std::uint8_t expected[16] = {0x00, 0xCD, 0xAB, 0x00, 0x44, 0x33, 0x22, 0x11,
                                     0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(buffer.data()[i], expected[i]) << "byte " << i;
  }
  EXPECT_EQ(buffer.readU16(1), 0xABCD);
  EXPECT_EQ(buffer.readU32(4), 0x11223344u);
  EXPECT_EQ(buffer.readU64(8), 0x0102030405060708u);
  EXPECT_EQ(buffer.readU8(7), 0x11);
}

TEST(NativeBuffer, ReadsBytesWrittenByNativeCode) {
  NativeBuffer buffer(8);
  const std::uint8_t bytes[] = {0xA0, 0x05, 0x00, 0x00, 0x90, 0x00, 0x00, 0x80};
  for (std::size_t i = 0; i < 8; ++i)
    buffer.data()[i] = bytes[i];
  EXPECT_EQ(buffer.readU32(0), 1440u);
  EXPECT_EQ(buffer.readU32(4), 0x80000090u);
}

TEST(NativeBuffer, RejectsAccessOutsideTheBuffer) {
  NativeBuffer buffer(220);
  EXPECT_NO_THROW(buffer.writeU32(216, 1));
  EXPECT_THROW(buffer.writeU32(217, 1), std::out_of_range);
  EXPECT_THROW(buffer.readU16(219), std::out_of_range);
  EXPECT_THROW(buffer.readU8(220), std::out_of_range);
  EXPECT_THROW(buffer.readU64(SIZE_MAX - 2), std::out_of_range);
}

TEST(NativeBuffer, IsReleasedOnDestructionAndAfterAMove) {
  const std::size_t before = liveNativeBlocks();
  {
    NativeBuffer first(220);
    NativeBuffer second(220);
    EXPECT_EQ(liveNativeBlocks(), before + 2);
    NativeBuffer moved(std::move(first));
    EXPECT_EQ(liveNativeBlocks(), before + 2);
    second = std::move(moved);
    EXPECT_EQ(liveNativeBlocks(), before + 1);
  }
  EXPECT_EQ(liveNativeBlocks(), before);
}

TEST(NativeBuffer, ThrowsWhenNativeMemoryCannotBeHad) {
  const std::size_t before = liveNativeBlocks();
  {
    const ScopedAllocationFailure failure(1);
    const NativeBuffer granted(8);
    EXPECT_THROW(NativeBuffer(8), std::bad_alloc);
    EXPECT_EQ(liveNativeBlocks(), before + 1);
  }
  EXPECT_EQ(liveNativeBlocks(), before);
  // The simulated failure ends with its scope.
  EXPECT_NO_THROW(NativeBuffer(8));
}

}  // namespace
}  // namespace app::core::native
