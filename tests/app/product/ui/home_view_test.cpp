#include "app/product/ui/home_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/mirzol_locale.h"
#include "app/product/di/frame_measurement_provider.h"
#include "app/product/logic/rate_text.h"
#include "app/product/logic/results_report.h"
#include "app/product/product_identity.h"
#include "app/product/ui/motion_layout.h"
#include "tests/app/product/logic/text_lines.h"
#include "tests/app/product/ui/product_harness.h"
#include "tests/support/fake_settings.h"
#include "tests/ui/support/render_tree.h"
#include "ui/material/buttons.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/sized_box.h"

namespace app::product {
namespace {

const AppStrings& en() {
  return appStringsFor(app::core::MirzolLocale::en);
}

// The panel at the left of a window, as tall as the window, the rest empty.
ui::AnyView panelAlone() {
  return ui::Row({ControlPanel(), ui::Expanded(ui::SizedBox(std::nullopt, std::nullopt))},
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch});
}

// What the measured section's live region says to a screen reader; empty when it says nothing.
std::string measuredSectionSays(const testing::ProductHarness& h) {
  for (const auto& node : h.screen.engine.semantics)
    if (node.name == en().measuredHeader() && !node.value.empty())
      return node.value;
  return std::string();
}

// Feeds the meter at 60 Hz for `durationUs` through its controller, as the motion area would.
void feed(FpsController& controller, std::int64_t startUs, std::int64_t durationUs) {
  for (std::int64_t t = startUs; t <= startUs + durationUs; t += 16'667)
    controller.tick(t);
}

TEST(ControlPanel, HighlightsOnlyTheLabelOfTheCurrentRate) {
  struct Case {
    std::int64_t frequency;
    std::vector<std::int64_t> rates;
    std::string highlighted;  // empty: none
  };
  const Case cases[] = {
      {144, {60, 120, 144}, "144"},
      {60, {60, 120, 144}, "60"},
      {1, {60}, ""},  // the hardware default is no rate of the list
      {75, {60, 120, 144}, ""},
  };
  for (const Case& c : cases) {
    testing::ProductHarness h({1100, 700},
                              {testing::displayIs(DisplayInfo{1920, 1080, c.frequency, c.rates})});
    h.show(panelAlone());
    const auto& colors = h.theme.colorScheme;
    for (std::int64_t rate : c.rates) {
      const std::string label = std::to_string(rate);
      const auto* paragraph = h.screen.engine.drawnParagraph(label);
      ASSERT_NE(paragraph, nullptr) << label;
      EXPECT_EQ(paragraph->weight, 700);
      const bool current = label == c.highlighted;
      EXPECT_EQ(paragraph->color, current ? colors.onPrimary : colors.onSurface)
          << c.frequency << " / " << label;
    }
    EXPECT_NE(h.screen.engine.drawnParagraph(en().resolutionLine(1920, 1080)), nullptr);
    const std::string rateLine = c.frequency > 1 ? en().currentHz(std::to_string(c.frequency))
                                                 : std::string(en().currentHzNotReported());
    EXPECT_NE(h.screen.engine.drawnParagraph(rateLine), nullptr);
  }
}

// Where the platform gives exact rates, 59.94 Hz and 60 Hz at one resolution are two labels,
// and the current mode's exact rate picks the highlighted one, which the mode line names too.
TEST(ControlPanel, ShowsTwoExactRatesThatRoundAlikeAsTwoLabels) {
  struct Case {
    RefreshRational current;
    const char* highlighted;
  };
  const RefreshRational ntsc{60'000, 1'001};
  const RefreshRational whole{60, 1};
  for (const Case& c : {Case{ntsc, "59.94"}, Case{whole, "60"}}) {
    SCOPED_TRACE(c.highlighted);
    DisplayInfo info{1920, 1080, 60, {60}};
    info.exactRate = c.current;
    info.exactRates = {ntsc, whole};
    testing::ProductHarness h({1100, 700}, {testing::displayIs(info)});
    h.show(panelAlone());
    const auto& colors = h.theme.colorScheme;
    const auto first = h.screen.engine.textPosition("59.94");
    const auto second = h.screen.engine.textPosition("60");
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->x, second->x);
    for (const char* label : {"59.94", "60"}) {
      const bool current = std::string(label) == c.highlighted;
      EXPECT_EQ(h.screen.engine.drawnParagraph(label)->color,
                current ? colors.onPrimary : colors.onSurface)
          << label;
    }
    EXPECT_TRUE(h.screen.engine.textPosition(en().currentHz(c.highlighted)).has_value());
  }
}

TEST(ControlPanel, RateLabelsWrapSixPixelsApart) {
  std::vector<std::int64_t> rates;
  for (int hz = 50; hz < 50 + 20 * 5; hz += 5)
    rates.push_back(hz);
  testing::ProductHarness h({1100, 700}, {testing::displayIs(DisplayInfo{1920, 1080, 60, rates})});
  h.show(panelAlone());
  const auto first = h.screen.engine.textRect("50");
  const auto second = h.screen.engine.textRect("55");
  const auto last = h.screen.engine.textRect("145");
  ASSERT_TRUE(first && second && last);
  EXPECT_EQ(first->y, second->y);
  // The fake engine makes a 12 px digit 6 px wide: "50" is 12 wide, plus 2 x 10 padding, plus 6.
  EXPECT_FLOAT_EQ(first->width, 12);
  EXPECT_FLOAT_EQ(second->x - first->x, first->width + 20 + 6);
  EXPECT_GT(last->y, first->y);  // twenty labels do not fit on one line of 308 px
  EXPECT_LE(last->right() + 10, ControlPanel::kWidth - ControlPanel::kMargin);
}

TEST(ControlPanel, DisplaySectionForEachStateOfTheQuery) {
  const ui::ColorScheme colors = ::ui::testing::lightTheme().colorScheme;
  struct Case {
    const char* name;
    state::Override query;
    std::optional<std::uint32_t> notDetectedColor;  // unset: not shown
    bool spinner;
  };
  const Case cases[] = {
      {"loading", displayInfoProvider.overrideWith([](state::Ref&) {
         static state::ManualTaskRunner runner;
         return state::Promise<std::optional<DisplayInfo>>(runner).future();
       }),
       std::nullopt, true},
      {"error",
       displayInfoProvider.overrideWith(
           [](state::Ref&) -> state::Future<std::optional<DisplayInfo>> {
             throw std::runtime_error("no display");
           }),
       colors.error, false},
      {"null", testing::displayIs(std::nullopt), colors.onSurfaceVariant, false},
  };
  for (const Case& c : cases) {
    testing::ProductHarness h({1100, 700}, {c.query});
    h.show(panelAlone());
    const auto* text = h.screen.engine.drawnParagraph(std::string(en().notDetected()));
    ASSERT_EQ(text != nullptr, c.notDetectedColor.has_value()) << c.name;
    if (text != nullptr) {
      EXPECT_EQ(text->color, *c.notDetectedColor) << c.name;
    }
    EXPECT_EQ(!h.screen.engine.commands(VL_ARC).empty(), c.spinner) << c.name;
    // The measured section is there whatever the display query did.
    EXPECT_NE(h.screen.engine.drawnParagraph(en().fpsLine(0)), nullptr) << c.name;
  }
}

TEST(ControlPanel, NoReportedRatesStillShowsTheModeAndSaysSo) {
  testing::ProductHarness h({1100, 700}, {testing::displayIs(DisplayInfo{2560, 1440, 0, {}})});
  h.show(panelAlone());
  const auto* none = h.screen.engine.drawnParagraph(std::string(en().reportedNone()));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->color, h.theme.colorScheme.onSurfaceVariant);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().resolutionLine(2560, 1440)), nullptr);
}

TEST(ControlPanel, FrameTimesShowDashesUntilTheMeterHasSamplesThenOneDecimal) {
  testing::ProductHarness h({1100, 700}, {testing::displayIs(std::nullopt)});
  h.show(panelAlone());
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameAvg("\u2014")), nullptr);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameWorst("\u2014")), nullptr);

  feed(h.controller(), 0, 1'000'000);
  h.screen.frame();
  const int count = h.controller().meter().fpsAt(h.controller().lastElapsedUs());
  EXPECT_GE(count, 59);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameAvg("16.7")), nullptr);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameWorst("16.7")), nullptr);
  const auto* fps = h.screen.engine.drawnParagraph(en().fpsLine(count));
  ASSERT_NE(fps, nullptr);
  EXPECT_EQ(fps->weight, 800);
  EXPECT_EQ(fps->color, h.theme.colorScheme.primary);
}

TEST(ControlPanel, ResetButtonClearsTheMeasurement) {
  testing::ProductHarness h({1100, 700}, {testing::displayIs(std::nullopt)});
  h.show(panelAlone());
  feed(h.controller(), 0, 1'000'000);
  h.screen.frame();
  const auto label = h.screen.engine.textPosition(std::string(en().resetButton()));
  ASSERT_TRUE(label.has_value());
  h.screen.tap(label->x + 4, label->y + 4);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().fpsLine(0)), nullptr);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameAvg("\u2014")), nullptr);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().frameWorst("\u2014")), nullptr);
}

// The late frames the tool itself caused are said apart, under all the late ones, on screen and
// to a screen reader, and only once there is one: before that the line takes no room.
TEST(ControlPanel, SaysHowManyLateFramesWereTheToolsOwnOnlyWhileThereAreAny) {
  testing::ProductHarness h({1100, 760}, {testing::displayIs(DisplayInfo{1920, 1080, 60, {60}})});
  h.screen.runner.semantics().setEnabled(true);
  h.show(panelAlone());
  const auto said = [&] { return measuredSectionSays(h); };
  const std::string ownWords = "of which Velisto's own";
  std::int64_t t = 0;
  const auto tick = [&](std::int64_t intervalUs, bool own = false) {
    h.controller().tick(t += intervalUs, own);
  };
  const auto second = [&] {
    for (int i = 0; i < 66; ++i)
      tick(16'667);
    h.screen.frame();
  };
  // One of the display's late frames: counted, none of them the tool's.
  second();
  tick(33'333);
  second();
  EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(1)), nullptr);
  EXPECT_FALSE(h.screen.engine.textPosition(en().ownLateFrames(0)).has_value());
  EXPECT_EQ(said().find(ownWords), std::string::npos) << said();
  const auto timingBefore =
      h.screen.engine.textPosition(std::string(en().timingSourceLine(TimingSource::timer)));

  // Two of the tool's own, one long enough to be late: both lines say it.
  tick(16'667, true);
  tick(50'000, true);
  second();
  EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(2)), nullptr)
      << ::testing::PrintToString(h.screen.engine.drawnTexts());
  const auto own = h.screen.engine.textPosition(en().ownLateFrames(1));
  const auto late = h.screen.engine.textPosition(en().lateFrames(2));
  ASSERT_TRUE(own && late);
  EXPECT_GT(own->y, late->y) << "under the late frames";
  EXPECT_NE(said().find(en().lateFrames(2) + ", " + en().ownLateFrames(1) + ", "),
            std::string::npos)
      << said();
  const auto timingAfter =
      h.screen.engine.textPosition(std::string(en().timingSourceLine(TimingSource::timer)));
  ASSERT_TRUE(timingBefore && timingAfter);
  EXPECT_GT(timingAfter->y, timingBefore->y) << "the line takes its room only when shown";

  // A reset forgets them.
  const auto reset = h.screen.engine.textPosition(std::string(en().resetButton()));
  ASSERT_TRUE(reset.has_value());
  h.screen.tap(reset->x + 4, reset->y + 4);
  EXPECT_FALSE(h.screen.engine.textPosition(en().ownLateFrames(1)).has_value());
}

// Late against one refresh of the reported rate; with no rate, against the stream's median:
// a 30 FPS stream is late on a 60 Hz display and on time where no rate is known.
TEST(ControlPanel, CountsLateFramesAgainstTheReportedRateAndResetsTheCount) {
  struct Case {
    std::optional<DisplayInfo> display;
    std::int64_t periodUs;
    int late;  // over one second of frames
  };
  const Case kCases[] = {
      {DisplayInfo{1920, 1080, 60, {60}}, 16'667, 0},
      {DisplayInfo{1920, 1080, 60, {60}}, 33'333, 30},
      {DisplayInfo{1920, 1080, 0, {}}, 33'333, 0},
      {std::nullopt, 33'333, 0},
  };
  for (const Case& c : kCases) {
    testing::ProductHarness h({1100, 700}, {testing::displayIs(c.display)});
    h.show(panelAlone());
    EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(0)), nullptr);
    for (std::int64_t t = 0; t <= 1'000'000; t += c.periodUs)
      h.controller().tick(t);
    h.screen.frame();
    EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(c.late)), nullptr)
        << c.periodUs << " µs, expected " << c.late;
  }
  testing::ProductHarness h({1100, 700}, {testing::displayIs(DisplayInfo{1920, 1080, 60, {60}})});
  h.show(panelAlone());
  for (std::int64_t t = 0; t <= 1'000'000; t += 33'333)
    h.controller().tick(t);
  h.screen.frame();
  const auto label = h.screen.engine.textPosition(std::string(en().resetButton()));
  ASSERT_TRUE(label.has_value());
  h.screen.tap(label->x + 4, label->y + 4);
  EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(0)), nullptr) << "reset";
}

// Under the current mode, the exact rate in muted text, or that it is not known; a frame is late
// against one refresh at that rate, not at its rounding.
TEST(ControlPanel, ShowsTheExactRateAndJudgesLateFramesByIt) {
  struct Case {
    std::optional<RefreshRational> exact;
    const char* line;
    int late;  // of a second of 25.01 ms frames
  };
  const Case kCases[] = {
      // 1.5 refreshes at 59.940 Hz are 25.025 ms, at 60 Hz 25.0 ms.
      {RefreshRational{60'000, 1'001}, "exact rate: 59.940 Hz", 0},
      {std::nullopt, "exact rate: not known", 39},
  };
  for (const Case& c : kCases) {
    DisplayInfo info{1920, 1080, 60, {60, 120}};
    info.exactRate = c.exact;
    testing::ProductHarness h({1100, 700}, {testing::displayIs(info)});
    h.show(panelAlone());
    const auto* line = h.screen.engine.drawnParagraph(c.line);
    ASSERT_NE(line, nullptr) << c.line;
    EXPECT_EQ(line->color, h.theme.colorScheme.onSurfaceVariant);
    const auto mode = h.screen.engine.textPosition(en().currentHz("60"));
    const auto exact = h.screen.engine.textPosition(c.line);
    ASSERT_TRUE(mode && exact);
    EXPECT_GT(exact->y, mode->y) << "under the current mode";
    for (std::int64_t t = 0; t <= 1'000'000; t += 25'010)
      h.controller().tick(t);
    h.screen.frame();
    EXPECT_NE(h.screen.engine.drawnParagraph(en().lateFrames(c.late)), nullptr) << c.line;
  }
}

// A mode change that takes the exact rate away (or brings it) moves nothing in the panel.
TEST(ControlPanel, FiguresAndButtonKeepTheirPlaceWhetherTheExactRateIsKnownOrNot) {
  struct Placed {
    float exact, fps, reset;
  };
  std::vector<Placed> placed;
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known);
    for (const std::int64_t frequency : {std::int64_t{60}, std::int64_t{0}}) {
      DisplayInfo info{1920, 1080, frequency, {60, 120}};
      if (known)
        info.exactRate = RefreshRational{60'000, 1'001};
      testing::ProductHarness h({1100, 700}, {testing::displayIs(info)});
      h.show(panelAlone());
      const auto exact = h.screen.engine.textPosition(known ? en().exactRate("59.940")
                                                            : std::string(en().exactRateUnknown()));
      const auto fps = h.screen.engine.textPosition(en().fpsLine(0));
      const auto reset = h.screen.engine.textPosition(std::string(en().resetButton()));
      ASSERT_TRUE(exact && fps && reset);
      placed.push_back({exact->y, fps->y, reset->y});
    }
  }
  for (const Placed& p : placed) {
    EXPECT_FLOAT_EQ(p.exact, placed[0].exact);
    EXPECT_FLOAT_EQ(p.fps, placed[0].fps);
    EXPECT_FLOAT_EQ(p.reset, placed[0].reset);
  }
}

TEST(ControlPanel, SaysTheRateIsNotReportedWhenTheSystemGivesNone) {
  struct Case {
    std::int64_t frequency;
    bool reported;
  };
  // 0 and 1 stand for the hardware's default rate; plain X servers report 0.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{60, true}}) {
    SCOPED_TRACE(c.frequency);
    testing::ProductHarness h(
        {1100, 700}, {testing::displayIs(DisplayInfo{1920, 1080, c.frequency, {60, 120}})});
    h.show(panelAlone());
    const std::string figure = en().currentHz(std::to_string(c.frequency));
    const std::string notReported(en().currentHzNotReported());
    EXPECT_EQ(h.screen.engine.drawnParagraph(figure) != nullptr, c.reported);
    const auto* line = h.screen.engine.drawnParagraph(c.reported ? figure : notReported);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, h.theme.colorScheme.primary);
    if (!c.reported) {
      EXPECT_EQ(h.screen.engine.drawnParagraph(notReported), line);
      for (const char* label : {"60", "120"}) {
        const auto* rate = h.screen.engine.drawnParagraph(label);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->color, h.theme.colorScheme.onSurface) << label << " is not highlighted";
      }
    }
  }
}

// A shape of the last frame and the room the clips around it leave, both in window coordinates.
struct ShapeOnScreen {
  ui::Rect outline;
  ui::Rect visible;
};

// The first `kind` command of `color` in the last frame, or the lowest on screen.
std::optional<ShapeOnScreen> shapeOnScreen(const testing::ProductHarness& h, VlCommandKind kind,
                                           std::uint32_t color, bool lowest = false) {
  std::optional<ShapeOnScreen> found;
  const ui::Rect window{0, 0, 1e6f, 1e6f};
  for (const ui::testing::PlacedCommand& placed : h.screen.engine.placedCommands(window)) {
    if (placed.command.kind != static_cast<std::uint32_t>(kind) || placed.command.color != color)
      continue;
    const ShapeOnScreen shape{placed.rect, placed.visible};
    if (!lowest)
      return shape;
    if (!found || shape.outline.top() > found->outline.top())
      found = shape;
  }
  return found;
}

std::optional<ShapeOnScreen> resetButtonOnScreen(const testing::ProductHarness& h) {
  // Of the outlined buttons (that colour) the lowest: "Test every rate" sits under the rates.
  return shapeOnScreen(h, VL_STROKE_RRECT, h.theme.colorScheme.outline, true);
}

std::optional<ShapeOnScreen> adviceOnScreen(const testing::ProductHarness& h) {
  return shapeOnScreen(h, VL_FILL_RRECT, h.theme.colorScheme.surfaceContainerLow);
}

std::vector<std::int64_t> longListOfRates() {
  return {24, 25, 30, 48, 50, 59, 60, 75, 100, 120, 144, 165, 240};
}

// The verdict the panel shows now, of the measurement the harness holds, against `modeHz`.
std::string verdictShown(testing::ProductHarness& h, const AppStrings& strings, double modeHz) {
  const FrameMeasurement& measurement = *h.container->read(frameMeasurementProvider);
  return verdictLine(measurement.verdict(modeHz), measurement.estimate(), modeHz, strings);
}

// Where the measured section ends: below the verdict, which keeps two lines' room.
float sectionsEndOf(testing::ProductHarness& h, const AppStrings& strings, double modeHz) {
  const auto at = h.screen.engine.textRect(verdictShown(h, strings, modeHz));
  if (!at)
    return -1;
  constexpr float kTwoLines = 2 * 20;  // bodyMedium's line height
  return at->y + std::max(kTwoLines, at->height);
}

TEST(ControlPanel, ResetButtonStaysWholeAndInViewAtEverySize) {
  struct Case {
    const char* name;
    float height;  // of the panel: the window less the shell's header and footer
    app::core::MirzolLocale locale;
    float lineHeightScale;
  };
  const Case cases[] = {
      {"smallest window, English", 390, app::core::MirzolLocale::en, 1},
      {"smallest window, German, tall lines", 390, app::core::MirzolLocale::de, 1.36f},
      {"smallest window, Japanese, tall lines", 390, app::core::MirzolLocale::ja, 1.36f},
      {"block just shorter than the button", 330, app::core::MirzolLocale::en, 1},
      {"sections alone taller than the panel", 200, app::core::MirzolLocale::de, 1.36f},
      {"default window, tall lines", 670, app::core::MirzolLocale::ja, 1.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ProductHarness h({1100, c.height},
                              {testing::displayIs(DisplayInfo{2560, 1440, 144, longListOfRates()})},
                              c.locale);
    h.screen.engine.lineHeightScale = c.lineHeightScale;
    h.show(panelAlone());
    const auto button = resetButtonOnScreen(h);
    ASSERT_TRUE(button.has_value());
    // The stroke runs half a pixel inside the button's 40-pixel box.
    EXPECT_NEAR(button->outline.height, ui::kButtonHeight - 1, 0.01);
    EXPECT_GE(button->outline.top(), button->visible.top());
    EXPECT_LE(button->outline.bottom(), button->visible.bottom());
    EXPECT_GE(button->outline.top(), 0);
    EXPECT_LE(button->outline.bottom(), c.height - ControlPanel::kMargin);
  }
}

TEST(ControlPanel, WhereEverythingFitsGapAndBlockShareTheFreeHeight) {
  for (const auto locale : {app::core::MirzolLocale::en, app::core::MirzolLocale::de}) {
    SCOPED_TRACE(app::core::name(locale));
    const float height = 670;  // the default window less the shell's header and footer
    testing::ProductHarness h(
        {1100, height}, {testing::displayIs(DisplayInfo{2560, 1440, 144, {60, 120, 144}})}, locale);
    h.show(panelAlone());
    const AppStrings& strings = appStringsFor(locale);
    const float sectionsEnd = sectionsEndOf(h, strings, 144);
    ASSERT_GT(sectionsEnd, 0);
    const float free = height - ControlPanel::kMargin - sectionsEnd;
    // The advice box starts half-way down the free height, or higher as far as the whole block
    // needs (the German one is taller than half).
    const auto rects = h.screen.engine.filledRects();
    const auto advice =
        std::find_if(rects.begin(), rects.end(), [&](const ui::testing::DrawnRect& r) {
          return r.color == h.theme.colorScheme.surfaceContainerLow;
        });
    ASSERT_NE(advice, rects.end());
    const float whole = advice->rect.height + 12 + ui::kButtonHeight;
    EXPECT_FLOAT_EQ(advice->rect.y, sectionsEnd + std::min(free / 2, free - whole));
    // Nothing scrolls, the button ends at or above the margin.
    EXPECT_TRUE(h.screen.engine.commands(VL_CLIP_RRECT).empty());
    const auto button = resetButtonOnScreen(h);
    ASSERT_TRUE(button.has_value());
    EXPECT_LT(button->outline.bottom(), height - ControlPanel::kMargin);
  }
}

TEST(ControlPanel, BottomBlockKeepsTheResetButtonInViewWhenRoomRunsShort) {
  struct Case {
    float height;
    bool adviceVisible;
  };
  for (const Case& c : {Case{700, true}, Case{330, false}}) {
    testing::ProductHarness h({1100, c.height},
                              {testing::displayIs(DisplayInfo{1920, 1080, 60, {60}})});
    h.show(panelAlone());
    const auto reset = h.screen.engine.textPosition(std::string(en().resetButton()));
    ASSERT_TRUE(reset.has_value()) << c.height;
    EXPECT_LE(reset->y + 14, c.height - 16) << c.height;
    const auto advice = h.screen.engine.textPosition(std::string(en().infoText()));
    if (c.adviceVisible) {
      ASSERT_TRUE(advice.has_value());
      // Gap and block share the free height: the block starts half-way down it.
      EXPECT_GT(advice->y, c.height / 2 - 60);
    }
    // Without room for the whole box, the box is left out.
    if (!c.adviceVisible) {
      EXPECT_FALSE(advice.has_value());
    }
  }
}

// Where the free height below the sections holds the advice box, its button and the space
// between, the box is shown whole (the gap above giving way); where it does not, the box is left
// out, never cut. Timing lines that wrap and tall lines (150 % on some platforms) included.
TEST(ControlPanel, AdviceBoxIsShownWholeOrNotAtAll) {
  struct Case {
    app::core::MirzolLocale locale;
    float lineHeightScale;
  };
  for (const Case c :
       {Case{app::core::MirzolLocale::en, 1}, Case{app::core::MirzolLocale::es, 1},
        Case{app::core::MirzolLocale::pt, 1.36f}, Case{app::core::MirzolLocale::ja, 1.36f}}) {
    const AppStrings& strings = appStringsFor(c.locale);
    const auto display = testing::displayIs(DisplayInfo{2560, 1440, 144, {60, 120, 144}});
    // Measured once with room to spare: where the sections end and how tall the box is.
    testing::ProductHarness tall({1100, 2000}, {display}, c.locale);
    tall.screen.engine.lineHeightScale = c.lineHeightScale;
    tall.show(panelAlone());
    const auto box = adviceOnScreen(tall);
    ASSERT_TRUE(box);
    const float sectionsEnd = sectionsEndOf(tall, strings, 144);
    ASSERT_GT(sectionsEnd, 0);
    const float whole = box->outline.height + 12 + ui::kButtonHeight;
    for (float height = 300; height <= 900; height += 7) {
      SCOPED_TRACE(std::string(app::core::name(c.locale)) + " " + std::to_string(height));
      const float free = height - ControlPanel::kMargin - sectionsEnd;
      if (std::abs(free - whole) < 1)
        continue;
      testing::ProductHarness h({1100, height}, {display}, c.locale);
      h.screen.engine.lineHeightScale = c.lineHeightScale;
      h.show(panelAlone());
      const auto advice = adviceOnScreen(h);
      const bool text = h.screen.engine.textPosition(std::string(strings.infoText())).has_value();
      EXPECT_EQ(text, advice.has_value());
      ASSERT_EQ(advice.has_value(), free > whole);
      const auto button = resetButtonOnScreen(h);
      ASSERT_TRUE(button.has_value());
      if (!advice)
        continue;
      EXPECT_FLOAT_EQ(advice->outline.height, box->outline.height);
      EXPECT_GE(advice->outline.top(), advice->visible.top());
      EXPECT_LE(advice->outline.bottom(), advice->visible.bottom());
      EXPECT_GE(advice->outline.top(), sectionsEnd);
      EXPECT_LT(advice->outline.bottom(), button->outline.top());
      // The block sits half-way down the free height, or lower only as far as the box needs.
      EXPECT_NEAR(advice->outline.top(), sectionsEnd + std::min(free / 2, free - whole), 0.01);
    }
  }
}

// An advice box left out is not read out either.
TEST(ControlPanel, AdviceLeftOutIsNotInTheSemanticsTree) {
  for (const float height : {700.0f, 330.0f}) {
    SCOPED_TRACE(height);
    testing::ProductHarness h({1100, height},
                              {testing::displayIs(DisplayInfo{1920, 1080, 60, {60}})});
    h.screen.runner.semantics().setEnabled(true);
    h.show(panelAlone());
    const bool shown = adviceOnScreen(h).has_value();
    EXPECT_EQ(shown, height > 500);
    EXPECT_EQ(h.screen.engine.semanticsNode(ui::SemanticsRole::text,
                                            std::string(en().infoText())) != nullptr,
              shown);
  }
}

// The scroll bar's thumb and the fade bands of the last frame.
struct Overflow {
  std::optional<ui::Rect> thumb;
  std::optional<VlCommand> topFade, bottomFade;
};

Overflow overflowOf(const testing::ProductHarness& h, float panelHeight) {
  Overflow o;
  for (const VlCommand& c : h.screen.engine.fills(h.theme.colorScheme.outline)) {
    if (c.rect.width == 4)
      o.thumb = ui::Rect{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
  }
  for (const VlCommand& c : h.screen.engine.commands(VL_FILL_GRADIENT)) {
    if (c.color != h.theme.pageBackground || c.rect.width != ControlPanel::kWidth)
      continue;
    if (c.rect.y == 0)
      o.topFade = c;
    if (c.rect.y + c.rect.height == panelHeight)
      o.bottomFade = c;
  }
  return o;
}

// A panel taller than the window shows that it scrolls: a bar at its right edge inside the margin
// and a fade at the edge where it goes on; the wheel and the keys move it.
TEST(ControlPanel, OverflowShowsABarAndAFadeWhereTheContentGoesOn) {
  const float height = 390;  // the smallest window less the shell's header and footer
  testing::ProductHarness h({680, height},
                            {testing::displayIs(DisplayInfo{2560, 1440, 144, longListOfRates()})},
                            app::core::MirzolLocale::es);
  h.screen.engine.lineHeightScale = 1.36f;
  h.show(panelAlone());
  const std::string header = "PANTALLA";
  // At rest at the end: the content goes on above.
  Overflow o = overflowOf(h, height);
  ASSERT_TRUE(o.thumb.has_value());
  EXPECT_GE(o.thumb->x, ControlPanel::kWidth - ControlPanel::kMargin);
  EXPECT_LE(o.thumb->right(), ControlPanel::kWidth);
  EXPECT_FLOAT_EQ(o.thumb->bottom(), height - 2);
  ASSERT_TRUE(o.topFade.has_value());
  EXPECT_FALSE(o.bottomFade.has_value());
  // The background at the edge, clear towards the content.
  EXPECT_EQ(o.topFade->color2 & 0xFF000000u, 0u);
  EXPECT_EQ(o.topFade->color2 & 0x00FFFFFFu, h.theme.pageBackground & 0x00FFFFFFu);
  EXPECT_LT(o.topFade->y0, o.topFade->y1);
  const float restingY = h.screen.engine.textPosition(header)->y;
  EXPECT_LT(restingY, ControlPanel::kMargin);

  // Home: the start is in view, the content goes on below.
  h.screen.key(ui::Key::home);
  h.screen.frame();
  o = overflowOf(h, height);
  EXPECT_FLOAT_EQ(h.screen.engine.textPosition(header)->y, ControlPanel::kMargin);
  ASSERT_TRUE(o.thumb.has_value());
  EXPECT_FLOAT_EQ(o.thumb->y, 2);
  EXPECT_FALSE(o.topFade.has_value());
  ASSERT_TRUE(o.bottomFade.has_value());
  EXPECT_GT(o.bottomFade->y0, o.bottomFade->y1);

  // The wheel, then End, move it back.
  h.screen.wheel(100, 200, 30);
  h.screen.frame();
  EXPECT_FLOAT_EQ(h.screen.engine.textPosition(header)->y, ControlPanel::kMargin - 30);
  h.screen.key(ui::Key::end);
  h.screen.frame();
  EXPECT_FLOAT_EQ(h.screen.engine.textPosition(header)->y, restingY);
}

TEST(ControlPanel, PanelThatFitsShowsNoBarAndNoFade) {
  testing::ProductHarness h({1100, 670},
                            {testing::displayIs(DisplayInfo{2560, 1440, 144, {60, 120, 144}})});
  h.show(panelAlone());
  const Overflow o = overflowOf(h, 670);
  EXPECT_FALSE(o.thumb.has_value());
  EXPECT_FALSE(o.topFade.has_value());
  EXPECT_FALSE(o.bottomFade.has_value());
  EXPECT_TRUE(h.screen.engine.commands(VL_FILL_GRADIENT).empty());
}

TEST(VelistoHome, ASteadyFrameSendsTheBarsAndTheGraphLayersAndTheRootDrawOnly) {
  state::ManualTaskRunner saves;
  std::vector<state::Override> overrides;
  overrides.push_back(app::core::appSpecProvider.overrideWithValue(velistoAppSpec()));
  overrides.push_back(app::core::settingsServiceProvider.overrideWithValue(
      std::shared_ptr<app::core::SettingsService>(
          std::make_shared<app::core::testing::FakeSettings>(saves))));
  overrides.push_back(app::core::localeSourcesProvider.overrideWithValue(app::core::LocaleSources{
      [] { return std::optional<std::string>(); },
      [] { return std::optional<std::string>(); },
      [](const std::string&) { return std::optional<std::string>(); },
  }));
  overrides.push_back(displayQueryProvider.overrideWithValue([] {
    return std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 120}});
  }));
  testing::ProductHarness h({1100, 700}, std::move(overrides));
  h.show(VelistoHome());
  h.screen.advance(3'000'000);  // 60 Hz frames: the figures settle
  h.screen.frame();
  const auto& engine = h.screen.engine;
  ASSERT_EQ(engine.lastDefinitions.size(), 2u);
  // Two definitions, then the draw of the root's layer.
  ASSERT_EQ(engine.lastTopLevel.size(), 1u) << "a command outside a definition";
  EXPECT_EQ(engine.lastSubmission.back().kind, static_cast<std::uint32_t>(VL_DRAW_LAYER));
  ASSERT_NE(engine.rootLayer(), 0u);
  for (const std::uint64_t layer : engine.lastDefinitions)
    EXPECT_NE(engine.rootLayer(), layer);
  // One definition is the two bars, the other the frame-time graph: a mark per frame and lines.
  const auto* motion =
      ui::testing::findRenderBox<RenderMotionLayout>(h.screen.runner.rootRenderBox());
  ASSERT_NE(motion, nullptr);
  ASSERT_EQ(motion->children().size(), 4u);
  const std::uint64_t barsLayer = ui::testing::FakeEngine::layerOf(*motion->children()[0]);
  const std::uint64_t graphLayer = ui::testing::FakeEngine::layerOf(*motion->children()[3]);
  const auto& scheme = h.theme.colorScheme;
  int bars = 0;
  int graphs = 0;
  for (const std::uint64_t layer : engine.lastDefinitions) {
    const std::vector<VlCommand>* definition = engine.layerCommands(layer);
    ASSERT_NE(definition, nullptr);
    std::vector<std::uint32_t> fills;
    std::size_t lines = 0;
    for (const VlCommand& c : *definition) {
      if (c.kind == VL_FILL_RRECT)
        fills.push_back(c.color);
      lines += c.kind == VL_LINE ? 1 : 0;
    }
    if (layer == barsLayer &&
        fills == std::vector<std::uint32_t>{scheme.primary, scheme.tertiary} && lines == 0)
      ++bars;
    // Three seconds of frames at 60 Hz, the dashes.
    else if (layer == graphLayer && fills.size() > 100 && lines > 0)
      ++graphs;
  }
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(graphs, 1);
  // And the window still shows everything.
  EXPECT_NE(engine.drawnParagraph(en().resetButton().data()), nullptr);
  EXPECT_EQ(engine.unknownLayerDraws, 0);
}

}  // namespace
}  // namespace app::product

namespace app::product {
namespace {

using testing::hasLine;

// Copy results sits beside Reset meter with its label where both labels fit whole, else as its
// icon alone, named by its tooltip; the row keeps the button's height either way.
TEST(ControlPanel, CopyResultsBesideResetLabelledOrAsItsIcon) {
  struct Case {
    app::core::MirzolLocale locale;
    bool labelled;
  };
  for (const Case& c :
       {Case{app::core::MirzolLocale::en, true}, Case{app::core::MirzolLocale::de, false}}) {
    SCOPED_TRACE(app::core::name(c.locale));
    const AppStrings& strings = appStringsFor(c.locale);
    testing::ProductHarness h(
        {1100, 760}, {testing::displayIs(DisplayInfo{1920, 1080, 60, {60, 120}})}, c.locale);
    h.show(panelAlone());
    const auto reset = h.screen.engine.textPosition(std::string(strings.resetButton()));
    const auto copy = h.screen.engine.textPosition(std::string(strings.copyButton()));
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(copy.has_value(), c.labelled);
    if (copy) {
      EXPECT_NEAR(copy->y, reset->y, 1) << "one row";
      EXPECT_GT(copy->x, reset->x);
    }
    // Whole, never cut short: the drawn label is the whole text.
    EXPECT_FALSE(
        h.screen.engine.drawnParagraph(std::string(strings.resetButton()))->metrics.exceeded);
  }
}

// At the largest text the icon beside Reset leaves German's label no room: Copy results goes
// below it, labelled; English keeps one row, its second button as its icon.
TEST(ControlPanel, CopyResultsGoesBelowResetWhereLargeTextLeavesNoRoomBeside) {
  struct Case {
    app::core::MirzolLocale locale;
    bool below;
  };
  for (const Case& c :
       {Case{app::core::MirzolLocale::en, false}, Case{app::core::MirzolLocale::de, true}}) {
    SCOPED_TRACE(app::core::name(c.locale));
    const AppStrings& strings = appStringsFor(c.locale);
    testing::ProductHarness h(
        {1100, 760}, {testing::displayIs(DisplayInfo{1920, 1080, 60, {60, 120}})}, c.locale);
    h.screen.runner.textScaleChanged(2.25f);
    h.show(panelAlone());
    const std::string resetLabel(strings.resetButton());
    const auto reset = h.screen.engine.textPosition(resetLabel);
    ASSERT_TRUE(reset.has_value());
    const ui::testing::FakeParagraph* label = h.screen.engine.drawnParagraph(resetLabel);
    EXPECT_FALSE(label->metrics.exceeded) << "the label is whole";
    const auto copy = h.screen.engine.textPosition(std::string(strings.copyButton()));
    EXPECT_EQ(copy.has_value(), c.below);
    if (copy) {
      EXPECT_GE(copy->y, reset->y + label->metrics.height) << "below the reset button";
      EXPECT_NEAR(copy->x, reset->x, 40) << "at the start of the row, as Reset";
    }
  }
}

// A press puts the report on the clipboard and the button says so for a moment; a clipboard
// that refuses is said too.
TEST(ControlPanel, CopyResultsPutsTheReportOnTheClipboardAndSaysSo) {
  testing::ProductHarness h({1100, 760},
                            {testing::displayIs(DisplayInfo{1920, 1080, 60, {60, 120}})});
  h.show(panelAlone());
  feed(h.controller(), 1'000'000, 2'000'000);
  h.screen.frame();
  const std::string label(en().copyButton());
  const auto at = h.screen.engine.textPosition(label);
  ASSERT_TRUE(at.has_value());
  h.screen.tap(at->x + 4, at->y + 4);
  const std::string& report = h.screen.engine.clipboard;
  EXPECT_EQ(report.rfind("Velisto ", 0), 0u) << report;
  EXPECT_TRUE(hasLine(report, en().reportMode("1920 × 1080"))) << report;
  EXPECT_TRUE(hasLine(report, en().lateFrames(0))) << report;
  EXPECT_NE(report.find("\ndate: 20"), std::string::npos) << report;
  EXPECT_TRUE(h.screen.engine.textPosition(std::string(en().copiedNote())).has_value());
  EXPECT_FALSE(h.screen.engine.textPosition(label).has_value());
  // The note goes after a couple of seconds of frames.
  h.screen.advance(2'500'000);
  EXPECT_TRUE(h.screen.engine.textPosition(label).has_value());

  h.screen.engine.clipboardWorks = false;
  h.screen.engine.clipboard.clear();
  h.screen.tap(at->x + 4, at->y + 4);
  const auto note = h.screen.engine.textPosition(std::string(en().copyFailed()));
  ASSERT_TRUE(note.has_value()) << "still labelled while it says so";
  EXPECT_EQ(note->y, at->y);
  EXPECT_TRUE(h.screen.engine.clipboard.empty());
}

// The rate line and the verdict keep their place: the panel below them does not move when the
// measurement settles or its verdict changes.
TEST(ControlPanel, TheRateLinesHoldTheirPlaceWhileMeasuring) {
  testing::ProductHarness h({1100, 760},
                            {testing::displayIs(DisplayInfo{1920, 1080, 60, {60, 120}})});
  h.screen.runner.semantics().setEnabled(true);
  h.show(panelAlone());
  const std::string measuring(en().measuringRate());
  ASSERT_TRUE(h.screen.engine.textPosition(measuring).has_value());
  // The live region says the rate line and the verdict after the figures.
  const std::string said = measuredSectionSays(h);
  std::string spoken = ", ";
  spoken.append(measuring).append(", ").append(verdictShown(h, en(), 60));
  EXPECT_NE(said.find(spoken), std::string::npos) << said;
  const auto resetBefore = h.screen.engine.textPosition(std::string(en().resetButton()));
  const std::string verdict = verdictShown(h, en(), 60);
  ASSERT_TRUE(h.screen.engine.textPosition(verdict).has_value()) << verdict;
  feed(h.controller(), 1'000'000, 3'000'000);
  h.screen.frame();
  const auto resetAfter = h.screen.engine.textPosition(std::string(en().resetButton()));
  ASSERT_TRUE(resetBefore && resetAfter);
  EXPECT_EQ(resetBefore->y, resetAfter->y);
}

// A steady 59.94 Hz stream of the display's refreshes settles on its rate, and the panel and its
// live region say so.
TEST(ControlPanel, ASettledEstimateIsShownWithItsMarginAndVerdict) {
  DisplayInfo info{1920, 1080, 60, {60}};
  info.exactRate = RefreshRational{60000, 1001};
  testing::ProductHarness h({1100, 760}, {testing::displayIs(info)});
  h.show(panelAlone());
  FrameMeasurement& measurement = *h.container->read(frameMeasurementProvider);
  measurement.setSource(TimingSource::vblank);
  const double periodUs = 1e6 * 1001 / 60000;
  for (int i = 0; i < 600; ++i)
    measurement.displayRefreshed(1'000'000 + static_cast<std::int64_t>(i * periodUs), i ? 1 : 0);
  ASSERT_TRUE(measurement.estimate());
  feed(h.controller(), 1'000'000, 100'000);
  h.screen.frame();
  EXPECT_TRUE(h.screen.engine.textPosition(
      "measured rate: 59.940 ± " + formatMarginHz(measurement.estimate()->marginHz) + " Hz"));
  EXPECT_TRUE(h.screen.engine.textPosition(std::string("The display delivers its mode")));
}

}  // namespace
}  // namespace app::product
