#pragma once

// Codepoints of the icon font ("Material Icons") the toolkit and its products use.
namespace ui::icons {

inline constexpr char32_t arrowBack = 0xe5c4;
inline constexpr char32_t brightnessAuto = 0xe1ab;
inline constexpr char32_t check = 0xe5ca;
inline constexpr char32_t close = 0xe5cd;
inline constexpr char32_t darkMode = 0xe51c;
inline constexpr char32_t infoOutline = 0xe88f;
inline constexpr char32_t language = 0xe894;
inline constexpr char32_t lightMode = 0xe518;
inline constexpr char32_t mailOutline = 0xe0e1;
inline constexpr char32_t moreVert = 0xe5d4;
inline constexpr char32_t refresh = 0xe5d5;

}  // namespace ui::icons
