#include "ui/material/license_registry.h"

#include "tests/ui/material/license_registry_test_support.h"

namespace ui {
namespace {

// What the Linux build links and ships, each with a phrase of its Debian copyright file.
TEST(LicenseRegistry, ListsWhatTheLinuxBuildLinksAndShips) {
  const testing::ExpectedNotice kExpected[] = {
      {"SDL2", "libsdl2-2.0-0", "Sam Lantinga"},
      {"Cairo", "libcairo2", "Mozilla Public License"},
      {"Pango", "libpango-1.0-0", "Pango"},
      {"Fontconfig", "libfontconfig1", "Keith Packard"},
      {"FreeType", "libfreetype6", "FreeType"},
      {"HarfBuzz", "libharfbuzz0b", "HarfBuzz"},
      {"GLib", "libglib2.0-0", "GLib"},
      {"Pixman", "libpixman-1-0", "MIT license"},
      {"libpng", "libpng16-16", "libpng"},
      {"zlib", "zlib1g", "Jean-loup Gailly"},
      {"Xlib", "libx11-6", "X Consortium"},
      {"XRandR", "libxrandr2", "Keith Packard"},
      {"ATK", "libatk1.0-0", "Sun Microsystems"},
      {"AT-SPI", "libatk-bridge2.0-0", "Codethink"},
      {"D-Bus", "libdbus-1-3", "Academic Free License"},
      {"Noto fonts", "fonts-noto-core", "SIL Open Font License"},
      {"Noto CJK fonts", "fonts-noto-cjk", "Open Font License"},
      {"Material Icons (font)", "fonts-material-design-icons-iconfont", "Apache License"},
      {"JSON for Modern C++ (nlohmann/json)", "nlohmann-json3-dev", "Niels Lohmann"},
      {"GCC runtime libraries (libstdc++, libgcc)", "libstdc++6", "GCC RUNTIME LIBRARY EXCEPTION"},
      {"GNU C Library", "libc6", "GNU Lesser General Public"},
  };
  testing::expectNotices(kExpected);
}

}  // namespace
}  // namespace ui
