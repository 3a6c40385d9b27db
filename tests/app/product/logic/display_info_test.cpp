/*
 * Runs the display-mode query against a scripted EnumDisplaySettingsW and compares the size, rate
 * and list of rates it returns. FakeDisplay registers itself with a FakeLoader, the query gets
 * that loader, and the fake writes raw bytes into the buffer it is handed while logging the
 * arguments. The tests then look at the result, the log, and whether native blocks and open
 * libraries are back where they started. The fake has to be registered before the query and
 * outlive it, because the registered lambda holds its address.
 */
#include "app/product/logic/display_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/app/product/logic/user32_bytes.h"
#include "tests/support/fake_native_library.h"

namespace app::product {
namespace {

using testing::getU32;
using testing::putU32;

namespace native = app::core::native;

using EnumDisplaySettingsW = std::int32_t(const char16_t*, std::uint32_t, std::uint8_t*);
// This mode number asks for the current mode instead of an entry of the enumeration
// (ENUM_CURRENT_SETTINGS). The fake treats other numbers as indexes into modes.
constexpr std::uint32_t kCurrentSettings = 0xFFFFFFFF;

struct Mode {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t frequency;
};

// Plays the current display device behind a fake EnumDisplaySettingsW, writing DEVMODEW fields
// at their byte offsets, and records what each call was given.
class FakeDisplay {
 public:
  struct Call {
    std::uint32_t modeNumber;
    bool nullDevice;
    std::uint32_t dmSize;       // 16 bits at 68
    std::uint32_t driverExtra;  // 16 bits at 70
  };

  std::optional<Mode> current;  // nullopt: the current-mode call fails
  std::vector<Mode> modes;      // mode number n exists while n < modes.size()
  std::vector<Call> calls;

  // The lambda captures this, so the object must neither move nor die before the last query
  // through the loader.
  explicit FakeDisplay(native::testing::FakeLoader& loader) {
    loader.library("user32.dll")
        .function<EnumDisplaySettingsW>(
            "EnumDisplaySettingsW",
            [this](const char16_t* device, std::uint32_t number, std::uint8_t* devMode) {
              return answer(device, number, devMode);
            });
  }

  // Reduces the log to its mode numbers, so that a test can compare the whole order of requests at
  // once.
  std::vector<std::uint32_t> modeNumbers() const {
    std::vector<std::uint32_t> numbers;
    for (const auto& call : calls)
      numbers.push_back(call.modeNumber);
    return numbers;
  }

 private:
  std::int32_t answer(const char16_t* device, std::uint32_t number, std::uint8_t* devMode) {
    // One 32-bit read covers two neighbouring 16-bit fields: the low half is the structure size,
    // the high half the driver's extra bytes. A buffer prepared with 220 and 0 reads as 0x000000DC
    // and is logged as 220 and 0.
    const std::uint32_t sizes = getU32(devMode, 68);
    calls.push_back({number, device == nullptr, sizes & 0xFFFF, sizes >> 16});
    // Some drivers write the whole structure back; the size must be set again before each call.
    devMode[68] = devMode[69] = 0;
    // Any number but the current-settings one replaces this start value. A number past the end of
    // modes becomes nullopt, so the call returns 0, which is how a caller learns that the
    // enumeration is over.
    std::optional<Mode> mode = current;
    if (number != kCurrentSettings) {
      mode = number < modes.size() ? std::optional(modes[number]) : std::nullopt;
    }
    // On failure the mode fields keep what the buffer held before, but the size has already been
    // cleared.
    if (!mode)
      return 0;
    putU32(devMode, 172, mode->width);
    putU32(devMode, 176, mode->height);
    putU32(devMode, 184, mode->frequency);
    return 1;
  }
};

// Checks what every query must leave behind, whatever its result.
void expectCleanCalls(const FakeDisplay& display, const native::testing::FakeLoader& loader,
                      std::size_t blocksBefore) {
  // The caller takes blocksBefore ahead of the query, so the comparison is relative and blocks
  // that already existed don't count as leaks.
  EXPECT_EQ(native::liveNativeBlocks(), blocksBefore) << "native buffers left allocated";
  EXPECT_EQ(loader.openLibraries(), 0);
  for (const auto& call : display.calls) {
    EXPECT_TRUE(call.nullDevice) << "mode " << call.modeNumber;
    // 220 is the full size of DEVMODEW. The fake clears the field on each call, so a query that
    // filled it in only once per buffer would be logged with 0 from the second use on.
    EXPECT_EQ(call.dmSize, 220u) << "mode " << call.modeNumber;
    EXPECT_EQ(call.driverExtra, 0u) << "mode " << call.modeNumber;
  }
}

TEST(DistinctFrequencies, KeepsRatesAboveOneHertzAtTheGivenSizeSortedOnce) {
  // At 2560x1440 the rates are 60, 144, 120, 60, 1 and 0: the second 60 collapses, 1 and 0 drop
  // out, and 60, 120, 144 remain. The last two entries share only the width or only the height
  // with that size, so matching a single dimension would let 50 or 30 in.
  const std::vector<ModeEntry> modes = {{2560, 1440, 60}, {2560, 1440, 144}, {2560, 1440, 120},
                                        {2560, 1440, 60}, {2560, 1440, 1},   {2560, 1440, 0},
                                        {1920, 1080, 75}, {2560, 1080, 50},  {1920, 1440, 30}};
  EXPECT_EQ(distinctFrequencies(modes, 2560, 1440), (std::vector<std::int64_t>{60, 120, 144}));
  EXPECT_EQ(distinctFrequencies(modes, 1920, 1080), (std::vector<std::int64_t>{75}));
  EXPECT_TRUE(distinctFrequencies(modes, 800, 600).empty());
  EXPECT_TRUE(distinctFrequencies({}, 2560, 1440).empty());
}

TEST(QueryEnumDisplaySettings, ReducesTheModesToTheRatesOfTheCurrentResolution) {
  struct Case {
    const char* name;
    std::optional<Mode> current;
    std::vector<Mode> modes;
    std::optional<DisplayInfo> expected;
  };
  const std::vector<Mode> desktop = {{2560, 1440, 60}, {2560, 1440, 144}, {2560, 1440, 120},
                                     {2560, 1440, 60}, {2560, 1440, 1},   {1920, 1080, 75}};
  // The current rate and the list follow different rules: 0 or 1 stays as the current frequency
  // but doesn't enter the list. A current mode without width or height yields no result at all,
  // while such a mode inside the enumeration is merely passed over.
  const Case kCases[] = {
      {"several rates, duplicates and a default rate", Mode{2560, 1440, 144}, desktop,
       DisplayInfo{2560, 1440, 144, {60, 120, 144}}},
      {"current rate reported as 0 is kept",
       Mode{2560, 1440, 0},
       {{2560, 1440, 0}, {2560, 1440, 60}},
       DisplayInfo{2560, 1440, 0, {60}}},
      {"current rate reported as 1 is kept",
       Mode{2560, 1440, 1},
       {{2560, 1440, 1}, {2560, 1440, 1}},
       DisplayInfo{2560, 1440, 1, {}}},
      {"no mode at the current resolution", Mode{3840, 2160, 60}, desktop,
       DisplayInfo{3840, 2160, 60, {}}},
      {"first enumeration call fails", Mode{2560, 1440, 144}, {}, DisplayInfo{2560, 1440, 144, {}}},
      {"a mode without size is skipped, not the end",
       Mode{1920, 1080, 60},
       {{0, 0, 75}, {1920, 0, 50}, {1920, 1080, 60}, {1920, 1080, 75}},
       DisplayInfo{1920, 1080, 60, {60, 75}}},
      {"current mode call fails", std::nullopt, desktop, std::nullopt},
      {"current width is 0", Mode{0, 1440, 144}, desktop, std::nullopt},
      {"current height is 0", Mode{2560, 0, 144}, desktop, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = native::liveNativeBlocks();
    native::testing::FakeLoader loader;
    FakeDisplay display(loader);
    display.current = c.current;
    display.modes = c.modes;

    EXPECT_EQ(queryEnumDisplaySettings(loader), c.expected);

    expectCleanCalls(display, loader, blocks);
    // Stops this test before front() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(display.calls.empty());
    EXPECT_EQ(display.calls.front().modeNumber, kCurrentSettings);
    // The current mode, then every mode number up to and including the first that fails.
    const std::size_t expectedCalls = c.expected ? 1 + c.modes.size() + 1 : 1;
    // With the six desktop modes this is 1 + 6 + 1 = 8 calls. Where no result is expected it is 1,
    // so an unusable current mode must not start the enumeration.
    EXPECT_EQ(display.calls.size(), expectedCalls);
    // Call 0 was the current mode, so call i must ask for mode i - 1, without gaps or repeats.
    for (std::size_t i = 1; i < display.calls.size(); ++i) {
      EXPECT_EQ(display.calls[i].modeNumber, i - 1);
    }
  }
}

TEST(QueryEnumDisplaySettings, AsksForNoMoreThanFourHundredModeNumbers) {
  const std::size_t blocks = native::liveNativeBlocks();
  native::testing::FakeLoader loader;
  FakeDisplay display(loader);
  display.current = Mode{1920, 1080, 60};
  // Each mode has a rate of its own, starting at 2, so none is dropped as too low or as a
  // duplicate and the number of rates equals the number of modes read.
  for (std::uint32_t i = 0; i < 1000; ++i)
    display.modes.push_back({1920, 1080, 2 + i});

  const auto info = queryEnumDisplaySettings(loader);

  ASSERT_TRUE(info.has_value());
  std::vector<std::uint32_t> expectedNumbers = {kCurrentSettings};
  for (std::uint32_t i = 0; i < 400; ++i)
    expectedNumbers.push_back(i);
  EXPECT_EQ(display.modeNumbers(), expectedNumbers);
  ASSERT_EQ(info->frequencies.size(), 400u);
  // The last mode asked for is number 399, whose rate is 2 + 399 = 401.
  EXPECT_EQ(info->frequencies.back(), 401);
  expectCleanCalls(display, loader, blocks);
}

TEST(QueryEnumDisplaySettings, IsNullWhenUser32OrItsFunctionIsMissing) {
  {
    native::testing::FakeLoader loader;
    loader.makeMissing("user32.dll");
    EXPECT_EQ(queryEnumDisplaySettings(loader), std::nullopt);
    EXPECT_EQ(loader.loads(), std::vector<std::string>{"user32.dll"});
  }
  {
    native::testing::FakeLoader loader;
    // Registers the library without functions: loading works and the lookup fails, so the query
    // also has to close what it opened.
    loader.library("user32.dll");
    EXPECT_EQ(queryEnumDisplaySettings(loader), std::nullopt);
    EXPECT_EQ(loader.lookups(), std::vector<std::string>{"EnumDisplaySettingsW"});
    EXPECT_EQ(loader.openLibraries(), 0);
  }
}

TEST(QueryEnumDisplaySettings, IsNullAndFreesWhatItHadWhenABufferCannotBeAllocated) {
  struct Case {
    const char* name;
    // How many native allocations succeed before one fails. With 0 the query never reaches the
    // API; with 1 it reads the current mode and then fails on the second buffer, after one call.
    std::size_t allocationsGranted;
    std::size_t callsMade;
  };
  const Case kCases[] = {
      {"the current-mode buffer", 0, 0},
      {"the enumeration buffer", 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = native::liveNativeBlocks();
    native::testing::FakeLoader loader;
    FakeDisplay display(loader);
    display.current = Mode{2560, 1440, 144};
    display.modes = {{2560, 1440, 144}};
    {
      // The enclosing block limits the failure to the query itself.
      const native::ScopedAllocationFailure failure(c.allocationsGranted);
      EXPECT_EQ(queryEnumDisplaySettings(loader), std::nullopt);
    }
    EXPECT_EQ(display.calls.size(), c.callsMade);
    // In the second case one buffer had already been granted, so the block count shows whether the
    // early exit released it.
    expectCleanCalls(display, loader, blocks);
  }
}

}  // namespace
}  // namespace app::product
