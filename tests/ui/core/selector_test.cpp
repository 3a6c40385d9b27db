/*
 * Checks that a Selector rebuilds by the value it picks, not by each change of the provider it
 * reads. Every test puts the selector under a StateScope, sets the counter through the container
 * and then compares the count of builds or the drawn texts. Drawn output is compared after a
 * frame, so the order is set, frame, check.
 */
#include "ui/core/selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/container.h"
#include "tests/ui/support/counter.h"
#include "tests/ui/support/harness.h"
#include "ui/core/state_scope.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Counter;
using testing::Harness;

const state::NotifierProvider<Counter> counter("counter");

// Shows the tens of the counter and counts its builds.
AnyView tens(int& builds) {
  // Integer division makes 0 to 9 pick 0, and 12 pick 1. The count is captured by reference and
  // has to outlive the tree, so the tests declare it before the Harness.
  return Selector<state::NotifierProvider<Counter>, int>(
      counter, [](BuildContext& context) { return context.read(counter) / 10; },
      [&builds](BuildContext&, const int& value) {
        ++builds;
        return AnyView(Text("tens=" + std::to_string(value)));
      });
}

TEST(Selector, RebuildsOnlyWhenThePickedValueChanges) {
  state::Container container;
  int builds = 0;
  Harness h;
  h.show(StateScope(container, tens(builds)));
  ASSERT_EQ(builds, 1);

  for (int value = 1; value <= 9; ++value) {
    container.notifier(counter).set(value);
    h.frame();
  }
  EXPECT_EQ(builds, 1) << "the tens did not change";
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"tens=0"}));

  container.notifier(counter).set(12);
  h.frame();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"tens=1"}));
}

TEST(Selector, ANewDescriptionPicksAndBuildsAfresh) {
  state::Container container;
  int builds = 0;
  Harness h;
  container.notifier(counter).set(25);
  h.show(StateScope(container, tens(builds)));
  // The parent hands over a selector that picks the units instead.
  h.show(StateScope(container,
                    Selector<state::NotifierProvider<Counter>, int>(
                        counter, [](BuildContext& context) { return context.read(counter) % 10; },
                        [](BuildContext&, const int& value) {
                          return AnyView(Text("units=" + std::to_string(value)));
                        })));
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"units=5"}));
  // 27 / 10 is 2, just like 25 / 10, so a selector still using the old pick would see no change
  // here, while 27 % 10 goes from 5 to 7.
  container.notifier(counter).set(27);
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"units=7"}));
}

TEST(Selector, StopsListeningWhenItLeavesTheTree) {
  state::Container container;
  int builds = 0;
  Harness h;
  h.show(StateScope(container, tens(builds)));
  h.show(StateScope(container, SizedBox(10, 10)));
  // Read after the second show(), so that frames requested by the swap itself don't count. 50
  // picks 5 instead of 0, a change a listening selector would have to act on.
  const int requests = h.engine.frameRequests;
  container.notifier(counter).set(50);
  EXPECT_EQ(h.engine.frameRequests, requests) << "nothing left to rebuild";
  h.frame();
  EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace ui
