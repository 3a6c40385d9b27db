/*
 * Checks the shell's texts language by language against literals typed in here, so a changed
 * translation has to be changed in both places. Tables pair a locale with its expected text; a
 * loop looks the locale up through mirzolShellStringsFor or mirzolNativeLanguageName and names the
 * language in the failure message. Other tests check what a table cannot: that no text is left
 * empty or in English, that an unknown locale gets the English set, and that the feedback link
 * agrees with the product's website. The last test goes through the state container instead,
 * following the provider as the interface language changes. The tests share no state, so their
 * order does not matter.
 */
#include "app/core/app/shell_strings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/product/product_identity.h"
#include "tests/support/locale_scope.h"

namespace app::core {
namespace {

// Makes an owned string that can be streamed into a failure message. The loops below use one
// expectation for many languages, so without it a failure would not say which row it came from.
std::string label(MirzolLocale locale) {
  return std::string(name(locale));
}

// Flattens the texts into a list so that they can be compared by position and whole sets can be
// put in a std::set. The order fixes the field number seen in failures: 0 is switchToDark, 7 is
// feedbackLink, 9 is settingsFileUnreadable. A text added to the struct is checked for being
// filled and translated only once it is listed here too.
std::vector<std::string> fields(const MirzolShellStrings& s) {
  return {s.switchToDark,          s.switchToSystem, s.switchToLight,
          s.interfaceLanguage,     s.about,          s.aboutText,
          s.vendorTagline,         s.feedbackLink,   s.settingsNotKept,
          s.settingsFileUnreadable};
}

// Compares whole phrases because the host has no fixed place in them: English ends with it,
// Turkish, Japanese and Korean begin with it, and Chinese has it in the middle. Joining a
// translated prefix and the host could not produce all of these.
TEST(MirzolShellStrings, FeedbackLinkPutsTheMakersHostWhereTheLanguageWantsIt) {
  struct Case {
    MirzolLocale locale;
    std::string feedbackLink;
  };
  const Case kCases[] = {
      {MirzolLocale::en, "Feedback on mirzol.app"},
      {MirzolLocale::ru, "Обратная связь на mirzol.app"},
      {MirzolLocale::id, "Masukan di mirzol.app"},
      {MirzolLocale::cs, "Zpětná vazba na mirzol.app"},
      {MirzolLocale::de, "Feedback auf mirzol.app"},
      {MirzolLocale::es, "Comentarios en mirzol.app"},
      {MirzolLocale::fr, "Votre avis sur mirzol.app"},
      {MirzolLocale::it, "Feedback su mirzol.app"},
      {MirzolLocale::nl, "Feedback op mirzol.app"},
      {MirzolLocale::pl, "Opinie na mirzol.app"},
      {MirzolLocale::pt, "Comentários em mirzol.app"},
      {MirzolLocale::sv, "Återkoppling på mirzol.app"},
      {MirzolLocale::tr, "mirzol.app üzerinden geri bildirim"},
      {MirzolLocale::zh, "在 mirzol.app 上反馈"},
      {MirzolLocale::ja, "mirzol.app でフィードバック"},
      {MirzolLocale::ko, "mirzol.app에서 피드백"},
  };
  // A language added to kMirzolLocales without a row here stops the test before the loop. Only the
  // counts are compared, 16 rows against the size of the list, so a locale must not be entered
  // twice.
  ASSERT_EQ(std::size(kCases), kMirzolLocales.size());
  for (const auto& c : kCases) {
    EXPECT_EQ(mirzolShellStringsFor(c.locale).feedbackLink, c.feedbackLink) << label(c.locale);
  }
}

TEST(MirzolShellStrings, SettingsNoticeSaysTheChangesLastOnlyUntilTheAppCloses) {
  struct Case {
    MirzolLocale locale;
    std::string text;
  };
  const Case kCases[] = {
      {MirzolLocale::en,
       "Settings cannot be saved \u2014 changes will be lost when the app is closed."},
      {MirzolLocale::ru,
       "Не удаётся сохранить настройки \u2014 изменения пропадут после закрытия программы."},
      {MirzolLocale::id,
       "Pengaturan tidak dapat disimpan \u2014 perubahan akan hilang saat aplikasi ditutup."},
      {MirzolLocale::cs, "Nastavení nelze uložit \u2014 změny se po zavření aplikace ztratí."},
      {MirzolLocale::de,
       "Einstellungen können nicht gespeichert werden \u2014 Änderungen gehen beim Beenden "
       "verloren."},
      {MirzolLocale::es,
       "No se puede guardar la configuración: los cambios se perderán al cerrar la aplicación."},
      {MirzolLocale::fr,
       "Impossible d'enregistrer les paramètres \u2014 les modifications seront perdues à la "
       "fermeture de l'application."},
      {MirzolLocale::it,
       "Impossibile salvare le impostazioni: le modifiche andranno perse alla chiusura "
       "dell'app."},
      {MirzolLocale::nl,
       "Instellingen kunnen niet worden opgeslagen \u2014 wijzigingen gaan verloren bij het "
       "sluiten van de app."},
      {MirzolLocale::pl,
       "Nie można zapisać ustawień \u2014 zmiany zostaną utracone po zamknięciu programu."},
      {MirzolLocale::pt,
       "Não é possível salvar as configurações \u2014 as alterações serão perdidas ao fechar o "
       "aplicativo."},
      {MirzolLocale::sv,
       "Inställningarna kan inte sparas \u2014 ändringar går förlorade när appen stängs."},
      {MirzolLocale::tr,
       "Ayarlar kaydedilemiyor \u2014 uygulama kapatıldığında değişiklikler kaybolacak."},
      {MirzolLocale::zh, "无法保存设置\uFF0C关闭应用后更改将丢失\u3002"},
      {MirzolLocale::ja, "設定を保存できません\u3002アプリを閉じると変更は失われます\u3002"},
      {MirzolLocale::ko, "설정을 저장할 수 없습니다 \u2014 앱을 닫으면 변경 사항이 사라집니다."},
  };
  ASSERT_EQ(std::size(kCases), kMirzolLocales.size());
  for (const auto& c : kCases) {
    EXPECT_EQ(mirzolShellStringsFor(c.locale).settingsNotKept, c.text) << label(c.locale);
  }
}

// The name under which the file was kept stays as it is on the disk, in every language.
TEST(MirzolShellStrings, DamagedFileNoticeNamesTheFileKeptAside) {
  struct Case {
    MirzolLocale locale;
    std::string text;
  };
  // Korean attaches its particle directly to the file name and Japanese splits a word across two
  // literals, so neither place may gain a space when the lines are wrapped again.
  const Case kCases[] = {
      {MirzolLocale::en,
       "The settings file could not be read \u2014 it was kept as settings.json.bad, and the "
       "default settings are used."},
      {MirzolLocale::ru,
       "Не удалось прочитать файл настроек \u2014 он сохранён как settings.json.bad, "
       "используются настройки по умолчанию."},
      {MirzolLocale::id,
       "File pengaturan tidak dapat dibaca \u2014 file itu disimpan sebagai settings.json.bad, "
       "dan pengaturan bawaan digunakan."},
      {MirzolLocale::cs,
       "Soubor s nastavením nelze přečíst \u2014 byl uschován jako settings.json.bad a platí "
       "výchozí nastavení."},
      {MirzolLocale::de,
       "Die Einstellungsdatei konnte nicht gelesen werden \u2014 sie wurde als settings.json.bad "
       "aufbewahrt, es gelten die Standardeinstellungen."},
      {MirzolLocale::es,
       "No se pudo leer el archivo de configuración: se ha guardado como settings.json.bad y se "
       "usa la configuración predeterminada."},
      {MirzolLocale::fr,
       "Impossible de lire le fichier de paramètres \u2014 il a été conservé sous le nom "
       "settings.json.bad, et les paramètres par défaut sont utilisés."},
      {MirzolLocale::it,
       "Impossibile leggere il file delle impostazioni: è stato conservato come "
       "settings.json.bad e si usano le impostazioni predefinite."},
      {MirzolLocale::nl,
       "Het instellingenbestand kon niet worden gelezen \u2014 het is bewaard als "
       "settings.json.bad en de standaardinstellingen worden gebruikt."},
      {MirzolLocale::pl,
       "Nie można odczytać pliku ustawień \u2014 zachowano go jako settings.json.bad, używane są "
       "ustawienia domyślne."},
      {MirzolLocale::pt,
       "Não foi possível ler o arquivo de configurações \u2014 ele foi guardado como "
       "settings.json.bad e as configurações padrão estão em uso."},
      {MirzolLocale::sv,
       "Inställningsfilen kunde inte läsas \u2014 den har sparats som settings.json.bad och "
       "standardinställningarna används."},
      {MirzolLocale::tr,
       "Ayar dosyası okunamadı \u2014 settings.json.bad olarak saklandı ve varsayılan ayarlar "
       "kullanılıyor."},
      {MirzolLocale::zh,
       "无法读取设置文件\uFF0C已将其保留为 settings.json.bad\uFF0C现使用默认设置\u3002"},
      {MirzolLocale::ja,
       "設定ファイルを読み込めませんでした\u3002settings.json.bad "
       "として保存し\u3001既定の設定を使用"
       "しています\u3002"},
      {MirzolLocale::ko,
       "설정 파일을 읽을 수 없습니다 \u2014 settings.json.bad로 보관했으며 기본 설정을 "
       "사용합니다."},
  };
  ASSERT_EQ(std::size(kCases), kMirzolLocales.size());
  for (const auto& c : kCases) {
    EXPECT_EQ(mirzolShellStringsFor(c.locale).settingsFileUnreadable, c.text) << label(c.locale);
    // Looks at the expected text, not the shell's, so it guards the table itself: if a translation
    // and its row were both changed to alter the file name, the comparison above would still pass
    // and this one would fail.
    EXPECT_NE(c.text.find("settings.json.bad"), std::string::npos) << label(c.locale);
  }
}

// Ties the host written out in the translations to the website in the product's spec, so that
// changing one without the other fails. English is enough here, since the table at the top holds
// the same host for the other languages.
TEST(MirzolShellStrings, FeedbackHostIsTheHostOfTheProductsWebsite) {
  const std::string website = app::product::velistoAppSpec().website;
  const std::string scheme = "https://";
  ASSERT_EQ(website.substr(0, scheme.size()), scheme);
  EXPECT_EQ(mirzolShellStringsFor(MirzolLocale::en).feedbackLink,
            "Feedback on " + website.substr(scheme.size()));
}

TEST(MirzolShellStrings, ThemeTooltipsNameTheModeThePressSwitchesTo) {
  struct Case {
    MirzolLocale locale;
    // All three are plain strings, so the compiler cannot notice swapped columns; rows must keep
    // the order dark, system, light.
    std::string toDark, toSystem, toLight;
  };
  const Case kCases[] = {
      {MirzolLocale::en, "Switch to dark", "Switch to system", "Switch to light"},
      {MirzolLocale::ru, "Включить тёмную тему", "Системная тема", "Включить светлую тему"},
      {MirzolLocale::id, "Beralih ke tema gelap", "Tema sistem", "Beralih ke tema terang"},
      {MirzolLocale::cs, "Přepnout na tmavé téma", "Systémové téma", "Přepnout na světlé téma"},
      {MirzolLocale::de, "Zum dunklen Design wechseln", "Systemdesign",
       "Zum hellen Design wechseln"},
      {MirzolLocale::es, "Cambiar a tema oscuro", "Tema del sistema", "Cambiar a tema claro"},
      {MirzolLocale::fr, "Passer au thème sombre", "Thème du système", "Passer au thème clair"},
      {MirzolLocale::it, "Passa al tema scuro", "Tema di sistema", "Passa al tema chiaro"},
      {MirzolLocale::nl, "Naar donker thema", "Systeemthema", "Naar licht thema"},
      {MirzolLocale::pl, "Przełącz na ciemny motyw", "Motyw systemowy", "Przełącz na jasny motyw"},
      {MirzolLocale::pt, "Mudar para o tema escuro", "Tema do sistema", "Mudar para o tema claro"},
      {MirzolLocale::sv, "Byt till mörkt tema", "Systemtema", "Byt till ljust tema"},
      {MirzolLocale::tr, "Koyu temaya geç", "Sistem teması", "Açık temaya geç"},
      {MirzolLocale::zh, "切换到深色主题", "跟随系统主题", "切换到浅色主题"},
      {MirzolLocale::ja, "ダークテーマに切り替え", "システムテーマ", "ライトテーマに切り替え"},
      {MirzolLocale::ko, "어두운 테마로 전환", "시스템 테마", "밝은 테마로 전환"},
  };
  for (const auto& c : kCases) {
    const auto& s = mirzolShellStringsFor(c.locale);
    EXPECT_EQ(s.switchToDark, c.toDark) << label(c.locale);
    EXPECT_EQ(s.switchToSystem, c.toSystem) << label(c.locale);
    EXPECT_EQ(s.switchToLight, c.toLight) << label(c.locale);
  }
}

TEST(MirzolShellStrings, KeepsPunctuationAndApostrophes) {
  struct Case {
    MirzolLocale locale;
    // A pointer to member lets a row choose which text it checks, so one loop can cover aboutText,
    // about and the others.
    std::string MirzolShellStrings::*field;
    std::string expected;
  };
  // A selection of texts, not one row per language: Italian and French appear twice and Polish not
  // at all. That is why the row count is not compared with kMirzolLocales here.
  const Case kCases[] = {
      {MirzolLocale::en, &MirzolShellStrings::aboutText, "This utility is free to use and share."},
      {MirzolLocale::ru, &MirzolShellStrings::aboutText,
       "Эта утилита бесплатна \u2014 пользуйтесь и делитесь."},
      {MirzolLocale::es, &MirzolShellStrings::aboutText,
       "Esta utilidad es gratuita: úsala y compártela."},
      {MirzolLocale::it, &MirzolShellStrings::aboutText,
       "Questa utility è gratuita: usala e condividila."},
      {MirzolLocale::zh, &MirzolShellStrings::aboutText, "本工具免费使用\uFF0C欢迎分享\u3002"},
      {MirzolLocale::ja, &MirzolShellStrings::aboutText,
       "このツールは無料です\u3002ぜひ使って共有してください\u3002"},
      {MirzolLocale::ko, &MirzolShellStrings::aboutText,
       "이 도구는 무료입니다 \u2014 사용하고 공유하세요."},
      // Plain apostrophes here, unlike the product's French display messages.
      {MirzolLocale::fr, &MirzolShellStrings::interfaceLanguage, "Langue de l'interface"},
      {MirzolLocale::it, &MirzolShellStrings::interfaceLanguage, "Lingua dell'interfaccia"},
      {MirzolLocale::tr, &MirzolShellStrings::vendorTagline, "PC'niz için araçlar"},
      {MirzolLocale::en, &MirzolShellStrings::vendorTagline, "utilities for your PC"},
      {MirzolLocale::de, &MirzolShellStrings::about, "Über"},
      {MirzolLocale::fr, &MirzolShellStrings::about, "À propos"},
      {MirzolLocale::ja, &MirzolShellStrings::about, "このアプリについて"},
  };
  for (const auto& c : kCases) {
    // The call and c.field bind tighter than .*, so this reads the field chosen by the row from
    // the set returned for its locale.
    EXPECT_EQ(mirzolShellStringsFor(c.locale).*c.field, c.expected) << label(c.locale);
  }
}

// Two separate checks: a text must be filled and, outside English, differ from the English one at
// the same position, which catches a line copied but not translated. A translation that happens to
// be spelled as in English would fail as well.
TEST(MirzolShellStrings, EveryLanguageHasItsOwnSetWithEveryTextFilled) {
  const auto english = fields(mirzolShellStringsFor(MirzolLocale::en));
  std::set<std::vector<std::string>> sets;
  for (const auto locale : kMirzolLocales) {
    const auto texts = fields(mirzolShellStringsFor(locale));
    sets.insert(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].empty()) << label(locale) << " field " << i;
      // English is left out because it would be compared with itself.
      if (locale != MirzolLocale::en) {
        EXPECT_NE(texts[i], english[i]) << label(locale) << " field " << i;
      }
    }
  }
  // A set keeps equal lists once, so two languages sharing all ten texts would leave 15 entries
  // for 16 languages. Sharing single texts is allowed.
  EXPECT_EQ(sets.size(), kMirzolLocales.size());
}

TEST(MirzolShellStrings, ValueWithoutEntryFallsBackToEnglish) {
  // Covers values above the known languages and a negative one. If a new language ever takes the
  // value 16, it gets its own texts and this number has to move on.
  for (const int raw : {16, 99, -1}) {
    // Compares addresses, not contents: the fallback must hand out the English set itself, which
    // also requires the function to return a reference and not a copy.
    EXPECT_EQ(&mirzolShellStringsFor(static_cast<MirzolLocale>(raw)),
              &mirzolShellStringsFor(MirzolLocale::en))
        << raw;
  }
}

TEST(MirzolNativeLanguageName, NamesEachLanguageInItself) {
  struct Case {
    MirzolLocale locale;
    std::string name;
  };
  const Case kCases[] = {
      {MirzolLocale::en, "English"},          {MirzolLocale::ru, "Русский"},
      {MirzolLocale::id, "Bahasa Indonesia"}, {MirzolLocale::cs, "Čeština"},
      {MirzolLocale::de, "Deutsch"},          {MirzolLocale::es, "Español"},
      {MirzolLocale::fr, "Français"},         {MirzolLocale::it, "Italiano"},
      {MirzolLocale::nl, "Nederlands"},       {MirzolLocale::pl, "Polski"},
      {MirzolLocale::pt, "Português"},        {MirzolLocale::sv, "Svenska"},
      {MirzolLocale::tr, "Türkçe"},           {MirzolLocale::zh, "中文"},
      {MirzolLocale::ja, "日本語"},           {MirzolLocale::ko, "한국어"},
  };
  ASSERT_EQ(std::size(kCases), kMirzolLocales.size());
  // The expected name does not depend on the interface language: the function is given only the
  // locale, and no container is set up here.
  for (const auto& c : kCases) {
    EXPECT_EQ(mirzolNativeLanguageName(c.locale), c.name) << label(c.locale);
  }
}

TEST(MirzolShellStringsProvider, FollowsTheInterfaceLanguage) {
  // Owns the container borrowed on the next line, so it has to stay alive to the end of the test.
  testing::LocaleScope scope(MirzolLocale::en);
  auto& container = scope.container();
  EXPECT_EQ(container.read(mirzolShellStringsProvider), mirzolShellStringsFor(MirzolLocale::en));

  // Declared before the subscription, so the counter outlives the callback that holds it by
  // reference.
  int changes = 0;
  const auto subscription = container.listen(mirzolShellStringsProvider, [&] { ++changes; });
  scope.select(MirzolLocale::ko);
  // Expected right after the selection, with no frame or task run in between, so listeners must be
  // told before select returns. Exactly one call is allowed for one change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(container.read(mirzolShellStringsProvider).feedbackLink, "mirzol.app에서 피드백");
  EXPECT_EQ(container.read(mirzolShellStringsProvider).switchToDark, "어두운 테마로 전환");

  // Choosing the current language again changes nothing.
  scope.select(MirzolLocale::ko);
  EXPECT_EQ(changes, 1);

  scope.select(MirzolLocale::zh);
  // Counts go 0, 1, 1, 2: the listener is still subscribed after its first call and after the
  // repeated choice.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(container.read(mirzolShellStringsProvider), mirzolShellStringsFor(MirzolLocale::zh));
}

}  // namespace
}  // namespace app::core
