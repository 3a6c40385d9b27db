#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine::testing {

// The largest difference of one 8-bit channel between two ARGB pixels, over the lowest
// `channels` channels (blue, green, red, alpha): 3 compares colours and ignores coverage.
inline int channelDifference(uint32_t a, uint32_t b, int channels = 4) {
  int largest = 0;
  for (int shift = 0; shift < 8 * channels; shift += 8) {
    const int difference =
        static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
    largest = std::max(largest, std::abs(difference));
  }
  return largest;
}

}  // namespace engine::testing
