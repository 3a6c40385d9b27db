#include "ui/material/material_application.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/color.h"
#include "ui/core/media.h"
#include "ui/material/material_strings.h"
#include "ui/material/text_theme.h"
#include "ui/material/theme.h"
#include "ui/views/builder.h"
#include "ui/views/flex.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::darkTheme;
using testing::FakeEngine;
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

// Every text style of the theme grows with the platform's text size, read at the start and
// followed; everything else in the theme stays.
TEST(MaterialApplication, ScalesEveryTextStyleByThePlatformsTextSize) {
  const auto sizesShown = [](FakeEngine& engine) {
    std::vector<float> sizes;
    for (const VlCommand& command : engine.lastFrame) {
      if (command.kind == VL_PARAGRAPH)
        sizes.push_back(engine.paragraph(command.paragraph)->size);
    }
    return sizes;
  };
  const AnyView styles = Builder([](BuildContext& context) {
    const TextTheme& t = Theme::of(context).textTheme;
    ViewList texts;
    for (const TextStyle* style :
         {&t.displayLarge, &t.headlineSmall, &t.titleLarge, &t.titleMedium, &t.bodyMedium,
          &t.bodySmall, &t.labelLarge, &t.labelMedium, &t.labelSmall})
      texts.push_back(Text("x", {.style = *style}));
    texts.push_back(Text("default"));  // the body style around every text
    return Column(std::move(texts));
  });
  const float kSizes[] = {57, 24, 22, 16, 14, 12, 14, 12, 11, 14};

  FakeEngine engine;
  engine.textScale = 1.5f;
  Runner runner(engine.services());
  runner.metricsChanged(800, 600, 1);
  runner.setRoot(materialApp(styles, "en", ThemeMode::light));
  runner.beginFrame(1'000'000);
  std::vector<float> sizes = sizesShown(engine);
  ASSERT_EQ(sizes.size(), std::size(kSizes));
  for (std::size_t i = 0; i < sizes.size(); ++i)
    EXPECT_FLOAT_EQ(sizes[i], kSizes[i] * 1.5f) << i;

  runner.textScaleChanged(2.25f);
  // The new sizes come with the theme's blend, whole by its end.
  runner.beginFrame(2'000'000);
  runner.beginFrame(2'000'000 + 16'667);
  runner.beginFrame(2'300'000);
  sizes = sizesShown(engine);
  ASSERT_EQ(sizes.size(), std::size(kSizes));
  for (std::size_t i = 0; i < sizes.size(); ++i)
    EXPECT_FLOAT_EQ(sizes[i], kSizes[i] * 2.25f) << i;

  // An engine's nonsense leaves text at its own size.
  for (const float odd : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 100.0f}) {
    runner.textScaleChanged(odd);
    EXPECT_FLOAT_EQ(runner.media().textScale, 1.0f) << odd;
  }
}

TEST(MaterialApplication, MediaCarriesTheContrastSettingWithTheSystemColours) {
  FakeEngine engine;
  engine.contrast.high = 1;
  engine.contrast.hasColors = 1;
  engine.contrast.colors[VL_SYSTEM_COLOR_WINDOW] = 0xFF000000u;
  engine.contrast.colors[VL_SYSTEM_COLOR_WINDOW_TEXT] = 0xFFFFFFFFu;
  engine.contrast.colors[VL_SYSTEM_COLOR_HIGHLIGHT] = 0xFFD6B4FDu;
  engine.contrast.colors[VL_SYSTEM_COLOR_HIGHLIGHT_TEXT] = 0xFF2B2B2Bu;
  engine.contrast.colors[VL_SYSTEM_COLOR_BUTTON_FACE] = 0xFF010101u;
  engine.contrast.colors[VL_SYSTEM_COLOR_GRAY_TEXT] = 0xFFA6A6A6u;
  engine.contrast.colors[VL_SYSTEM_COLOR_HOT_LIGHT] = 0xFF8080FFu;
  Runner runner(engine.services());
  EXPECT_EQ(runner.media().contrast, (Contrast{.high = true,
                                               .colors = SystemColors{.window = 0xFF000000u,
                                                                      .windowText = 0xFFFFFFFFu,
                                                                      .highlight = 0xFFD6B4FDu,
                                                                      .highlightText = 0xFF2B2B2Bu,
                                                                      .buttonFace = 0xFF010101u,
                                                                      .grayText = 0xFFA6A6A6u,
                                                                      .hotLight = 0xFF8080FFu}}));
  VlContrast desktop{};
  desktop.high = 1;
  runner.contrastChanged(contrastFromEngine(desktop));
  EXPECT_EQ(runner.media().contrast, Contrast{.high = true}) << "no colours: the app picks";
  VlContrast off = engine.contrast;
  off.high = 0;
  runner.contrastChanged(contrastFromEngine(off));
  EXPECT_EQ(runner.media().contrast, Contrast{}) << "colours without the flag count for nothing";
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
