#include "ui/views/layout_builder.h"

#include <gtest/gtest.h>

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

const state::NotifierProvider<Counter> counter("layoutCounter");

TEST(LayoutBuilder, BuildsItsChildForTheConstraintsItIsGiven) {
  std::vector<float> widths;
  Harness h({300, 200});
  const LayoutBuilder builder([&](BuildContext&, const BoxConstraints& c) {
    widths.push_back(c.maxWidth);
    return Text(std::to_string(static_cast<int>(c.maxWidth)) + "x" +
                std::to_string(static_cast<int>(c.maxHeight)));
  });
  h.show(builder);
  EXPECT_EQ(h.engine.drawnTexts(), std::vector<std::string>{"300x200"});
  h.frame();
  EXPECT_EQ(widths.size(), 1u) << "same constraints, no rebuild";
  h.runner.metricsChanged(320, 200, 1);
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), std::vector<std::string>{"320x200"});
}

TEST(LayoutBuilder, RebuildsWhenAProviderItsBuilderWatchesChanges) {
  state::Container container;
  Harness h;
  h.show(StateScope(container, LayoutBuilder([](BuildContext& context, const BoxConstraints&) {
                      return Text("n=" + std::to_string(context.watch(counter)));
                    })));
  container.notifier(counter).increment();
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), std::vector<std::string>{"n=1"});
}

}  // namespace
}  // namespace ui
