#include "ui/views/repaint_boundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "state/container.h"
#include "tests/ui/support/counter.h"
#include "tests/ui/support/harness.h"
#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/core/state_scope.h"
#include "ui/core/stateless_view.h"
#include "ui/views/align.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/intrinsic_width.h"
#include "ui/views/padding.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Counter;
using testing::Harness;

const state::NotifierProvider<Counter> counter("counter");

struct Counts {
  int paints = 0;
  int layouts = 0;
};
using Log = std::map<std::string, Counts>;

// Fills its box with a colour and counts its layouts and paints.
class RenderSpy : public RenderProxyBox {
 public:
  RenderSpy(Log& log, std::string name, Color color)
      : log_(&log), name_(std::move(name)), color_(color) {}
  void setColor(Color color) { setPaintProperty(color_, color); }
  void paint(PaintContext& context, Offset origin) override {
    ++(*log_)[name_].paints;
    context.fillRRect(Rect::fromOffsetSize(origin, size()), {}, color_);
    paintChildren(context, origin);
  }

 protected:
  void performLayout() override {
    ++(*log_)[name_].layouts;
    RenderProxyBox::performLayout();
  }

 private:
  Log* log_;
  std::string name_;
  Color color_;
};

class Spy : public SingleChildRenderView {
 public:
  Spy(Log& log, std::string name, Color color, AnyView child = nullptr)
      : SingleChildRenderView(std::move(child)),
        log_(&log),
        name_(std::move(name)),
        color_(color) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const override {
    return std::make_unique<RenderSpy>(*log_, name_, color_);
  }
  void updateRenderBox(BuildContext&, RenderBox& box) const override {
    static_cast<RenderSpy&>(box).setColor(color_);
  }

 private:
  Log* log_;
  std::string name_;
  Color color_;
};

// What the counter makes of a view, rebuilt when it changes.
class Watch : public StatelessView {
 public:
  explicit Watch(std::function<AnyView(int)> make) : make_(std::move(make)) {}
  AnyView build(BuildContext& context) const override { return make_(context.watch(counter)); }

 private:
  std::function<AnyView(int)> make_;
};

// Paints its child only while `shown`.
class RenderSwitch : public RenderProxyBox {
 public:
  void setShown(bool shown) { setPaintProperty(shown_, shown); }
  void paint(PaintContext& context, Offset origin) override {
    if (shown_)
      paintChildren(context, origin);
  }

 private:
  bool shown_ = true;
};

class Switch : public SingleChildRenderView {
 public:
  Switch(bool shown, AnyView child) : SingleChildRenderView(std::move(child)), shown_(shown) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const override {
    return std::make_unique<RenderSwitch>();
  }
  void updateRenderBox(BuildContext&, RenderBox& box) const override {
    static_cast<RenderSwitch&>(box).setShown(shown_);
  }

 private:
  bool shown_;
};

constexpr Color kKept = 0xFF112233u;
constexpr Color kOther = 0xFF445566u;

class RepaintBoundaryTest : public ::testing::Test {
 protected:
  void show(AnyView view) {
    h.show(StateScope(container, Align(Alignment::topLeft(), std::move(view))));
    h.frame();
    log.clear();
  }
  void change() {
    container.notifier(counter).increment();
    h.frame();
  }

  state::Container container;
  Log log;
  Harness h;
};

TEST_F(RepaintBoundaryTest, ASteadyFrameSendsOnlyTheDrawOfTheRootLayer) {
  show(Column({RepaintBoundary(SizedBox(100, 20, Spy(log, "kept", kKept))),
               SizedBox(100, 20, Spy(log, "other", kOther))}));
  h.frame();
  h.frame();
  ASSERT_EQ(h.engine.lastSubmission.size(), 1u);
  EXPECT_EQ(h.engine.lastSubmission[0].kind, static_cast<std::uint32_t>(VL_DRAW_LAYER));
  EXPECT_TRUE(log.empty()) << "nothing laid out or painted";
  // What the window shows is still all of it.
  EXPECT_EQ(h.engine.fills(kKept).size(), 1u);
  EXPECT_EQ(h.engine.fills(kOther).size(), 1u);
  EXPECT_EQ(h.engine.unknownLayerDraws, 0);
}

TEST_F(RepaintBoundaryTest, ACleanBoundaryIsDrawnWithoutBeingPaintedAgain) {
  show(Column({RepaintBoundary(SizedBox(100, 20, Spy(log, "kept", kKept))), Watch([this](int n) {
                 return SizedBox(100, 20, Spy(log, "changing", 0xFF000000u + n));
               })}));
  const std::uint64_t root = h.engine.rootLayer();
  change();
  EXPECT_EQ(log["kept"].paints, 0);
  EXPECT_EQ(log["changing"].paints, 1);
  // Only the root's layer, which holds the changed box, is sent again.
  EXPECT_EQ(h.engine.lastDefinitions, (std::vector<std::uint64_t>{root}));
  const auto kept = h.engine.fills(kKept);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rect.y, 0);
  const auto changed = h.engine.fills(0xFF000001u);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].rect.y, 20);
  EXPECT_EQ(h.engine.unknownLayerDraws, 0);
  EXPECT_EQ(h.engine.staleDefinitions, 0);
}

TEST_F(RepaintBoundaryTest, AChangeInsideABoundaryRepaintsThatBoundaryOnly) {
  show(Column({RepaintBoundary(Watch([this](int n) {
                 return SizedBox(100, 20, Spy(log, "inside", 0xFF000000u + n));
               })),
               SizedBox(100, 20, Spy(log, "outside", kOther))}));
  const std::uint64_t root = h.engine.rootLayer();
  change();
  EXPECT_EQ(log["inside"].paints, 1);
  EXPECT_EQ(log["outside"].paints, 0);
  EXPECT_EQ(log["inside"].layouts, 0) << "a colour changes the looks only";
  ASSERT_EQ(h.engine.lastDefinitions.size(), 1u);
  EXPECT_NE(h.engine.lastDefinitions[0], root);
  EXPECT_EQ(h.engine.fills(0xFF000001u).size(), 1u);
  EXPECT_EQ(h.engine.fills(kOther).size(), 1u);
  EXPECT_EQ(h.engine.unknownLayerDraws, 0);
}

TEST_F(RepaintBoundaryTest, ANewTextInATightBoxLaysOutAndPaintsOnlyThatBox) {
  // The box around the text is loose inside the tight one, so its layout is redone too.
  show(Spy(log, "outer", 0,
           Column({SizedBox(200, 40,
                            RepaintBoundary(Align(Alignment::topLeft(),
                                                  Spy(log, "inner", 0, Watch([](int n) {
                                                        return Text("n=" + std::to_string(n));
                                                      }))))),
                   SizedBox(100, 20, Spy(log, "sibling", kOther))})));
  const std::uint64_t root = h.engine.rootLayer();
  change();
  EXPECT_EQ(log["outer"].layouts, 0);
  EXPECT_EQ(log["sibling"].layouts, 0);
  EXPECT_EQ(log["inner"].layouts, 1);
  EXPECT_EQ(log["outer"].paints, 0);
  EXPECT_EQ(log["inner"].paints, 1);
  ASSERT_EQ(h.engine.lastDefinitions.size(), 1u);
  EXPECT_NE(h.engine.lastDefinitions[0], root);
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"n=1"}));
}

TEST_F(RepaintBoundaryTest, ABoundaryTheLastFrameDidNotDrawIsRecordedAgain) {
  show(Watch([this](int n) {
    return Switch(n % 2 == 0, RepaintBoundary(SizedBox(100, 20, Spy(log, "kept", kKept))));
  }));
  change();  // hidden: the engine forgets the layer
  EXPECT_TRUE(h.engine.fills(kKept).empty());
  const auto keptAfterHiding = h.engine.keptLayers().size();
  EXPECT_EQ(keptAfterHiding, 1u) << "only the root's";
  change();  // shown again, nothing in it marked
  EXPECT_EQ(log["kept"].paints, 1);
  EXPECT_EQ(h.engine.lastDefinitions.size(), 2u);
  EXPECT_EQ(h.engine.fills(kKept).size(), 1u);
  EXPECT_EQ(h.engine.unknownLayerDraws, 0);
}

TEST_F(RepaintBoundaryTest, AMovedBoundaryIsDrawnMovedWhenTheMoveIsWholeDevicePixels) {
  struct Case {
    float step;
    float devicePixelRatio;
    int paints;
  };
  for (const Case& c : {Case{10, 1, 0}, Case{0.5f, 1, 1}, Case{0.5f, 2, 0}}) {
    log.clear();
    Harness moving;
    moving.runner.metricsChanged(800, 600, c.devicePixelRatio);
    state::Container values;
    moving.show(StateScope(
        values, Align(Alignment::topLeft(), Watch([&](int n) {
                        return Padding(Insets{.left = c.step * static_cast<float>(n)},
                                       RepaintBoundary(SizedBox(50, 20, Spy(log, "moved", kKept))));
                      }))));
    moving.frame();
    log.clear();
    values.notifier(counter).increment();
    moving.frame();
    EXPECT_EQ(log["moved"].paints, c.paints) << c.step << " at " << c.devicePixelRatio;
    const std::vector<VlCommand> drawn = moving.engine.fills(kKept);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.x, c.step);
    EXPECT_EQ(moving.engine.unknownLayerDraws, 0);
  }
}

TEST_F(RepaintBoundaryTest, AnIntrinsicWidthFollowsATextInsideATightBox) {
  show(SizedBox::height(
      30, IntrinsicWidth(testing::Probe(
              h.probes, "sized", Padding(Insets::all(0), Watch([](int n) {
                                           return Text(
                                               std::string(static_cast<std::size_t>(n + 1), 'x'));
                                         }))))));
  EXPECT_EQ(h.rect("sized").width, 7);  // one character of the default 14 px
  change();
  EXPECT_EQ(h.rect("sized").width, 14);
}

TEST_F(RepaintBoundaryTest, ANewFlexInATightChildLaysOutTheRowAgain) {
  show(SizedBox(300, 50,
                Row({Expanded(testing::Probe(h.probes, "first")), Watch([this](int n) {
                       return Expanded(testing::Probe(h.probes, "second"), n + 1);
                     })},
                    {.crossAxisAlignment = CrossAxisAlignment::stretch})));
  EXPECT_EQ(h.rect("second").width, 150);
  change();
  EXPECT_EQ(h.rect("first").width, 100);
  EXPECT_EQ(h.rect("second").width, 200);
}

}  // namespace
}  // namespace ui
