/*
 * Lays out rows of fixed-size children in windows of different widths and checks each child's
 * origin and the size of the whole wrap. The window's width is the room for a line, and the align
 * lets the wrap shrink to its longest line.
 */
#include "ui/views/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::childName;
using testing::Harness;
using testing::Probe;

// Spacing counts only between children: 40 + 6 + 40 = 86 fits into 100, but a third child would
// need 132 and starts a new line at 10 + 6 = 16. 47 + 6 + 47 = 100 still fits. An oversized first
// child leaves no empty line above it.
TEST(RenderWrap, BreaksLinesWhereTheNextChildNoLongerFits) {
  struct Case {
    const char* name;
    float room;
    std::vector<float> widths;  // every child is 10 high
    std::vector<Offset> expected;
    Size size;
  };
  const Case cases[] = {
      {"all on one line", 200, {40, 40, 40}, {{0, 0}, {46, 0}, {92, 0}}, {132, 10}},
      {"third child starts a second line",
       100,
       {40, 40, 40, 20},
       {{0, 0}, {46, 0}, {0, 16}, {46, 16}},
       {86, 26}},
      {"exactly full counts as fitting", 100, {47, 47, 10}, {{0, 0}, {53, 0}, {0, 16}}, {100, 26}},
      {"every child alone", 50, {40, 40, 40}, {{0, 0}, {0, 16}, {0, 32}}, {40, 42}},
      {"a child wider than the room is cut to it", 30, {80, 10}, {{0, 0}, {0, 16}}, {30, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h({c.room, 300});
    ViewList children;
    for (std::size_t i = 0; i < c.widths.size(); ++i)
      children.push_back(Probe(h.probes, childName(i), SizedBox(c.widths[i], 10)));
    h.show(
        Align(Alignment::topLeft(),
              Probe(h.probes, "wrap", Wrap(std::move(children), {.spacing = 6, .runSpacing = 6}))));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(h.rect(childName(i)).origin(), c.expected[i]) << "child " << i;
    // Origins do not show a child's width, so the cut from 80 to 30 is seen here, in the wrap's
    // width.
    EXPECT_EQ(h.rect("wrap").size(), c.size);
  }
}

}  // namespace
}  // namespace ui
