/*
 * Holds the translated interface strings in a constant table keyed by language code.
 * MaterialApplication picks a set with forLanguage() and places it in the tree, where of() finds
 * it for the views below. Both lookups fall back to the table's first entry, so callers always get
 * usable text.
 */
#include "ui/material/material_strings.h"

#include <array>
#include <utility>

namespace ui {
namespace {

// Close, View licenses, Licenses, Show menu, Back.
constexpr std::array<std::pair<std::string_view, MaterialStrings>, 16> kStrings{{
    {"en", {"Close", "View licenses", "Licenses", "Show menu", "Back"}},
    {"ru", {"Закрыть", "Посмотреть лицензии", "Лицензии", "Показать меню", "Назад"}},
    {"id", {"Tutup", "Lihat lisensi", "Lisensi", "Tampilkan menu", "Kembali"}},
    {"cs", {"Zavřít", "Zobrazit licence", "Licence", "Zobrazit nabídku", "Zpět"}},
    {"de", {"Schließen", "Lizenzen ansehen", "Lizenzen", "Menü anzeigen", "Zurück"}},
    {"es", {"Cerrar", "Ver licencias", "Licencias", "Mostrar menú", "Atrás"}},
    {"fr", {"Fermer", "Afficher les licences", "Licences", "Afficher le menu", "Retour"}},
    {"it", {"Chiudi", "Visualizza licenze", "Licenze", "Mostra menu", "Indietro"}},
    {"nl", {"Sluiten", "Licenties bekijken", "Licenties", "Menu tonen", "Terug"}},
    {"pl", {"Zamknij", "Wyświetl licencje", "Licencje", "Pokaż menu", "Wstecz"}},
    {"pt", {"Fechar", "Ver licenças", "Licenças", "Mostrar menu", "Voltar"}},
    {"sv", {"Stäng", "Visa licenser", "Licenser", "Visa meny", "Tillbaka"}},
    {"tr", {"Kapat", "Lisansları göster", "Lisanslar", "Menüyü göster", "Geri"}},
    {"zh", {"关闭", "查看许可", "许可", "显示菜单", "返回"}},
    {"ja", {"閉じる", "ライセンスを表示", "ライセンス", "メニューを表示", "戻る"}},
    {"ko", {"닫기", "라이선스 보기", "라이선스", "메뉴 표시", "뒤로"}},
}};

}  // namespace

// The code must match exactly, including case: "de" finds German, while "DE" or "de-AT" gets the
// fallback.
const MaterialStrings& MaterialStrings::forLanguage(std::string_view languageCode) {
  // Binding by reference matters here: the returned strings then refer to the static table and not
  // to a loop copy that would be gone on return.
  for (const auto& [code, strings] : kStrings) {
    if (code == languageCode)
      return strings;
  }
  // English has to stay first in the table, since front() is the fallback here and in of().
  return kStrings.front().second;
}

const MaterialStrings& MaterialStrings::of(Element& context) {
  const MaterialStrings* strings = context.dependOn<MaterialStrings>();
  // Views with no strings provided above them still get the English set.
  return strings != nullptr ? *strings : kStrings.front().second;
}

}  // namespace ui
