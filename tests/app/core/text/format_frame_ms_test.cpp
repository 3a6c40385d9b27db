/*
 * Checks the text made from a frame time in two ways: against a table of chosen values, and
 * against a slow reference that works on the exact decimal digits of the double. The table is used
 * twice, under the default locale and under one whose decimal separator is a comma, and the
 * expected texts are the same both times.
 */
#include "app/core/text/format_frame_ms.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace app::core {
namespace {

struct Case {
  std::optional<double> ms;
  std::string expected;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {16.666, "16.7"},
      {8.0, "8.0"},
      {16.25, "16.3"},  // exact half goes up
      {1000.0, "1000.0"},
      {0.05, "0.1"},    // stored slightly above 0.05
      {16.65, "16.6"},  // stored slightly below 16.65
      {0.35, "0.3"},    // stored slightly below 0.35
      {0.25, "0.3"},
      {0.0, "0.0"},
      {0.04999, "0.0"},
      {9.95, "9.9"},  // stored slightly below
      {9.96, "10.0"},
      {1234567.89, "1234567.9"},  // never grouped
      {4503599627370495.5, "4503599627370495.5"},
      {4503599627370496.0, "4503599627370496.0"},
      {1e20, "100000000000000000000.0"},
      {std::numeric_limits<double>::denorm_min(), "0.0"},
      {-16.25, "-16.3"},
      {-0.04, "0.0"},
      {-0.0, "0.0"},
      {std::nullopt, "\u2014"},
      {std::numeric_limits<double>::quiet_NaN(), "\u2014"},
      {std::numeric_limits<double>::infinity(), "\u2014"},
      {-std::numeric_limits<double>::infinity(), "\u2014"},
  };
  return kCases;
}

TEST(FormatFrameMs, RoundsExactValueToOneDigitHalvesUp) {
  for (const auto& c : cases()) {
    EXPECT_EQ(formatFrameMs(c.ms), c.expected) << (c.ms ? std::to_string(*c.ms) : "absent");
  }
}

// Independent reference: the full decimal expansion of the double (it always ends), then
// half-up rounding decided by the hundredths digit.
std::string reference(double x) {
  // Room for 1100 fraction digits, the point and up to 309 integer digits. The smallest double
  // ends after 1074 fraction digits, so nothing is rounded by to_chars itself.
  std::vector<char> buffer(2000);
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 1100)
          .ptr;
  std::string exact(buffer.data(), end);
  const auto point = exact.find('.');
  // The digits are kept without their point: 16.25 gives "162", and the hundredths digit 5 turns
  // that into "163", returned as "16.3".
  std::string kept = exact.substr(0, point) + exact.substr(point + 1, 1);
  if (exact[point + 2] >= '5') {
    auto i = kept.size();
    // Carries through trailing nines: 9.96 gives "99", becomes "00", and the inserted 1 makes
    // "100", returned as "10.0".
    while (i > 0 && kept[i - 1] == '9')
      kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  if (kept.size() < 2)
    kept.insert(kept.begin(), '0');
  return kept.substr(0, kept.size() - 1) + "." + kept.substr(kept.size() - 1);
}

TEST(FormatFrameMs, AgreesWithExactDecimalExpansionAroundEveryHalf) {
  // The neighbours of k + 0.05 decide the rounding direction; test them all for a range of k.
  for (int k = 0; k < 5000; ++k) {
    // Counts in tenths: k = 0 gives 0.05 and k = 162 gives 16.25. One correctly rounded division
    // yields the double nearest to the half, with no error built up over the loop.
    const double half = (2 * k + 1) / 20.0;
    for (const double x : {std::nextafter(half, 0.0), half, std::nextafter(half, 1e9)}) {
      ASSERT_EQ(formatFrameMs(x), reference(x)) << x;
    }
  }
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> frameTimes(0.0, 2000.0);
  for (int i = 0; i < 20000; ++i) {
    const double x = frameTimes(random);
    ASSERT_EQ(formatFrameMs(x), reference(x)) << x;
  }
}

TEST(FormatFrameMs, IgnoresProcessLocaleWithCommaDecimalSeparator) {
  // Copied into a string because later setlocale calls may overwrite the storage the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de-DE",
                           "German_Germany.1252"}) {
    chosen = std::setlocale(LC_ALL, name);
    if (chosen != nullptr)
      break;
  }
  if (chosen == nullptr)
    GTEST_SKIP() << "no locale with a comma decimal separator installed";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  // Results are gathered under the comma locale but compared after the old one is back, so a
  // mismatch is reported under the usual locale.
  std::vector<std::string> results;
  for (const auto& c : cases())
    results.push_back(formatFrameMs(c.ms));
  std::setlocale(LC_ALL, previous.c_str());
  for (std::size_t i = 0; i < cases().size(); ++i)
    EXPECT_EQ(results[i], cases()[i].expected);
}

}  // namespace
}  // namespace app::core
