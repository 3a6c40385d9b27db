#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace app::core {

// The interface languages, in the fixed order of the language menu. A value's name is its
// two-letter code: what is saved, parsed and handed to the toolkit.
enum class MirzolLocale { en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja, ko };

inline constexpr std::array<MirzolLocale, 16> kMirzolLocales = {
    MirzolLocale::en, MirzolLocale::ru, MirzolLocale::id, MirzolLocale::cs,
    MirzolLocale::de, MirzolLocale::es, MirzolLocale::fr, MirzolLocale::it,
    MirzolLocale::nl, MirzolLocale::pl, MirzolLocale::pt, MirzolLocale::sv,
    MirzolLocale::tr, MirzolLocale::zh, MirzolLocale::ja, MirzolLocale::ko};

constexpr std::size_t index(MirzolLocale locale) {
  return static_cast<std::size_t>(locale);
}

constexpr std::string_view name(MirzolLocale locale) {
  constexpr std::array<std::string_view, 16> kNames = {"en", "ru", "id", "cs", "de", "es",
                                                       "fr", "it", "nl", "pl", "pt", "sv",
                                                       "tr", "zh", "ja", "ko"};
  return kNames[index(locale)];
}

// "MirzolLocale." followed by the name.
inline std::string toString(MirzolLocale locale) {
  return "MirzolLocale." + std::string(name(locale));
}

}  // namespace app::core
