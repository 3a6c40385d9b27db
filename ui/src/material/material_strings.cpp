/*
 * Holds the toolkit's built-in texts in 16 languages and looks them up by language code. Every row
 * of kStrings carries five short labels and a pointer to that language's component names, which
 * run parallel to the English array. forLanguage picks a row, of fetches the one provided through
 * the context, and componentName translates an English name by its position. English is the
 * fallback throughout and must stay the first row, since the lookups take it with front().
 */
#include "ui/material/material_strings.h"

#include <array>
#include <cstddef>
#include <utility>

namespace ui {
namespace {

// The descriptive names of the components in the toolkit's notices (ui/licenses), one row per
// language in the order of the English one; proper names in them stay as they are.
constexpr std::size_t kComponentNameCount = 7;
using ComponentNames = std::array<std::string_view, kComponentNameCount>;

// These strings are also the lookup keys of componentName, compared character by character.
// Changing one here means changing the name callers pass in, or the lookup no longer matches and
// the name stays untranslated.
constexpr ComponentNames kEnNames{
    "X extension libraries (Xext, Xrender, Xau, Xdmcp)",
    "Noto fonts",
    "Noto CJK fonts",
    "Material Icons (font)",
    "GCC runtime libraries (libstdc++, libgcc)",
    "libthai and libdatrie",
    "mingw-w64 runtime and winpthreads",
};
// Position ties a translation to its key: index 1 is "Noto fonts" in English and "Шрифты Noto"
// here. Reordering one array alone would give wrong names without a compile error.
constexpr ComponentNames kRuNames{
    "Библиотеки расширений X (Xext, Xrender, Xau, Xdmcp)",
    "Шрифты Noto",
    "Шрифты Noto CJK",
    "Material Icons (шрифт)",
    "Библиотеки времени выполнения GCC (libstdc++, libgcc)",
    "libthai и libdatrie",
    "Среда выполнения mingw-w64 и winpthreads",
};
// An eighth name would not compile, but leaving one out would: the last element would then be an
// empty string.
constexpr ComponentNames kIdNames{
    "Pustaka ekstensi X (Xext, Xrender, Xau, Xdmcp)",
    "Fon Noto",
    "Fon Noto CJK",
    "Material Icons (fon)",
    "Pustaka runtime GCC (libstdc++, libgcc)",
    "libthai dan libdatrie",
    "Runtime mingw-w64 dan winpthreads",
};
constexpr ComponentNames kCsNames{
    "Knihovny rozšíření X (Xext, Xrender, Xau, Xdmcp)",
    "Písma Noto",
    "Písma Noto CJK",
    "Material Icons (písmo)",
    "Běhové knihovny GCC (libstdc++, libgcc)",
    "libthai a libdatrie",
    "Běhové prostředí mingw-w64 a winpthreads",
};
// The arrays have static storage, so the data() pointers kept in kStrings and the views handed out
// by componentName stay valid for the whole run.
constexpr ComponentNames kDeNames{
    "X-Erweiterungsbibliotheken (Xext, Xrender, Xau, Xdmcp)",
    "Noto-Schriften",
    "Noto-CJK-Schriften",
    "Material Icons (Schrift)",
    "GCC-Laufzeitbibliotheken (libstdc++, libgcc)",
    "libthai und libdatrie",
    "mingw-w64-Laufzeit und winpthreads",
};
constexpr ComponentNames kEsNames{
    "Bibliotecas de extensiones de X (Xext, Xrender, Xau, Xdmcp)",
    "Fuentes Noto",
    "Fuentes Noto CJK",
    "Material Icons (fuente)",
    "Bibliotecas de tiempo de ejecución de GCC (libstdc++, libgcc)",
    "libthai y libdatrie",
    "Entorno de ejecución de mingw-w64 y winpthreads",
};
constexpr ComponentNames kFrNames{
    "Bibliothèques d'extensions X (Xext, Xrender, Xau, Xdmcp)",
    "Polices Noto",
    "Polices Noto CJK",
    "Material Icons (police)",
    "Bibliothèques d'exécution de GCC (libstdc++, libgcc)",
    "libthai et libdatrie",
    "Environnement d'exécution mingw-w64 et winpthreads",
};
constexpr ComponentNames kItNames{
    "Librerie delle estensioni X (Xext, Xrender, Xau, Xdmcp)",
    "Caratteri Noto",
    "Caratteri Noto CJK",
    "Material Icons (carattere)",
    "Librerie di runtime di GCC (libstdc++, libgcc)",
    "libthai e libdatrie",
    "Runtime di mingw-w64 e winpthreads",
};
constexpr ComponentNames kNlNames{
    "X-extensiebibliotheken (Xext, Xrender, Xau, Xdmcp)",
    "Noto-lettertypen",
    "Noto CJK-lettertypen",
    "Material Icons (lettertype)",
    "GCC-runtimebibliotheken (libstdc++, libgcc)",
    "libthai en libdatrie",
    "mingw-w64-runtime en winpthreads",
};
constexpr ComponentNames kPlNames{
    "Biblioteki rozszerzeń X (Xext, Xrender, Xau, Xdmcp)",
    "Czcionki Noto",
    "Czcionki Noto CJK",
    "Material Icons (czcionka)",
    "Biblioteki uruchomieniowe GCC (libstdc++, libgcc)",
    "libthai i libdatrie",
    "Środowisko uruchomieniowe mingw-w64 i winpthreads",
};
// The table is keyed by language alone, so this one array serves any locale whose language code is
// pt.
constexpr ComponentNames kPtNames{
    "Bibliotecas de extensões do X (Xext, Xrender, Xau, Xdmcp)",
    "Fontes Noto",
    "Fontes Noto CJK",
    "Material Icons (fonte)",
    "Bibliotecas de tempo de execução do GCC (libstdc++, libgcc)",
    "libthai e libdatrie",
    "Ambiente de execução do mingw-w64 e winpthreads",
};
constexpr ComponentNames kSvNames{
    "X-tilläggsbibliotek (Xext, Xrender, Xau, Xdmcp)",
    "Noto-typsnitt",
    "Noto CJK-typsnitt",
    "Material Icons (typsnitt)",
    "GCC:s körtidsbibliotek (libstdc++, libgcc)",
    "libthai och libdatrie",
    "mingw-w64:s körtidsmiljö och winpthreads",
};
constexpr ComponentNames kTrNames{
    "X uzantı kitaplıkları (Xext, Xrender, Xau, Xdmcp)",
    "Noto yazı tipleri",
    "Noto CJK yazı tipleri",
    "Material Icons (yazı tipi)",
    "GCC çalışma zamanı kitaplıkları (libstdc++, libgcc)",
    "libthai ve libdatrie",
    "mingw-w64 çalışma zamanı ve winpthreads",
};
// Written in simplified characters, and the only zh entry, so any locale with the language code zh
// gets them. The full-width brackets and commas do not disturb the lookup, which compares English
// names only.
constexpr ComponentNames kZhNames{
    "X 扩展库（Xext、Xrender、Xau、Xdmcp）",
    "Noto 字体",
    "Noto CJK 字体",
    "Material Icons（字体）",
    "GCC 运行时库（libstdc++、libgcc）",
    "libthai 和 libdatrie",
    "mingw-w64 运行时和 winpthreads",
};
constexpr ComponentNames kJaNames{
    "X 拡張ライブラリ（Xext、Xrender、Xau、Xdmcp）",
    "Noto フォント",
    "Noto CJK フォント",
    "Material Icons（フォント）",
    "GCC ランタイムライブラリ（libstdc++、libgcc）",
    "libthai と libdatrie",
    "mingw-w64 ランタイムと winpthreads",
};
constexpr ComponentNames kKoNames{
    "X 확장 라이브러리(Xext, Xrender, Xau, Xdmcp)",
    "Noto 글꼴",
    "Noto CJK 글꼴",
    "Material Icons(글꼴)",
    "GCC 런타임 라이브러리(libstdc++, libgcc)",
    "libthai 및 libdatrie",
    "mingw-w64 런타임 및 winpthreads",
};

// Close, View licenses, Licenses, Show menu, Back, the component names.
constexpr std::array<std::pair<std::string_view, MaterialStrings>, 16> kStrings{{
    {"en", {"Close", "View licenses", "Licenses", "Show menu", "Back", kEnNames.data()}},
    {"ru",
     {"Закрыть", "Посмотреть лицензии", "Лицензии", "Показать меню", "Назад", kRuNames.data()}},
    {"id", {"Tutup", "Lihat lisensi", "Lisensi", "Tampilkan menu", "Kembali", kIdNames.data()}},
    {"cs", {"Zavřít", "Zobrazit licence", "Licence", "Zobrazit nabídku", "Zpět", kCsNames.data()}},
    {"de",
     {"Schließen", "Lizenzen ansehen", "Lizenzen", "Menü anzeigen", "Zurück", kDeNames.data()}},
    {"es", {"Cerrar", "Ver licencias", "Licencias", "Mostrar menú", "Atrás", kEsNames.data()}},
    {"fr",
     {"Fermer", "Afficher les licences", "Licences", "Afficher le menu", "Retour",
      kFrNames.data()}},
    {"it", {"Chiudi", "Visualizza licenze", "Licenze", "Mostra menu", "Indietro", kItNames.data()}},
    {"nl", {"Sluiten", "Licenties bekijken", "Licenties", "Menu tonen", "Terug", kNlNames.data()}},
    {"pl", {"Zamknij", "Wyświetl licencje", "Licencje", "Pokaż menu", "Wstecz", kPlNames.data()}},
    {"pt", {"Fechar", "Ver licenças", "Licenças", "Mostrar menu", "Voltar", kPtNames.data()}},
    {"sv", {"Stäng", "Visa licenser", "Licenser", "Visa meny", "Tillbaka", kSvNames.data()}},
    {"tr", {"Kapat", "Lisansları göster", "Lisanslar", "Menüyü göster", "Geri", kTrNames.data()}},
    {"zh", {"关闭", "查看许可", "许可", "显示菜单", "返回", kZhNames.data()}},
    {"ja", {"閉じる", "ライセンスを表示", "ライセンス", "メニューを表示", "戻る", kJaNames.data()}},
    {"ko", {"닫기", "라이선스 보기", "라이선스", "메뉴 표시", "뒤로", kKoNames.data()}},
}};

}  // namespace

// Matching is exact and case-sensitive: "de" finds the German row, while "DE" or "de-AT" would run
// through the table and end at English. Callers therefore pass the bare language code, as
// MaterialApplication does. The reference points into the static table, so it can be kept.
const MaterialStrings& MaterialStrings::forLanguage(std::string_view languageCode) {
  for (const auto& [code, strings] : kStrings) {
    if (code == languageCode)
      return strings;
  }
  return kStrings.front().second;
}

// Finds the name among the English ones and returns the entry at the same index in this language:
// with the French strings "Noto fonts" matches at index 1 and gives "Polices Noto".
std::string_view MaterialStrings::componentName(std::string_view name) const {
  for (std::size_t i = 0; i < kComponentNameCount; ++i) {
    // A MaterialStrings without a names array still works and yields the English name. An array
    // that is set must hold at least kComponentNameCount entries, because the bare pointer carries
    // no length to check against.
    if (kEnNames[i] == name)
      return componentNames != nullptr ? componentNames[i] : kEnNames[i];
  }
  // An unknown name comes back unchanged, so proper names can be passed through here too. The
  // result is then a view of the caller's own characters and lives only as long as they do.
  return name;
}

// Prefers the strings that an ancestor such as MaterialApplication provides.
const MaterialStrings& MaterialStrings::of(Element& context) {
  const MaterialStrings* strings = context.dependOn<MaterialStrings>();
  // Without such an ancestor the English row is used, so callers get a valid reference and need no
  // null check.
  return strings != nullptr ? *strings : kStrings.front().second;
}

}  // namespace ui
