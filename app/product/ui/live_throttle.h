#pragma once

#include <cstdint>

namespace app::product {

// What a live region says of a value that changes at every frame: the value it last said, taken
// anew at most once a second of frame time, so a screen reader is not flooded and the semantics
// tree is not sent again at every frame. Driven by the frames' timestamps, not by a timer. With
// a shorter interval it keeps a figure readable (and its section unbuilt) while it settles.
template <class T>
class LiveThrottle {
 public:
  static constexpr std::int64_t kIntervalUs = 1'000'000;

  explicit LiveThrottle(std::int64_t intervalUs = kIntervalUs) : intervalUs_(intervalUs) {}

  // The value to say at `nowUs`, given the current one.
  const T& offer(const T& value, std::int64_t nowUs) {
    // A clock that went back (the meter started again) counts as time passed.
    const bool due = nowUs - sinceUs_ >= intervalUs_ || nowUs < sinceUs_;
    if (!said_ || (due && !(value == value_))) {
      value_ = value;
      sinceUs_ = nowUs;
      said_ = true;
    }
    return value_;
  }

 private:
  std::int64_t intervalUs_;
  T value_{};
  std::int64_t sinceUs_ = 0;
  bool said_ = false;
};

}  // namespace app::product
