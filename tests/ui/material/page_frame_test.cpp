#include "ui/material/page_frame.h"

#include <gtest/gtest.h>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/color.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/surface.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/scroll_view.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using namespace testing;

AnyView page(Harness& h, AnyView title, AnyView body = nullptr) {
  return materialApp(PageFrame(
      {.header = Probe(
           h.probes, "header",
           HeaderBar({.title = std::move(title),
                      .actions = {Probe(h.probes, "a1", IconButton({.icon = icons::lightMode})),
                                  Probe(h.probes, "a2", IconButton({.icon = icons::moreVert}))}})),
       .body = Probe(h.probes, "body", body ? body : AnyView(SizedBox(10, 10))),
       .bottomBar = Probe(h.probes, "bottom", SizedBox::height(30))}));
}

TEST(PageFrame, StacksHeaderBodyAndBottomBarWithTheActionsOnTheRight) {
  Harness h({1100, 760});
  h.show(page(h, Text("Velisto")));
  EXPECT_EQ(h.rect("header"), (Rect{0, 0, 1100, 64}));
  EXPECT_EQ(h.rect("body"), (Rect{0, 64, 1100, 760 - 64 - 30}));
  EXPECT_EQ(h.rect("bottom"), (Rect{0, 730, 1100, 30}));
  EXPECT_EQ(h.rect("a2").right(), 1100 - 8);
  EXPECT_EQ(h.rect("a1").right(), h.rect("a2").left());
  EXPECT_EQ(h.rect("a1").y, 12) << "centred in the bar";
  const auto title = h.engine.drawnParagraph("Velisto");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->size, 22) << "title-large";
  EXPECT_EQ(h.engine.textPosition("Velisto")->x, 16);
}

TEST(PageFrame, AShrinkableTitleGivesWayToTheActions) {
  Harness h({300, 400});
  const std::string name(60, 'x');
  h.show(page(h, Probe(h.probes, "title",
                       Row({Flexible(Text(name, {.maxLines = 1, .ellipsis = true})),
                            SizedBox::width(8), Text("v0.1.0")},
                           {.mainAxisSize = MainAxisSize::min}))));
  EXPECT_LE(h.rect("title").right(), h.rect("a1").left());
  EXPECT_EQ(h.engine.drawnParagraph(name)->maxLines, 1);
}

TEST(PageFrame, TintsTheHeaderWhileTheBodyIsScrolledAwayFromItsAnchor) {
  Harness h({400, 300});
  const ThemeData theme = lightTheme();
  const auto headerColor = [&h] {
    for (const VlCommand& c : h.engine.commands(VL_FILL_RRECT)) {
      if (c.rect.y == 0 && c.rect.height == 64)
        return c.color;
    }
    return 0u;
  };
  h.show(page(h, Text("T"), ScrollView(SizedBox(400, 1000), {.anchor = ScrollAnchor::end})));
  EXPECT_EQ(headerColor(), theme.headerBar.background);
  h.wheel(100, 150, -50);
  h.frame();
  h.frame();
  EXPECT_EQ(headerColor(),
            alphaBlend(withOpacity(theme.colorScheme.surfaceTint,
                                   surfaceTintOpacity(theme.headerBar.scrolledUnderElevation)),
                       theme.headerBar.background));
  h.wheel(100, 150, 50);
  h.frame();
  h.frame();
  EXPECT_EQ(headerColor(), theme.headerBar.background);
}

}  // namespace
}  // namespace ui
