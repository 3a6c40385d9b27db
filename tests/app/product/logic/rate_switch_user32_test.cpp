/*
 * Runs User32RateSwitcher against a fake user32.dll that keeps two monitors in memory. Each test
 * registers the fake's functions with a FakeLoader and then builds the switcher on that loader. A
 * switch finds the window's monitor, reads its modes and changes the rate, while the fake records
 * the change calls and updates its monitors. The tests then compare the recorded calls, the
 * current and registry rates, and whether the switcher still holds a mode to return to. The loader
 * and the fake are declared before the switcher, so they outlive it and its destructor can still
 * call into them.
 */
#include "app/product/logic/rate_switch_user32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/product/logic/display_info_user32.h"
#include "tests/app/product/logic/user32_bytes.h"
#include "tests/support/fake_native_library.h"

namespace app::product {
namespace {

using testing::getU32;
using testing::putU32;

namespace native = app::core::native;

// These three are the DISP_CHANGE_ results of ChangeDisplaySettingsExW; failures are negative, and
// zero is success.
constexpr std::int32_t kSuccessful = 0;
constexpr std::int32_t kBadMode = -2;
constexpr std::int32_t kNotUpdated = -3;
// Special mode numbers of EnumDisplaySettingsW: they ask for the mode in use and the stored one
// instead of an index into the list.
constexpr std::uint32_t kCurrentSettings = 0xFFFFFFFF;
constexpr std::uint32_t kRegistrySettings = 0xFFFFFFFE;
constexpr std::uint64_t kWindow = 0x40e2a;

// Keeps only the low byte of each unit, which is enough for ASCII device names. A null name
// becomes "(null)", so a call without a device shows up in a failed comparison instead of crashing
// the test.
std::string narrow(const char16_t* text) {
  if (text == nullptr)
    return "(null)";
  std::string out;
  for (; *text != u'\0'; ++text)
    out.push_back(static_cast<char>(*text));
  return out;
}

// One ChangeDisplaySettingsExW call as the fake saw it.
struct Change {
  std::string device;
  // False when the call passed a null mode; the four numbers that follow then stay 0.
  bool withMode = false;
  std::uint32_t fields = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t frequency = 0;
  std::uint32_t flags = 0;
  // Compares every member, so an expected call must match in device, size, rate and flags alike.
  bool operator==(const Change&) const = default;
};

// Lets failed comparisons print a call readably. Fields and flags are in hex, and std::dec at the
// end is needed because std::hex would otherwise stick to the stream.
std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << c.device << (c.withMode ? " mode " : " (no mode) ") << c.width << "x" << c.height
             << "@" << c.frequency << " fields " << std::hex << c.fields << " flags " << c.flags
             << std::dec;
}

// Two monitors: DISPLAY1 (2560 × 1440, offers 60, 120 and 144 Hz at that size and 60 Hz at
// 1920 × 1080) runs 144 Hz; DISPLAY2 runs 1920 × 1080 at 60 Hz. Modes change as the calls ask,
// the registry keeps what CDS_UPDATEREGISTRY wrote.
class FakeUser32 {
 public:
  struct Monitor {
    std::uintptr_t handle;
    std::u16string device;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t frequency;
    // Differs from `frequency` while a mode is set only temporarily; a change call with a null
    // mode goes back to this rate.
    std::uint32_t registryFrequency;
    std::vector<std::uint32_t> offered;  // at its size
  };
  std::vector<Monitor> monitors = {
      {0x1001, u"\\\\.\\DISPLAY1", 2560, 1440, 144, 144, {60, 120, 144}},
      {0x1002, u"\\\\.\\DISPLAY2", 1920, 1080, 60, 60, {60}}};
  // The handle MonitorFromWindow answers with, whatever window is asked about. Tests change it to
  // move the window to another monitor or to one that does not exist.
  std::uintptr_t windowMonitor = 0x1001;
  // Results of the calls in turn, by flags; kSuccessful once a list runs out.
  std::vector<std::int32_t> testResults;
  // Used by calls with neither the test nor the registry flag, which includes the null-mode call
  // that returns to the registry.
  std::vector<std::int32_t> setResults;
  std::vector<std::int32_t> registryResults;
  // Calls in order, including mere tests and refused ones, so its size tells how far a switch got.
  std::vector<Change> changes;

  // The registered functions capture `this`, so the object must stay where it is for as long as
  // the loader's functions may be called.
  explicit FakeUser32(native::testing::FakeLoader& loader) {
    auto& user32 = loader.library("user32.dll");
    user32.function<void*(void*, std::uint32_t)>("MonitorFromWindow", [this](void*, std::uint32_t) {
      return reinterpret_cast<void*>(windowMonitor);
    });
    // The point arrives as one 64-bit value, since a POINT is two 32-bit integers passed by value.
    user32.function<void*(std::uint64_t, std::uint32_t)>(
        "MonitorFromPoint", [this](std::uint64_t, std::uint32_t) {
          return reinterpret_cast<void*>(monitors.front().handle);
        });
    user32.function<std::int32_t(void*, std::uint8_t*)>(
        "GetMonitorInfoW", [this](void* handle, std::uint8_t* info) {
          Monitor* monitor = byHandle(reinterpret_cast<std::uintptr_t>(handle));
          if (monitor == nullptr)
            return 0;
          // Writes each UTF-16 unit as its low byte followed by a zero high byte, which holds for
          // ASCII names such as these.
          for (std::size_t i = 0; i < monitor->device.size(); ++i) {
            info[User32Layout::kMonitorInfoDevice + 2 * i] =
                static_cast<std::uint8_t>(monitor->device[i]);
            info[User32Layout::kMonitorInfoDevice + 2 * i + 1] = 0;
          }
          return 1;
        });
    user32.function<std::int32_t(const char16_t*, std::uint32_t, std::uint8_t*)>(
        "EnumDisplaySettingsW",
        [this](const char16_t* device, std::uint32_t number, std::uint8_t* mode) {
          Monitor* monitor = byDevice(device);
          if (monitor == nullptr)
            return 0;
          std::uint32_t width = monitor->width;
          std::uint32_t height = monitor->height;
          std::uint32_t frequency = monitor->frequency;
          // The registry rate is paired with the monitor's current size, because the fake stores
          // no separate registry size.
          if (number == kRegistrySettings) {
            frequency = monitor->registryFrequency;
          } else if (number != kCurrentSettings) {
            // The offered rates at the size, then one mode of another size.
            if (number < monitor->offered.size()) {
              // For DISPLAY1, numbers 0, 1 and 2 give 60, 120 and 144 Hz at 2560 × 1440.
              frequency = monitor->offered[number];
            } else if (number == monitor->offered.size()) {
              // Number 3 on DISPLAY1 is 1280 × 720 at 240 Hz. It proves that the switcher compares
              // sizes too and does not take a rate offered only elsewhere.
              width = 1280;
              height = 720;
              frequency = 240;
            } else {
              // Returning 0 ends the enumeration; a caller that counts upwards until failure would
              // otherwise never stop.
              return 0;
            }
          }
          // Byte offsets of the width, height and frequency in a DEVMODEW. Nothing else in the
          // caller's buffer is written.
          putU32(mode, 172, width);
          putU32(mode, 176, height);
          putU32(mode, 184, frequency);
          return 1;
        });
    user32.function<std::int32_t(const char16_t*, std::uint8_t*, void*, std::uint32_t, void*)>(
        "ChangeDisplaySettingsExW", [this](const char16_t* device, std::uint8_t* mode, void* window,
                                           std::uint32_t flags, void* parameter) {
          // Checked on every call, in whichever test it happens: the switcher passes neither a
          // window nor a parameter.
          EXPECT_EQ(window, nullptr);
          EXPECT_EQ(parameter, nullptr);
          Change change{narrow(device), mode != nullptr};
          if (mode != nullptr) {
            // Joins two little-endian bytes: 220 is 0xDC, so byte 68 holds 0xDC and byte 69 holds
            // 0.
            EXPECT_EQ(mode[68] | mode[69] << 8, 220) << "dmSize";
            change.fields = getU32(mode, 72);
            change.width = getU32(mode, 172);
            change.height = getU32(mode, 176);
            change.frequency = getU32(mode, 184);
          }
          change.flags = flags;
          // Recorded before the result is chosen, so a refused call counts as well.
          changes.push_back(change);
          Monitor* monitor = byDevice(device);
          if (monitor == nullptr)
            return kBadMode;
          // The test flag is looked at first, then the registry flag; a call takes its result from
          // exactly one list, so a test can fail one step and let the others pass.
          auto& results = (flags & User32RateSwitcher::kTest) != 0             ? testResults
                          : (flags & User32RateSwitcher::kUpdateRegistry) != 0 ? registryResults
                                                                               : setResults;
          std::int32_t result = kSuccessful;
          if (!results.empty()) {
            result = results.front();
            results.erase(results.begin());
          }
          // A refusal or a mere test leaves the monitor as it was; only a successful real change
          // goes on.
          if (result != kSuccessful || (flags & User32RateSwitcher::kTest) != 0)
            return result;
          // A null mode means the registry's mode. After a temporary switch from 144 to 120 Hz the
          // registry still says 144, so this call brings 144 back.
          monitor->frequency = mode != nullptr ? change.frequency : monitor->registryFrequency;
          if ((flags & User32RateSwitcher::kUpdateRegistry) != 0)
            monitor->registryFrequency = change.frequency;
          return kSuccessful;
        });
  }

  Monitor* byHandle(std::uintptr_t handle) {
    for (auto& monitor : monitors) {
      if (monitor.handle == handle)
        return &monitor;
    }
    return nullptr;
  }
  // Matches the full device name. A null or unknown name finds nothing, which the callers turn
  // into 0 or kBadMode.
  Monitor* byDevice(const char16_t* device) {
    for (auto& monitor : monitors) {
      if (device != nullptr && monitor.device == device)
        return &monitor;
    }
    return nullptr;
  }
};

constexpr std::uint32_t kFields = User32RateSwitcher::kFieldsWidthHeightFrequency;
constexpr std::uint32_t kTest = User32RateSwitcher::kTest;
constexpr std::uint32_t kFullscreen = User32RateSwitcher::kFullscreen;
constexpr std::uint32_t kUpdateRegistry = User32RateSwitcher::kUpdateRegistry;
const std::string kFirst = "\\\\.\\DISPLAY1";
const std::string kSecond = "\\\\.\\DISPLAY2";

// The expected call with a mode, fixed at DISPLAY1's 2560 × 1440, so each comparison also proves
// that the switch kept the size.
Change asked(const std::string& device, std::uint32_t frequency, std::uint32_t flags) {
  return Change{device, true, kFields, 2560, 1440, frequency, flags};
}

TEST(User32RateSwitcher, TestsThenSetsTheRateTemporarilyAtTheMonitorsSizeAndReturnsToTheRegistry) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  User32RateSwitcher switcher(loader);

  EXPECT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
  EXPECT_EQ(user32.monitors[0].frequency, 120u);
  EXPECT_TRUE(switcher.holdsReturn());
  // A second switch returns, in the end, to the mode before the first.
  EXPECT_EQ(switcher.switchTo(kWindow, {60, 1}), RateSwitchResult::switched);
  EXPECT_TRUE(switcher.restore());
  EXPECT_FALSE(switcher.holdsReturn());
  EXPECT_EQ(user32.monitors[0].frequency, 144u);
  // Each switch makes two calls, a test and then the temporary change. The return is a single call
  // without mode or flags, which suffices because the registry still holds 144 Hz.
  EXPECT_EQ(user32.changes,
            (std::vector<Change>{asked(kFirst, 120, kTest), asked(kFirst, 120, kFullscreen),
                                 asked(kFirst, 60, kTest), asked(kFirst, 60, kFullscreen),
                                 Change{kFirst, false, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(user32.monitors[1].frequency, 60u) << "the other monitor is never touched";
}

TEST(User32RateSwitcher, KeepingWritesTheRateToTheRegistryAndLeavesNothingToReturnTo) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  {
    // The inner scope destroys the switcher before the checks below, so they would notice a return
    // made by its destructor.
    User32RateSwitcher switcher(loader);
    ASSERT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
    EXPECT_TRUE(switcher.keep());
    EXPECT_FALSE(switcher.holdsReturn());
  }
  EXPECT_EQ(user32.changes.back(), asked(kFirst, 120, kUpdateRegistry));
  EXPECT_EQ(user32.monitors[0].frequency, 120u) << "destroyed after keeping: no return";
  EXPECT_EQ(user32.monitors[0].registryFrequency, 120u);
}

TEST(User32RateSwitcher, ARecordingTheSystemRefusesLeavesTheSwitchTemporary) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  User32RateSwitcher switcher(loader);
  ASSERT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
  // Set after the switch and used up by the one registry call in keep(), so the later restore()
  // meets no refusal.
  user32.registryResults = {kNotUpdated};
  EXPECT_FALSE(switcher.keep());
  EXPECT_TRUE(switcher.holdsReturn());
  EXPECT_TRUE(switcher.restore());
  EXPECT_EQ(user32.monitors[0].frequency, 144u);
}

TEST(User32RateSwitcher, ReturnsWhenDestroyedWithoutAnAnswer) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  {
    User32RateSwitcher switcher(loader);
    ASSERT_EQ(switcher.switchTo(kWindow, {60, 1}), RateSwitchResult::switched);
  }
  EXPECT_EQ(user32.monitors[0].frequency, 144u);
}

TEST(User32RateSwitcher, AModeOnlyTemporarilySetBeforeIsSetAgainTheSameWay) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  // With the registry at 60 Hz, a null-mode return would end at 60 instead of the 144 Hz in use
  // before. The switcher therefore has to set 144 explicitly, again as a temporary mode.
  user32.monitors[0].registryFrequency = 60;  // another program runs it at 144 Hz for a while
  User32RateSwitcher switcher(loader);
  ASSERT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
  EXPECT_TRUE(switcher.restore());
  EXPECT_EQ(user32.changes.back(), asked(kFirst, 144, kFullscreen));
  EXPECT_EQ(user32.monitors[0].frequency, 144u);
}

TEST(User32RateSwitcher, ChangesNothingWhenTheRateIsNotOfferedRefusedOrAlreadySet) {
  struct Case {
    const char* name;
    RefreshRational rate;
    std::vector<std::int32_t> testResults;
    std::vector<std::int32_t> setResults;
    RateSwitchResult expected;
    // Expected number of change calls: 0 when the switch ends before any call, 1 when the test
    // refuses, 2 when the real change was tried.
    std::size_t changes;
  };
  // 60000/1001 is 59.94 Hz, yet it must find the whole 60 in the offered list. 240 Hz exists only
  // at 1280 × 720 and 75 Hz in no mode, so both end as not offered without a change call.
  const Case cases[] = {
      {"already at the rate", {144, 1}, {}, {}, RateSwitchResult::unchanged, 0},
      {"59.94 Hz is Windows' 60", {60000, 1001}, {}, {}, RateSwitchResult::switched, 2},
      {"offered at another size only", {240, 1}, {}, {}, RateSwitchResult::notOffered, 0},
      {"offered nowhere", {75, 1}, {}, {}, RateSwitchResult::notOffered, 0},
      {"no rate", {0, 1}, {}, {}, RateSwitchResult::notOffered, 0},
      {"the test refuses", {120, 1}, {kBadMode}, {}, RateSwitchResult::refused, 1},
      {"the change fails", {120, 1}, {}, {kBadMode}, RateSwitchResult::refused, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    native::testing::FakeLoader loader;
    FakeUser32 user32(loader);
    user32.testResults = c.testResults;
    user32.setResults = c.setResults;
    User32RateSwitcher switcher(loader);
    EXPECT_EQ(switcher.switchTo(kWindow, c.rate), c.expected);
    EXPECT_EQ(user32.changes.size(), c.changes);
    // Only a successful switch leaves something to return to; a failed one must not make a later
    // restore() act.
    EXPECT_EQ(switcher.holdsReturn(), c.expected == RateSwitchResult::switched);
    if (c.expected != RateSwitchResult::switched) {
      EXPECT_EQ(user32.monitors[0].frequency, 144u);
    }
  }
}

TEST(User32RateSwitcher, NeverTouchesASecondMonitorWhileTheFirstIsHeld) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  User32RateSwitcher switcher(loader);
  ASSERT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
  user32.windowMonitor = 0x1002;  // the window moved on
  // 75 Hz is offered here, so the refusal below comes from the held first monitor and not from a
  // missing rate.
  user32.monitors[1].offered = {60, 75};
  EXPECT_EQ(switcher.switchTo(kWindow, {75, 1}), RateSwitchResult::refused);
  EXPECT_EQ(user32.monitors[1].frequency, 60u);
  EXPECT_TRUE(switcher.restore());
  EXPECT_EQ(user32.changes.back().device, kFirst) << "the return goes to the monitor it left";
  EXPECT_EQ(user32.monitors[0].frequency, 144u);
}

TEST(User32RateSwitcher, AMonitorThatIsGoneIsSaidSo) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  // GetMonitorInfoW finds no monitor for this handle and returns 0, which the switcher reports
  // before it tries any change.
  user32.windowMonitor = 0x1003;  // a handle no monitor has any more
  User32RateSwitcher switcher(loader);
  EXPECT_EQ(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::monitorGone);
  EXPECT_TRUE(user32.changes.empty());
}

TEST(User32RateSwitcher, WithoutTheExportEverySwitchIsRefused) {
  native::testing::FakeLoader loader;
  loader.makeMissing("user32.dll");
  User32RateSwitcher switcher(loader);
  // Checks only that the switch did not happen, not which failure is reported. With nothing held,
  // restore() then still counts as a success.
  EXPECT_NE(switcher.switchTo(kWindow, {120, 1}), RateSwitchResult::switched);
  EXPECT_TRUE(switcher.restore());
}

}  // namespace
}  // namespace app::product
