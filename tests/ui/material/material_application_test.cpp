#include "ui/material/material_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/color.h"
#include "ui/material/material_strings.h"
#include "ui/material/theme.h"
#include "ui/views/builder.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::darkTheme;
using testing::Harness;
using testing::lightTheme;
using testing::materialApp;

// Writes the primary colour of the theme in force as text.
AnyView primaryProbe() {
  return Builder([](BuildContext& context) {
    return Text("primary " + std::to_string(Theme::of(context).colorScheme.primary));
  });
}

std::string shownPrimary(const Harness& h) {
  for (const std::string& t : h.engine.drawnTexts()) {
    if (t.rfind("primary ", 0) == 0)
      return t.substr(8);
  }
  return "";
}

TEST(MaterialApplication, PicksTheThemeByModeAndThePlatformsPreference) {
  struct Case {
    ThemeMode mode;
    std::uint32_t platform;
    bool dark;
  };
  const Case cases[] = {
      {ThemeMode::system, VL_BRIGHTNESS_LIGHT, false},
      {ThemeMode::system, VL_BRIGHTNESS_DARK, true},
      {ThemeMode::light, VL_BRIGHTNESS_DARK, false},
      {ThemeMode::dark, VL_BRIGHTNESS_LIGHT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name(c.mode)) + (c.platform == VL_BRIGHTNESS_DARK ? " on dark" : ""));
    // The platform's preference is read when the runner starts.
    testing::FakeEngine engine;
    engine.brightness = c.platform;
    Runner runner(engine.services());
    runner.metricsChanged(800, 600, 1);
    runner.setRoot(materialApp(primaryProbe(), "en", c.mode));
    runner.beginFrame(1'000'000);
    const Color expected = (c.dark ? darkTheme() : lightTheme()).colorScheme.primary;
    const std::vector<std::string> texts = engine.drawnTexts();
    const std::string shown = texts.empty() ? std::string() : texts.back();
    EXPECT_EQ(shown, "primary " + std::to_string(expected));
  }
}

TEST(MaterialApplication, FollowsThePlatformWhenItsPreferenceChangesInSystemMode) {
  Harness h;
  h.show(materialApp(primaryProbe(), "en", ThemeMode::system));
  h.runner.brightnessChanged(Brightness::dark);
  h.advance(300'000);
  EXPECT_EQ(shownPrimary(h), std::to_string(darkTheme().colorScheme.primary));
}

TEST(MaterialApplication, BlendsAThemeChangeOver200Milliseconds) {
  Harness h;
  h.show(materialApp(primaryProbe(), "en", ThemeMode::light));
  const Color from = lightTheme().colorScheme.primary;
  const Color to = darkTheme().colorScheme.primary;
  h.show(materialApp(primaryProbe(), "en", ThemeMode::dark));
  EXPECT_EQ(shownPrimary(h), std::to_string(from)) << "the change starts at the next frame";
  h.frame();  // elapsed 0
  EXPECT_EQ(shownPrimary(h), std::to_string(from));
  h.frameAt(h.now() + 100'000);
  EXPECT_EQ(shownPrimary(h), std::to_string(lerpColor(from, to, 0.5f)));
  h.frameAt(h.now() + 100'000);
  EXPECT_EQ(shownPrimary(h), std::to_string(to));
  const int requests = h.engine.frameRequests;
  h.frame();
  EXPECT_EQ(h.engine.frameRequests, requests) << "done: no more frames";
}

TEST(MaterialApplication, ResolvesTheLocaleAgainstTheSupportedOnes) {
  struct Case {
    std::optional<Locale> wanted;
    std::vector<Locale> supported;
    Locale expected;
  };
  const std::vector<Locale> three{{"en"}, {"de"}, {"pt", "BR"}};
  const Case cases[] = {
      {Locale{"de"}, three, {"de"}}, {Locale{"pt"}, three, {"pt", "BR"}},
      {Locale{"xx"}, three, {"en"}}, {std::nullopt, three, {"en"}},
      {Locale{"ko"}, {}, {"ko"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaterialApplication::resolveLocale(c.wanted, c.supported), c.expected)
        << (c.wanted ? c.wanted->tag() : "none");
}

TEST(MaterialApplication, GivesTextsTheApplicationsLanguageAndTheBodyStyle) {
  Harness h;
  h.show(materialApp(Text("hello"), "ja"));
  const auto* p = h.engine.drawnParagraph("hello");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->language, "ja");
  EXPECT_EQ(p->size, 14);
  EXPECT_EQ(p->color, lightTheme().colorScheme.onSurface);
}

TEST(MaterialStrings, HasItsTextsInEveryLanguageAndFallsBackToEnglish) {
  const MaterialStrings& en = MaterialStrings::forLanguage("en");
  EXPECT_EQ(en.closeButtonLabel, "Close");
  EXPECT_EQ(en.viewLicensesButtonLabel, "View licenses");
  EXPECT_EQ(en.licensesPageTitle, "Licenses");
  EXPECT_EQ(en.showMenuTooltip, "Show menu");
  for (const char* code :
       {"ru", "id", "cs", "de", "es", "fr", "it", "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"}) {
    SCOPED_TRACE(code);
    const MaterialStrings& s = MaterialStrings::forLanguage(code);
    EXPECT_NE(&s, &en);
    EXPECT_NE(s.closeButtonLabel, en.closeButtonLabel);
    EXPECT_NE(s.viewLicensesButtonLabel, en.viewLicensesButtonLabel);
    EXPECT_FALSE(s.licensesPageTitle.empty());
    EXPECT_FALSE(s.showMenuTooltip.empty());
    EXPECT_FALSE(s.backButtonTooltip.empty());
  }
  EXPECT_EQ(&MaterialStrings::forLanguage("xx"), &en);
  EXPECT_EQ(&MaterialStrings::forLanguage(""), &en);
}

// The licenses page's descriptive names are translated in every language, the proper names in
// them kept; proper names and unknown names stay as they are.
TEST(MaterialStrings, NamesTheComponentsInEveryLanguageKeepingTheirProperNames) {
  struct Case {
    const char* english;
    std::vector<const char*> kept;
  };
  const Case kCases[] = {
      {"X extension libraries (Xext, Xrender, Xau, Xdmcp)",
       {"X", "Xext", "Xrender", "Xau", "Xdmcp"}},
      {"Noto fonts", {"Noto"}},
      {"Noto CJK fonts", {"Noto", "CJK"}},
      {"Material Icons (font)", {"Material Icons"}},
      {"GCC runtime libraries (libstdc++, libgcc)", {"GCC", "libstdc++", "libgcc"}},
      {"libthai and libdatrie", {"libthai", "libdatrie"}},
      {"mingw-w64 runtime and winpthreads", {"mingw-w64", "winpthreads"}},
  };
  const MaterialStrings& en = MaterialStrings::forLanguage("en");
  for (const char* code :
       {"ru", "id", "cs", "de", "es", "fr", "it", "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"}) {
    SCOPED_TRACE(code);
    const MaterialStrings& s = MaterialStrings::forLanguage(code);
    for (const Case& c : kCases) {
      EXPECT_EQ(en.componentName(c.english), c.english);
      const std::string name(s.componentName(c.english));
      EXPECT_NE(name, c.english);
      for (const char* part : c.kept)
        EXPECT_NE(name.find(part), std::string::npos) << name << " keeps " << part;
    }
    for (const char* proper : {"Cairo", "GNU C Library", "JSON for Modern C++ (nlohmann/json)",
                               "A product's own notice"})
      EXPECT_EQ(s.componentName(proper), proper);
  }
  EXPECT_EQ(MaterialStrings::forLanguage("de").componentName("Noto fonts"), "Noto-Schriften");
  EXPECT_EQ(MaterialStrings::forLanguage("ja").componentName("Noto fonts"), "Noto フォント");
}

}  // namespace
}  // namespace ui
