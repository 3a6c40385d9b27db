/*
 * Drives the runner's SemanticsOwner and compares what the fake engine received: the list of
 * nodes, the number of updates and the number of walks over the tree. The owner does nothing until
 * it is enabled; from then on a frame walks the tree and sends an update if a node differs from
 * what was sent last. Several tests use a small screen whose node follows a counter, so that one
 * step means one rebuild and one frame. Others show their own views to check nesting, clipping,
 * actions and focus, and look nodes up in the engine after a frame has run.
 */
#include "ui/core/semantics_owner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "state/container.h"
#include "tests/ui/support/counter.h"
#include "tests/ui/support/harness.h"
#include "ui/core/state_scope.h"
#include "ui/core/stateless_view.h"
#include "ui/views/flex.h"
#include "ui/views/scroll_view.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Counter;
using testing::FakeSemanticsNode;
using testing::Harness;

const state::NotifierProvider<Counter> step("semanticsStep");

// A node whose properties and height follow the counter, above a probe "inner", and a plain
// text below it that also follows the counter (and is no node).
class Described : public StatelessView {
 public:
  using Describe = std::function<SemanticsProperties(int step)>;
  using Height = std::function<float(int step)>;
  // The registry is kept by pointer, so it must outlive the view; Screen passes the one its
  // harness owns.
  Described(testing::ProbeRegistry& probes, Describe describe, Height height)
      : probes_(&probes), describe_(std::move(describe)), height_(std::move(height)) {}

  AnyView build(BuildContext& context) const override {
    // Watching makes each step rebuild both children. With the default describe and height the
    // node comes out equal every time while the text goes from "frame 0" to "frame 1", which
    // separates a rebuilt view from a changed node.
    const int n = context.watch(step);
    return Column(
        {Semantics(describe_(n), testing::Probe(*probes_, "inner", SizedBox(100, height_(n)))),
         Text("frame " + std::to_string(n))},
        {.crossAxisAlignment = CrossAxisAlignment::start});
  }

 private:
  testing::ProbeRegistry* probes_;
  Describe describe_;
  Height height_;
};

SemanticsProperties button(int) {
  return {.role = SemanticsRole::button, .name = "Reset", .focusable = true};
}

float fixed(int) {
  return 40;
}

// The container is declared before the harness and is therefore built first and destroyed last, as
// the shown tree refers to it through StateScope. Both members are ready when the constructor body
// shows the tree, with the counter at 0.
struct Screen {
  explicit Screen(Described::Describe describe = button, Described::Height height = fixed) {
    h.show(StateScope(container, Described(h.probes, std::move(describe), std::move(height))));
  }
  void next() {
    // The increment takes effect in the tree when the frame runs, so after next() the engine
    // already holds the outcome of the step.
    container.notifier(step).increment();
    h.frame();
  }
  SemanticsOwner& owner() { return h.runner.semantics(); }

  state::Container container;
  Harness h;
};

TEST(SemanticsOwner, WalksAndSendsNothingUntilEnabled) {
  Screen s;
  s.next();
  s.next();
  EXPECT_EQ(s.h.engine.semanticsUpdates, 0);
  // Counting walks as well as updates shows that a disabled owner doesn't even visit the tree; the
  // update count alone could not tell that from a walk that found no change.
  EXPECT_EQ(s.owner().walks(), 0u);
}

TEST(SemanticsOwner, EnablingAsksForAFrameThatSendsTheFirstTree) {
  Screen s;
  // The baseline is taken after the first show, which may have requested frames of its own.
  const int requests = s.h.engine.frameRequests;
  s.owner().setEnabled(true);
  EXPECT_EQ(s.h.engine.semanticsUpdates, 0) << "never from inside the call";
  EXPECT_EQ(s.h.engine.frameRequests, requests + 1);

  s.h.frame();
  ASSERT_EQ(s.h.engine.semanticsUpdates, 1);
  const auto& nodes = s.h.engine.semantics;
  // The window's own node and the button. The text below the button adds none, as only the
  // Semantics view makes a node here.
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].id, s.owner().rootId());
  EXPECT_EQ(nodes[0].parent, 0u);
  EXPECT_EQ(nodes[0].role, SemanticsRole::group);
  EXPECT_EQ(nodes[0].rect, (Rect{0, 0, 800, 600}));
  EXPECT_NE(nodes[1].id, 0u);
  EXPECT_EQ(nodes[1].parent, nodes[0].id);
  EXPECT_EQ(nodes[1].role, SemanticsRole::button);
  EXPECT_EQ(nodes[1].name, "Reset");
  // Compared as a whole rather than by one bit, so an extra flag such as focused or offscreen
  // would fail too.
  EXPECT_EQ(nodes[1].flags, static_cast<std::uint32_t>(VL_SEM_FOCUSABLE));
  EXPECT_EQ(nodes[1].rect, s.h.rect("inner"));
}

TEST(SemanticsOwner, AFrameThatChangesNothingTheTreeShowsSendsNothing) {
  Screen s;
  s.owner().setEnabled(true);
  s.h.frame();
  // The text below the node changes with every step; the node does not.
  for (int i = 0; i < 5; ++i)
    s.next();
  // One walk for the first frame and one for each of the five steps. Walking is how the owner
  // finds out that nothing differs, so the walks grow to 6 while the updates stay at 1.
  EXPECT_EQ(s.owner().walks(), 6u);
  EXPECT_EQ(s.h.engine.semanticsUpdates, 1);
}

TEST(SemanticsOwner, SendsAgainWhenANodeChanges) {
  // Each case changes a single property between step 0 and step 1. The predicate has to be false
  // for the first tree and true for the second, so a case that held from the start can't pass.
  struct Case {
    const char* what;
    Described::Describe describe;
    Described::Height height;
    std::function<bool(const FakeSemanticsNode&)> sentNow;
  };
  const Case cases[] = {
      {"name", [](int n) { return SemanticsProperties{.name = n == 0 ? "Light" : "Dark"}; }, fixed,
       [](const FakeSemanticsNode& node) { return node.name == "Dark"; }},
      {"value", [](int n) { return SemanticsProperties{.value = std::to_string(n)}; }, fixed,
       [](const FakeSemanticsNode& node) { return node.value == "1"; }},
      {"flag", [](int n) { return SemanticsProperties{.checkable = true, .checked = n > 0}; },
       fixed, [](const FakeSemanticsNode& node) { return (node.flags & VL_SEM_CHECKED) != 0; }},
      {"action",
       [](int n) {
         // The handler needs the explicit std::function type, because a lambda and nullptr have no
         // common type for the conditional. At step 0 the function is empty and the node offers no
         // action; at step 1 it offers invoke.
         return SemanticsProperties{.onInvoke = n > 0 ? std::function<void()>([] {}) : nullptr};
       },
       fixed, [](const FakeSemanticsNode& node) { return node.actions == VL_ACTION_INVOKE; }},
      {"rect", [](int) { return SemanticsProperties{}; },
       [](int n) { return n == 0 ? 40.0f : 60.0f; },
       [](const FakeSemanticsNode& node) { return node.rect.height == 60; }},
  };
  for (const Case& c : cases) {
    Screen s(c.describe, c.height);
    s.owner().setEnabled(true);
    s.h.frame();
    ASSERT_EQ(s.h.engine.semanticsUpdates, 1) << c.what;
    // Copied out, since the next update replaces the engine's nodes. Index 1 is the described
    // node, after the window's at 0, and at() throws instead of reading past the end if it is
    // absent.
    const std::uint64_t id = s.h.engine.semantics.at(1).id;
    EXPECT_FALSE(c.sentNow(s.h.engine.semantics.at(1))) << c.what;
    s.next();
    EXPECT_EQ(s.h.engine.semanticsUpdates, 2) << c.what;
    ASSERT_EQ(s.h.engine.semantics.size(), 2u) << c.what;
    EXPECT_TRUE(c.sentNow(s.h.engine.semantics[1])) << c.what;
    EXPECT_EQ(s.h.engine.semantics[1].id, id) << c.what << ": the same component keeps its id";
  }
}

TEST(SemanticsOwner, StopsWhenDisabledAndSendsTheWholeTreeAgainWithTheSameIdsWhenEnabled) {
  Screen s([](int n) { return SemanticsProperties{.value = std::to_string(n)}; });
  s.owner().setEnabled(true);
  s.h.frame();
  // A copy, not a reference, so that the ids of the first tree can still be compared once the
  // second has arrived.
  const std::vector<FakeSemanticsNode> first = s.h.engine.semantics;

  s.owner().setEnabled(false);
  // The count so far is kept because disabling stops further walks but does not set the number
  // back to zero.
  const std::uint64_t walks = s.owner().walks();
  s.next();
  s.next();
  EXPECT_EQ(s.h.engine.semanticsUpdates, 1);
  EXPECT_EQ(s.owner().walks(), walks);

  s.owner().setEnabled(true);
  s.h.frame();
  ASSERT_EQ(s.h.engine.semanticsUpdates, 2);
  ASSERT_EQ(s.h.engine.semantics.size(), first.size());
  EXPECT_EQ(s.h.engine.semantics[1].id, first[1].id);
  // The two steps taken while disabled were not sent, yet they did change the view: the value goes
  // straight from "0" to "2".
  EXPECT_EQ(s.h.engine.semantics[1].value, "2");
}

TEST(SemanticsOwner, NodesNestAsTheViewsDoInReadingOrder) {
  Harness h;
  h.show(Semantics(
      {.role = SemanticsRole::dialog, .name = "About", .modal = true},
      Column({Semantics({.role = SemanticsRole::text, .name = "Velisto"}, SizedBox(50, 20)),
              SizedBox(10, 10),
              Semantics({.role = SemanticsRole::group, .name = "Actions"},
                        Semantics({.role = SemanticsRole::button, .name = "Close"},
                                  SizedBox(50, 20)))})));
  h.runner.semantics().setEnabled(true);
  h.frame();
  const auto& nodes = h.engine.semantics;
  ASSERT_EQ(nodes.size(), 5u);
  const std::vector<std::string> names = {"", "About", "Velisto", "Actions", "Close"};
  // Read by index into names: "Close" is node 4 and its parent is 3, "Actions", whose parent is 1,
  // "About". The list also fixes the order, a parent before its children and siblings as in the
  // column. The plain box between them takes no place in it.
  const std::vector<std::size_t> parents = {0, 0, 1, 1, 3};  // index of the parent node
  // Starts at 1 because entry 0 is the window's node, which has no parent to look up.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].name, names[i]);
    EXPECT_EQ(nodes[i].parent, nodes[parents[i]].id) << names[i];
  }
  EXPECT_EQ(nodes[1].flags, static_cast<std::uint32_t>(VL_SEM_MODAL));
}

// A 100 px view over three 80 px nodes, resting at the top: the first shows whole, the second
// in part, the third not at all.
TEST(SemanticsOwner, NodesInAScrollViewAreCutToItAndTheHiddenOnesAreOffscreen) {
  Harness h;
  ViewList rows;
  for (const char* name : {"one", "two", "three"})
    rows.push_back(Semantics({.role = SemanticsRole::text, .name = name}, SizedBox(100, 80)));
  // The spacer puts the view at y 50 to 150. Its content is 3 * 80 = 240 px tall, so it can scroll
  // by 140. At the top, "two" would span 130 to 210 and is cut at 150, which leaves the 20 px
  // expected below.
  h.show(Column({SizedBox::height(50),
                 SizedBox::height(100, ScrollAreaSemantics(ScrollView(Column(
                                           std::move(rows),
                                           {.crossAxisAlignment = CrossAxisAlignment::start}))))},
                {.crossAxisAlignment = CrossAxisAlignment::start}));
  h.runner.semantics().setEnabled(true);
  h.frame();

  struct Case {
    const char* name;
    Rect rect;
    bool offscreen;
  };
  // A failed ASSERT returns from this lambda only, and the test goes on after the call. The lambda
  // must return nothing for ASSERT to compile.
  auto check = [&](const char* when, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const FakeSemanticsNode* node = h.engine.semanticsNode(SemanticsRole::text, c.name);
      ASSERT_NE(node, nullptr) << when << ": " << c.name;
      EXPECT_EQ(node->rect, c.rect) << when << ": " << c.name;
      // A hidden node keeps its full, uncut rect, so the flag is what tells it from a visible one.
      // After the scroll "one" ends at -30 + 80 = 50, exactly the view's upper edge, and touching
      // the edge counts as hidden.
      EXPECT_EQ((node->flags & VL_SEM_OFFSCREEN) != 0, c.offscreen) << when << ": " << c.name;
    }
  };
  check("at the top", {{"one", {0, 50, 100, 80}, false},
                       {"two", {0, 130, 100, 20}, false},
                       {"three", {0, 210, 100, 80}, true}});  // where it would be

  const FakeSemanticsNode* area = h.engine.semanticsNode(SemanticsRole::scrollArea, "");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->actions, static_cast<std::uint32_t>(VL_ACTION_SCROLL_DOWN))
      << "at the top there is nothing above";
  EXPECT_TRUE(h.runner.semantics().performAction(area->id, VL_ACTION_SCROLL_DOWN));
  h.frame();
  // Moved by 80 % of the view: 80 px.
  check("a page down", {{"one", {0, -30, 100, 80}, true},
                        {"two", {0, 50, 100, 80}, false},
                        {"three", {0, 130, 100, 20}, false}});
  // Looked up again, since the earlier pointer may refer to a node of the previous tree. The view
  // now stands at 80 of 140 px, so there is room both above and below.
  area = h.engine.semanticsNode(SemanticsRole::scrollArea, "");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->actions, static_cast<std::uint32_t>(VL_ACTION_SCROLL_UP | VL_ACTION_SCROLL_DOWN));
}

TEST(SemanticsOwner, ActionsReachTheirHandlersAndTheRestIsIgnored) {
  std::vector<std::string> ran;
  Harness h;
  h.show(Semantics({.role = SemanticsRole::menuButton,
                    .name = "Language",
                    .expandable = true,
                    .onExpand = [&] { ran.push_back("expand"); },
                    .onCollapse = [&] { ran.push_back("collapse"); }},
                   SizedBox(40, 40)));
  SemanticsOwner& owner = h.runner.semantics();
  owner.setEnabled(true);
  h.frame();
  // The pointer is used without a frame in between, and the cases copy the id out of it.
  const FakeSemanticsNode* node = h.engine.semanticsNode(SemanticsRole::menuButton, "Language");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->actions, static_cast<std::uint32_t>(VL_ACTION_EXPAND | VL_ACTION_COLLAPSE));

  struct Case {
    std::uint64_t id;
    std::uint32_t action;
    bool taken;
    const char* why;
  };
  // The accepted cases come first, and each runs one handler. The others differ from an accepted
  // call in the id, in the action or in both, so a false result shows which of the two the owner
  // checks.
  const Case cases[] = {
      {node->id, VL_ACTION_EXPAND, true, "its handler runs"},
      {node->id, VL_ACTION_COLLAPSE, true, "each action its own"},
      {node->id, VL_ACTION_INVOKE, false, "an action it does not take"},
      {node->id, VL_ACTION_EXPAND | VL_ACTION_COLLAPSE, false, "not one action"},
      {node->id + 1000, VL_ACTION_EXPAND, false, "no such node"},
      {owner.rootId(), VL_ACTION_INVOKE, false, "the window's node takes nothing"},
      {0, VL_ACTION_EXPAND, false, "no node has id 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(owner.performAction(c.id, c.action), c.taken) << c.why;
  // Exactly these two entries, so the rejected calls ran no handler on the way to returning false.
  EXPECT_EQ(ran, (std::vector<std::string>{"expand", "collapse"}));
}

TEST(SemanticsOwner, ANodeGoneSinceTheLastTreeIgnoresItsActions) {
  int invoked = 0;
  state::Container container;
  Harness h;
  class Maybe : public StatelessView {
   public:
    // A local class can't use the variables of the function around it, so the counter is handed in
    // by pointer.
    explicit Maybe(int* invoked) : invoked_(invoked) {}
    AnyView build(BuildContext& context) const override {
      if (context.watch(step) > 0)
        return SizedBox(40, 40);
      // The handler captures a copy of the pointer rather than this, and so does not depend on how
      // long the view object lives.
      return Semantics({.role = SemanticsRole::button, .onInvoke = [i = invoked_] { ++*i; }},
                       SizedBox(40, 40));
    }

   private:
    int* invoked_;
  };
  h.show(StateScope(container, Maybe(&invoked)));
  h.runner.semantics().setEnabled(true);
  h.frame();
  ASSERT_EQ(h.engine.semantics.size(), 2u);
  // Kept from the tree that still had the button. After the step the engine holds the window's
  // node alone, as if an assistive tool were acting on what it had read before.
  const std::uint64_t id = h.engine.semantics[1].id;
  container.notifier(step).increment();
  h.frame();
  EXPECT_EQ(h.engine.semantics.size(), 1u);
  EXPECT_FALSE(h.runner.semantics().performAction(id, VL_ACTION_INVOKE));
  EXPECT_EQ(invoked, 0);
}

TEST(SemanticsOwner, TheNodeAtOrAboveTheFocusedBoxIsSentFocused) {
  Harness h;
  h.show(Column(
      {Semantics({.role = SemanticsRole::button, .name = "a", .focusable = true}, SizedBox(40, 40)),
       Semantics({.role = SemanticsRole::button, .name = "b", .focusable = true},
                 testing::Probe(h.probes, "inside b", SizedBox(40, 40)))}));
  const RenderBox* focused = nullptr;
  // The owner gets a function to ask, not a box, so the test can move the focus by assigning the
  // variable. While it returns null, no node is sent as focused.
  h.runner.semantics().setFocusedBox([&] { return focused; });
  h.runner.semantics().setEnabled(true);
  h.frame();
  for (const auto& node : h.engine.semantics)
    EXPECT_EQ(node.flags & VL_SEM_FOCUSED, 0u) << node.name;

  // The probe lies inside the Semantics of "b" and is no node itself, so the flag has to go to the
  // nearest node above it.
  focused = h.probes.find("inside b");
  // Assigning a local variable marks nothing for rebuilding, so the frame has to be requested by
  // hand. The new focus alone is then enough for a second update.
  h.runner.scheduleFrame();
  h.frame();
  EXPECT_EQ(h.engine.semanticsUpdates, 2);
  EXPECT_EQ(h.engine.semanticsNode(SemanticsRole::button, "a")->flags & VL_SEM_FOCUSED, 0u);
  EXPECT_NE(h.engine.semanticsNode(SemanticsRole::button, "b")->flags & VL_SEM_FOCUSED, 0u);
}

TEST(SemanticsOwner, AnEngineWithoutTheServiceIsSentNothing) {
  Harness h;
  h.engine.dropSemanticsService();
  h.show(Semantics({.role = SemanticsRole::button, .name = "x"}, SizedBox(40, 40)));
  h.runner.semantics().setEnabled(true);
  h.frame();
  h.frame();
  EXPECT_EQ(h.engine.semanticsUpdates, 0);
  // The owner may walk the tree without a service to send to; what matters is that no update gets
  // out, even over two frames.
  EXPECT_GE(h.runner.semantics().walks(), 1u);
}

}  // namespace
}  // namespace ui
