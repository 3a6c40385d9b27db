/*
 * Tests how the mode and exact refresh rate of a window's monitor are found, by playing user32
 * over a desktop of two monitors. The path under test goes from window to monitor handle, to
 * device name, to the modes of that device, and last to the display-configuration path whose
 * source has the same name. FakeUser32 answers each step from its public lists and logs the
 * arguments, so a test changes the lists, runs the query and compares both. Where a step fails,
 * the cases show what the query falls back to: the primary monitor, a mode without exact rate, or
 * no result.
 */
#include "app/product/logic/display_info_user32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/product/logic/user32_bytes.h"
#include "tests/support/fake_native_library.h"

namespace app::product {
namespace {

using testing::getU32;
using testing::putU32;

namespace native = app::core::native;

using Layout = User32Layout;

// The display-configuration calls return Win32 error codes, so 0 is success there. In the monitor
// and mode calls below, 0 means failure.
constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kInvalidParameter = 87;
constexpr std::int32_t kInsufficientBuffer = 122;
constexpr std::uint32_t kCurrentSettings = 0xFFFFFFFF;

// Stores each UTF-16 unit low byte first, so 'D' becomes 44 00. No terminator is written: the name
// ends properly only if the bytes after it are already zero.
void putName(std::uint8_t* bytes, std::size_t offset, const std::u16string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    bytes[offset + 2 * i] = static_cast<std::uint8_t>(name[i] & 0xFF);
    bytes[offset + 2 * i + 1] = static_cast<std::uint8_t>(name[i] >> 8);
  }
}

// Cuts each unit to one char, which keeps ASCII text such as the device names here intact and
// would garble anything else.
std::string narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}

// One monitor: its handle, its GDI device and the single mode it runs.
struct Monitor {
  std::uintptr_t handle;
  std::u16string device;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t frequency;
};

// One active path of the display configuration, as QueryDisplayConfig lists it.
struct Path {
  std::uint32_t adapterLow;
  std::int32_t adapterHigh;
  std::uint32_t sourceId;
  std::uint32_t numerator;
  std::uint32_t denominator;
  // Defaults to true, so the cases spell it out only for an inactive path.
  bool active = true;
};

const std::u16string kLeft = u"\\\\.\\DISPLAY1";
const std::u16string kRight = u"\\\\.\\DISPLAY2";

// Plays user32's monitor and display-configuration calls over a desktop of two monitors, the
// primary one on the left, and records what each call was given.
class FakeUser32 {
 public:
  // The first entry is the primary monitor: MonitorFromPoint and an enumeration without device
  // name both answer with front(), so the order matters.
  std::vector<Monitor> monitors = {{0x1001, kLeft, 1920, 1080, 60},
                                   {0x1002, kRight, 2560, 1440, 144}};
  // What MonitorFromWindow answers; 0 is no monitor.
  std::uintptr_t windowMonitor = 0x1002;
  // The right monitor's path runs at 144000/1001, about 143.86 Hz, while its mode says 144. That
  // difference lets a test tell the exact rate from the whole one.
  std::vector<Path> paths = {{7, 0, 0, 60, 1}, {7, 0, 1, 144000, 1001}};
  // Which (adapter, source id) is which device.
  std::map<std::pair<std::uint64_t, std::uint32_t>, std::u16string> sources = {{{7, 0}, kLeft},
                                                                               {{7, 1}, kRight}};
  // Returned by GetDisplayConfigBufferSizes, which fills in both counts even when this is an
  // error.
  std::int32_t bufferSizesResult = kSuccess;
  // Results of the QueryDisplayConfig calls in turn; success once these run out.
  std::vector<std::int32_t> queryResults;

  std::vector<std::pair<std::uintptr_t, std::uint32_t>> fromWindowCalls;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> fromPointCalls;
  std::vector<std::uint32_t> monitorInfoSizes;
  std::vector<std::string> enumeratedDevices;  // "(null)" for a null name
  // Filled by GetDisplayConfigBufferSizes and by QueryDisplayConfig, so an undisturbed query
  // leaves two entries.
  std::vector<std::uint32_t> queryFlags;
  int deviceInfoCalls = 0;

  // The functions capture this, so the object must stay in place for as long as the loader is used
  // for queries.
  explicit FakeUser32(native::testing::FakeLoader& loader) {
    auto& user32 = loader.library("user32.dll");
    user32.function<void*(void*, std::uint32_t)>(
        "MonitorFromWindow", [this](void* window, std::uint32_t flags) {
          fromWindowCalls.emplace_back(reinterpret_cast<std::uintptr_t>(window), flags);
          return reinterpret_cast<void*>(windowMonitor);
        });
    user32.function<void*(std::uint64_t, std::uint32_t)>(
        "MonitorFromPoint", [this](std::uint64_t point, std::uint32_t flags) {
          // The POINT arrives by value as one 64-bit integer holding both coordinates, so (0, 0)
          // is simply 0.
          fromPointCalls.emplace_back(point, flags);
          return reinterpret_cast<void*>(monitors.front().handle);
        });
    user32.function<std::int32_t(void*, std::uint8_t*)>(
        "GetMonitorInfoW", [this](void* monitor, std::uint8_t* info) {
          // The structure's size is its first field and is logged before the handle is looked up,
          // so calls with an unknown monitor are recorded too.
          monitorInfoSizes.push_back(getU32(info, 0));
          const Monitor* found = find(reinterpret_cast<std::uintptr_t>(monitor));
          if (found == nullptr)
            return 0;
          // Only the device name is written; the rest of the structure stays as the caller
          // prepared it.
          putName(info, Layout::kMonitorInfoDevice, found->device);
          return 1;
        });
    user32.function<std::int32_t(const char16_t*, std::uint32_t, std::uint8_t*)>(
        "EnumDisplaySettingsW",
        [this](const char16_t* device, std::uint32_t number, std::uint8_t* mode) {
          enumeratedDevices.push_back(device == nullptr ? "(null)" : narrow(device));
          // Without a name the current display device is the primary one.
          const std::u16string name = device == nullptr ? monitors.front().device : device;
          const Monitor* found = nullptr;
          for (const auto& monitor : monitors) {
            if (monitor.device == name)
              found = &monitor;
          }
          // Each monitor has a single mode: the current-settings number and 0 succeed, 1 ends the
          // enumeration. A full query therefore makes three calls.
          if (found == nullptr || (number != kCurrentSettings && number > 0))
            return 0;
          putU32(mode, 172, found->width);
          putU32(mode, 176, found->height);
          putU32(mode, 184, found->frequency);
          return 1;
        });
    user32.function<std::int32_t(std::uint32_t, std::uint32_t*, std::uint32_t*)>(
        "GetDisplayConfigBufferSizes",
        [this](std::uint32_t flags, std::uint32_t* pathCount, std::uint32_t* modeCount) {
          // The mode count is twice the path count, as each path has a source mode and a target
          // mode.
          queryFlags.push_back(flags);
          *pathCount = static_cast<std::uint32_t>(paths.size());
          *modeCount = static_cast<std::uint32_t>(2 * paths.size());
          return bufferSizesResult;
        });
    user32.function<std::int32_t(std::uint32_t, std::uint32_t*, std::uint8_t*, std::uint32_t*,
                                 std::uint8_t*, void*)>(
        "QueryDisplayConfig",
        [this](std::uint32_t flags, std::uint32_t* pathCount, std::uint8_t* pathArray,
               std::uint32_t* modeCount, std::uint8_t*, void* topology) {
          queryFlags.push_back(flags);
          // The topology pointer has to be null when only active paths are asked for.
          EXPECT_EQ(topology, nullptr);
          if (!queryResults.empty()) {
            const std::int32_t result = queryResults.front();
            queryResults.erase(queryResults.begin());
            if (result != kSuccess)
              return result;
          }
          // Both capacities must suffice, as with the real call: two paths need room for 2 paths
          // and 4 modes.
          if (*pathCount < paths.size() || *modeCount < 2 * paths.size())
            return kInsufficientBuffer;
          // Fills only the path fields listed here, each path kPathSize bytes after the one
          // before. The mode array is left untouched, so the rate has to come from the path
          // itself.
          for (std::size_t i = 0; i < paths.size(); ++i) {
            std::uint8_t* path = pathArray + i * Layout::kPathSize;
            putU32(path, Layout::kPathSourceAdapterLow, paths[i].adapterLow);
            putU32(path, Layout::kPathSourceAdapterHigh,
                   static_cast<std::uint32_t>(paths[i].adapterHigh));
            putU32(path, Layout::kPathSourceId, paths[i].sourceId);
            putU32(path, Layout::kPathRefreshNumerator, paths[i].numerator);
            putU32(path, Layout::kPathRefreshDenominator, paths[i].denominator);
            putU32(path, Layout::kPathFlags, paths[i].active ? 1 : 0);
          }
          *pathCount = static_cast<std::uint32_t>(paths.size());
          // By now the path count has been changed from the capacity passed in to the number of
          // paths written.
          return kSuccess;
        });
    user32.function<std::int32_t(std::uint8_t*)>(
        "DisplayConfigGetDeviceInfo", [this](std::uint8_t* packet) {
          ++deviceInfoCalls;
          EXPECT_EQ(getU32(packet, Layout::kHeaderType), 1u) << "the source's name";
          EXPECT_EQ(getU32(packet, Layout::kHeaderSize), Layout::kSourceNameSize);
          // Joins the two adapter halves into the 64-bit key used by sources: low 7 and high 1
          // give 0x100000007, a different adapter from plain 7.
          const std::uint64_t adapter = getU32(packet, Layout::kHeaderAdapterLow) |
                                        std::uint64_t{getU32(packet, Layout::kHeaderAdapterHigh)}
                                            << 32;
          const auto source = sources.find({adapter, getU32(packet, Layout::kHeaderId)});
          // An adapter and source pair that isn't registered fails with an error code, so the
          // query can't match that path to a device.
          if (source == sources.end())
            return kInvalidParameter;
          putName(packet, Layout::kSourceNameDevice, source->second);
          return kSuccess;
        });
  }

 private:
  // The pointer leads into monitors and holds only until that vector changes. Null means that no
  // monitor has this handle.
  const Monitor* find(std::uintptr_t handle) const {
    for (const auto& monitor : monitors) {
      if (monitor.handle == handle)
        return &monitor;
    }
    return nullptr;
  }
};

// Any non-zero value would do, because the fake only records it. Zero is how a caller says that
// there is no window.
constexpr std::uint64_t kWindow = 0x40e2a;

TEST(QueryMonitorDisplayInfo, DescribesTheMonitorWindowsSaysHoldsTheWindow) {
  struct Case {
    const char* name;
    std::uint64_t window;
    std::uintptr_t windowMonitor;
    std::optional<DisplayInfo> expected;
    std::vector<std::pair<std::uintptr_t, std::uint32_t>> fromWindowCalls;
    std::size_t fromPointCalls;
    std::string device;
  };
  const DisplayInfo left{1920, 1080, 60, {60}, RefreshRational{60, 1}};
  const DisplayInfo right{2560, 1440, 144, {144}, RefreshRational{144000, 1001}};
  // The flag 2 expected with the window asks for the nearest monitor (MONITOR_DEFAULTTONEAREST).
  // In the row without a window, windowMonitor still names the right monitor, so a query that
  // asked about the window anyway would be caught by its log and its result.
  const Case kCases[] = {
      {"a window across both, mostly on the right one",
       kWindow,
       0x1002,
       right,
       {{kWindow, 2}},
       0,
       "\\\\.\\DISPLAY2"},
      {"a window on the left one", kWindow, 0x1001, left, {{kWindow, 2}}, 0, "\\\\.\\DISPLAY1"},
      {"no window: the primary monitor", 0, 0x1002, left, {}, 1, "\\\\.\\DISPLAY1"},
      {"a window without a monitor: the primary monitor",
       kWindow,
       0,
       left,
       {{kWindow, 2}},
       1,
       "\\\\.\\DISPLAY1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = native::liveNativeBlocks();
    native::testing::FakeLoader loader;
    FakeUser32 user32(loader);
    user32.windowMonitor = c.windowMonitor;

    EXPECT_EQ(queryMonitorDisplayInfo(loader, c.window), c.expected);

    EXPECT_EQ(user32.fromWindowCalls, c.fromWindowCalls);
    ASSERT_EQ(user32.fromPointCalls.size(), c.fromPointCalls);
    for (const auto& call : user32.fromPointCalls) {
      // Flag 1 is MONITOR_DEFAULTTOPRIMARY.
      EXPECT_EQ(call, (std::pair<std::uint64_t, std::uint32_t>{0, 1})) << "(0, 0), the primary";
    }
    // 104 is the size of MONITORINFOEXW: 40 bytes of MONITORINFO plus 32 UTF-16 units for the
    // device name. The single entry also shows that the name was asked for once.
    EXPECT_EQ(user32.monitorInfoSizes, std::vector<std::uint32_t>{104});
    // The current mode and each mode number until the first that fails, all of that device.
    EXPECT_EQ(user32.enumeratedDevices, std::vector<std::string>(3, c.device));
    // One entry comes from the buffer sizes and one from the query itself. Both must carry the
    // same flag, or the sizes would describe a different set of paths.
    EXPECT_EQ(user32.queryFlags, (std::vector<std::uint32_t>{2, 2})) << "only active paths";
    EXPECT_EQ(native::liveNativeBlocks(), blocks) << "native buffers left allocated";
    EXPECT_EQ(loader.openLibraries(), 0);
  }
}

TEST(QueryMonitorDisplayInfo, KeepsTheModeWhenTheExactRateIsUnknown) {
  struct Case {
    const char* name;
    std::int32_t bufferSizesResult;
    std::vector<std::int32_t> queryResults;
    std::vector<Path> paths;
    std::optional<RefreshRational> rate;
  };
  // 119880/1000 is reduced by 40 to 2997/25, which is 119.88 Hz. One insufficient-buffer answer
  // leads to another attempt; after three the fake would succeed, so the missing rate shows that
  // the query gives up by then. Rates with a zero numerator or denominator count as unknown.
  const Case kCases[] = {
      {"the rate as the path gives it",
       kSuccess,
       {},
       {{7, 0, 1, 144000, 1001}},
       RefreshRational{144000, 1001}},
      {"in lowest terms", kSuccess, {}, {{7, 0, 1, 119880, 1000}}, RefreshRational{2997, 25}},
      {"the sizes can't be had", kInvalidParameter, {}, {{7, 0, 1, 60, 1}}, std::nullopt},
      {"QueryDisplayConfig fails", kSuccess, {kInvalidParameter}, {{7, 0, 1, 60, 1}}, std::nullopt},
      {"the configuration grew meanwhile, asked again",
       kSuccess,
       {kInsufficientBuffer},
       {{7, 0, 1, 60, 1}},
       RefreshRational{60, 1}},
      {"it keeps growing: given up",
       kSuccess,
       {kInsufficientBuffer, kInsufficientBuffer, kInsufficientBuffer},
       {{7, 0, 1, 60, 1}},
       std::nullopt},
      {"no path of that device", kSuccess, {}, {{7, 0, 0, 60, 1}}, std::nullopt},
      {"another adapter's source of the same id", kSuccess, {}, {{8, 0, 1, 60, 1}}, std::nullopt},
      {"an adapter told by its high half",
       kSuccess,
       {},
       {{7, 1, 1, 50, 1}, {7, 0, 1, 75, 1}},
       RefreshRational{75, 1}},
      {"an inactive path is passed over",
       kSuccess,
       {},
       {{7, 0, 1, 50, 1, false}, {7, 0, 1, 75, 1}},
       RefreshRational{75, 1}},
      {"cloned targets of one source: the first path",
       kSuccess,
       {},
       {{7, 0, 1, 75, 1}, {7, 0, 1, 60, 1}},
       RefreshRational{75, 1}},
      {"no paths at all", kSuccess, {}, {}, std::nullopt},
      {"a 0 Hz virtual screen", kSuccess, {}, {{7, 0, 1, 0, 1}}, std::nullopt},
      {"0 / 0", kSuccess, {}, {{7, 0, 1, 0, 0}}, std::nullopt},
      {"no denominator", kSuccess, {}, {{7, 0, 1, 60, 0}}, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = native::liveNativeBlocks();
    native::testing::FakeLoader loader;
    FakeUser32 user32(loader);
    user32.bufferSizesResult = c.bufferSizesResult;
    user32.queryResults = c.queryResults;
    user32.paths = c.paths;
    // Adds an adapter with low half 7 and high half 1, whose source 1 is the left display.
    // Comparing only the low half would take its path for the right monitor's and give 50 instead
    // of 75.
    user32.sources[{std::uint64_t{1} << 32 | 7, 1}] = kLeft;

    // Size, frequency and rate list are the same for each case: whatever happens in the display
    // configuration may only change the exact rate.
    EXPECT_EQ(queryMonitorDisplayInfo(loader, kWindow),
              (DisplayInfo{2560, 1440, 144, {144}, c.rate}));
    EXPECT_EQ(native::liveNativeBlocks(), blocks) << "native buffers left allocated";
    EXPECT_EQ(loader.openLibraries(), 0);
  }
}

TEST(QueryMonitorDisplayInfo, StillReadsTheModeWhenACallIsMissing) {
  struct Case {
    const char* name;
    std::string missing;
    DisplayInfo expected;
    std::string device;
  };
  // Without the monitor's name the current display device, the primary one, stands in.
  const DisplayInfo primary{1920, 1080, 60, {60}, std::nullopt};
  // The exact rate is missing in both expected results: it needs a device name to look for as well
  // as the configuration calls to find its path.
  const DisplayInfo right{2560, 1440, 144, {144}, std::nullopt};
  const Case kCases[] = {
      {"no MonitorFromWindow", "MonitorFromWindow", primary, "(null)"},
      {"no GetMonitorInfoW", "GetMonitorInfoW", primary, "(null)"},
      {"no display configuration", "QueryDisplayConfig", right, "\\\\.\\DISPLAY2"},
      {"no device names of paths", "DisplayConfigGetDeviceInfo", right, "\\\\.\\DISPLAY2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = native::liveNativeBlocks();
    native::testing::FakeLoader loader;
    FakeUser32 user32(loader);
    // Has to come after FakeUser32 is built, since its constructor registers the function.
    loader.library("user32.dll").remove(c.missing);

    EXPECT_EQ(queryMonitorDisplayInfo(loader, kWindow), c.expected);

    ASSERT_FALSE(user32.enumeratedDevices.empty());
    EXPECT_EQ(user32.enumeratedDevices.front(), c.device);
    EXPECT_EQ(native::liveNativeBlocks(), blocks) << "native buffers left allocated";
    EXPECT_EQ(loader.openLibraries(), 0);
  }
}

TEST(QueryMonitorDisplayInfo, IsNullWhenTheModeCantBeRead) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  // The last monitor is the one windowMonitor names by default, so its zero width makes the
  // window's own mode unusable. The query doesn't fall back to the primary monitor here.
  user32.monitors.back().width = 0;
  EXPECT_EQ(queryMonitorDisplayInfo(loader, kWindow), std::nullopt);
  // The rate is looked up only once a mode has been read.
  EXPECT_EQ(user32.queryFlags, std::vector<std::uint32_t>{}) << "no rate asked for";

  native::testing::FakeLoader none;
  none.makeMissing("user32.dll");
  EXPECT_EQ(queryMonitorDisplayInfo(none, kWindow), std::nullopt);
}

TEST(MonitorDeviceName, IsEmptyWhenTheMonitorHasNoInfo) {
  native::testing::FakeLoader loader;
  FakeUser32 user32(loader);
  // No monitor has this handle, so GetMonitorInfoW returns 0 and the name stays empty.
  user32.windowMonitor = 0x9999;
  EXPECT_EQ(monitorDeviceName(loader, kWindow), u"");
  // An empty name must end the lookup before the first configuration call; otherwise queryFlags
  // would have an entry.
  EXPECT_EQ(displayConfigRefreshRate(loader, u""), std::nullopt);
  EXPECT_EQ(user32.queryFlags, std::vector<std::uint32_t>{}) << "no path matches no device";
}

}  // namespace
}  // namespace app::product
