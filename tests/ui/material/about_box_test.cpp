/*
 * Opens the about box and the licenses page from a small home scene and works them by tap, key and
 * wheel, judging the result by the texts the fake engine drew. A test shows the scene, which hands
 * out its build context, opens a box or page with that context and runs a frame before it looks
 * for anything. Expected entries come from LicenseRegistry itself, so the tests follow the list of
 * the platform they run on. The later tests cover scrolling, keyboard focus, the tooltip of the
 * back button and translated names.
 */
#include "ui/material/about_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/material/license_registry.h"
#include "ui/material/material_strings.h"
#include "ui/material/tap_area.h"
#include "ui/views/builder.h"
#include "ui/views/keyboard_scroll.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Harness;
using testing::materialApp;

// An application whose home hands out its build context, so the test can open the box.
AnyView scene(BuildContext*& home, std::string language = "en") {
  // The context is written when the builder runs, so it can be used only after show(), and only
  // while that harness and its tree exist. Each test, and each pass of a loop with its own
  // harness, has to fetch it again.
  return materialApp(Builder([&home](BuildContext& context) {
                       home = &context;
                       return Text("home");
                     }),
                     std::move(language));
}

// Returns a new value on each call, so a test can add children to its own options without touching
// those of another.
AboutBoxOptions velisto() {
  return {.applicationName = "Velisto",
          .applicationVersion = "0.1.0",
          .applicationLegalese = "© 2025 Mirzol",
          .children = {Text("Shows whether a display delivers its refresh rate.")}};
}

// Tells whether the text was drawn, not whether it can be seen: a test below gets the position of
// an entry that lies under the window's edge and scrolls to it.
bool shows(const Harness& h, const std::string& text) {
  return h.engine.textPosition(text).has_value();
}

// Taps 4 px right of and below the position found, to land inside the text rather than on its
// edge. A missing text fails the test but only returns from this helper, so the caller goes on.
void tapText(Harness& h, const std::string& text) {
  const auto at = h.engine.textPosition(text);
  ASSERT_TRUE(at.has_value()) << text;
  h.tap(at->x + 4, at->y + 4);
}

TEST(AboutBox, ShowsTheApplicationChildrenAndTheToolkitsButtons) {
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showAboutBox(*home, velisto());
  h.frame();
  const std::vector<std::string> texts = h.engine.drawnTexts();
  for (const char* expected :
       {"home", "Velisto", "0.1.0", "© 2025 Mirzol",
        "Shows whether a display delivers its refresh rate.", "View licenses", "Close"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  // Presence alone would not notice a wrong layout: the name has to stand above the version, and
  // the licenses button to the left of Close.
  EXPECT_LT(h.engine.textPosition("Velisto")->y, h.engine.textPosition("0.1.0")->y);
  EXPECT_LT(h.engine.textPosition("View licenses")->x, h.engine.textPosition("Close")->x);
}

TEST(AboutBox, CloseEscapeAndAPressBesideTheBoxCloseIt) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the harness
    // as an argument.
    void (*close)(Harness&);
  };
  const Case cases[] = {
      {"Close", [](Harness& h) { tapText(h, "Close"); }},
      {"Escape",
       [](Harness& h) {
         // The shared checks read the drawn texts right after close() returns, so the key press
         // needs its own frame here.
         h.key(Key::escape);
         h.frame();
       }},
      {"press beside", [](Harness& h) { h.tap(5, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildContext* home = nullptr;
    Harness h({1100, 760});
    h.show(scene(home));
    showAboutBox(*home, velisto());
    h.frame();
    c.close(h);
    EXPECT_FALSE(shows(h, "Velisto"));
    EXPECT_TRUE(shows(h, "home"));
  }
}

// A dialog's first focus is its default button: Enter right after it opens closes it, whatever
// focusable child comes first; Tab goes on round to that child.
TEST(AboutBox, TheFirstFocusIsOnCloseAndTabReachesALinkAmongTheChildren) {
  BuildContext* home = nullptr;
  int followed = 0;
  AboutBoxOptions options = velisto();
  // Put before the other children, so that focus given to the first focusable child would land on
  // this link. It takes focus and answers Enter, which makes the difference visible in the count.
  options.children.insert(options.children.begin(),
                          TapArea({.onTap = [&followed] { ++followed; }}, Text("example.com")));
  {
    // The block ends this harness before the next one is built, and the second part starts from a
    // box just opened.
    Harness h({1100, 760});
    h.show(scene(home));
    showAboutBox(*home, options);
    h.frame();
    h.key(Key::enter);
    h.frame();
    EXPECT_FALSE(shows(h, "Velisto")) << "Enter pressed Close";
    EXPECT_EQ(followed, 0);
  }
  Harness h({1100, 760});
  h.show(scene(home));
  showAboutBox(*home, options);
  h.frame();
  h.key(Key::tab);  // from Close, the last stop, round to the first
  h.key(Key::enter);
  h.frame();
  // The count was still 0 after the first part, so this 1 comes from the Enter after Tab. The box
  // staying open shows that Close was not pressed as well.
  EXPECT_EQ(followed, 1);
  EXPECT_TRUE(shows(h, "Velisto"));
}

TEST(AboutBox, APressInsideTheBoxDoesNotCloseIt) {
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showAboutBox(*home, velisto());
  h.frame();
  // The version is plain text without a handler of its own, so the press tests the box's surface
  // and not one of its buttons.
  tapText(h, "0.1.0");
  EXPECT_TRUE(shows(h, "Velisto"));
}

TEST(AboutBox, ViewLicensesOpensThePageOfNoticesAboveTheBox) {
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showAboutBox(*home, velisto());
  h.frame();
  tapText(h, "View licenses");
  EXPECT_TRUE(shows(h, "Licenses"));
  EXPECT_TRUE(shows(h, "Material Icons (font)"));
  EXPECT_TRUE(shows(h, "JSON for Modern C++ (nlohmann/json)"));

  h.key(Key::escape);  // the page goes, the box stays
  h.frame();
  EXPECT_FALSE(shows(h, "Licenses"));
  // This button belongs to the box and not to the page, so finding it shows that Escape closed
  // only the topmost of the two.
  EXPECT_TRUE(shows(h, "View licenses"));

  tapText(h, "View licenses");
  h.tap(20 + 4, 12 + 20);  // the back button at the header's start
  EXPECT_FALSE(shows(h, "Licenses"));
  EXPECT_TRUE(shows(h, "Close"));
}

TEST(AboutBox, TheLicensesPageHasOneEntryPerComponentWithItsPackages) {
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showLicensesPage(*home, velisto());
  h.frame();
  const std::vector<LicenseNotice> notices = LicenseRegistry::notices();
  ASSERT_GE(notices.size(), 4u);
  const std::vector<std::string> texts = h.engine.drawnTexts();
  // Below any position inside the window, so the first entry passes the order check and each later
  // one is compared with its predecessor.
  float previousY = -1;
  for (const LicenseNotice& notice : notices) {
    SCOPED_TRACE(notice.component);
    // Exactly one, so a component that was listed once per package would fail here.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), notice.component), 1);
    const auto at = h.engine.textPosition(notice.component);
    ASSERT_TRUE(at.has_value());
    EXPECT_GT(at->y, previousY) << "in the registry's order";
    previousY = at->y;
    std::string packages;
    // The separator goes before every name but the first: packages a and b give "a, b", which the
    // page must draw as one text.
    for (const std::string& p : notice.packages)
      packages += (packages.empty() ? "" : ", ") + p;
    EXPECT_TRUE(shows(h, packages));
    // The texts are long; the list shows names only.
    EXPECT_FALSE(shows(h, notice.text));
  }
}

// The list of components says that it goes on: a thin bar at the page's right edge while the
// list is taller than the page, none once it fits.
TEST(AboutBox, TheLicensesPageShowsAScrollBarWhileTheListOverflows) {
  // Where the list ends, in a window tall enough for any platform's list.
  float listEnd = 0;
  {
    BuildContext* home = nullptr;
    Harness h({800, 20000});
    h.show(scene(home));
    showLicensesPage(*home, velisto());
    h.frame();
    const auto last = h.engine.textPosition(LicenseRegistry::notices().back().component);
    ASSERT_TRUE(last.has_value());
    // The 60 px stand for the rest of the last entry below its name. The result depends on the
    // platform's list, which is why it is measured rather than written down.
    listEnd = last->y + 60;
  }
  // One height on each side of the limit. With a list ending at 1060, the windows are 530 px tall,
  // where it overflows, and 1160 px, where it fits.
  for (const float height : {listEnd / 2, listEnd + 100}) {
    SCOPED_TRACE(height);
    const bool overflows = height < listEnd;
    BuildContext* home = nullptr;
    Harness h({800, height});
    h.show(scene(home));
    showLicensesPage(*home, velisto());
    h.frame();
    std::vector<VlCommand> thumbs;
    for (const VlCommand& c : h.engine.commands(VL_FILL_RRECT)) {
      // The thumb is known by its shape alone: 4 px wide and ending 2 px before the right edge of
      // the 800 px window, so at x 794. Changing the bar's width or margin means changing this
      // test in both places.
      if (c.rect.width == 4 && c.rect.x + c.rect.width == 800 - 2)
        thumbs.push_back(c);
    }
    ASSERT_EQ(thumbs.size(), overflows ? 1u : 0u);
    if (overflows) {
      EXPECT_LT(thumbs[0].rect.height, height / 2);
      h.key(Key::end);
      h.frame();
      // Fetched again, since the commands collected above describe the frame before End was
      // pressed.
      const auto moved = h.engine.commands(VL_FILL_RRECT);
      const auto thumb = std::find_if(moved.begin(), moved.end(), [](const VlCommand& c) {
        return c.rect.width == 4 && c.rect.x + c.rect.width == 800 - 2;
      });
      ASSERT_NE(thumb, moved.end());
      // The thumb keeps the same 2 px distance from the bottom as from the side, so at the end of
      // the list its lower edge is at height - 2.
      EXPECT_FLOAT_EQ(thumb->rect.y + thumb->rect.height, height - 2) << "at the end";
    }
  }
}

// The list and a notice's own page name each component in the application's language; only
// proper names (every name here the toolkit has no translation of) stay in English.
TEST(AboutBox, TheLicensesPageNamesTheComponentsInTheApplicationsLanguage) {
  // The components of both platforms' lists whose whole name is a proper name.
  const std::vector<std::string> kProperNames = {"SDL2",
                                                 "Cairo",
                                                 "Pango",
                                                 "Fontconfig",
                                                 "FreeType",
                                                 "HarfBuzz",
                                                 "FriBidi",
                                                 "Graphite2",
                                                 "Expat",
                                                 "Brotli",
                                                 "GLib",
                                                 "PCRE2",
                                                 "libffi",
                                                 "Pixman",
                                                 "libpng",
                                                 "zlib",
                                                 "Xlib",
                                                 "XRandR",
                                                 "XCB",
                                                 "ATK",
                                                 "AT-SPI",
                                                 "D-Bus",
                                                 "JSON for Modern C++ (nlohmann/json)",
                                                 "GNU C Library"};
  struct Case {
    const char* language;
    const char* gcc;  // GCC's runtime libraries, on both platforms' lists
  };
  for (const Case& c : {Case{"de", "GCC-Laufzeitbibliotheken (libstdc++, libgcc)"},
                        Case{"ja", "GCC ランタイムライブラリ（libstdc++、libgcc）"}}) {
    SCOPED_TRACE(c.language);
    const MaterialStrings& strings = MaterialStrings::forLanguage(c.language);
    BuildContext* home = nullptr;
    Harness h({1100, 4000});  // tall enough for the whole list
    h.show(scene(home, c.language));
    // Enabled before the page opens, because the check of the notice's page further down looks up
    // a semantics node and not only drawn text.
    h.runner.semantics().setEnabled(true);
    showLicensesPage(*home, velisto());
    h.frame();
    for (const LicenseNotice& notice : LicenseRegistry::notices()) {
      const std::string name(strings.componentName(notice.component));
      EXPECT_TRUE(shows(h, name)) << name;
      const bool proper = std::find(kProperNames.begin(), kProperNames.end(), notice.component) !=
                          kProperNames.end();
      // Works in both directions: a proper name must come back unchanged, and any other name must
      // differ from the English one. A component added to the registry therefore needs either a
      // translation in both languages or an entry in the list above.
      EXPECT_EQ(name == notice.component, proper) << notice.component;
    }
    tapText(h, c.gcc);
    h.frame();
    // The page is found as a dialog under the translated name, so the name given to assistive
    // tools is checked along with the drawn one.
    EXPECT_NE(h.engine.semanticsNode(SemanticsRole::dialog, c.gcc), nullptr) << "the notice's page";
    EXPECT_FALSE(shows(h, "GCC runtime libraries (libstdc++, libgcc)"));
  }
}

TEST(AboutBox, AnEntryOpensItsNoticeAndBackReturnsToTheList) {
  const std::vector<LicenseNotice> notices = LicenseRegistry::notices();
  // The two ends of the list: the first entry is near the top, while the last may need scrolling
  // before it can be tapped.
  for (const LicenseNotice& notice : {notices.front(), notices.back()}) {
    SCOPED_TRACE(notice.component);
    BuildContext* home = nullptr;
    Harness h({1100, 760});
    h.show(scene(home));
    showLicensesPage(*home, velisto());
    h.frame();
    const auto entry = h.engine.textPosition(notice.component);
    ASSERT_TRUE(entry.has_value());
    if (entry->y > 700) {  // below the fold: scroll it into view
      // Scrolls by the distance that would bring the entry to y 400: one at 1000 asks for 600 px.
      // If the list ends sooner, the entry stays lower, and tapText looks its position up again
      // anyway.
      h.wheel(500, 400, entry->y - 400);
      h.frame();
    }
    tapText(h, notice.component);
    ASSERT_TRUE(shows(h, notice.text));
    EXPECT_FALSE(notice.text.empty());

    h.key(Key::escape);
    h.frame();
    EXPECT_FALSE(shows(h, notice.text));
    EXPECT_TRUE(shows(h, "Licenses"));
  }
}

TEST(AboutBox, TheLicensesPageWorksFromTheKeyboardAlone) {
  const std::vector<LicenseNotice> notices = LicenseRegistry::notices();
  // The longest text, which certainly runs past the window.
  std::size_t longest = 0;
  // The strict comparison keeps the first of several texts of equal length.
  for (std::size_t i = 1; i < notices.size(); ++i) {
    if (notices[i].text.size() > notices[longest].text.size())
      longest = i;
  }
  const LicenseNotice& notice = notices[longest];
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showLicensesPage(*home, velisto());
  h.frame();
  // The focus starts on the back button; Shift+Tab goes around to the last entry, which is
  // scrolled into view.
  h.key(Key::tab, KeyModifiers::shift);
  h.frame();
  const auto entry = h.engine.textPosition(notices.back().component);
  ASSERT_TRUE(entry.has_value());
  // An upper bound is what matters: the last entry has to be above the bottom of the 760 px window
  // once the focus has reached it.
  EXPECT_LT(entry->y, 760);
  // Around to the back button, then on to the entry.
  for (std::size_t i = 0; i < longest + 2; ++i)
    h.key(Key::tab);
  // From the last entry, one Tab reaches the back button, one more the first entry, and as many as
  // the index the wanted one: index 3 takes five. Enter then opens whatever has the focus.
  h.key(Key::enter);
  h.frame();
  ASSERT_TRUE(shows(h, notice.text));
  // Nothing to focus in the text: the keys scroll it.
  const float top = h.engine.textPosition(notice.text)->y;
  h.key(Key::pageDown);
  h.frame();
  const float paged = h.engine.textPosition(notice.text)->y;
  // Scrolling down moves the text up, so its y gets smaller. A page has to move it by more than
  // 400 px; the exact step is left open.
  EXPECT_LT(paged, top - 400);
  h.key(Key::up);
  h.frame();
  // One line back up makes y larger by kLine, measured from the paged position and not from the
  // top.
  EXPECT_FLOAT_EQ(h.engine.textPosition(notice.text)->y, paged + KeyboardScroll::kLine);
  h.key(Key::home);
  h.frame();
  EXPECT_FLOAT_EQ(h.engine.textPosition(notice.text)->y, top);
  // Back to the list, on the entry that opened the notice.
  h.key(Key::escape);
  h.frame();
  EXPECT_FALSE(shows(h, notice.text));
  // Pressed without any Tab before it, so the same notice can open only if the focus went back to
  // its entry.
  h.key(Key::space);
  h.frame();
  EXPECT_TRUE(shows(h, notice.text));
}

TEST(AboutBox, ClosingThePageTakesTheTooltipOfItsBackButtonWithIt) {
  BuildContext* home = nullptr;
  Harness h({1100, 760});
  h.show(scene(home));
  showLicensesPage(*home, velisto());
  h.frame();
  // The tooltip needs the pointer to rest on the button for a while, so the clock is moved on by
  // hand instead of waiting.
  h.move(24, 32);  // over the back button
  h.advance(600'000);
  // Has to hold before the page is closed; otherwise the missing "Back" at the end would prove
  // nothing.
  ASSERT_TRUE(shows(h, "Back"));
  h.key(Key::escape);
  h.frame();
  EXPECT_FALSE(shows(h, "Back"));
  EXPECT_FALSE(shows(h, "Licenses"));
  EXPECT_TRUE(shows(h, "home"));
}

TEST(AboutBox, SpeaksTheApplicationsLanguage) {
  // Each row holds the labels in the order they are met: the two buttons of the box, then the
  // title of the page that the first one opens.
  struct Case {
    const char* language;
    const char* viewLicenses;
    const char* close;
    const char* licenses;
  };
  const Case cases[] = {
      {"de", "Lizenzen ansehen", "Schließen", "Lizenzen"},
      {"fr", "Afficher les licences", "Fermer", "Licences"},
      {"zh", "查看许可", "关闭", "许可"},
      {"ko", "라이선스 보기", "닫기", "라이선스"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    BuildContext* home = nullptr;
    Harness h({1100, 760});
    h.show(scene(home, c.language));
    showAboutBox(*home, velisto());
    h.frame();
    EXPECT_TRUE(shows(h, c.viewLicenses));
    EXPECT_TRUE(shows(h, c.close));
    // Tapping the translated label also shows that the button still works under it, and the page
    // it opens must use the same language.
    tapText(h, c.viewLicenses);
    EXPECT_TRUE(shows(h, c.licenses));
  }
}

}  // namespace
}  // namespace ui
