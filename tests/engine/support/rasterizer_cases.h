#pragma once

// The cases every rasteriser passes, whatever it draws with. A backend's test supplies a type
// that paints a list on a white target of `width` x `height` device pixels and reads it back,
//
//   struct Cairo {
//     RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height,
//                         double scale, std::string_view layerKey = {},
//                         std::optional<DeviceRect>* bounds = nullptr);
//   };
//
// and runs the table on it: INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, RasterizerCases, Cairo);
// An empty image means the backend has no device to paint with.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/headless_engine.h"
#include "engine/src/geometry/device_rect.h"
#include "tests/engine/support/display_list.h"
#include "tests/engine/support/golden_scenes.h"

namespace engine::testing {

inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kBlack = 0xFF000000;
// Any colour but the white of the target.
inline constexpr uint32_t kInk = 0;

struct ExpectedPixel {
  int x;
  int y;
  uint32_t colour;  // kInk: anything but white
};

inline void expectPixels(const RenderedImage& image, const std::vector<ExpectedPixel>& expected) {
  for (const ExpectedPixel& p : expected) {
    if (p.colour == kInk)
      EXPECT_NE(image.pixel(p.x, p.y), kWhite) << "at " << p.x << ", " << p.y;
    else
      EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
  }
}

// The rows whose pixel at column `x` is not white, and the columns whose pixel in row `y` is not.
inline std::vector<int> inkedRows(const RenderedImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.height; ++y) {
    if (image.pixel(x, y) != kWhite)
      rows.push_back(y);
  }
  return rows;
}
inline std::vector<int> inkedColumns(const RenderedImage& image, int y) {
  std::vector<int> columns;
  for (int x = 0; x < image.width; ++x) {
    if (image.pixel(x, y) != kWhite)
      columns.push_back(x);
  }
  return columns;
}

template <class Backend>
class RasterizerCases : public ::testing::Test {
 protected:
  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height, double scale,
                      std::string_view layerKey = {}, std::optional<DeviceRect>* bounds = nullptr) {
    return backend_.paint(commands, width, height, scale, layerKey, bounds);
  }

 private:
  Backend backend_;
};

TYPED_TEST_SUITE_P(RasterizerCases);

TYPED_TEST_P(RasterizerCases, HairlinesCoverWholeDevicePixelsAtEveryScale) {
  struct Case {
    double scale;
    std::vector<int> rows;  // device rows fully inked by a 1-logical-pixel line at y = 10.3
  };
  const Case kCases[] = {
      {1.0, {10}},
      {1.25, {12}},     // 1.25 device pixels round to one
      {1.5, {14, 15}},  // two device pixels, centred on the edge nearest 15.45
      {2.0, {20, 21}},
      {3.0, {29, 30, 31}},  // three, centred on the pixel nearest the line's true band
  };
  for (const Case& c : kCases) {
    const RenderedImage image =
        this->paint({line(5, 10.3f, 50, 10.3f, 1, kBlack)}, 200, 80, c.scale);
    ASSERT_GT(image.width, 0) << "no device";
    const int x = static_cast<int>(20 * c.scale);
    EXPECT_EQ(inkedRows(image, x), c.rows) << "scale " << c.scale;
    for (const int row : c.rows)
      EXPECT_EQ(image.pixel(x, row), kBlack) << "scale " << c.scale << " row " << row;
  }
}

TYPED_TEST_P(RasterizerCases, VerticalLinesSnapLikeHorizontalOnes) {
  const RenderedImage image = this->paint({line(10.6f, 2, 10.6f, 30, 2, kBlack)}, 80, 80, 1.5);
  ASSERT_GT(image.width, 0) << "no device";
  // 2 logical pixels at 1.5 are 3 device pixels, centred on the pixel holding 15.9.
  EXPECT_EQ(inkedColumns(image, 20), (std::vector<int>{14, 15, 16}));
  EXPECT_EQ(image.pixel(15, 20), kBlack);
}

TYPED_TEST_P(RasterizerCases, LinesFollowTranslation) {
  const RenderedImage image =
      this->paint({translate(0.5f, 7), line(0, 3, 40, 3, 1, kBlack)}, 80, 80, 2.0);
  ASSERT_GT(image.width, 0) << "no device";
  // Logical y 10 is device 20: a 2-pixel line there covers the rows on either side of it.
  EXPECT_EQ(inkedRows(image, 30), (std::vector<int>{19, 20}));
}

TYPED_TEST_P(RasterizerCases, OversizedRadiiShrinkToAPill) {
  const RenderedImage image =
      this->paint({fill({10, 10, 80, 20}, kBlack, {50, 50, 50, 50})}, 100, 40, 1.0);
  ASSERT_GT(image.width, 0) << "no device";
  expectPixels(image, {
                          {50, 20, kBlack},  // middle
                          {10, 10, kWhite},  // corner cut off
                          {20, 20, kBlack},  // the ends are half circles of radius 10
                          {11, 11, kWhite},
                      });
}

TYPED_TEST_P(RasterizerCases, ClipLastsUntilItsRestoreAndStrayRestoresAreIgnored) {
  struct Case {
    const char* name;
    std::vector<VlCommand> commands;
    std::vector<ExpectedPixel> expected;
  };
  const Case kCases[] = {
      {"clip then restore",
       {simple(VL_SAVE), clip({0, 0, 50, 100}), fill({0, 0, 100, 40}), simple(VL_RESTORE),
        fill({0, 60, 100, 40})},
       {{25, 20, kBlack}, {75, 20, kWhite} /* clipped */, {75, 80, kBlack} /* restored */}},
      {"stray restores around the clip",
       {simple(VL_RESTORE), simple(VL_SAVE), clip({0, 0, 50, 100}), fill({0, 0, 100, 40}),
        simple(VL_RESTORE), simple(VL_RESTORE), simple(VL_END_LAYER), fill({0, 60, 100, 40})},
       {{25, 20, kBlack}, {75, 20, kWhite}, {75, 80, kBlack}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const RenderedImage image = this->paint(c.commands, 100, 100, 1.0);
    ASSERT_GT(image.width, 0) << "no device";
    expectPixels(image, c.expected);
  }
}

TYPED_TEST_P(RasterizerCases, StrayRestoreDoesNotStopLaterDrawing) {
  const RenderedImage image = this->paint(
      {simple(VL_RESTORE), simple(VL_END_LAYER), fill({0, 0, 50, 50}, kBlack)}, 50, 50, 1.0);
  ASSERT_GT(image.width, 0) << "no device";
  EXPECT_EQ(image.pixel(25, 25), kBlack);
}

TYPED_TEST_P(RasterizerCases, CaptureDrawsOnlyTheKeyedLayerAndReportsItsBounds) {
  struct Case {
    const char* name;
    std::vector<VlCommand> commands;
    int width;  // of the logical picture
    int height;
    DeviceRect bounds;                    // of "screenshot-root" at scale 2
    std::vector<ExpectedPixel> expected;  // at scale 2
  };
  const Case kCases[] = {
      {"another layer before",
       {
           fill({0, 0, 200, 100}, 0xFFFF0000),  // outside any layer
           translate(10, 5),
           layer("chrome", {0, 0, 40, 40}),
           fill({0, 0, 40, 40}, 0xFF00FF00),
           simple(VL_END_LAYER),
           layer("screenshot-root", {50, 10, 60, 30}),
           fill({50, 10, 60, 30}, kBlack),
           simple(VL_END_LAYER),
       },
       100,
       50,
       {120, 30, 120, 60},
       {{150, 50, kBlack},
        {5, 5, kWhite} /* the red background stayed out */,
        {30, 30, kWhite} /* so did the other layer */}},
      {"a square after",
       layerScene(),
       200,
       100,
       {60, 40, 240, 120},
       {{100, 80, kInk} /* inside the layer */,
        {5, 5, kWhite} /* the dark background stayed out */,
        {340, 60, kWhite} /* so did the red square after the layer */}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<DeviceRect> bounds;
    const RenderedImage image =
        this->paint(c.commands, 2 * c.width, 2 * c.height, 2.0, "screenshot-root", &bounds);
    ASSERT_GT(image.width, 0) << "no device";
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(*bounds, c.bounds);
    expectPixels(image, c.expected);

    // A key no layer has draws nothing and has no bounds.
    std::optional<DeviceRect> none = DeviceRect{};
    const RenderedImage missing =
        this->paint(c.commands, 2 * c.width, 2 * c.height, 1.0, "missing", &none);
    ASSERT_GT(missing.width, 0) << "no device";
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(missing.pixel(5, 5), kWhite);
  }
}

REGISTER_TYPED_TEST_SUITE_P(RasterizerCases, HairlinesCoverWholeDevicePixelsAtEveryScale,
                            VerticalLinesSnapLikeHorizontalOnes, LinesFollowTranslation,
                            OversizedRadiiShrinkToAPill,
                            ClipLastsUntilItsRestoreAndStrayRestoresAreIgnored,
                            StrayRestoreDoesNotStopLaterDrawing,
                            CaptureDrawsOnlyTheKeyedLayerAndReportsItsBounds);

}  // namespace engine::testing
