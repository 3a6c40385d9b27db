#pragma once

#include <string>

namespace ui {

class Element;

// A language with an optional region, e.g. "de" or "pt-BR".
struct Locale {
  std::string languageCode = {};
  std::string countryCode = {};

  // The BCP 47 tag: "de", "pt-BR".
  std::string tag() const {
    return countryCode.empty() ? languageCode : languageCode + "-" + countryCode;
  }
  bool operator==(const Locale&) const = default;

  // The nearest locale above `context`, or null.
  static const Locale* of(Element& context);
};

}  // namespace ui
