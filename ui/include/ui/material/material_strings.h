#pragma once

#include <string_view>

#include "ui/core/inherited.h"

namespace ui {

// The toolkit's own texts in one language.
struct MaterialStrings {
  std::string_view closeButtonLabel;
  std::string_view viewLicensesButtonLabel;
  std::string_view licensesPageTitle;
  std::string_view showMenuTooltip;
  std::string_view backButtonTooltip;
  // The descriptive names of the components the toolkit's notices list, in the order of the
  // English ones; null: English.
  const std::string_view* componentNames = nullptr;

  bool operator==(const MaterialStrings&) const = default;

  // A component's name on the licenses page in this language: descriptive words translated
  // ("Noto fonts"), proper names as they are ("Cairo", "GNU C Library"); a name the toolkit's
  // notices do not use comes back unchanged.
  std::string_view componentName(std::string_view name) const;

  // The texts for a language code (en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja,
  // ko); English for any other.
  static const MaterialStrings& forLanguage(std::string_view languageCode);
  // The texts in force above `context`; English without any.
  static const MaterialStrings& of(Element& context);
};

}  // namespace ui
