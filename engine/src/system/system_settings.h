#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// VL_BRIGHTNESS_DARK when the GTK theme names its dark variant ("Adwaita:dark"), else light.
uint32_t brightnessFromGtkTheme(const char* gtkTheme);

// The desktop's colour-scheme preference as the XDG desktop portal publishes it (1 prefer dark,
// 2 prefer light); without one (nullopt, 0 or an unknown value) the GTK theme decides.
uint32_t brightnessFromColorScheme(std::optional<uint32_t> colorScheme, const char* gtkTheme);

// The first of LC_ALL, LC_MESSAGES and LANG that is set, non-empty and not "C" or "POSIX",
// without ".encoding" and "@modifier"; empty when none is.
std::string localeFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// The same, read from this process's environment.
uint32_t systemBrightness();
std::string systemLocale();

// The file VELISTO_FRAME_COUNT_FILE names for the frame statistics; empty when unset.
std::filesystem::path frameStatsFile();

}  // namespace engine
