/*
 * Builds small paragraph descriptions, has writeParagraphKey turn each into a string, and compares
 * the strings. A key must differ when a field that affects the look differs, must match when equal
 * text sits at other addresses, and must tell apart runs that split the same text differently.
 * Description supplies a complete one-run baseline, so a test changes one field and calls key() to
 * get the result.
 */
#include "engine/src/text/paragraph_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

// One run plus the paragraph around it, editable field by field.
struct Description {
  std::string text = "144 Hz";
  VlTextRun run{};
  VlParagraphDesc desc{};

  Description() {
    run.text = text.data();
    run.textLength = text.size();
    run.families = "Noto Sans";
    run.size = 14;
    run.weight = 400;
    run.color = 0xFF000000;
    // This points into the object itself, so a copied Description would still refer to the run of
    // the one it was copied from. The tests construct a new one each time.
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = 200;
  }

  // Sets the pointer and length again first, because a test may have assigned a new text since
  // construction, which can change both.
  std::string key() {
    run.text = text.data();
    run.textLength = text.size();
    std::string result;
    writeParagraphKey(desc, result);
    return result;
  }
};

TEST(ParagraphKey, EveryFieldThatChangesTheLookChangesTheKey) {
  struct Case {
    const char* field;
    std::function<void(Description&)> change;
  };
  const Case kCases[] = {
      {"text", [](Description& d) { d.text = "145 Hz"; }},
      {"families", [](Description& d) { d.run.families = "DejaVu Sans"; }},
      {"default family", [](Description& d) { d.run.families = nullptr; }},
      {"size", [](Description& d) { d.run.size = 15; }},
      {"weight", [](Description& d) { d.run.weight = 800; }},
      {"letter spacing", [](Description& d) { d.run.letterSpacing = 0.5f; }},
      {"line height", [](Description& d) { d.run.height = 1.4f; }},
      {"colour", [](Description& d) { d.run.color = 0xFF000001; }},
      {"italic", [](Description& d) { d.run.italic = 1; }},
      {"underline", [](Description& d) { d.run.underline = 1; }},
      {"run language", [](Description& d) { d.run.language = "zh"; }},
      {"max width", [](Description& d) { d.desc.maxWidth = 201; }},
      {"max lines", [](Description& d) { d.desc.maxLines = 2; }},
      {"ellipsis", [](Description& d) { d.desc.ellipsis = 1; }},
      {"alignment", [](Description& d) { d.desc.align = VL_ALIGN_CENTER; }},
      {"paragraph language", [](Description& d) { d.desc.language = "ja"; }},
  };
  const std::string base = Description().key();
  for (const Case& c : kCases) {
    // A new baseline for each case keeps changes from adding up, so a failure names the one field
    // that the key misses.
    Description changed;
    c.change(changed);
    EXPECT_NE(changed.key(), base) << c.field;
  }
}

TEST(ParagraphKey, EqualContentInOtherBuffersGivesTheSameKey) {
  Description first;
  Description second;
  std::string families = "Noto Sans";  // same text, other memory
  second.run.families = families.c_str();
  EXPECT_EQ(first.key(), second.key());
}

TEST(ParagraphKey, RunBoundariesArePartOfTheKey) {
  const std::string text = "abc";
  // Both splits join to "abc" and the runs' other fields stay equal, so only the lengths 1+2
  // against 2+1 can make the keys differ.
  VlTextRun runs[2]{};
  runs[0].text = text.data();
  runs[1].text = text.data() + 1;
  runs[0].textLength = 1;  // "a" + "bc"
  runs[1].textLength = 2;
  VlParagraphDesc desc{};
  desc.runs = runs;
  desc.runCount = 2;
  std::string split;
  writeParagraphKey(desc, split);

  runs[0].textLength = 2;  // "ab" + "c"
  runs[1].text = text.data() + 2;
  runs[1].textLength = 1;
  std::string otherSplit;
  writeParagraphKey(desc, otherSplit);
  EXPECT_NE(split, otherSplit);
}

}  // namespace
}  // namespace engine
