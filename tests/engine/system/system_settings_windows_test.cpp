/*
 * Compares the engine's text scale and contrast readings with the live Windows settings. The
 * text-size test writes to the current user's registry and relies on a guard object to put the old
 * value back. The contrast test changes nothing: it asks Windows for the same setting, so the
 * state of the machine decides which half of its checks runs.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "engine/app_abi.h"
#include "engine/src/system/system_settings.h"

namespace engine {
namespace {

constexpr const wchar_t* kAccessibilityKey = L"Software\\Microsoft\\Accessibility";

// Keeps the user's text size as it was: whatever a test writes is undone at the end.
class SavedTextScale {
 public:
  SavedTextScale() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kAccessibilityKey, L"TextScaleFactor", RRF_RT_REG_DWORD,
                     nullptr, &value, &size) == ERROR_SUCCESS)
      saved_ = value;
  }
  ~SavedTextScale() {
    if (saved_)
      set(*saved_);
    else
      remove();
  }
  SavedTextScale(const SavedTextScale&) = delete;
  SavedTextScale& operator=(const SavedTextScale&) = delete;

  static bool set(DWORD percent) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kAccessibilityKey, L"TextScaleFactor", REG_DWORD,
                           &percent, sizeof(percent)) == ERROR_SUCCESS;
  }
  static bool setText(const wchar_t* text) {
    // REG_SZ data is counted in bytes with the closing null: "150" is 4 characters of 2 bytes, 8
    // in all.
    return RegSetKeyValueW(HKEY_CURRENT_USER, kAccessibilityKey, L"TextScaleFactor", REG_SZ, text,
                           static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  }
  static void remove() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kAccessibilityKey, L"TextScaleFactor");
  }

 private:
  // Empty when no value could be read; the destructor then deletes what the test wrote instead of
  // writing a number back.
  std::optional<DWORD> saved_;
};

TEST(SystemSettingsWindows, TextSizeIsReadFromTheUsersAccessibilityKey) {
  // Must exist before the first write. Its destructor also runs when an ASSERT leaves the test
  // early.
  const SavedTextScale saved;
  struct Case {
    std::optional<DWORD> percent;
    float factor;
    const char* why;
  };
  const Case kCases[] = {
      {std::nullopt, 1.0f, "no value: normal text"}, {100, 1.0f, "the default"},
      {175, 1.75f, "a step of the slider"},          {225, 2.25f, "the largest"},
      {300, 2.25f, "beyond the range: clamped"},     {50, 1.0f, "below it"},
  };
  for (const Case& c : kCases) {
    if (c.percent)
      ASSERT_TRUE(SavedTextScale::set(*c.percent)) << c.why;
    else
      SavedTextScale::remove();
    EXPECT_FLOAT_EQ(systemTextScale(), c.factor) << c.why;
  }
  ASSERT_TRUE(SavedTextScale::setText(L"150"));
  EXPECT_FLOAT_EQ(systemTextScale(), 1.0f) << "a value of another type counts as none";
}

TEST(SystemSettingsWindows, ContrastCarriesTheSystemColoursOnlyWhileAContrastThemeIsOn) {
  const VlContrast contrast = systemContrast();
  HIGHCONTRASTW setting{};
  // Windows requires cbSize to be set before the call.
  setting.cbSize = sizeof(setting);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0));
  const bool on = (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
  EXPECT_EQ(contrast.high, on ? 1 : 0);
  EXPECT_EQ(contrast.hasColors, on ? 1 : 0);
  if (!on) {
    for (const uint32_t color : contrast.colors)
      EXPECT_EQ(color, 0u) << "no colours without a contrast theme";
    return;
  }
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // COLORREF keeps red in the lowest byte, the engine's colours in bits 16 to 23: 0x00302010
  // becomes 0xFF102030.
  EXPECT_EQ(contrast.colors[VL_SYSTEM_COLOR_WINDOW],
            0xFF000000u | (static_cast<uint32_t>(GetRValue(window)) << 16) |
                (static_cast<uint32_t>(GetGValue(window)) << 8) | GetBValue(window));
}

}  // namespace
}  // namespace engine
