#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app_abi.h"

namespace engine {

// VL_BRIGHTNESS_DARK when the GTK theme names its dark variant ("Adwaita:dark"), else light.
uint32_t brightnessFromGtkTheme(const char* gtkTheme);

// The desktop's colour-scheme preference as the XDG desktop portal publishes it (1 prefer dark,
// 2 prefer light); without one (nullopt, 0 or an unknown value) the GTK theme decides.
uint32_t brightnessFromColorScheme(std::optional<uint32_t> colorScheme, const char* gtkTheme);

// Whether the GTK theme is a high-contrast one ("HighContrast", "HighContrastInverse", any case).
bool highContrastGtkTheme(const char* gtkTheme);

// The desktop's contrast preference as the XDG desktop portal publishes it (1 high); without
// that (nullopt, 0 or an unknown value) a high-contrast GTK theme asks for it. The app picks the
// colours: the desktop gives none.
VlContrast contrastFromPortal(std::optional<uint32_t> contrast, const char* gtkTheme);

// Windows' "Text size" percentage (HKCU\Software\Microsoft\Accessibility TextScaleFactor) as
// a factor: 100 % to 225 %, a value outside clamped; 1 when there is none.
float textScaleFromPercent(std::optional<uint32_t> percent);

// The first of LC_ALL, LC_MESSAGES and LANG that is set, non-empty and not "C" or "POSIX",
// without ".encoding" and "@modifier"; empty when none is.
std::string localeFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// The same, read from this process's environment (or, on Windows, the system's settings).
uint32_t systemBrightness();
std::string systemLocale();
// Windows: the contrast theme's flag and system colours; elsewhere the GTK theme's word, as
// the desktop portal's reading comes later.
VlContrast systemContrast();
// Windows' text size; 1 elsewhere, where the desktop scales text through the DPI.
float systemTextScale();

// The file VELISTO_FRAME_COUNT_FILE names for the frame statistics; empty when unset.
std::filesystem::path frameStatsFile();

}  // namespace engine
