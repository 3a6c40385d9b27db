/*
 * Runs the display queries against the real user32 in the first two tests, which therefore need a
 * desktop with a usable display and check ranges instead of fixed values. The last test puts a
 * fake EnumDisplaySettingsW in its place and checks exact numbers, including the rates in
 * thousandths of a hertz.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "app/product/logic/display_info.h"
#include "tests/support/fake_native_library.h"

namespace app::product {
namespace {

TEST(QueryDisplayInfoWindows, ReadsTheCurrentModeThroughEnumDisplaySettings) {
  const auto info = queryDisplayInfo();
  ASSERT_TRUE(info.has_value());
  EXPECT_GT(info->width, 0);
  EXPECT_GT(info->height, 0);
  for (const auto rate : info->frequencies)
    EXPECT_GT(rate, 1);
}

TEST(QueryDisplayInfoWindows, DescribesTheMonitorOfARealWindowWithItsExactRate) {
  static constexpr wchar_t kClassName[] = L"VelistoDisplayInfoTest";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, kClassName, L"velisto", WS_OVERLAPPEDWINDOW, 10, 10, 640, 360,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);

  const auto info = queryDisplayInfo(reinterpret_cast<std::uintptr_t>(window));
  const bool oneMonitor = GetSystemMetrics(SM_CMONITORS) == 1;
  // The query and the monitor count are taken while the window exists. The checks wait until it is
  // destroyed, because a failing ASSERT returns at once and would leave it open.
  DestroyWindow(window);

  ASSERT_TRUE(info.has_value());
  EXPECT_GT(info->width, 0);
  // With a single monitor the window's monitor is also the primary one, so both forms of the query
  // must agree.
  if (oneMonitor) {
    EXPECT_EQ(info, queryDisplayInfo());
  }
  // The display configuration's rate is the mode's before Windows cuts it to whole hertz
  // (59.94 Hz is listed as 59; some drivers round instead).
  if (info->exactRate && info->frequency > 1) {
    const double frequency = static_cast<double>(info->frequency);
    EXPECT_GT(info->exactRate->hz(), frequency - 0.5);
    EXPECT_LT(info->exactRate->hz(), frequency + 1);
  }
}

TEST(QueryDisplayInfoWindows, TakesItsModesFromUser32) {
  app::core::native::testing::FakeLoader loader;
  loader.library("user32.dll")
      .function<std::int32_t(const char16_t*, std::uint32_t, std::uint8_t*)>(
          "EnumDisplaySettingsW", [](const char16_t*, std::uint32_t number, std::uint8_t* mode) {
            // Modes 0 and 1 exist; number 2 ends the enumeration.
            if (number != 0xFFFFFFFF && number > 1)
              return 0;
            // 0x0500 is 1280 and 0x02D0 is 720. The upper bytes of each field aren't written, so
            // the values come out right only in a zeroed buffer.
            mode[172] = 0x00;  // width 1280, little-endian
            mode[173] = 0x05;
            mode[176] = 0xD0;  // height 720
            mode[177] = 0x02;
            mode[184] = number == 1 ? 75 : 60;
            return 1;
          });
  const auto exact = queryExactDisplayInfo(loader);
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->info, (DisplayInfo{1280, 720, 60, {60, 75}}));
  EXPECT_EQ(exact->ratesMilliHz, (std::vector<std::uint64_t>{60000, 75000}));
}

}  // namespace
}  // namespace app::product
