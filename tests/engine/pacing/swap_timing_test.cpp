/*
 * Checks that completed swaps become display times through SwapTiming, and that it stays out of
 * use when the driver's answers don't fit. Rig owns the scripted state and the clock; run()
 * completes a swap, sets the clock shortly after it, then calls swapped(), which queries the
 * source. Tests spoil the state before the first swap, so the timing never sees a good reading.
 */
#include "engine/src/pacing/swap_timing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Large enough that a zero or a wrongly scaled time lands far from now: in milliseconds this is
// 5'000'000, which read as microseconds lies 4'995 s in the past.
constexpr int64_t kNowUs = 5'000'000'000;  // an hour and a half of uptime
constexpr int64_t kPeriodUs = 16'667;

// OML's answers, scripted: each swap completes one refresh after the one before, unless the
// display's counter is told to stand still.
class FakeSwaps final : public SwapCompletionSource {
 public:
  struct State {
    SwapCompletion last{kNowUs - 100 * kPeriodUs, 700, 40};
    bool mscAdvances = true;
    bool fails = false;
    int64_t ustOffset = 0;  // what the driver's clock adds to CLOCK_MONOTONIC
    int queries = 0;
  };
  explicit FakeSwaps(State& state) : state_(state) {}

  std::optional<SwapCompletion> lastCompletedSwap() override {
    ++state_.queries;
    if (state_.fails)
      return std::nullopt;
    // Works on a copy, so the offset is added once per answer and does not pile up in the script.
    SwapCompletion swap = state_.last;
    swap.ust += state_.ustOffset;
    return swap;
  }

 private:
  State& state_;
};

// With mscAdvances off only the swap count grows; the refresh count and its time stand still
// together.
void swapOnce(FakeSwaps::State& state) {
  ++state.last.sbc;
  if (state.mscAdvances) {
    ++state.last.msc;
    state.last.ust += kPeriodUs;
  }
}

// The source refers to `state` and the clock lambda to this Rig, so a Rig must stay where it was
// built. `state` is declared before `timing` and so outlives it.
struct Rig {
  FakeSwaps::State state;
  std::unique_ptr<SwapTiming> timing;
  int64_t nowUs = kNowUs;

  Rig(std::string_view extensions, bool realVsync) {
    timing = SwapTiming::create(extensions, realVsync, std::make_unique<FakeSwaps>(state),
                                [this] { return nowUs; });
  }
  // `swaps` frames; what the display said of them.
  std::vector<VlFrameShown> run(int swaps) {
    std::vector<VlFrameShown> shown;
    for (int i = 0; i < swaps; ++i) {
      swapOnce(state);
      // Set from the time without ustOffset, so an offset shows up as a gap between the driver's
      // clock and ours.
      nowUs = state.last.ust + 2'000;
      timing->swapped(shown);
    }
    return shown;
  }
};

// GLX_OML_swap_method comes before the wanted name and shares its beginning, so a search must
// carry on past a near match.
constexpr std::string_view kMesaExtensions =
    "GLX_ARB_create_context GLX_EXT_swap_control GLX_OML_swap_method GLX_OML_sync_control "
    "GLX_SGI_video_sync";

TEST(SwapTiming, OnlyAListedExtensionWithRealVsyncTimesSwaps) {
  struct Case {
    std::string_view extensions;
    bool realVsync;
    bool timed;
    const char* why;
  };
  const Case kCases[] = {
      {kMesaExtensions, true, true, "a hardware GL listing it"},
      {"GLX_OML_sync_control", true, true, "alone in the list"},
      {kMesaExtensions, false, false, "no swap waits for the display"},
      {"GLX_ARB_create_context GLX_EXT_swap_control", true, false, "not listed"},
      {"GLX_OML_swap_method", true, false, "a name it starts like is not it"},
      {"GLX_OML_sync_controlled", true, false, "nor a longer name"},
      {"", true, false, "no list at all"},
  };
  for (const Case& c : kCases) {
    Rig rig(c.extensions, c.realVsync);
    EXPECT_EQ(rig.timing != nullptr, c.timed) << c.why;
  }
}

TEST(SwapTiming, CompletedSwapsBecomeTheDisplaysTimes) {
  Rig rig(kMesaExtensions, true);
  ASSERT_NE(rig.timing, nullptr);
  const std::vector<VlFrameShown> shown = rig.run(10);
  ASSERT_EQ(shown.size(), 9u);  // the first only primes
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].shownUs - shown[i - 1].shownUs, kPeriodUs);
    EXPECT_EQ(shown[i].refreshes, 1u);
  }
  EXPECT_EQ(shown.back().shownUs, rig.state.last.ust);
  EXPECT_TRUE(rig.timing->delivering());
}

TEST(SwapTiming, NeverTheDisplaysTimingWhenItsReadingsCannotBeTrusted) {
  struct Case {
    const char* why;
    void (*spoil)(FakeSwaps::State&);
  };
  // A frozen counter leaves no refresh to put a frame on, and the two offsets put UST decades
  // ahead or an hour behind the clock. In each case 50 swaps must yield no frame.
  const Case kCases[] = {
      {"the refresh counter does not advance", [](FakeSwaps::State& s) { s.mscAdvances = false; }},
      {"the query fails", [](FakeSwaps::State& s) { s.fails = true; }},
      {"UST on the wall clock", [](FakeSwaps::State& s) { s.ustOffset = 1'700'000'000'000'000; }},
      {"UST counted from another start", [](FakeSwaps::State& s) { s.ustOffset = -3'600'000'000; }},
  };
  for (const Case& c : kCases) {
    Rig rig(kMesaExtensions, true);
    ASSERT_NE(rig.timing, nullptr) << c.why;
    c.spoil(rig.state);
    EXPECT_TRUE(rig.run(50).empty()) << c.why;
    EXPECT_FALSE(rig.timing->delivering()) << c.why;
  }
}

TEST(SwapTiming, ReadingsThatNeverTellAreGivenUp) {
  Rig rig(kMesaExtensions, true);
  rig.state.fails = true;
  rig.run(PresentTiming::kFruitlessReads + 50);
  // The 50 extra swaps cause no query, so after giving up a swap no longer costs a call to the
  // driver.
  EXPECT_EQ(rig.state.queries, PresentTiming::kFruitlessReads);
}

TEST(SwapTiming, UstMustBeTheMonotonicClockInMicroseconds) {
  struct Case {
    int64_t ustUs;
    bool accepted;
    const char* why;
  };
  // The window is lopsided: five minutes behind is accepted because an idle program swaps rarely,
  // while ahead of now only a sliver such as 500 us is.
  const Case kCases[] = {
      {kNowUs - 5'000, true, "a swap a few milliseconds ago"},
      {kNowUs + 500, true, "a hair ahead of our reading"},
      {kNowUs - 300'000'000, true, "the last swap before five idle minutes"},
      {kNowUs * 1'000, false, "nanoseconds"},
      {kNowUs / 1'000, false, "milliseconds"},
      {kNowUs + 1'700'000'000'000'000, false, "the wall clock"},
      {0, false, "no time at all"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(ustOnMonotonicClock(c.ustUs, kNowUs), c.accepted) << c.why;
}

}  // namespace
}  // namespace engine
