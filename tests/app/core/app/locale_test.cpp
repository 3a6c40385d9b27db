/*
 * Checks how the interface language is chosen at startup, saved and switched. The first tests
 * cover the text rule and the order of sources as pure functions. The controller tests then put a
 * fake settings store and fake outside sources into a state container: a test fills the fields,
 * and the first read of mirzolLocaleProvider makes the choice and, on a first run, the save. What
 * was saved and whether the installer was asked are read from records kept by the fakes.
 */
#include "app/core/app/locale.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/product/product_identity.h"
#include "tests/support/fake_settings.h"

namespace app::core {
namespace {

using Text = std::optional<std::string>;

TEST(LocaleParse, ReadsEverySourceByTheSameRule) {
  struct Case {
    Text text;
    std::optional<MirzolLocale> expected;
  };
  // The rows follow one rule: trim, ignore case, cut at the first hyphen or underscore, and match
  // what is left as a whole. " de-DE " leaves "de", and "english_us" leaves "english", an accepted
  // name. "deu" fails because a prefix is not enough, "-en" because nothing stands before the cut,
  // and "en US" because an inner space is no separator.
  const Case kCases[] = {
      {"EN", MirzolLocale::en},
      {" de-DE ", MirzolLocale::de},
      {"pt_BR", MirzolLocale::pt},
      {"zh-Hans-CN", MirzolLocale::zh},
      {"Russian", MirzolLocale::ru},
      {"english_us", MirzolLocale::en},
      {"\tko\n", MirzolLocale::ko},
      // Unicode white space, as a copied value or a Windows tool may leave it, trims too.
      {"\u00A0de\u00A0", MirzolLocale::de},
      {"\u3000ja-JP\u2009", MirzolLocale::ja},
      {"\uFEFFru", MirzolLocale::ru},
      {"sv-", MirzolLocale::sv},
      {"German", std::nullopt},
      {"deu", std::nullopt},
      {"nb-NO", std::nullopt},
      {"-en", std::nullopt},
      {"_ru", std::nullopt},
      {"english (united states)", std::nullopt},
      {"en US", std::nullopt},
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\u2003\u00A0", std::nullopt},
  };
  for (const auto& c : kCases) {
    // The quotes make white space visible in a failure message, and an absent text is told apart
    // from an empty one.
    EXPECT_EQ(_parse(c.text), c.expected) << (c.text ? "\"" + *c.text + "\"" : "no text");
  }
}

TEST(LocaleParse, KnowsAllSixteenCodes) {
  for (const auto locale : kMirzolLocales) {
    // The controller saves a language as such a code, so each code has to read back as the same
    // language on the next run.
    EXPECT_EQ(_parse(std::string(name(locale))), locale) << name(locale);
  }
}

TEST(ResolveLocale, TakesTheFirstSourceThatNamesALanguage) {
  struct Case {
    // The argument order is not the order of precedence: installer stands before saved here, yet a
    // saved language wins over it.
    Text environment, installer, saved, system;
    MirzolLocale expected;
  };
  // A text that names no known language is passed over like an absent one: "klingon", "nonsense"
  // and "xx" all fall through to "pt-BR". English is the end of the chain.
  const Case kCases[] = {
      {"ja", "ru", "de", "fr-FR", MirzolLocale::ja},
      {std::nullopt, "ru", "de", "fr-FR", MirzolLocale::de},  // saved before installer
      {std::nullopt, "ru", std::nullopt, "fr-FR", MirzolLocale::ru},
      {std::nullopt, std::nullopt, std::nullopt, "fr-FR", MirzolLocale::fr},
      {"klingon", "nonsense", "xx", "pt-BR", MirzolLocale::pt},
      {"", "", "", "", MirzolLocale::en},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, MirzolLocale::en},
      {std::nullopt, std::nullopt, std::nullopt, "nb-NO", MirzolLocale::en},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(resolveLocale(c.environment, c.installer, c.saved, c.system), c.expected)
        << toString(c.expected);
  }
}

using testing::FakeSettings;

// Holds the fakes and builds the container on demand, so a test can set up the sources and the
// store before the controller first looks at them.
class LocaleControllerTest : public ::testing::Test {
 protected:
  // Builds the root scope with the fake store and the fake outside sources.
  state::Container& container() {
    // Built once per test; later calls return the same container, so the language chosen at
    // startup persists between reads.
    if (!container_) {
      container_ = std::make_unique<state::Container>(std::vector<state::Override>{
          appSpecProvider.overrideWithValue(app::product::velistoAppSpec()),
          settingsServiceProvider.overrideWithValue(settings_),
          localeSourcesProvider.overrideWithValue(sources()),
      });
    }
    return *container_;
  }

  LocaleSources sources() {
    // The lambdas capture this and read the fields when called, so values assigned after the
    // container was built still count up to that moment.
    return LocaleSources{
        [this] { return environment; },
        [this] { return system; },
        [this](const std::string& productId) {
          // The log lets a test prove that the installer source was not asked, and for which
          // product it was.
          installerReads.push_back(productId);
          return installer;
        },
    };
  }

  // The first call in a test triggers the startup choice, so the fields must be filled before it.
  MirzolLocale current() { return container().read(mirzolLocaleProvider); }

  // Declared before settings_, whose initializer takes it; members are initialized in order of
  // declaration.
  state::ManualTaskRunner runner_;
  std::shared_ptr<FakeSettings> settings_ = std::make_shared<FakeSettings>(runner_);
  FakeSettings& settings = *settings_;
  Text environment;
  Text system;
  Text installer;
  std::vector<std::string> installerReads;

 private:
  // Declared last and so destroyed first, while the store and the fields that the source lambdas
  // read still exist.
  std::unique_ptr<state::Container> container_;
};

using testing::Saves;

TEST_F(LocaleControllerTest, EnvironmentOverridesSavedLanguageWithoutChangingIt) {
  environment = "RU";
  // A saved text is present, so this is not a first run: the override holds for this run and
  // nothing is written.
  settings.values["locale"] = "de";
  system = "en-US";
  EXPECT_EQ(current(), MirzolLocale::ru);
  EXPECT_EQ(settings.values["locale"], "de");
  EXPECT_TRUE(settings.saves.empty());
  EXPECT_TRUE(installerReads.empty());
}

TEST_F(LocaleControllerTest, FirstRunTakesInstallerLanguageAndSavesIt) {
  // With no saved text this is a first run. The installer's word "russian" is stored as the code
  // "ru", not as it was read.
  installer = "russian";
  system = "en-US";
  EXPECT_EQ(current(), MirzolLocale::ru);
  EXPECT_EQ(installerReads, std::vector<std::string>{"velisto"});
  EXPECT_EQ(settings.saves, (Saves{{"locale", "ru"}}));
}

TEST_F(LocaleControllerTest, LaterRunKeepsSavedLanguageAndLeavesRegistryAlone) {
  settings.values["locale"] = "ru";
  installer = "de";
  system = "fr-FR";
  EXPECT_EQ(current(), MirzolLocale::ru);
  EXPECT_TRUE(installerReads.empty());
  EXPECT_TRUE(settings.saves.empty());
}

TEST_F(LocaleControllerTest, UnreadableSavedTextIsNeitherUsedNorReplaced) {
  // Any saved text, even one that names no language, ends the first-run path. The installer is not
  // asked, the system locale decides, and the stored text stays as it is.
  settings.values["locale"] = "klingon";
  installer = "russian";
  system = "en-US";
  EXPECT_EQ(current(), MirzolLocale::en);
  EXPECT_TRUE(installerReads.empty());
  EXPECT_EQ(settings.values["locale"], "klingon");
  EXPECT_TRUE(settings.saves.empty());
}

TEST_F(LocaleControllerTest, FirstRunWithEmptyInstallerTextFallsToSystemLocale) {
  // An empty installer text names no language, so the system's "de-DE" decides and "de" is saved.
  installer = "";
  system = "de-DE";
  EXPECT_EQ(current(), MirzolLocale::de);
  EXPECT_EQ(settings.saves, (Saves{{"locale", "de"}}));
}

TEST_F(LocaleControllerTest, FirstRunWithUnknownSystemLanguageSavesEnglish) {
  // The English fallback is saved like a real choice, so the next run finds a saved language and
  // no longer follows the system.
  system = "nb-NO";
  EXPECT_EQ(current(), MirzolLocale::en);
  EXPECT_EQ(settings.saves, (Saves{{"locale", "en"}}));
}

TEST_F(LocaleControllerTest, FirstRunSavesTheEnvironmentLanguage) {
  // On a first run the override is stored too, unlike in a run that already has a saved language.
  environment = "ja";
  installer = "russian";
  system = "en-US";
  EXPECT_EQ(current(), MirzolLocale::ja);
  EXPECT_EQ(settings.saves, (Saves{{"locale", "ja"}}));
}

TEST_F(LocaleControllerTest, FailingStartupSaveStillShowsTheLanguage) {
  settings.failSaves = true;
  system = "pl-PL";
  EXPECT_EQ(current(), MirzolLocale::pl);
  // Lets the failed save's remaining work run; the read after it shows that the failure does not
  // take the language back.
  runner_.runUntilIdle();
  EXPECT_EQ(current(), MirzolLocale::pl);
}

TEST_F(LocaleControllerTest, SetWithCurrentValueSavesAgainWithoutNotifying) {
  settings.values["locale"] = "de";
  int notified = 0;
  auto subscription = container().listen(mirzolLocaleProvider, [&] { ++notified; });
  // The single save recorded below comes from this call, since a start with a saved language
  // writes nothing.
  auto done = container().notifier(mirzolLocaleProvider).set(MirzolLocale::de);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(current(), MirzolLocale::de);
  EXPECT_EQ(settings.saves, (Saves{{"locale", "de"}}));
  EXPECT_TRUE(done.isDone());
  EXPECT_FALSE(done.hasError());
}

TEST_F(LocaleControllerTest, SetWithNewValueSwitchesAtOnceAndNotifiesOnce) {
  settings.values["locale"] = "de";
  int notified = 0;
  auto subscription = container().listen(mirzolLocaleProvider, [&] {
    ++notified;
    // Watchers already see the new language when they are told.
    EXPECT_EQ(current(), MirzolLocale::ko);
  });
  container().notifier(mirzolLocaleProvider).set(MirzolLocale::ko);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(current(), MirzolLocale::ko);
  EXPECT_EQ(settings.values["locale"], "ko");
  EXPECT_EQ(settings.saves, (Saves{{"locale", "ko"}}));
}

TEST_F(LocaleControllerTest, SetReturnsTheStoresSaveOutcome) {
  settings.values["locale"] = "de";
  settings.failSaves = true;
  auto done = container().notifier(mirzolLocaleProvider).set(MirzolLocale::fr);
  // The outcome is there without running the runner, and it carries the store's error to the
  // caller.
  ASSERT_TRUE(done.isDone());
  EXPECT_TRUE(done.hasError());
  // The new language stays for the run although the save failed.
  EXPECT_EQ(current(), MirzolLocale::fr);
}

}  // namespace
}  // namespace app::core
