#include "app/product/l10n/app_strings.h"

#include <array>

#include "app/core/app/locale.h"

namespace app::product {
namespace {

using Instance = const AppStrings& (*)();

// In the enumeration's order: en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja, ko.
constexpr std::array<Instance, app::core::kMirzolLocales.size()> kByLocale = {
    appStringsEn, appStringsRu, appStringsId, appStringsCs, appStringsDe, appStringsEs,
    appStringsFr, appStringsIt, appStringsNl, appStringsPl, appStringsPt, appStringsSv,
    appStringsTr, appStringsZh, appStringsJa, appStringsKo};

}  // namespace

const AppStrings& appStringsFor(app::core::MirzolLocale locale) {
  const auto i = app::core::index(locale);
  return i < kByLocale.size() ? kByLocale[i]() : appStringsEn();
}

const state::Provider<const AppStrings*> appStringsProvider(
    "appStringsProvider", [](state::Ref& ref) -> const AppStrings* {
      return &appStringsFor(ref.watch(app::core::mirzolLocaleProvider));
    });

}  // namespace app::product
