/*
 * Shapes single-run paragraphs with Pango and inspects their metrics, the faces chosen and the
 * font map used. Most tests share the test process and look only at the resulting paragraph. The
 * two warm-up tests ask which font files are mapped into the process, which depends on everything
 * laid out before, so each runs its steps in a child process and reports through the exit status.
 */
#include "engine/src/text/pango_text_system_linux.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_paragraph_linux.h"

namespace engine {
namespace {

class PangoTextSystemTest : public ::testing::Test {
 protected:
  struct Paragraph {
    std::string text;
    // A fixed family keeps width comparisons on one face. Tests of the choice by language set this
    // to null.
    const char* families = "Noto Sans";
    float size = 16;
    int weight = 400;
    float letterSpacing = 0;
    const char* language = nullptr;
    float maxWidth = -1;
    int maxLines = 0;
    bool ellipsis = false;
  };

  // The description points into p, which has to stay alive only for the call. The callers'
  // designated initializers create it as a temporary that lasts that long.
  std::unique_ptr<PangoParagraph> shape(const Paragraph& p) {
    VlTextRun run{};
    run.text = p.text.data();
    run.textLength = p.text.size();
    run.families = p.families;
    run.size = p.size;
    run.weight = p.weight;
    run.letterSpacing = p.letterSpacing;
    run.color = 0xFF000000;
    run.language = p.language;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = p.maxWidth;
    desc.maxLines = p.maxLines;
    desc.ellipsis = p.ellipsis ? 1 : 0;
    std::unique_ptr<ShapedParagraph> shaped = text.shape(desc);
    // Ownership moves from the base pointer to the derived one without a gap. The static cast does
    // no check at run time, so it relies on this text system producing PangoParagraph objects.
    return std::unique_ptr<PangoParagraph>(static_cast<PangoParagraph*>(shaped.release()));
  }

  // The families of the faces Pango chose for the paragraph's first line.
  static std::vector<std::string> faces(const PangoParagraph& paragraph) {
    // One entry is added per run, not per distinct face, so a comparison with a single family also
    // demands that the line is one run.
    std::vector<std::string> result;
    // The line belongs to the layout and is only borrowed, so it is not freed here.
    PangoLayoutLine* line = pango_layout_get_line_readonly(paragraph.layout(), 0);
    for (GSList* run = line->runs; run != nullptr; run = run->next) {
      const auto* item = static_cast<PangoGlyphItem*>(run->data)->item;
      // The description is a new object that the smart pointer frees. The family name belongs to
      // it and is therefore copied into the result first.
      PangoFontDescriptionPtr font(pango_font_describe(item->analysis.font));
      result.emplace_back(pango_font_description_get_family(font.get()));
    }
    return result;
  }

  // The font file fontconfig gives Japanese interface text: what a warm-up for Japanese loads.
  static std::string japaneseFaceFile() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    // Fontconfig needs both substitutions before a match: the first applies the configured rules,
    // the second fills in what the pattern still leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    // The file name belongs to the match, so it is copied before the match is destroyed. If
    // nothing matches, the path stays empty, which the callers assert against.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    if (match != nullptr)
      FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
  }

  // Whether the process has `file` mapped: FreeType maps a face's file when it loads the face.
  static bool mapped(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // The path is the last column of a line. The space put before it demands the whole path, so
    // that a longer path ending in the same characters does not count.
    while (std::getline(maps, line))
      if (line.ends_with(" " + file))
        return true;
    return false;
  }

  // Ends the process of a death test, saying why when `fault` is set.
  [[noreturn]] static void finish(const char* fault) {
    if (fault != nullptr)
      std::fprintf(stderr, "%s\n", fault);
    // Leaves at once, without running destructors or exit handlers. The message is not lost, since
    // stderr is not buffered by default. Status 0 is what the tests expect.
    std::_Exit(fault != nullptr ? 1 : 0);
  }

  static constexpr const char* kLong =
      "The measured frame rate stays below the reported refresh rate of this display";

  PangoTextSystem text{executableFolder() + "/data/assets/fonts"};
};

TEST_F(PangoTextSystemTest, UnboundedTextIsOneLineAndGrowsWithItsText) {
  const auto shortText = shape({.text = "60 Hz"});
  const auto longText = shape({.text = "144 Hz, 120 Hz, 60 Hz"});
  EXPECT_EQ(shortText->metrics().lineCount, 1);
  EXPECT_EQ(longText->metrics().lineCount, 1);
  EXPECT_GT(longText->metrics().width, 2 * shortText->metrics().width);
  EXPECT_GT(shortText->metrics().baseline, 0);
  EXPECT_LT(shortText->metrics().baseline, shortText->metrics().height);
  EXPECT_EQ(shortText->metrics().exceeded, 0);
}

// The wrapped paragraph without a line limit is the reference: it shows that the text needs more
// than two lines at this width, so a limit of two must cut it.
TEST_F(PangoTextSystemTest, MaxWidthWrapsAndMaxLinesCuts) {
  const auto wrapped = shape({.text = kLong, .maxWidth = 160});
  ASSERT_GT(wrapped->metrics().lineCount, 2);
  EXPECT_LE(wrapped->metrics().width, 160);
  EXPECT_EQ(wrapped->metrics().exceeded, 0);

  struct Case {
    bool ellipsis;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    const auto cut = shape({.text = kLong, .maxWidth = 160, .maxLines = 2, .ellipsis = c.ellipsis});
    EXPECT_EQ(cut->metrics().lineCount, 2) << c.ellipsis;
    EXPECT_EQ(cut->metrics().exceeded, 1) << c.ellipsis;
    EXPECT_LT(cut->metrics().height, wrapped->metrics().height) << c.ellipsis;
    EXPECT_LE(cut->metrics().width, 160) << c.ellipsis;
  }
  // An ellipsis that was allowed but not needed must not be reported as a cut.
  const auto fits = shape({.text = "60 Hz", .maxWidth = 160, .maxLines = 2, .ellipsis = true});
  EXPECT_EQ(fits->metrics().exceeded, 0);
}

TEST_F(PangoTextSystemTest, LetterSpacingWidensEveryGap) {
  const auto plain = shape({.text = "FPS"});
  const auto spaced = shape({.text = "FPS", .letterSpacing = 2});
  // Between letters only: two gaps in three letters.
  EXPECT_NEAR(spaced->metrics().width - plain->metrics().width, 2 * 2, 0.5);
}

// The weight is judged by width: the heavier digits are expected to take more room than the
// regular ones at the same size.
TEST_F(PangoTextSystemTest, HeavyWeightsUseABoldFace) {
  const auto regular = shape({.text = "144", .size = 40, .weight = 400});
  const auto heavy = shape({.text = "144", .size = 40, .weight = 800});
  EXPECT_GT(heavy->metrics().width, regular->metrics().width);
}

TEST_F(PangoTextSystemTest, LanguagePicksTheCjkFaceOfItsScript) {
  struct Case {
    const char* text;
    const char* language;
    const char* family;
  };
  const Case kCases[] = {
      // 直 is drawn differently in Chinese and Japanese: the language must choose the face.
      {"\xE7\x9B\xB4", "zh", "Noto Sans CJK SC"},
      {"\xE7\x9B\xB4", "ja", "Noto Sans CJK JP"},
      {"\xED\x94\x84\xEB\xA0\x88\xEC\x9E\x84", "ko", "Noto Sans CJK KR"},  // 프레임
  };
  for (const Case& c : kCases) {
    const auto paragraph = shape({.text = c.text, .families = nullptr, .language = c.language});
    EXPECT_EQ(faces(*paragraph), std::vector<std::string>{c.family}) << c.language;
  }
}

// Faces stay loaded for the whole process once any test laid out their script, so these run in a
// process of their own.
TEST_F(PangoTextSystemTest, AnEnglishStartLoadsNoOtherScriptsFaces) {
  const std::string japanese = japaneseFaceFile();
  ASSERT_FALSE(japanese.empty());
  // This style starts the test binary afresh for the child instead of only forking, so the child
  // does not inherit faces that earlier tests loaded. The child runs the test from its beginning,
  // and thus looks up the Japanese file for itself.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (mapped(japanese))
          finish("the Japanese face was loaded before the test began");
        for (const float size : {14.0f, 22.0f, 57.0f}) {
          // Each size makes a new style, so every call of warmUp has something new to consider. No
          // language was asked for with warmLanguages, so none of this may load the Japanese face.
          shape({.text = "Frames 144 Hz", .size = size, .language = "en"});
          text.warmUp();
        }
        text.finishWarmUp();
        shape({.text = "Reset meter", .size = 14, .language = "en"});
        text.warmUp();
        text.finishWarmUp();
        finish(mapped(japanese) ? "an English start loaded the Japanese face" : nullptr);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PangoTextSystemTest, WantedLanguagesWarmOnTheWorkerAndTheSwitchUsesTheirFonts) {
  const std::string japanese = japaneseFaceFile();
  ASSERT_FALSE(japanese.empty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The order of the steps is what is tested. The English text gives the warm-up a style,
  // warmLanguages alone must load nothing, and only warmUp followed by finishWarmUp may map the
  // face. The English paragraph is kept to the end, which keeps its font map alive, so a differing
  // pointer really means another map.
  EXPECT_EXIT(
      {
        const auto english = shape({.text = "Frames 144 Hz", .language = "en"});
        text.warmUp();
        text.warmLanguages({"ja", "ko"});
        if (mapped(japanese))
          finish("asking for a language loaded its face at once");
        text.warmUp();
        text.finishWarmUp();
        if (!mapped(japanese))
          finish("the warm-up left the Japanese face unloaded");
        // フレーム, in the style already shown: laid out on the warm-up's font map.
        const auto switched =
            shape({.text = "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0", .language = "ja"});
        PangoFontMap* before =
            pango_context_get_font_map(pango_layout_get_context(english->layout()));
        PangoFontMap* after =
            pango_context_get_font_map(pango_layout_get_context(switched->layout()));
        if (before == after)
          finish("the switch laid out on the fonts from before the warm-up");
        if (faces(*switched) != std::vector<std::string>{"Noto Sans CJK JP"})
          finish("the switch found no Japanese face");
        finish(nullptr);
      },
      ::testing::ExitedWithCode(0), "");
}

// A family name alone could hide a missing glyph, so unknown glyphs are counted too. The icon is
// as wide as its font size, hence 24.
TEST_F(PangoTextSystemTest, IconFontResolvesByFamily) {
  const auto icon = shape({.text = "\xEE\xA1\xBD", .families = "Material Icons", .size = 24});
  EXPECT_EQ(faces(*icon), std::vector<std::string>{"Material Icons"});
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(icon->layout()), 0);
  EXPECT_NEAR(icon->metrics().width, 24, 0.5);
}

}  // namespace
}  // namespace engine
