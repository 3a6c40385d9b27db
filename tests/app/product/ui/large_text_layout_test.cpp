/*
 * Lays out the whole home screen at 2.25 times the normal text size, in three languages and two
 * window sizes, and judges the result from the drawing commands of the last frame. shownTexts
 * replays those commands, following saves, moves and clips, into one window box per visible text.
 * The test first finds the reset button's label among the boxes and compares it with the
 * paragraph's own metrics, then checks the boxes against each other, pair by pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/mirzol_locale.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/ui/home_view.h"
#include "tests/app/core/app/shell/shell_scene.h"

namespace app::product {
namespace {

using app::core::MirzolLocale;
using app::core::testing::ShellScene;

struct Box {
  float left, top, right, bottom;
  // Boxes that do not meet give an inverted result, so check empty() before using it: spans 0 to
  // 10 and 20 to 30 give left 20, right 10.
  Box intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  bool empty() const { return right <= left || bottom <= top; }
};

struct ShownText {
  std::string text;
  Box box;  // the part inside its clip
  float fontSize;
};

// Every text and icon the last frame shows, where it lands in the window, cut to its clip.
std::vector<ShownText> shownTexts(const ui::testing::FakeEngine& engine) {
  struct Saved {
    float dx, dy;
    Box clip;
  };
  std::vector<Saved> stack;
  float dx = 0, dy = 0;
  // Practically unbounded, so a text drawn under no clip keeps its whole box.
  Box clip{-1e9f, -1e9f, 1e9f, 1e9f};
  std::vector<ShownText> out;
  for (const VlCommand& c : engine.lastFrame) {
    switch (c.kind) {
      case VL_SAVE:
      case VL_BEGIN_LAYER:
        // Layers share the stack with plain saves, because the end of either must undo the moves
        // and clips made inside it.
        stack.push_back({dx, dy, clip});
        break;
      case VL_RESTORE:
      case VL_END_LAYER:
        // An unmatched restore is skipped, since back() on an empty vector is undefined.
        if (!stack.empty()) {
          dx = stack.back().dx;
          dy = stack.back().dy;
          clip = stack.back().clip;
          stack.pop_back();
        }
        break;
      case VL_TRANSLATE:
        dx += c.x0;
        dy += c.y0;
        break;
      case VL_CLIP_RRECT:
        // The rectangle comes in moved coordinates and is brought into the window's first: with dx
        // 100, an x of 10 and a width of 50 span 110 to 160. Rounded corners are not taken into
        // account.
        clip = clip.intersect({c.rect.x + dx, c.rect.y + dy, c.rect.x + dx + c.rect.width,
                               c.rect.y + dy + c.rect.height});
        break;
      case VL_PARAGRAPH: {
        const ui::testing::FakeParagraph* p = engine.paragraph(c.paragraph);
        if (p == nullptr || p->text.empty())
          break;
        const Box at{c.x0 + dx, c.y0 + dy, c.x0 + dx + p->metrics.width,
                     c.y0 + dy + p->metrics.height};
        const Box seen = at.intersect(clip);
        // A text clipped away entirely is left out, so it can neither be found nor overlap
        // another.
        if (!seen.empty())
          out.push_back({p->text, seen, p->size});
        break;
      }
      default:
        break;
    }
  }
  return out;
}

// Less than this of two texts on the same pixels is the rounding of line boxes, not an overlap.
constexpr float kTolerance = 0.5f;

TEST(LargeText, NothingOverlapsAndTheResetButtonStaysWholeAtTheLargestTextSize) {
  struct Case {
    MirzolLocale locale;
    ui::Size window;
  };
  const Case kCases[] = {
      {MirzolLocale::en, {1100, 760}}, {MirzolLocale::de, {1100, 760}},
      {MirzolLocale::ja, {1100, 760}}, {MirzolLocale::en, {680, 480}},
      {MirzolLocale::de, {680, 480}},  {MirzolLocale::ja, {680, 480}},
  };
  for (const Case& c : kCases) {
    const std::string scene = std::string(app::core::name(c.locale)) + " in " +
                              std::to_string(static_cast<int>(c.window.width)) + "x" +
                              std::to_string(static_cast<int>(c.window.height));
    SCOPED_TRACE(scene);
    ShellScene s;
    s.h.runner.metricsChanged(c.window.width, c.window.height, 1);
    // Scale and language are set before the home is shown, so its first layout already uses them.
    s.h.runner.textScaleChanged(2.25f);
    s.settings.values["locale"] = std::string(app::core::name(c.locale));
    s.extra = {displayInfoProvider.overrideWithValue(
        DisplayInfo{2560, 1440, 144, {60, 75, 100, 120, 144, 165, 240}})};
    s.showHome(VelistoHome());
    s.h.frame();

    const AppStrings& strings = appStringsFor(c.locale);
    const std::vector<ShownText> texts = shownTexts(s.h.engine);
    const auto reset = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) {
      return t.text == strings.resetButton();
    });
    ASSERT_NE(reset, texts.end()) << "the reset button is in view";
    EXPECT_FLOAT_EQ(reset->fontSize, 14 * 2.25f) << "its label is enlarged";
    const ui::testing::FakeParagraph* label =
        s.h.engine.drawnParagraph(std::string(strings.resetButton()));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->metrics.exceeded) << "the label is whole, never cut short";
    // The box is cut to its clip and the metrics are not, so the heights agree when nothing is cut
    // off above or below.
    EXPECT_NEAR(reset->box.bottom - reset->box.top, label->metrics.height, 0.01)
        << "and not cut by the panel's edge";

    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const Box both = texts[i].box.intersect(texts[j].box);
        // Both directions must exceed the tolerance: lines sharing 0.3 of height pass however wide
        // they are, and boxes apart give a negative extent.
        const bool overlap =
            both.right - both.left > kTolerance && both.bottom - both.top > kTolerance;
        EXPECT_FALSE(overlap) << "\"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace app::product
