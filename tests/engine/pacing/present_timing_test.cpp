/*
 * Feeds PresentTiming scripted display statistics and checks which frames it reports, at what time
 * and after how many refreshes. FakeDisplay keeps a present count and a refresh number: show()
 * advances them, read() takes a snapshot with a sync point, and readAll() hands that to the timing
 * and returns the frames it yielded. Each timing needs one reading before it can report frames,
 * because the first only sets the reference. Later tests break, stall or pause the stream and
 * follow delivering() and worthReading() as well.
 */
#include "engine/src/pacing/present_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A display refreshing at `millihertz` whose statistics' clock runs at `countsPerSecond`; it
// shows presents and answers readings the way DXGI's frame statistics and OML's sync values do.
class FakeDisplay {
 public:
  FakeDisplay(int64_t millihertz, int64_t countsPerSecond)
      : millihertz_(millihertz), countsPerSecond_(countsPerSecond) {}

  // The clock's reading at the start of refresh `refresh`, truncated as a counter reads it.
  // The tests' figures are small enough to compute directly.
  int64_t refreshCounts(uint64_t refresh) const {
    // Multiplying before dividing leaves a single truncation: refresh 1'001 at 60'000 mHz on a 10
    // MHz clock is 166'833'333 counts past the origin. Adding up a truncated 166'666 counts per
    // refresh would fall two counts behind every three refreshes.
    return kOrigin + static_cast<int64_t>(refresh) * countsPerSecond_ * 1000 / millihertz_;
  }
  // The same instant in whole microseconds, computed without the code under test.
  int64_t refreshUs(uint64_t refresh) const {
    // Truncates again after the counts were truncated: 290'290'122 counts at 10 MHz become
    // 29'029'012 us. Tests that compare times exactly therefore expect truncation, not rounding.
    return refreshCounts(refresh) * 1'000'000 / countsPerSecond_;
  }

  // `presents` more presents, the last of them first shown `refreshes` after the one before.
  void show(uint64_t refreshes, uint64_t presents = 1) {
    refresh_ += refreshes;
    presentCount_ += presents;
  }
  // The statistics read `lag` refreshes after the last present was shown.
  PresentStatistics read(uint64_t lag = 0) const {
    // The last two values both belong to refresh_ + lag, while the second stays at the frame's own
    // refresh. With a lag of 2 the reading holds no time for the frame itself, so it has to be
    // worked back by two periods.
    return PresentStatistics{presentCount_, refresh_, refresh_ + lag,
                             refreshCounts(refresh_ + lag)};
  }
  uint64_t refresh() const { return refresh_; }

 private:
  static constexpr int64_t kOrigin = 123'456'789;
  int64_t millihertz_;
  int64_t countsPerSecond_;
  // Both counters start well above zero, so frames have to come from differences between readings,
  // and a reading with small counts is a step backwards.
  uint64_t refresh_ = 1'000;
  uint64_t presentCount_ = 40;
};

// Starts from an empty vector each time, so its size is the number of frames this one reading
// gave.
std::vector<VlFrameShown> readAll(PresentTiming& timing, const PresentStatistics& stats) {
  std::vector<VlFrameShown> shown;
  timing.read(stats, shown);
  return shown;
}

TEST(PresentTiming, SteadyStreamsGiveOneFramePerRefreshAtTheDisplaysTimes) {
  struct Case {
    int64_t millihertz;
    int64_t countsPerSecond;
    const char* why;
  };
  const Case kCases[] = {
      {60'000, 10'000'000, "the usual performance counter"},
      {144'000, 10'000'000, "a fast display"},
      {59'940, 3'579'545, "the old ACPI counter: no whole number of counts per microsecond"},
      {143'856, 3'579'545, "a fractional rate on the old counter"},
      {60'000, 1'000'000, "UST in microseconds"},
      {240'000, 2'531'250, "an odd TSC-derived frequency"},
  };
  for (const Case& c : kCases) {
    FakeDisplay display(c.millihertz, c.countsPerSecond);
    PresentTiming timing(c.countsPerSecond);
    EXPECT_TRUE(readAll(timing, display.read()).empty()) << c.why << ": the first only primes";
    for (int frame = 0; frame < 30; ++frame) {
      display.show(1);
      const std::vector<VlFrameShown> shown = readAll(timing, display.read());
      ASSERT_EQ(shown.size(), 1u) << c.why;
      EXPECT_EQ(shown[0].shownUs, display.refreshUs(display.refresh())) << c.why;
      EXPECT_EQ(shown[0].refreshes, 1u) << c.why;
      // The priming reading does not count towards kSteadyReads: delivering() turns true with the
      // kSteadyReads-th reading that brought a frame, and not one earlier.
      EXPECT_EQ(timing.delivering(), frame + 1 >= PresentTiming::kSteadyReads) << c.why;
    }
  }
}

TEST(PresentTiming, MissedRefreshesGoToTheFrameShownAfterThem) {
  struct Case {
    std::vector<uint64_t> gaps;  // refreshes between successive shown frames
    const char* why;
  };
  const Case kCases[] = {
      {{1, 2, 1, 1}, "one missed refresh"},
      {{1, 3, 1, 3, 1}, "two missed refreshes, twice"},
      {{5, 1}, "a long stall"},
  };
  for (const Case& c : kCases) {
    FakeDisplay display(144'000, 10'000'000);
    PresentTiming timing(10'000'000);
    readAll(timing, display.read());
    // One present per gap, so the whole gap belongs to that frame: {1, 3, 1, 3, 1} must come back
    // as exactly those counts, with no miss carried into the frame after it.
    for (const uint64_t gap : c.gaps) {
      display.show(gap);
      const std::vector<VlFrameShown> shown = readAll(timing, display.read());
      ASSERT_EQ(shown.size(), 1u) << c.why;
      EXPECT_EQ(shown[0].refreshes, gap) << c.why;
      EXPECT_EQ(shown[0].shownUs, display.refreshUs(display.refresh())) << c.why;
    }
  }
}

TEST(PresentTiming, ReadingsWithoutANewFrameLeaveTheRefreshesToTheNextOne) {
  FakeDisplay display(60'000, 10'000'000);
  PresentTiming timing(10'000'000);
  readAll(timing, display.read());
  display.show(1);
  readAll(timing, display.read());
  // Two refreshes tick by with the same frame on the screen, read each time.
  EXPECT_TRUE(readAll(timing, display.read(1)).empty());
  EXPECT_TRUE(readAll(timing, display.read(2)).empty());
  // Two of these three refreshes were already seen by the readings above. The frame must still
  // report 3, not 1, so a reading without a new present must not move the point refreshes are
  // counted from.
  display.show(3);
  const std::vector<VlFrameShown> shown = readAll(timing, display.read());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].refreshes, 3u);
  EXPECT_EQ(shown[0].shownUs, display.refreshUs(display.refresh()));
}

TEST(PresentTiming, ALaterSyncRefreshPlacesTheFrameOnTheRefreshLine) {
  FakeDisplay display(59'940, 3'579'545);
  PresentTiming timing(3'579'545);
  readAll(timing, display.read());
  // Each lag stays below the 4 refreshes between frames, so the sync points keep moving forward:
  // they fall 6, 9 and 15 refreshes after the first reading.
  for (const uint64_t lag : {2u, 1u, 3u}) {
    display.show(4);
    const std::vector<VlFrameShown> shown = readAll(timing, display.read(lag));
    ASSERT_EQ(shown.size(), 1u) << lag;
    EXPECT_EQ(shown[0].refreshes, 4u) << lag;
    // Found back from a sync point `lag` refreshes later: within a count of the true time.
    EXPECT_NEAR(static_cast<double>(shown[0].shownUs),
                static_cast<double>(display.refreshUs(display.refresh())), 1.0)
        << lag;
  }
}

TEST(PresentTiming, SeveralPresentsBetweenReadingsAreEachReported) {
  struct Case {
    uint64_t refreshes;  // from the frame shown before to the last one now
    uint64_t presents;   // presents shown since
    std::vector<uint32_t> expected;
    const char* why;
  };
  const Case kCases[] = {
      {2, 2, {1, 1}, "two frames on two refreshes: nothing missed"},
      {4, 4, {1, 1, 1, 1}, "four frames read at once"},
      {3, 2, {1, 2}, "the missed refresh goes to the last frame, whose time is known"},
      {5, 3, {1, 1, 3}, "two missed refreshes among three frames"},
      {2, 3, {1, 1}, "a present replaced within a refresh is no frame"},
  };
  for (const Case& c : kCases) {
    FakeDisplay display(144'000, 10'000'000);
    PresentTiming timing(10'000'000);
    readAll(timing, display.read());
    // A second reading one refresh on gives the timing two sync points before the burst, so that
    // frames inside the burst can be placed between known times.
    display.show(1);
    readAll(timing, display.read());
    const uint64_t before = display.refresh();
    // For 3 refreshes and 2 presents from refresh 1'001, the frames belong on 1'002 and 1'004: the
    // earlier one takes one refresh and the last takes the rest. With 3 presents on 2 refreshes
    // only two frames can have been visible, so two are reported.
    display.show(c.refreshes, c.presents);
    const std::vector<VlFrameShown> shown = readAll(timing, display.read());
    ASSERT_EQ(shown.size(), c.expected.size()) << c.why;
    uint64_t refresh = before;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      refresh += c.expected[i];
      EXPECT_EQ(shown[i].refreshes, c.expected[i]) << c.why << ", frame " << i;
      // Placed on the line through the sync points: within a count of the display's own time.
      EXPECT_NEAR(static_cast<double>(shown[i].shownUs),
                  static_cast<double>(display.refreshUs(refresh)), 1.0)
          << c.why << ", frame " << i;
    }
    EXPECT_EQ(refresh, display.refresh()) << c.why << ": every refresh is accounted for";
  }
}

TEST(PresentTiming, ABrokenReadingStartsAfreshAndTimingWaitsForSteadyReadings) {
  enum class Break { kLostQuery, kCountsStartedOver, kSyncFarPastThePresent };
  struct Case {
    Break how;
    const char* why;
  };
  const Case kCases[] = {
      {Break::kLostQuery, "a disjoint or failed query"},
      {Break::kCountsStartedOver, "counts that started over"},
      {Break::kSyncFarPastThePresent, "a sync point a million refreshes past its present"},
  };
  for (const Case& c : kCases) {
    FakeDisplay display(60'000, 10'000'000);
    PresentTiming timing(10'000'000);
    readAll(timing, display.read());
    // Brings the timing to its delivering state first, so that the fall to false below is caused
    // by the break.
    for (int i = 0; i < PresentTiming::kSteadyReads; ++i) {
      display.show(1);
      readAll(timing, display.read());
    }
    ASSERT_TRUE(timing.delivering()) << c.why;

    display.show(1);
    std::vector<VlFrameShown> shown;
    switch (c.how) {
      case Break::kLostQuery:
        timing.lost();
        shown = readAll(timing, display.read());
        break;
      case Break::kCountsStartedOver:
        // Present count 1 and refresh 5 lie far below the fake's 40 and 1'000, so differences
        // taken from the earlier reading would be negative, or huge when unsigned.
        shown = readAll(timing, PresentStatistics{1, 5, 5, 1'000});
        break;
      case Break::kSyncFarPastThePresent:
        // 1 << 21 is 2'097'152 refreshes, almost ten hours at 60 Hz: too far to work the frame's
        // time back from.
        shown = readAll(timing, display.read(uint64_t{1} << 21));
        break;
    }
    EXPECT_TRUE(shown.empty()) << c.why << ": it only sets a new reference";
    EXPECT_FALSE(timing.delivering()) << c.why;
    // Recovery is followed only after a lost query, where the display's next readings carry on
    // from the new reference. After the other two breaks that reference does not match the fake's
    // counters, so its next reading would be another jump.
    if (c.how != Break::kLostQuery)
      continue;
    for (int i = 0; i < PresentTiming::kSteadyReads; ++i) {
      EXPECT_FALSE(timing.delivering()) << c.why << ", reading " << i;
      display.show(1);
      EXPECT_EQ(readAll(timing, display.read()).size(), 1u) << c.why;
    }
    EXPECT_TRUE(timing.delivering()) << c.why;
  }
}

TEST(PresentTiming, StatisticsThatNeverMoveAreNeverTheDisplaysTiming) {
  // What a platform that fills the statistics with zeros gives.
  PresentTiming timing(10'000'000);
  // The first reading counts here too, although it could only prime: exactly kFruitlessReads
  // readings without a frame use up the allowance.
  for (int i = 0; i < PresentTiming::kFruitlessReads; ++i) {
    EXPECT_TRUE(timing.worthReading()) << i;
    EXPECT_TRUE(readAll(timing, PresentStatistics{}).empty());
    EXPECT_FALSE(timing.delivering());
  }
  EXPECT_FALSE(timing.worthReading());

  // Failed queries alone give up the same way.
  PresentTiming failing(10'000'000);
  for (int i = 0; i < PresentTiming::kFruitlessReads; ++i)
    failing.lost();
  EXPECT_FALSE(failing.worthReading());
}

TEST(PresentTiming, AStalledDisplayStopsCountingAsTiming) {
  FakeDisplay display(60'000, 10'000'000);
  PresentTiming timing(10'000'000);
  readAll(timing, display.read());
  for (int i = 0; i < PresentTiming::kSteadyReads; ++i) {
    display.show(1);
    readAll(timing, display.read());
  }
  // Repeats the same reading. delivering() holds before each of the kStalledReads repeats and is
  // false only after the last, so a few readings without a new frame cost nothing.
  for (int i = 0; i < PresentTiming::kStalledReads; ++i) {
    EXPECT_TRUE(timing.delivering()) << i;
    readAll(timing, display.read());
  }
  EXPECT_FALSE(timing.delivering());
  // Once it showed frames, it stays worth reading.
  EXPECT_TRUE(timing.worthReading());
}

TEST(PresentTiming, AFrameAfterAPauseIsNoLateFrame) {
  FakeDisplay display(60'000, 10'000'000);
  PresentTiming timing(10'000'000);
  readAll(timing, display.read());
  for (int i = 0; i < PresentTiming::kSteadyReads; ++i) {
    display.show(1);
    readAll(timing, display.read());
  }
  // At 60 Hz this is one second more than kPauseSeconds. Such a gap means nothing was being drawn,
  // so it yields no frame with hundreds of missed refreshes, yet delivering() stays true.
  display.show(60 * (PresentTiming::kPauseSeconds + 1));
  EXPECT_TRUE(readAll(timing, display.read()).empty());
  EXPECT_TRUE(timing.delivering());
  // The reading after the pause became the new reference, so this frame counts 1 refresh and not
  // the pause as well.
  display.show(1);
  const std::vector<VlFrameShown> shown = readAll(timing, display.read());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].refreshes, 1u);
}

}  // namespace
}  // namespace engine
