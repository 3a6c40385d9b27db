#include "engine/src/text/font_warm_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Languages = std::vector<std::string>;

// Lays a paragraph of one run out in the log, as a text system notes what it shapes.
void layOut(FontStyleLog& log, float size, const char* language,
            const char* runLanguage = nullptr) {
  VlTextRun run{};
  run.text = "x";
  run.textLength = 1;
  run.size = size;
  run.weight = 400;
  run.language = runLanguage;
  VlParagraphDesc desc{};
  desc.runs = &run;
  desc.runCount = 1;
  desc.language = language;
  log.note(desc);
}

TEST(FontStyleLog, NotesEachRunsLanguageOnceWithUntaggedTextAsEmpty) {
  FontStyleLog log;
  layOut(log, 14, "en");
  layOut(log, 16, "en");
  layOut(log, 14, "en", "ja");  // a run's own language wins over its paragraph's
  layOut(log, 14, nullptr);
  layOut(log, 14, "ja");
  EXPECT_EQ(log.languages(), (Languages{"en", "ja", ""}));
  EXPECT_EQ(log.styles().size(), 2u);
}

TEST(WarmUpSchedule, WarmsNothingUntilLanguagesAreWanted) {
  FontStyleLog log;
  WarmUpSchedule schedule;
  layOut(log, 14, "en");
  EXPECT_TRUE(schedule.begin(log).empty());
  layOut(log, 22, "en");
  layOut(log, 14, "de");  // shown, so laid out on the main thread as it comes
  EXPECT_TRUE(schedule.begin(log).empty());
}

TEST(WarmUpSchedule, WarmsTheWantedAndShownLanguagesOnceUntilSomethingIsNew) {
  FontStyleLog log;
  WarmUpSchedule schedule;
  layOut(log, 14, "en");
  schedule.want({"ja", "ko"});
  EXPECT_EQ(schedule.begin(log), (Languages{"en", "ja", "ko"}));
  EXPECT_TRUE(schedule.begin(log).empty()) << "nothing new since";
  schedule.want({"ko", "ja"});
  EXPECT_TRUE(schedule.begin(log).empty()) << "wanted already";

  // The switch to a warmed language: its text is new to the log, not to the warmed fonts.
  layOut(log, 14, "ja");
  EXPECT_TRUE(schedule.begin(log).empty());

  layOut(log, 22, "ja");  // a new style needs every language again
  EXPECT_EQ(schedule.begin(log), (Languages{"en", "ja", "ko"}));
  schedule.want({"zh"});
  EXPECT_EQ(schedule.begin(log), (Languages{"en", "ja", "ko", "zh"}));
  layOut(log, 14, "ru");  // shown without being wanted first
  EXPECT_EQ(schedule.begin(log), (Languages{"en", "ja", "ru", "ko", "zh"}));

  schedule.forget();  // the fonts changed
  EXPECT_EQ(schedule.begin(log), (Languages{"en", "ja", "ru", "ko", "zh"}));
}

TEST(ShapeWarmUpSamples, EachLanguageEachStyleInItsOwnScript) {
  const std::vector<FontStyle> styles{{"", 14, 400, false}, {"Material Icons", 24, 400, false}};
  struct Case {
    std::string language;
    const char* expectedTag;  // null: untagged
    const char* lead;         // the sample's first bytes: its script
  };
  const Case kCases[] = {
      {"ja", "ja", "\xE3\x83\x95"},    // フ
      {"ko", "ko", "\xED\x94\x84"},    // 프
      {"zh-Hant", "zh-Hant", "\xE5"},  // Han, the tag kept for the region's faces
      {"ru", "ru", "\xD0\x9A"},        // К
      {"PT-br", "PT-br", "\xC3\xA3"},  // by its primary subtag: ã
      {"xx", "xx", "Frames"},          // no sample of its own: Latin
      {"", nullptr, "Frames"},
  };
  Languages languages;
  for (const Case& c : kCases)
    languages.push_back(c.language);

  struct Shaped {
    std::string tag;
    std::string text;
    std::string families;
    float size;
  };
  std::vector<Shaped> shaped;
  shapeWarmUpSamples(styles, languages, [&](const VlParagraphDesc& desc) {
    ASSERT_EQ(desc.runCount, 1u);
    const VlTextRun& run = desc.runs[0];
    shaped.push_back({desc.language != nullptr ? desc.language : "<none>",
                      std::string(run.text, run.textLength),
                      run.families != nullptr ? run.families : "", run.size});
  });

  ASSERT_EQ(shaped.size(), std::size(kCases) * styles.size());
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.language);
    for (std::size_t s = 0; s < styles.size(); ++s) {
      const Shaped& one = shaped[i * styles.size() + s];
      EXPECT_EQ(one.tag, c.expectedTag != nullptr ? c.expectedTag : "<none>");
      EXPECT_TRUE(one.text.starts_with(c.lead)) << one.text;
      EXPECT_EQ(one.families, styles[s].families);
      EXPECT_EQ(one.size, styles[s].size);
    }
  }
}

}  // namespace
}  // namespace engine
