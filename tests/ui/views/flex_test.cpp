#include "ui/views/flex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/flexible.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::childName;
using testing::Harness;
using testing::Probe;

struct Child {
  enum Kind { fixed, expanded, flexible } kind = fixed;
  float width = 0;
  float height = 0;
  int flex = 1;
};

AnyView makeChild(Harness& h, int index, const Child& c, Axis axis) {
  const std::string name = childName(index);
  switch (c.kind) {
    case Child::fixed:
      return Probe(h.probes, name, SizedBox(c.width, c.height));
    case Child::expanded:
      // Only the cross size is given; the share sets the rest.
      return Expanded(
          Probe(h.probes, name,
                axis == Axis::horizontal ? SizedBox::height(c.height) : SizedBox::width(c.width)),
          c.flex);
    case Child::flexible:
      return Flexible(Probe(h.probes, name, SizedBox(c.width, c.height)), c.flex);
  }
  return nullptr;
}

struct Case {
  const char* name;
  FlexOptions options;
  std::vector<Child> children;
  Rect line;  // the row's own box
  std::vector<Rect> expected;
};

void check(Axis axis, const Case& c, Size room) {
  SCOPED_TRACE(c.name);
  Harness h(room);
  ViewList children;
  for (std::size_t i = 0; i < c.children.size(); ++i)
    children.push_back(makeChild(h, static_cast<int>(i), c.children[i], axis));
  AnyView line = axis == Axis::horizontal ? AnyView(Row(std::move(children), c.options))
                                          : AnyView(Column(std::move(children), c.options));
  // Aligned to the top-left so the line gets loose constraints, as it mostly does.
  h.show(Align(Alignment::topLeft(), Probe(h.probes, "line", line)));
  EXPECT_EQ(h.rect("line"), c.line);
  for (std::size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_EQ(h.rect(childName(i)), c.expected[i]) << "child " << i;
}

TEST(RenderFlex, PlacesRowChildren) {
  using M = MainAxisAlignment;
  using X = CrossAxisAlignment;
  const std::vector<Child> two{{Child::fixed, 50, 20}, {Child::fixed, 30, 40}};
  const Case cases[] = {
      {"start, centred across", {}, two, {0, 0, 300, 40}, {{0, 10, 50, 20}, {50, 0, 30, 40}}},
      {"end",
       {.mainAxisAlignment = M::end},
       two,
       {0, 0, 300, 40},
       {{220, 10, 50, 20}, {270, 0, 30, 40}}},
      {"center",
       {.mainAxisAlignment = M::center},
       two,
       {0, 0, 300, 40},
       {{110, 10, 50, 20}, {160, 0, 30, 40}}},
      {"space between",
       {.mainAxisAlignment = M::spaceBetween},
       two,
       {0, 0, 300, 40},
       {{0, 10, 50, 20}, {270, 0, 30, 40}}},
      {"space around",
       {.mainAxisAlignment = M::spaceAround},
       two,
       {0, 0, 300, 40},
       {{55, 10, 50, 20}, {215, 0, 30, 40}}},
      {"spacing", {.spacing = 10}, two, {0, 0, 300, 40}, {{0, 10, 50, 20}, {60, 0, 30, 40}}},
      {"cross start",
       {.crossAxisAlignment = X::start},
       two,
       {0, 0, 300, 40},
       {{0, 0, 50, 20}, {50, 0, 30, 40}}},
      {"cross end",
       {.crossAxisAlignment = X::end},
       two,
       {0, 0, 300, 40},
       {{0, 20, 50, 20}, {50, 0, 30, 40}}},
      {"stretch fills the height",
       {.crossAxisAlignment = X::stretch},
       two,
       {0, 0, 300, 100},
       {{0, 0, 50, 100}, {50, 0, 30, 100}}},
      {"minimal size",
       {.mainAxisSize = MainAxisSize::min},
       two,
       {0, 0, 80, 40},
       {{0, 10, 50, 20}, {50, 0, 30, 40}}},
      {"expanded takes the rest",
       {},
       {{Child::fixed, 50, 20}, {Child::expanded, 0, 20}},
       {0, 0, 300, 20},
       {{0, 0, 50, 20}, {50, 0, 250, 20}}},
      {"flex factors share the rest",
       {.spacing = 20},
       {{Child::expanded, 0, 10, 1}, {Child::fixed, 80, 10}, {Child::expanded, 0, 10, 3}},
       {0, 0, 300, 10},
       {{0, 0, 45, 10}, {65, 0, 80, 10}, {165, 0, 135, 10}}},
      {"a loose flexible child keeps its own width",
       {},
       {{Child::flexible, 30, 10}, {Child::fixed, 100, 10}},
       {0, 0, 300, 10},
       {{0, 0, 30, 10}, {30, 0, 100, 10}}},
      {"a loose flexible child shrinks to its share",
       {.mainAxisSize = MainAxisSize::min},
       {{Child::flexible, 500, 10}, {Child::fixed, 100, 10}},
       {0, 0, 300, 10},
       {{0, 0, 200, 10}, {200, 0, 100, 10}}},
  };
  for (const Case& c : cases)
    check(Axis::horizontal, c, {300, 100});
}

TEST(RenderFlex, PlacesColumnChildren) {
  using X = CrossAxisAlignment;
  const Case cases[] = {
      {"stacked, centred across",
       {},
       {{Child::fixed, 50, 20}, {Child::fixed, 30, 40}},
       {0, 0, 50, 200},
       {{0, 0, 50, 20}, {10, 20, 30, 40}}},
      {"stretch fills the width",
       {.crossAxisAlignment = X::stretch},
       {{Child::fixed, 50, 20}, {Child::fixed, 30, 40}},
       {0, 0, 100, 200},
       {{0, 0, 100, 20}, {0, 20, 100, 40}}},
      // A gap takes half of the free height and the block below it at most the other half.
      {"half gap, short block",
       {.crossAxisAlignment = X::stretch},
       {{Child::fixed, 0, 60}, {Child::expanded, 0, 0}, {Child::flexible, 0, 30}},
       {0, 0, 100, 200},
       {{0, 0, 100, 60}, {0, 60, 100, 70}, {0, 130, 100, 30}}},
      {"half gap, tall block cut to its half",
       {.crossAxisAlignment = X::stretch},
       {{Child::fixed, 0, 60}, {Child::expanded, 0, 0}, {Child::flexible, 0, 500}},
       {0, 0, 100, 200},
       {{0, 0, 100, 60}, {0, 60, 100, 70}, {0, 130, 100, 70}}},
  };
  for (const Case& c : cases)
    check(Axis::vertical, c, {100, 200});
}

TEST(RenderFlex, MeasuresTheIntrinsicWidthOfARowAsTheSumOfItsChildren) {
  Harness h({500, 100});
  h.show(Align(Alignment::topLeft(),
               Probe(h.probes, "row", Row({SizedBox(40, 10), SizedBox(60, 10)}, {.spacing = 5}))));
  EXPECT_EQ(h.probes.find("row")->maxIntrinsicWidth(), 105);
}

}  // namespace
}  // namespace ui
