/*
 * Runs a table of enabled and disabled buttons through the semantics tree and compares it with
 * real taps. Each case gets a fresh harness and press counter, turns semantics on, draws a frame
 * and then looks its node up by role and name. The node's id drives the invoke action, and its
 * rectangle gives the point to tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/material/buttons.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/views/align.h"

namespace ui {
namespace {

using namespace testing;

// Each button alone, top left, with a reader listening: what its node says, and that invoking
// it runs what a tap runs.
TEST(ComponentSemantics, ButtonsAreNamedByTheirTextAndInvokeWhatATapRuns) {
  struct Case {
    const char* what;
    // Builds the button around the counting callback. The disabled rows drop the callback, and its
    // absence is what disables them.
    std::function<AnyView(std::function<void()> onPressed)> make;
    std::string name;
    bool enabled;
  };
  const Case cases[] = {
      {"icon button, named by its tooltip",
       [](std::function<void()> on) {
         return AnyView(IconButton(
             {.icon = icons::close, .onPressed = std::move(on), .tooltip = "Close notice"}));
       },
       "Close notice", true},
      {"disabled icon button",
       [](std::function<void()>) {
         return AnyView(IconButton({.icon = icons::close, .tooltip = "Close notice"}));
       },
       "Close notice", false},
      {"outlined button, named by its label",
       [](std::function<void()> on) {
         return AnyView(OutlinedButton(
             {.label = "Reset", .icon = icons::refresh, .onPressed = std::move(on)}));
       },
       "Reset", true},
      {"disabled text button",
       [](std::function<void()>) { return AnyView(TextButton({.label = "Close"})); }, "Close",
       false},
  };
  for (const Case& c : cases) {
    // Declared before the harness so that it is destroyed after it, since the button's callback
    // holds a reference to it.
    int presses = 0;
    Harness h;
    h.show(materialApp(Align(Alignment::topLeft(), c.make([&presses] { ++presses; }))));
    h.runner.semantics().setEnabled(true);
    // The view was shown before semantics were enabled, so one more frame is drawn before the
    // nodes are looked up.
    h.frame();
    const FakeSemanticsNode* node = h.engine.semanticsNode(SemanticsRole::button, c.name);
    ASSERT_NE(node, nullptr) << c.what;
    EXPECT_EQ(node->flags, c.enabled ? static_cast<std::uint32_t>(VL_SEM_FOCUSABLE)
                                     : static_cast<std::uint32_t>(VL_SEM_DISABLED))
        << c.what;
    EXPECT_EQ(node->actions,
              c.enabled ? static_cast<std::uint32_t>(VL_ACTION_INVOKE | VL_ACTION_FOCUS) : 0u)
        << c.what;
    // The return value must agree with the effect: true and one press when enabled, false and none
    // when disabled.
    EXPECT_EQ(h.runner.semantics().performAction(node->id, VL_ACTION_INVOKE), c.enabled) << c.what;
    EXPECT_EQ(presses, c.enabled ? 1 : 0) << c.what;
    // Where a pointer would press it.
    if (c.enabled) {
      // The centre of the node's rectangle must hit the button, which takes the count from one to
      // two.
      h.tap(node->rect.x + node->rect.width / 2, node->rect.y + node->rect.height / 2);
      EXPECT_EQ(presses, 2) << c.what;
    }
  }
}

}  // namespace
}  // namespace ui
