/*
 * Checks the arithmetic that turns drawing commands into device pixels: colours, corner radii,
 * snapped lines, covered pixels and the flat inner part of a rounded rectangle. Small tables of
 * inputs and expected results drive the cases, most of them in both float and double. The last
 * test runs whole commands through shapeGeometry, which brings the separate results together.
 */
#include "engine/src/geometry/shape_geometry.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/support/display_list.h"

namespace engine {
namespace {

using testing::fill;
using testing::gradient;
using testing::line;
using testing::shape;

// Both rasterisers' precisions run every case: Cairo's double and Direct2D's float.
template <typename Test>
void inBothPrecisions(Test test) {
  // Only the argument's type matters. The callers pass a generic lambda with an unnamed parameter,
  // from which T is deduced.
  test(double{});
  test(float{});
}

// The offset is in device pixels, since it is added after scaling: with scale 2 and dx 0.25, x = 1
// becomes 2.25.
template <typename T>
Affine<T> scaledBy(double scale, double dx = 0, double dy = 0) {
  return {static_cast<T>(scale), 0, 0, static_cast<T>(scale), static_cast<T>(dx),
          static_cast<T>(dy)};
}

TEST(ShapeGeometry, UnpacksColoursIntoFractions) {
  struct Case {
    uint32_t argb;
    UnitColor expected;
  };
  // Alpha sits in the top byte, followed by red, green and blue, and each byte is divided by 255.
  // A colour with zero alpha still keeps its other channels.
  const Case kCases[] = {
      {0xFF000000u, {0, 0, 0, 1}},
      {0x80FF0000u, {1, 0, 0, 128 / 255.0}},  // alpha stays straight, not premultiplied
      {0x00336699u, {0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0}},
      {0xFFFFFFFFu, {1, 1, 1, 1}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(unpackColor(c.argb), c.expected) << std::hex << c.argb;
}

TEST(ShapeGeometry, RadiiShrinkTogetherUntilTheyFit) {
  struct Case {
    const char* name;
    VlRect rect;
    VlRadii radii;
    VlRadii expected;
  };
  // Radii are listed as top-left, top-right, bottom-right, bottom-left. Negative ones become 0,
  // then all are multiplied by the smallest ratio of a side to the sum of its two radii, if that
  // is below 1. In the tightest-side case the top gives 40 / 40, but the left side gives 20 / (40
  // + 40) = 0.25, so 40 becomes 10.
  const Case kCases[] = {
      {"radii that fit are kept", {0, 0, 100, 40}, {8, 8, 8, 8}, {8, 8, 8, 8}},
      {"exactly half the height is kept", {0, 0, 100, 40}, {20, 20, 20, 20}, {20, 20, 20, 20}},
      {"too tall: all scale by height / (tl + bl)",
       {0, 0, 100, 40},
       {30, 30, 30, 30},
       {20, 20, 20, 20}},
      {"too wide: proportions kept", {0, 0, 20, 100}, {10, 30, 0, 0}, {5, 15, 0, 0}},
      {"the tightest side decides", {0, 0, 40, 20}, {40, 0, 0, 40}, {10, 0, 0, 10}},
      {"negative radii count as none", {0, 0, 50, 50}, {-4, 6, -1, 6}, {0, 6, 0, 6}},
      {"no width: nothing is round", {0, 0, 0, 30}, {4, 4, 4, 4}, {0, 0, 0, 0}},
  };
  inBothPrecisions([&]<typename T>(T) {
    for (const Case& c : kCases) {
      const Corners<T> fitted = fittedCorners<T>(c.rect, c.radii);
      // A tolerance is needed because the scaled radii are not always exact in float.
      EXPECT_NEAR(fitted.tl, c.expected.tl, 1e-5) << c.name;
      EXPECT_NEAR(fitted.tr, c.expected.tr, 1e-5) << c.name;
      EXPECT_NEAR(fitted.br, c.expected.br, 1e-5) << c.name;
      EXPECT_NEAR(fitted.bl, c.expected.bl, 1e-5) << c.name;
    }
  });
}

TEST(ShapeGeometry, AxisAlignedLinesCoverWholeDevicePixels) {
  struct Case {
    const char* name;
    VlCommand line;
    double scale;
    Box<double> expected;
  };
  // The expected boxes follow from rounding the scaled width to whole pixels, at least 1, then
  // rounding the centre minus half that width, halves upwards. At scale 1.5 a width of 1 becomes 2
  // and y = 10 becomes 15, so the line covers 14 to 16. At y = 10.5 the centre is 15.75, the start
  // 14.75 rounds to 15, and it covers 15 to 17. The ends are rounded by themselves: 0.3 and 9.6
  // become 0 and 14.
  const Case kCases[] = {
      {"a hairline at scale 1 fills the pixel row below",
       line(0, 10, 100, 10, 1, 0),
       1,
       {0, 10, 100, 11}},
      {"on the half pixel at scale 1: the same row",
       line(0, 10.5f, 100, 10.5f, 1, 0),
       1,
       {0, 10, 100, 11}},
      {"at scale 1.5 a line of 1 is 2 pixels, centred on an edge",
       line(0, 10, 100, 10, 1, 0),
       1.5,
       {0, 14, 150, 16}},
      {"half pixel at scale 1.5: the nearest edge",
       line(0, 10.5f, 100, 10.5f, 1, 0),
       1.5,
       {0, 15, 150, 17}},
      {"at scale 2 two pixels on the edge", line(0, 10, 100, 10, 1, 0), 2, {0, 19, 200, 21}},
      {"half pixel at scale 2: a whole device pixel",
       line(0, 10.5f, 100, 10.5f, 1, 0),
       2,
       {0, 20, 200, 22}},
      {"thinner than a pixel is one pixel", line(0, 10, 100, 10, 0.25f, 0), 1, {0, 10, 100, 11}},
      {"ends on whole pixels", line(0.3f, 4, 9.6f, 4, 1, 0), 1.5, {0, 5, 14, 7}},
      {"backwards", line(100, 10, 0, 10, 1, 0), 1, {0, 10, 100, 11}},
      {"vertical, 3 pixels at scale 1.5", line(10, 0, 10, 20, 2, 0), 1.5, {14, 0, 17, 30}},
      {"vertical at scale 2", line(10.5f, 0, 10.5f, 20, 1, 0), 2, {20, 0, 22, 40}},
  };
  inBothPrecisions([&]<typename T>(T) {
    for (const Case& c : kCases) {
      // The scale is passed beside the transform.
      const std::optional<SnappedLine<T>> snapped =
          snappedLine(c.line, scaledBy<T>(c.scale), static_cast<T>(c.scale));
      ASSERT_TRUE(snapped) << c.name;
      const Box<T> box = snapped->box();
      EXPECT_EQ(box.left, c.expected.left) << c.name;
      EXPECT_EQ(box.top, c.expected.top) << c.name;
      EXPECT_EQ(box.right, c.expected.right) << c.name;
      EXPECT_EQ(box.bottom, c.expected.bottom) << c.name;
      // The thickness is measured across the line: the box's height for a horizontal line, its
      // width for a vertical one. It has to agree with the width reported for the stroke.
      const T across = c.line.y0 == c.line.y1 ? box.bottom - box.top : box.right - box.left;
      EXPECT_EQ(snapped->width, across) << c.name;
    }
  });
}

TEST(ShapeGeometry, OnlyLinesAcrossOrDownSnap) {
  inBothPrecisions([]<typename T>(T) {
    // A point has no direction to snap along, although both its coordinates match. It gives no
    // result, just like a slanted line.
    EXPECT_FALSE(snappedLine(line(3, 4, 3, 4, 1, 0), Affine<T>{}, T{1})) << "a point";
    EXPECT_FALSE(snappedLine(line(0, 0, 10, 10, 1, 0), Affine<T>{}, T{1})) << "slanted";
    EXPECT_TRUE(snappedLine(line(0, 0, 10, 0, 1, 0), Affine<T>{}, T{1}));
  });
}

TEST(ShapeGeometry, DevicePixelsCoverEveryPixelTouched) {
  struct Case {
    const char* name;
    VlRect rect;
    double scale;
    double dx;
    DeviceRect expected;
  };
  // Left and top round down, right and bottom round up, so a partly touched pixel counts. In the
  // moved case x runs from 2 x 1 + 0.25 = 2.25 to 2 x 4.25 + 0.25 = 8.75, which gives pixels 2 to
  // 9, a width of 7. Rounding down also holds below zero: -3.5 becomes -4, not -3.
  const Case kCases[] = {
      {"on the grid", {2, 3, 10, 5}, 1, 0, {2, 3, 10, 5}},
      {"an outline's half pixels grow to whole ones", {0.5f, 0.5f, 10, 10}, 1, 0, {0, 0, 11, 11}},
      {"at scale 1.5", {0.5f, 0.5f, 10, 10}, 1.5, 0, {0, 0, 16, 16}},
      {"moved at scale 2", {1, 1, 3.25f, 2}, 2, 0.25, {2, 2, 7, 4}},
      {"a hairline's box at scale 1.5", {0, 9.5f, 100, 1}, 1.5, 0, {0, 14, 150, 2}},
      {"left of the origin", {-3.5f, -1, 2, 1}, 1, 0, {-4, -1, 3, 1}},
  };
  inBothPrecisions([&]<typename T>(T) {
    for (const Case& c : kCases)
      EXPECT_EQ(devicePixels(scaledBy<T>(c.scale, c.dx), c.rect), c.expected) << c.name;
  });
}

TEST(ShapeGeometry, DevicePixelsOfAMirroredRectStayInOrder) {
  inBothPrecisions([]<typename T>(T) {
    // Maps x to 100 - x, so the edges 10 and 30 become 90 and 70. They must be put back in order
    // before a width is taken, or it would be negative.
    const Affine<T> mirrored{-1, 0, 0, 1, 100, 0};
    EXPECT_EQ(devicePixels(mirrored, VlRect{10, 0, 20, 5}), (DeviceRect{70, 0, 20, 5}));
  });
}

TEST(ShapeGeometry, FlatPartOfARoundedRect) {
  // A card of 200 x 100 with corners of 16 at (10, 20); areas are device pixels.
  constexpr VlRect kCard{10, 20, 200, 100};
  constexpr VlRadii kRound{16, 16, 16, 16};
  struct Case {
    const char* name;
    double scale;
    float inset;
    DeviceRect area;
    bool flat;
  };
  // At scale 1 the card spans x 10 to 210 and y 20 to 120. An area is flat if it keeps clear of
  // the edge and lies between the corners in at least one direction. Starting at y = 22 passes and
  // 21 does not, so one pixel from the edge is too close; a stroke inset of 2 moves the passing
  // start to 24. At scale 2 the top-left corner covers x 20 to 52 and y 40 to 72, which takes in
  // the area at (24, 44).
  const Case kCases[] = {
      {"the middle", 1, 0, {100, 60, 20, 20}, true},
      {"between the corners across, near the left edge", 1, 0, {12, 60, 10, 10}, true},
      {"between the corners down, near the top edge", 1, 0, {100, 22, 10, 10}, true},
      {"anti-aliasing reaches past the edge", 1, 0, {100, 21, 10, 10}, false},
      {"a corner", 1, 0, {14, 24, 8, 8}, false},
      {"reaching outside", 1, 0, {200, 60, 20, 10}, false},
      {"a stroke's width keeps it from the edge", 1, 2, {100, 22, 10, 10}, false},
      {"clear of a stroke's width", 1, 2, {100, 24, 10, 10}, true},
      {"beside a corner at scale 1", 1, 0, {24, 44, 10, 10}, true},
      {"the same pixels at scale 2: the corner grew over them", 2, 0, {24, 44, 10, 10}, false},
      {"scale 2: between the corners across", 2, 0, {30, 120, 20, 20}, true},
  };
  inBothPrecisions([&]<typename T>(T) {
    for (const Case& c : kCases) {
      const Affine<T> m = scaledBy<T>(c.scale);
      EXPECT_EQ(flatCovers(m, kCard, fittedCorners<T>(kCard, kRound), c.inset, boxOf<T>(c.area)),
                c.flat)
          << c.name;
    }
  });
}

TEST(ShapeGeometry, NoFlatPartUnderATransformThatTurnsOrMirrors) {
  constexpr VlRect kCard{0, 0, 200, 100};
  // The first expectation shows that this area is flat without a transform. The mirrored transform
  // maps the card onto itself, so there the refusal comes from the mirroring and not from a
  // changed position.
  const Box<double> middle = boxOf<double>(DeviceRect{90, 40, 20, 20});
  const Corners<double> corners = fittedCorners<double>(kCard, {8, 8, 8, 8});
  EXPECT_TRUE(flatCovers(Affine<double>{}, kCard, corners, 0, middle));
  EXPECT_FALSE(flatCovers(Affine<double>{0, 1, -1, 0, 100, 0}, kCard, corners, 0, middle))
      << "turned";
  EXPECT_FALSE(flatCovers(Affine<double>{-1, 0, 0, 1, 200, 0}, kCard, corners, 0, middle))
      << "mirrored";
}

TEST(ShapeGeometry, CommandsAreClassifiedOnce) {
  // The damage lies in the middle of the card, clear of its corners, so the kind of command
  // decides whether the flat part is used.
  const Box<double> middle = boxOf<double>(DeviceRect{90, 40, 20, 20});
  const VlRect card{0, 0, 200, 100};
  struct Case {
    const char* name;
    VlCommand command;
    std::optional<Box<double>> area;
    bool flat;
    bool line;
    double corner;  // the fitted top-left radius
  };
  // Corners are fitted even when no flat part is reported. The gradient's radii of 80 need 160
  // along a side of 100, so they shrink to 80 x 100 / 160 = 50. An empty area stands for painting
  // the whole shape.
  const Case kCases[] = {
      {"a fill with the damage in its flat part", fill(card, 0, {8, 8, 8, 8}), middle, true, false,
       8},
      {"a square fill is a plain rectangle already", fill(card, 0), middle, false, false, 0},
      {"a whole paint has no flat part", fill(card, 0, {8, 8, 8, 8}), std::nullopt, false, false,
       8},
      {"a stroke around the damage", shape(VL_STROKE_RRECT, card, 0, {8, 8, 8, 8}, 2), middle, true,
       false, 8},
      {"a gradient is drawn whole", gradient(card, {80, 80, 80, 80}, 0, 0, 0, 0, 1, 0), middle,
       false, false, 50},
      {"a line", line(0, 5, 50, 5, 1, 0), middle, false, true, 0},
      {"a slanted line", line(0, 5, 50, 6, 1, 0), middle, false, false, 0},
  };
  for (const Case& c : kCases) {
    // From here to the end of the loop this local hides the helper function of the same name,
    // which the table above uses.
    const ShapeGeometry<double> shape = shapeGeometry(c.command, Affine<double>{}, 1.0, c.area);
    EXPECT_EQ(shape.flat, c.flat) << c.name;
    EXPECT_EQ(shape.line.has_value(), c.line) << c.name;
    EXPECT_EQ(shape.corners.tl, c.corner) << c.name;
  }
}

}  // namespace
}  // namespace engine
