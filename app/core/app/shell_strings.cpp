/*
 * Holds the shell's texts and the languages' own names for sixteen languages and looks them up by
 * locale. Both tables are in the enumeration's order and are read at index(locale), so a new
 * language needs an entry at the same position in each. The text sets are built on first use,
 * while the names are compile-time constants. The provider joins the lookup to the current locale,
 * so its value follows a change of language. The lookups differ for a value outside the tables:
 * the texts fall back to English, the name comes back empty.
 */
#include "app/core/app/shell_strings.h"

#include <array>

#include "app/core/app/locale.h"

namespace app::core {
namespace {

// The host of the maker's website, as the footer names it.
constexpr std::string_view kMakerHost = "mirzol.app";

// Puts the host between two pieces of text because its place in the sentence depends on the
// language. English has it last: "Feedback on " and "" give "Feedback on mirzol.app". Turkish has
// it first: "" and " üzerinden geri bildirim" give "mirzol.app üzerinden geri bildirim". Chinese
// has words on both sides. No space is added here, so each piece carries its own where the
// language wants one; the Korean ending has none and joins the host directly.
std::string feedbackLink(std::string_view beforeHost, std::string_view afterHost) {
  std::string text(beforeHost);
  text += kMakerHost;
  text += afterHost;
  return text;
}

// In the enumeration's order: en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja, ko.
const std::array<MirzolShellStrings, kMirzolLocales.size()>& shellStringSets() {
  // Built once, on the first call, because the sets own std::string values and call feedbackLink;
  // initialisation of a local static is also thread-safe. The sets are matched to locales by
  // position alone, so two swapped sets would compile and show the wrong language. One set too
  // many does not compile, but a missing set or field compiles silently and leaves empty texts.
  // Fields must be named in the struct's declaration order. The file name settings.json.bad stays
  // untranslated in every set, and adjacent literals join without a space, so a split text needs
  // its own at the break.
  static const std::array<MirzolShellStrings, kMirzolLocales.size()> kSets = {{
      // English
      {.switchToDark = "Switch to dark",
       .switchToSystem = "Switch to system",
       .switchToLight = "Switch to light",
       .interfaceLanguage = "Interface language",
       .about = "About",
       .aboutText = "This utility is free to use and share.",
       .vendorTagline = "utilities for your PC",
       .feedbackLink = feedbackLink("Feedback on ", ""),
       .settingsNotKept = "Settings cannot be saved — changes will be lost when the app is closed.",
       .settingsFileUnreadable = "The settings file could not be read — it was kept as "
                                 "settings.json.bad, and the default settings are used."},
      // Russian
      {.switchToDark = "Включить тёмную тему",
       .switchToSystem = "Системная тема",
       .switchToLight = "Включить светлую тему",
       .interfaceLanguage = "Язык интерфейса",
       .about = "О программе",
       .aboutText = "Эта утилита бесплатна — пользуйтесь и делитесь.",
       .vendorTagline = "утилиты для ПК",
       .feedbackLink = feedbackLink("Обратная связь на ", ""),
       .settingsNotKept =
           "Не удаётся сохранить настройки — изменения пропадут после закрытия программы.",
       .settingsFileUnreadable = "Не удалось прочитать файл настроек — он сохранён как "
                                 "settings.json.bad, используются настройки по умолчанию."},
      // Indonesian
      {.switchToDark = "Beralih ke tema gelap",
       .switchToSystem = "Tema sistem",
       .switchToLight = "Beralih ke tema terang",
       .interfaceLanguage = "Bahasa antarmuka",
       .about = "Tentang",
       .aboutText = "Alat ini gratis — gunakan dan bagikan.",
       .vendorTagline = "alat untuk PC Anda",
       .feedbackLink = feedbackLink("Masukan di ", ""),
       .settingsNotKept =
           "Pengaturan tidak dapat disimpan — perubahan akan hilang saat aplikasi ditutup.",
       .settingsFileUnreadable = "File pengaturan tidak dapat dibaca — file itu disimpan sebagai "
                                 "settings.json.bad, dan pengaturan bawaan digunakan."},
      // Czech
      {.switchToDark = "Přepnout na tmavé téma",
       .switchToSystem = "Systémové téma",
       .switchToLight = "Přepnout na světlé téma",
       .interfaceLanguage = "Jazyk rozhraní",
       .about = "O aplikaci",
       .aboutText = "Tento nástroj je zdarma — používejte a sdílejte.",
       .vendorTagline = "nástroje pro váš PC",
       .feedbackLink = feedbackLink("Zpětná vazba na ", ""),
       .settingsNotKept = "Nastavení nelze uložit — změny se po zavření aplikace ztratí.",
       .settingsFileUnreadable = "Soubor s nastavením nelze přečíst — byl uschován jako "
                                 "settings.json.bad a platí výchozí nastavení."},
      // German
      {.switchToDark = "Zum dunklen Design wechseln",
       .switchToSystem = "Systemdesign",
       .switchToLight = "Zum hellen Design wechseln",
       .interfaceLanguage = "Sprache der Oberfläche",
       .about = "Über",
       .aboutText = "Dieses Werkzeug ist kostenlos — nutzen und weitergeben.",
       .vendorTagline = "Werkzeuge für Ihren PC",
       .feedbackLink = feedbackLink("Feedback auf ", ""),
       .settingsNotKept = "Einstellungen können nicht gespeichert werden — Änderungen gehen beim "
                          "Beenden verloren.",
       .settingsFileUnreadable =
           "Die Einstellungsdatei konnte nicht gelesen werden — sie wurde als settings.json.bad "
           "aufbewahrt, es gelten die Standardeinstellungen."},
      // Spanish
      {.switchToDark = "Cambiar a tema oscuro",
       .switchToSystem = "Tema del sistema",
       .switchToLight = "Cambiar a tema claro",
       .interfaceLanguage = "Idioma de la interfaz",
       .about = "Acerca de",
       .aboutText = "Esta utilidad es gratuita: úsala y compártela.",
       .vendorTagline = "utilidades para tu PC",
       .feedbackLink = feedbackLink("Comentarios en ", ""),
       .settingsNotKept = "No se puede guardar la configuración: los cambios se perderán al cerrar "
                          "la aplicación.",
       .settingsFileUnreadable = "No se pudo leer el archivo de configuración: se ha guardado como "
                                 "settings.json.bad y se usa la configuración predeterminada."},
      // French
      {.switchToDark = "Passer au thème sombre",
       .switchToSystem = "Thème du système",
       .switchToLight = "Passer au thème clair",
       .interfaceLanguage = "Langue de l'interface",
       .about = "À propos",
       .aboutText = "Cet utilitaire est gratuit — utilisez-le et partagez-le.",
       .vendorTagline = "utilitaires pour votre PC",
       .feedbackLink = feedbackLink("Votre avis sur ", ""),
       .settingsNotKept = "Impossible d'enregistrer les paramètres — les modifications seront "
                          "perdues à la fermeture de l'application.",
       .settingsFileUnreadable =
           "Impossible de lire le fichier de paramètres — il a été conservé sous le nom "
           "settings.json.bad, et les paramètres par défaut sont utilisés."},
      // Italian
      {.switchToDark = "Passa al tema scuro",
       .switchToSystem = "Tema di sistema",
       .switchToLight = "Passa al tema chiaro",
       .interfaceLanguage = "Lingua dell'interfaccia",
       .about = "Informazioni",
       .aboutText = "Questa utility è gratuita: usala e condividila.",
       .vendorTagline = "utility per il tuo PC",
       .feedbackLink = feedbackLink("Feedback su ", ""),
       .settingsNotKept = "Impossibile salvare le impostazioni: le modifiche andranno perse alla "
                          "chiusura dell'app.",
       .settingsFileUnreadable =
           "Impossibile leggere il file delle impostazioni: è stato conservato come "
           "settings.json.bad e si usano le impostazioni predefinite."},
      // Dutch
      {.switchToDark = "Naar donker thema",
       .switchToSystem = "Systeemthema",
       .switchToLight = "Naar licht thema",
       .interfaceLanguage = "Taal van de interface",
       .about = "Over",
       .aboutText = "Dit hulpmiddel is gratis — gebruik en deel het.",
       .vendorTagline = "hulpmiddelen voor je pc",
       .feedbackLink = feedbackLink("Feedback op ", ""),
       .settingsNotKept = "Instellingen kunnen niet worden opgeslagen — wijzigingen gaan verloren "
                          "bij het sluiten van de app.",
       .settingsFileUnreadable =
           "Het instellingenbestand kon niet worden gelezen — het is bewaard als settings.json.bad "
           "en de standaardinstellingen worden gebruikt."},
      // Polish
      {.switchToDark = "Przełącz na ciemny motyw",
       .switchToSystem = "Motyw systemowy",
       .switchToLight = "Przełącz na jasny motyw",
       .interfaceLanguage = "Język interfejsu",
       .about = "O programie",
       .aboutText = "To narzędzie jest bezpłatne — korzystaj i udostępniaj.",
       .vendorTagline = "narzędzia dla Twojego komputera",
       .feedbackLink = feedbackLink("Opinie na ", ""),
       .settingsNotKept =
           "Nie można zapisać ustawień — zmiany zostaną utracone po zamknięciu programu.",
       .settingsFileUnreadable = "Nie można odczytać pliku ustawień — zachowano go jako "
                                 "settings.json.bad, używane są ustawienia domyślne."},
      // Portuguese
      {.switchToDark = "Mudar para o tema escuro",
       .switchToSystem = "Tema do sistema",
       .switchToLight = "Mudar para o tema claro",
       .interfaceLanguage = "Idioma da interface",
       .about = "Sobre",
       .aboutText = "Este utilitário é gratuito — use e compartilhe.",
       .vendorTagline = "utilitários para o seu PC",
       .feedbackLink = feedbackLink("Comentários em ", ""),
       .settingsNotKept = "Não é possível salvar as configurações — as alterações serão perdidas "
                          "ao fechar o aplicativo.",
       .settingsFileUnreadable =
           "Não foi possível ler o arquivo de configurações — ele foi guardado como "
           "settings.json.bad e as configurações padrão estão em uso."},
      // Swedish
      {.switchToDark = "Byt till mörkt tema",
       .switchToSystem = "Systemtema",
       .switchToLight = "Byt till ljust tema",
       .interfaceLanguage = "Gränssnittsspråk",
       .about = "Om",
       .aboutText = "Det här verktyget är gratis — använd och dela det.",
       .vendorTagline = "verktyg för din dator",
       .feedbackLink = feedbackLink("Återkoppling på ", ""),
       .settingsNotKept =
           "Inställningarna kan inte sparas — ändringar går förlorade när appen stängs.",
       .settingsFileUnreadable = "Inställningsfilen kunde inte läsas — den har sparats som "
                                 "settings.json.bad och standardinställningarna används."},
      // Turkish
      {.switchToDark = "Koyu temaya geç",
       .switchToSystem = "Sistem teması",
       .switchToLight = "Açık temaya geç",
       .interfaceLanguage = "Arayüz dili",
       .about = "Hakkında",
       .aboutText = "Bu araç ücretsizdir — kullanın ve paylaşın.",
       .vendorTagline = "PC'niz için araçlar",
       .feedbackLink = feedbackLink("", " üzerinden geri bildirim"),
       .settingsNotKept =
           "Ayarlar kaydedilemiyor — uygulama kapatıldığında değişiklikler kaybolacak.",
       .settingsFileUnreadable = "Ayar dosyası okunamadı — settings.json.bad olarak saklandı ve "
                                 "varsayılan ayarlar kullanılıyor."},
      // Chinese
      {.switchToDark = "切换到深色主题",
       .switchToSystem = "跟随系统主题",
       .switchToLight = "切换到浅色主题",
       .interfaceLanguage = "界面语言",
       .about = "关于",
       .aboutText = "本工具免费使用，欢迎分享。",
       .vendorTagline = "为你的电脑提供的工具",
       .feedbackLink = feedbackLink("在 ", " 上反馈"),
       .settingsNotKept = "无法保存设置，关闭应用后更改将丢失。",
       .settingsFileUnreadable =
           "无法读取设置文件，已将其保留为 settings.json.bad，现使用默认设置。"},
      // Japanese
      {.switchToDark = "ダークテーマに切り替え",
       .switchToSystem = "システムテーマ",
       .switchToLight = "ライトテーマに切り替え",
       .interfaceLanguage = "インターフェース言語",
       .about = "このアプリについて",
       .aboutText = "このツールは無料です。ぜひ使って共有してください。",
       .vendorTagline = "PCのためのツール",
       .feedbackLink = feedbackLink("", " でフィードバック"),
       .settingsNotKept = "設定を保存できません。アプリを閉じると変更は失われます。",
       .settingsFileUnreadable = "設定ファイルを読み込めませんでした。settings.json.bad "
                                 "として保存し、既定の設定を使用しています。"},
      // Korean
      {.switchToDark = "어두운 테마로 전환",
       .switchToSystem = "시스템 테마",
       .switchToLight = "밝은 테마로 전환",
       .interfaceLanguage = "인터페이스 언어",
       .about = "정보",
       .aboutText = "이 도구는 무료입니다 — 사용하고 공유하세요.",
       .vendorTagline = "PC를 위한 도구",
       .feedbackLink = feedbackLink("", "에서 피드백"),
       .settingsNotKept = "설정을 저장할 수 없습니다 — 앱을 닫으면 변경 사항이 사라집니다.",
       .settingsFileUnreadable =
           "설정 파일을 읽을 수 없습니다 — settings.json.bad로 보관했으며 기본 설정을 사용합니다."},
  }};
  // Handing out a reference avoids copying all the sets, and since the array is static, references
  // to its elements stay valid after the call. That is what lets mirzolShellStringsFor return one.
  return kSets;
}

// Each name is written in its own language, so users can find theirs even when the interface is in
// one they cannot read. The order must match the text sets: "Deutsch" at position 4 belongs with
// the German texts at position 4. As there, an extra entry does not compile and a missing one
// leaves an empty view at the end. The views point at string literals, which live as long as the
// program, so they can be returned without copying.
constexpr std::array<std::string_view, kMirzolLocales.size()> kNativeNames = {
    "English",           // en
    "Русский",           // ru
    "Bahasa Indonesia",  // id
    "Čeština",           // cs
    "Deutsch",           // de
    "Español",           // es
    "Français",          // fr
    "Italiano",          // it
    "Nederlands",        // nl
    "Polski",            // pl
    "Português",         // pt
    "Svenska",           // sv
    "Türkçe",            // tr
    "中文",              // zh
    "日本語",            // ja
    "한국어",            // ko
};

}  // namespace

// The result always refers to an element of the static table, so callers may keep the reference
// and need not check for a missing set.
const MirzolShellStrings& mirzolShellStringsFor(MirzolLocale locale) {
  const auto& sets = shellStringSets();
  const auto i = index(locale);
  // The array's operator[] does not check its range, so the test has to come first. With sixteen
  // sets, index 15 is the last one used directly; 16 fails the test and gives the English set.
  // English is found through its own index rather than a fixed 0, so the fallback stays right if
  // the enumeration and the table are reordered together.
  return i < sets.size() ? sets[i] : sets[index(MirzolLocale::en)];
}

// Using watch ties the provider to the locale: when the locale changes, the set is looked up again
// and those watching this provider can follow. The lambda has no declared return type, so it
// returns by value and the provider gets its own copy of the set, not a reference into the table.
const state::Provider<MirzolShellStrings> mirzolShellStringsProvider(
    "mirzolShellStringsProvider",
    [](state::Ref& ref) { return mirzolShellStringsFor(ref.watch(mirzolLocaleProvider)); });

// The view refers to static text and stays valid after the call. Unlike the texts, there is no
// fallback to English here, as that would label an unknown value "English" in a list of languages.
// A caller that may pass such a value must be ready for an empty view, whose data() is null and
// must not be used as a C string.
std::string_view mirzolNativeLanguageName(MirzolLocale locale) {
  // The index is taken once, and the same value is both tested and used. Position 13, for example,
  // gives "中文", while 16 is already past the end.
  const auto i = index(locale);
  // Only a value outside the sixteen has no entry, and no code to show instead.
  return i < kNativeNames.size() ? kNativeNames[i] : std::string_view();
}

}  // namespace app::core
