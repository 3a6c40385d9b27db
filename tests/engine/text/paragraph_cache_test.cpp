/*
 * Tests the cache's sharing, reference counts and handles without any real text system.
 * CountingShaper stands in for shaping and counts its calls, FakeParagraph carries a width equal
 * to the text's length in bytes, and Text builds a description with storage of its own. A test can
 * thus tell from the count whether a layout was reused and from the width which text a handle
 * belongs to.
 */
#include "engine/src/text/paragraph_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class FakeParagraph final : public ShapedParagraph {
 public:
  explicit FakeParagraph(float width) { metrics_.width = width; }
  const VlParagraphMetrics& metrics() const override { return metrics_; }

 private:
  VlParagraphMetrics metrics_{};
};

// Shapes by text length and counts what it shapes; an empty text fails.
struct CountingShaper {
  int calls = 0;
  ParagraphCache::Shaper shaper() {
    // The returned function keeps a pointer to this object, so the shaper has to outlive the
    // cache; the tests declare it first.
    return [this](const VlParagraphDesc& desc) -> std::unique_ptr<ShapedParagraph> {
      ++calls;
      if (desc.runs[0].textLength == 0)
        return nullptr;
      return std::make_unique<FakeParagraph>(static_cast<float>(desc.runs[0].textLength));
    };
  }
};

// The run points into value and the description points at run, both inside this object. A copied
// or moved Text would still point into the old one, so it must stay where it was built.
struct Text {
  std::string value;
  VlTextRun run{};
  VlParagraphDesc desc{};

  explicit Text(std::string text) : value(std::move(text)) {
    run.text = value.data();
    run.textLength = value.size();
    run.size = 14;
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
  }
};

TEST(ParagraphCache, SameDescriptionIsShapedOnceAndSharesTheHandle) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  Text first("Frames per second");
  Text again("Frames per second");
  VlParagraphMetrics metrics{};
  const uint64_t handle = cache.layout(first.desc, &metrics);
  EXPECT_EQ(cache.layout(again.desc, &metrics), handle);
  EXPECT_EQ(shaper.calls, 1);
  EXPECT_EQ(cache.shapeCount(), 1);
  // "Frames per second" has 17 characters, which the fake turns into the width.
  EXPECT_FLOAT_EQ(metrics.width, 17);
}

TEST(ParagraphCache, ChangedTextIsShapedAndTheRestIsNot) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  Text label("Worst frame");
  Text value("16.7 ms");
  cache.layout(label.desc, nullptr);
  cache.layout(value.desc, nullptr);
  // The next frame: the label again, one number changed.
  Text nextValue("16.8 ms");
  // The unchanged label is found again, so four layouts cost three shapings: the label, 16.7 ms
  // and 16.8 ms.
  cache.layout(label.desc, nullptr);
  cache.layout(nextValue.desc, nullptr);
  EXPECT_EQ(shaper.calls, 3);
}

TEST(ParagraphCache, LastReleaseFreesTheLayout) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  Text text("Reset");
  const uint64_t handle = cache.layout(text.desc, nullptr);
  // Each layout call adds a holder even when it returns an existing handle, so two releases are
  // needed.
  cache.layout(text.desc, nullptr);
  cache.release(handle);
  EXPECT_NE(cache.find(handle), nullptr) << "one holder is left";
  cache.release(handle);
  EXPECT_EQ(cache.find(handle), nullptr);
  EXPECT_EQ(cache.size(), 0u);
  // Laid out again after it was freed: shaped again, under a new handle.
  EXPECT_NE(cache.layout(text.desc, nullptr), handle);
  EXPECT_EQ(shaper.calls, 2);
}

TEST(ParagraphCache, ReleasingAnUnknownHandleChangesNothing) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  Text text("Reset");
  const uint64_t handle = cache.layout(text.desc, nullptr);
  cache.release(handle + 1);
  cache.release(0);
  EXPECT_NE(cache.find(handle), nullptr);
}

TEST(ParagraphCache, FailedShapingGivesHandleZeroAndZeroMetrics) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  Text empty("");
  VlParagraphMetrics metrics{};
  // A value other than zero beforehand shows that a failed layout clears the metrics rather than
  // leaving them untouched.
  metrics.width = 99;
  EXPECT_EQ(cache.layout(empty.desc, &metrics), 0u);
  EXPECT_FLOAT_EQ(metrics.width, 0);
  EXPECT_EQ(cache.size(), 0u);
}

TEST(ParagraphCache, HandlesSurviveTheTableGrowing) {
  CountingShaper shaper;
  ParagraphCache cache(shaper.shaper());
  // The pointers keep every Text at a fixed address while the vector grows.
  std::vector<std::unique_ptr<Text>> texts;
  std::vector<uint64_t> handles;
  for (int i = 0; i < 500; ++i) {
    // Lengths run from 1 to 500, so no two descriptions are equal and each width identifies its
    // handle.
    texts.push_back(std::make_unique<Text>(std::string(static_cast<std::size_t>(i + 1), 'x')));
    handles.push_back(cache.layout(texts.back()->desc, nullptr));
  }
  for (int i = 0; i < 500; ++i) {
    const ShapedParagraph* paragraph = cache.find(handles[static_cast<std::size_t>(i)]);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_FLOAT_EQ(paragraph->metrics().width, static_cast<float>(i + 1));
  }
  for (const uint64_t handle : handles)
    cache.release(handle);
  // Every text was laid out once, so one release each must empty the cache.
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace engine
