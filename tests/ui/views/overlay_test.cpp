#include "ui/views/overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/builder.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Harness;

TEST(Overlay, PaintsEntriesAboveTheContentInTheOrderTheyWereInserted) {
  Harness h;
  OverlayState* overlay = nullptr;
  h.show(Overlay(Builder([&](BuildContext& context) {
    overlay = Overlay::of(context);
    return Align(Alignment::topLeft(), Text("content"));
  })));
  ASSERT_NE(overlay, nullptr);
  auto first = std::make_shared<OverlayEntry>(
      [](BuildContext&) { return Align(Alignment::center(), Text("first")); });
  auto second = std::make_shared<OverlayEntry>(
      [](BuildContext&) { return Align(Alignment::bottomRight(), Text("second")); });
  overlay->insert(first);
  overlay->insert(second);
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"content", "first", "second"}));
  first->remove();
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"content", "second"}));
  EXPECT_FALSE(first->inserted());
}

TEST(Overlay, EscapeGoesToTheTopmostEntryThatHandlesIt) {
  Harness h;
  OverlayState* overlay = nullptr;
  h.show(Overlay(Builder([&](BuildContext& context) {
    overlay = Overlay::of(context);
    return Text("content");
  })));
  std::vector<std::string> escaped;
  std::shared_ptr<OverlayEntry> dialog, menu, tooltip;
  dialog = std::make_shared<OverlayEntry>([](BuildContext&) { return Text("dialog"); },
                                          [&] {
                                            escaped.push_back("dialog");
                                            dialog->remove();
                                          });
  menu = std::make_shared<OverlayEntry>([](BuildContext&) { return Text("menu"); },
                                        [&] {
                                          escaped.push_back("menu");
                                          menu->remove();
                                        });
  tooltip = std::make_shared<OverlayEntry>([](BuildContext&) { return Text("tooltip"); });
  overlay->insert(dialog);
  overlay->insert(menu);
  overlay->insert(tooltip);
  h.frame();
  h.key(Key::escape);
  h.key(Key::escape);
  h.key(Key::escape);
  h.frame();
  EXPECT_EQ(escaped, (std::vector<std::string>{"menu", "dialog"}));
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"content", "tooltip"}));
}

TEST(Overlay, AnEntryRebuildsWhenAsked) {
  Harness h;
  OverlayState* overlay = nullptr;
  h.show(Overlay(Builder([&](BuildContext& context) {
    overlay = Overlay::of(context);
    return Text("content");
  })));
  int n = 0;
  auto entry =
      std::make_shared<OverlayEntry>([&](BuildContext&) { return Text("n=" + std::to_string(n)); });
  overlay->insert(entry);
  h.frame();
  n = 7;
  entry->markNeedsBuild();
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"content", "n=7"}));
}

}  // namespace
}  // namespace ui
