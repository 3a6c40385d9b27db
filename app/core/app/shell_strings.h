#pragma once

#include <string>
#include <string_view>

#include "app/core/app/mirzol_locale.h"
#include "state/container.h"

namespace app::core {

// The common shell's own texts in one interface language.
struct MirzolShellStrings {
  std::string switchToDark;       // theme button while light
  std::string switchToSystem;     // theme button while dark
  std::string switchToLight;      // theme button while following the system
  std::string interfaceLanguage;  // language menu button
  std::string about;              // overflow menu entry
  std::string aboutText;          // end of the about box
  std::string vendorTagline;      // after the vendor's name
  std::string feedbackLink;       // footer link, naming the maker's host
  std::string settingsNotKept;    // notice when the settings can only be held for this run
  // notice when the file found at the start could not be decoded and was kept aside
  std::string settingsFileUnreadable;
  friend bool operator==(const MirzolShellStrings&, const MirzolShellStrings&) = default;
};

// The shared set of `locale`; the English set for a value without an entry.
const MirzolShellStrings& mirzolShellStringsFor(MirzolLocale locale);

// The set of the current interface language; follows mirzolLocaleProvider.
extern const state::Provider<MirzolShellStrings> mirzolShellStringsProvider;

// The language's name in that language, the label of its language menu entry. It does not
// depend on the interface language.
std::string_view mirzolNativeLanguageName(MirzolLocale locale);

}  // namespace app::core
