#include "app/product/logic/rate_estimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace app::product {
namespace {

// A display's refreshes over some seconds, and the frames a source reports of them.
struct Stream {
  std::string name;
  double hz = 60;
  double jitterUs = 0;
  double missed = 0;      // share of refreshes with no frame
  double outliers = 0;    // share of frames ±4 ms off
  bool stall = false;     // 300 ms without frames half-way
  bool counts = false;    // the source counts the refreshes between its times
  int every = 1;          // a frame on every n-th refresh
  double changeToHz = 0;  // the display's rate changes to this half-way
  double seconds = 10;
};

struct Frame {
  std::int64_t us;
  std::uint32_t refreshes;
  std::int64_t trueIndex;
  bool afterChange;
};

// Box-Muller on the engine's raw bits, so the streams are the same with every standard library.
double gaussian(std::mt19937_64& random) {
  constexpr double kTwoPi = 6.283185307179586;
  const double u = (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0;
  const double v = (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0;
  return std::sqrt(-2 * std::log(u)) * std::cos(kTwoPi * v);
}

double uniform(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) / 9007199254740992.0;
}

std::vector<Frame> generate(const Stream& s, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Frame> frames;
  const double endUs = s.seconds * 1e6;
  double periodUs = 1e6 / s.hz;
  double refreshUs = 1e6 + uniform(random) * periodUs;
  std::int64_t index = 0;
  std::int64_t lastIndex = -1;
  std::int64_t lastUs = 0;
  bool changed = false;
  for (; refreshUs < endUs + 1e6; refreshUs += periodUs, ++index) {
    if (s.changeToHz > 0 && !changed && refreshUs >= 1e6 + endUs / 2) {
      changed = true;
      periodUs = 1e6 / s.changeToHz;
    }
    if (index % s.every != 0)
      continue;
    if (uniform(random) < s.missed)
      continue;
    const double middleUs = 1e6 + endUs / 2;
    if (s.stall && refreshUs >= middleUs && refreshUs < middleUs + 300'000)
      continue;
    double us = refreshUs + s.jitterUs * gaussian(random);
    if (uniform(random) < s.outliers)
      us += uniform(random) < 0.5 ? -4000 : 4000;
    const auto rounded = std::max(lastUs, static_cast<std::int64_t>(std::llround(us)));
    const auto refreshes =
        s.counts && lastIndex >= 0 ? static_cast<std::uint32_t>(index - lastIndex) : 0u;
    frames.push_back({rounded, refreshes, s.counts ? index : index / s.every, changed});
    lastIndex = index;
    lastUs = rounded;
  }
  return frames;
}

// What the stream's estimate should be: the refresh rate, or without counts the frames' rate.
double truth(const Stream& s) {
  const double hz = s.changeToHz > 0 ? s.changeToHz : s.hz;
  return s.counts ? hz : hz / s.every;
}

// The same least-squares fit on the true refresh indices: the best any method can do.
double referenceHz(const std::vector<Frame>& frames, bool afterChangeOnly) {
  long double n = 0, mx = 0, my = 0, sxx = 0, sxy = 0;
  for (const auto& f : frames) {
    if (afterChangeOnly && !f.afterChange)
      continue;
    const auto x = static_cast<long double>(f.trueIndex);
    const auto y = static_cast<long double>(f.us - frames.front().us);
    n += 1;
    const long double dx = x - mx;
    mx += dx / n;
    my += (y - my) / n;
    sxx += dx * (x - mx);
    sxy += dx * (y - my);
  }
  return static_cast<double>(1e6L / (sxy / sxx));
}

std::optional<RateEstimate> run(const std::vector<Frame>& frames) {
  RateEstimator estimator;
  for (const auto& f : frames)
    estimator.add(f.us, f.refreshes);
  return estimator.estimate();
}

std::vector<Stream> accuracyStreams() {
  std::vector<Stream> streams;
  for (double hz : {50.0, 60.0, 59.94, 143.856, 240.0, 360.0, 500.0}) {
    const std::string at = " at " + std::to_string(hz);
    const double period = 1e6 / hz;
    // Without counts a refresh is told from the next only while the jitter is well under a
    // period; with counts any jitter goes.
    const double looseJitter = std::min(2000.0, period / 10);
    streams.push_back({"clean" + at, hz});
    streams.push_back({"jitter 2 ms, counted" + at, hz, 2000, 0, 0, false, true});
    streams.push_back({"jitter" + at, hz, looseJitter});
    streams.push_back({"missed 5 %" + at, hz, looseJitter / 2, 0.05});
    streams.push_back({"missed 5 %, counted" + at, hz, 2000, 0.05, 0, false, true});
    streams.push_back({"outliers 1 %" + at, hz, looseJitter / 4, 0, 0.01});
    streams.push_back({"outliers 1 %, counted" + at, hz, 500, 0, 0.01, false, true});
    streams.push_back({"stall 300 ms" + at, hz, looseJitter / 2, 0, 0, true});
    streams.push_back({"stall 300 ms, counted" + at, hz, 1000, 0, 0, true, true});
    streams.push_back({"every other refresh, counted" + at, hz, 1000, 0, 0, false, true, 2});
    streams.push_back({"every other refresh" + at, hz, looseJitter, 0, 0, false, false, 2});
    streams.push_back({"all at once" + at, hz, looseJitter / 2, 0.05, 0.01, true, false});
    streams.push_back({"all at once, counted" + at, hz, 2000, 0.05, 0.01, true, true});
    streams.push_back({"rate changes" + at, hz, looseJitter / 4, 0, 0, false, false, 1, hz * 1.25});
    streams.push_back({"rate changes, counted" + at, hz, 500, 0, 0, false, true, 1, hz * 0.8});
  }
  return streams;
}

// Per stream, the error over a few runs against the true-index fit's; the margin's coverage
// over every run of a kind of stream at all rates (7 × 30 = 210 runs each).
TEST(RateEstimator, IsAsCloseAsTheFitOnTrueRefreshesAndItsMarginHoldsTheRate) {
  constexpr int kRuns = 30;
  std::map<std::string, std::pair<int, int>> coverage;  // kind → covered, runs
  for (const auto& s : accuracyStreams()) {
    SCOPED_TRACE(s.name);
    double squared = 0, referenceSquared = 0;
    auto& [covered, runs] = coverage[s.name.substr(0, s.name.rfind(" at "))];
    for (int r = 0; r < kRuns; ++r) {
      const auto frames = generate(s, 1000 + static_cast<std::uint64_t>(r));
      const auto estimate = run(frames);
      ASSERT_TRUE(estimate) << "run " << r;
      const double error = estimate->hz - truth(s);
      const double referenceError = referenceHz(frames, s.changeToHz > 0) - truth(s);
      squared += error * error;
      referenceSquared += referenceError * referenceError;
      covered += std::fabs(error) <= estimate->marginHz ? 1 : 0;
      ++runs;
      EXPECT_EQ(estimate->basis, s.counts ? RateBasis::refreshes : RateBasis::frames);
    }
    const double rms = std::sqrt(squared / kRuns);
    const double referenceRms = std::sqrt(referenceSquared / kRuns);
    EXPECT_LE(rms, 2 * referenceRms + 1e-4) << "reference " << referenceRms;
  }
  for (const auto& [kind, counts] : coverage) {
    SCOPED_TRACE(kind);
    EXPECT_GE(counts.first * 10, counts.second * 9) << counts.first << " of " << counts.second;
  }
}

TEST(RateEstimator, SaysNothingUntilEnoughTimesOverAQuarterSecond) {
  RateEstimator estimator;
  EXPECT_FALSE(estimator.estimate());
  // 500 Hz: many times, yet not yet a quarter of a second.
  std::int64_t t = 0;
  for (int i = 0; i < 100; ++i)
    estimator.add(t += 2000, 0);
  EXPECT_FALSE(estimator.estimate());
  for (int i = 0; i < 40; ++i)
    estimator.add(t += 2000, 0);
  ASSERT_TRUE(estimator.estimate());
  EXPECT_NEAR(estimator.estimate()->hz, 500, 1e-6);
  EXPECT_GE(estimator.estimate()->seconds, 0.25);
}

TEST(RateEstimator, ResetForgetsTheOldRate) {
  RateEstimator estimator;
  std::int64_t t = 0;
  for (int i = 0; i < 120; ++i)
    estimator.add(t += 16'667, 1);
  ASSERT_TRUE(estimator.estimate());
  estimator.reset();
  EXPECT_FALSE(estimator.estimate());
  for (int i = 0; i < 120; ++i)
    estimator.add(t += 10'000, 0);
  ASSERT_TRUE(estimator.estimate());
  EXPECT_NEAR(estimator.estimate()->hz, 100, 1e-6);
  EXPECT_EQ(estimator.estimate()->basis, RateBasis::frames);
}

TEST(RateEstimator, AnHourAt60HzStaysExact) {
  const Stream s{"an hour", 143.856, 0, 0, 0, false, true, 1, 0, 3600};
  const auto frames = generate(s, 7);
  const auto estimate = run(frames);
  ASSERT_TRUE(estimate);
  EXPECT_NEAR(estimate->hz, 143.856, 1e-6);
  EXPECT_LT(estimate->marginHz, 1e-6);
  EXPECT_NEAR(estimate->seconds, 3600, 1);
  EXPECT_EQ(estimate->frames, static_cast<int>(frames.size()));
}

TEST(RateEstimator, OneOutlierNeitherBendsTheFitNorStartsItAfresh) {
  RateEstimator estimator;
  std::int64_t t = 0;
  // Near the end, where one time tilts a plain fit the most.
  for (int i = 0; i < 600; ++i) {
    t += 16'667;
    estimator.add(t + (i == 580 ? 4000 : 0), 0);
  }
  ASSERT_TRUE(estimator.estimate());
  EXPECT_NEAR(estimator.estimate()->hz, 1e6 / 16'667, 1e-5);
  EXPECT_EQ(estimator.estimate()->frames, 599);
}

}  // namespace
}  // namespace app::product
