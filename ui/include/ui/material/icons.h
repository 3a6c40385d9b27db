/*
 * Gives names to single glyphs as char32_t constants, the type the icon fields of the button
 * options take, so a view can pass one straight in as its icon.
 */
#pragma once

// Codepoints of the icon font ("Material Icons") the toolkit and its products use.
namespace ui::icons {

// The values below lie in Unicode's private use area (U+E000 to U+F8FF), where the standard
// assigns no characters, so each one means a picture only in the icon font; a different font may
// lack the glyph or draw another.
inline constexpr char32_t arrowBack = 0xe5c4;
inline constexpr char32_t brightnessAuto = 0xe1ab;
inline constexpr char32_t check = 0xe5ca;
inline constexpr char32_t checkCircle = 0xe86c;
inline constexpr char32_t close = 0xe5cd;
inline constexpr char32_t contentCopy = 0xe14d;
inline constexpr char32_t darkMode = 0xe51c;
inline constexpr char32_t errorOutline = 0xe001;
inline constexpr char32_t hourglassEmpty = 0xe88b;
inline constexpr char32_t infoOutline = 0xe88f;
inline constexpr char32_t language = 0xe894;
inline constexpr char32_t lightMode = 0xe518;
inline constexpr char32_t mailOutline = 0xe0e1;
inline constexpr char32_t moreVert = 0xe5d4;
inline constexpr char32_t refresh = 0xe5d5;
inline constexpr char32_t timelapse = 0xe422;

}  // namespace ui::icons
