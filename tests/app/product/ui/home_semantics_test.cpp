#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/mirzol_locale.h"
#include "app/core/app/shell_strings.h"
#include "app/product/product_identity.h"
#include "app/product/ui/home_view.h"
#include "app/product/ui/live_throttle.h"
#include "state/task_runner.h"
#include "tests/app/product/ui/product_harness.h"
#include "tests/support/fake_settings.h"
#include "ui/material/material_strings.h"

namespace app::product {
namespace {

using app::core::MirzolLocale;
using ui::testing::FakeSemanticsNode;

// The whole home screen on a fake engine in `locale`, a 1920 × 1080 display at 144 Hz, with a
// reader listening from the first frame on.
class Home {
 public:
  explicit Home(MirzolLocale locale = MirzolLocale::en, ui::Size window = {1100, 700})
      : h(window, overrides(locale, saves), locale) {
    const std::string code(app::core::name(locale));
    h.screen.show(ui::StateScope(*h.container, ::ui::testing::materialApp(VelistoHome(), code)));
    h.screen.runner.semantics().setEnabled(true);
    h.screen.frame();
  }

  const std::vector<FakeSemanticsNode>& tree() const { return h.screen.engine.semantics; }
  const FakeSemanticsNode& node(ui::SemanticsRole role, const std::string& name) const {
    const FakeSemanticsNode* found = h.screen.engine.semanticsNode(role, name);
    if (found == nullptr)
      throw std::runtime_error("no node named " + name);
    return *found;
  }
  bool has(ui::SemanticsRole role, const std::string& name) const {
    return h.screen.engine.semanticsNode(role, name) != nullptr;
  }
  const FakeSemanticsNode* live() const {
    for (const auto& n : tree())
      if ((n.flags & VL_SEM_LIVE_POLITE) != 0)
        return &n;
    return nullptr;
  }
  // What a reader's action does, and the frame after it.
  void act(ui::SemanticsRole role, const std::string& name, std::uint32_t action) {
    const std::uint64_t id = node(role, name).id;
    ASSERT_TRUE(h.screen.runner.semantics().performAction(id, action)) << name;
    h.screen.frame();
    h.screen.frame();
  }

  state::ManualTaskRunner saves;
  testing::ProductHarness h;

 private:
  static std::vector<state::Override> overrides(MirzolLocale locale,
                                                state::ManualTaskRunner& saves) {
    std::vector<state::Override> o;
    o.push_back(app::core::appSpecProvider.overrideWithValue(velistoAppSpec()));
    o.push_back(app::core::settingsServiceProvider.overrideWithValue(
        std::shared_ptr<app::core::SettingsService>(
            std::make_shared<app::core::testing::FakeSettings>(saves))));
    const std::string code(app::core::name(locale));
    o.push_back(app::core::localeSourcesProvider.overrideWithValue(app::core::LocaleSources{
        [code] { return std::optional<std::string>(code); },
        [] { return std::optional<std::string>(); },
        [](const std::string&) { return std::optional<std::string>(); },
    }));
    o.push_back(displayQueryProvider.overrideWithValue([] {
      return std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 144, {60, 120, 144}});
    }));
    return o;
  }
};

struct Expected {
  ui::SemanticsRole role;
  std::string name;
  std::optional<std::string> value;  // unset: not checked
  std::uint32_t flags;               // all of the node's flags
  std::uint32_t actions;
};

void expectNodes(const Home& home, const std::vector<Expected>& expected, const char* when) {
  for (const Expected& e : expected) {
    const FakeSemanticsNode* n = home.h.screen.engine.semanticsNode(e.role, e.name);
    ASSERT_NE(n, nullptr) << when << ": " << e.name;
    if (e.value) {
      EXPECT_EQ(n->value, *e.value) << when << ": " << e.name;
    }
    EXPECT_EQ(n->flags, e.flags) << when << ": " << e.name;
    EXPECT_EQ(n->actions, e.actions) << when << ": " << e.name;
    EXPECT_GT(n->rect.width * n->rect.height, 0) << when << ": " << e.name << " shows";
  }
}

constexpr std::uint32_t kTap = VL_SEM_FOCUSABLE;
constexpr std::uint32_t kMenu = VL_SEM_FOCUSABLE | VL_SEM_EXPANDABLE;
// A focusable control also takes the reader's focus, through the keyboard focus.
constexpr std::uint32_t kPress = VL_ACTION_INVOKE | VL_ACTION_FOCUS;
constexpr std::uint32_t kOpenClose = VL_ACTION_EXPAND | VL_ACTION_COLLAPSE | VL_ACTION_FOCUS;

std::vector<Expected> homeNodes(MirzolLocale locale) {
  const app::core::MirzolShellStrings& shell = app::core::mirzolShellStringsFor(locale);
  const AppStrings& app = appStringsFor(locale);
  const std::string code(app::core::name(locale));
  const ui::MaterialStrings& toolkit = ui::MaterialStrings::forLanguage(code);
  return {
      {ui::SemanticsRole::text, "Velisto", velistoAppSpec().version, 0, 0},
      // The theme follows the system at first; a press switches to light.
      {ui::SemanticsRole::button, shell.switchToLight, "", kTap, kPress},
      {ui::SemanticsRole::menuButton, shell.interfaceLanguage, "", kMenu, kOpenClose},
      {ui::SemanticsRole::menuButton, std::string(toolkit.showMenuTooltip), "", kMenu, kOpenClose},
      {ui::SemanticsRole::text, std::string(app.displayHeader()), "", 0, 0},
      {ui::SemanticsRole::text, app.resolutionLine(1920, 1080), "", 0, 0},
      {ui::SemanticsRole::text, app.currentHz("144"), "144", 0, 0},
      {ui::SemanticsRole::text, std::string(app.reportedHeader()), "", 0, 0},
      // The rates not in use are buttons that switch to them; the rate in use says so.
      {ui::SemanticsRole::button, app.rateName("60"), app.switchTo("60"), kTap, kPress},
      {ui::SemanticsRole::button, app.rateName("120"), app.switchTo("120"), kTap, kPress},
      {ui::SemanticsRole::text, "144", app.currentHz("144"), 0, 0},
      {ui::SemanticsRole::button, std::string(app.sweepButton()), "", kTap, kPress},
      {ui::SemanticsRole::text, std::string(app.measuredHeader()), "", 0, 0},
      {ui::SemanticsRole::text, std::string(app.infoText()), "", 0, 0},
      {ui::SemanticsRole::button, std::string(app.resetButton()), "", kTap, kPress},
      // Labelled, or its icon with the label as its tooltip and name.
      {ui::SemanticsRole::button, std::string(app.copyButton()), "", kTap, kPress},
      // Its value is the tracked address, tested with the footer.
      {ui::SemanticsRole::link, shell.feedbackLink, std::nullopt, kTap, kPress},
  };
}

TEST(HomeSemantics, AFreshHomeScreenDescribesItsControlsAndTexts) {
  // The default window: below it the advice box gives its room to the rates' buttons.
  Home home(MirzolLocale::en, {1100, 760});
  expectNodes(home, homeNodes(MirzolLocale::en), "fresh");
  EXPECT_EQ(home.tree().front().role, ui::SemanticsRole::group);
  EXPECT_TRUE(home.has(ui::SemanticsRole::scrollArea, ""));
  EXPECT_FALSE(home.has(ui::SemanticsRole::menu, "")) << "no menu is open";
  EXPECT_FALSE(home.has(ui::SemanticsRole::dialog, velistoAppSpec().name));
}

TEST(HomeSemantics, NamesAreTheTextsOfTheCurrentLanguage) {
  // The default window: the German advice box needs its room.
  Home home(MirzolLocale::de, {1100, 760});
  expectNodes(home, homeNodes(MirzolLocale::de), "German");
  EXPECT_EQ(home.node(ui::SemanticsRole::button, "Meter zurücksetzen").actions, kPress);
}

TEST(HomeSemantics, TheLanguageMenuOpensChecksTheCurrentLanguageAndAChoiceRenamesTheControls) {
  Home home;
  const std::string language = app::core::mirzolShellStringsFor(MirzolLocale::en).interfaceLanguage;
  home.act(ui::SemanticsRole::menuButton, language, VL_ACTION_EXPAND);
  EXPECT_EQ(home.node(ui::SemanticsRole::menuButton, language).flags, kMenu | VL_SEM_EXPANDED);
  ASSERT_TRUE(home.has(ui::SemanticsRole::menu, ""));
  const FakeSemanticsNode& menu = home.node(ui::SemanticsRole::menu, "");

  const std::uint32_t item = VL_SEM_FOCUSABLE | VL_SEM_CHECKABLE;
  const struct {
    const char* name;
    std::uint32_t flags;
  } items[] = {
      // The menu opens with the focus on the checked entry.
      {"English", item | VL_SEM_CHECKED | VL_SEM_FOCUSED},
      {"Deutsch", item},
      {"Русский", item},
      {"日本語", item},
  };
  for (const auto& i : items) {
    const FakeSemanticsNode& n = home.node(ui::SemanticsRole::menuItem, i.name);
    EXPECT_EQ(n.flags, i.flags) << i.name;
    EXPECT_EQ(n.actions, kPress) << i.name;
    // Inside the menu: its parent is the menu or a node inside it.
    const FakeSemanticsNode* up = &n;
    while (up != nullptr && up->id != menu.id)
      up = home.h.screen.engine.semanticsNode(up->parent);
    EXPECT_NE(up, nullptr) << i.name << " is in the menu";
  }
  std::size_t entries = 0;
  for (const auto& n : home.tree())
    entries += n.role == ui::SemanticsRole::menuItem ? 1 : 0;
  EXPECT_EQ(entries, app::core::kMirzolLocales.size());

  home.act(ui::SemanticsRole::menuItem, "Deutsch", VL_ACTION_INVOKE);
  EXPECT_FALSE(home.has(ui::SemanticsRole::menu, "")) << "a choice closes the menu";
  const app::core::MirzolShellStrings& german = app::core::mirzolShellStringsFor(MirzolLocale::de);
  EXPECT_EQ(home.node(ui::SemanticsRole::menuButton, german.interfaceLanguage).flags, kMenu);
  EXPECT_TRUE(home.has(ui::SemanticsRole::button, german.switchToLight));
  EXPECT_TRUE(home.has(ui::SemanticsRole::link, german.feedbackLink));
}

// The one node a reader hears as focused is the control the keyboard focus is on, and a
// reader's "set focus" moves the keyboard focus, within what the open overlay holds.
TEST(HomeSemantics, TheKeyboardFocusIsTheReadersFocusAndTheReaderCanMoveIt) {
  Home home;
  const app::core::MirzolShellStrings& shell = app::core::mirzolShellStringsFor(MirzolLocale::en);
  const std::string reset(appStringsFor(MirzolLocale::en).resetButton());
  const auto focused = [&home] {
    std::vector<std::string> names;
    for (const FakeSemanticsNode& n : home.tree())
      if ((n.flags & VL_SEM_FOCUSED) != 0)
        names.push_back(n.name);
    return names;
  };
  const auto press = [&home](ui::Key key) {
    home.h.screen.key(key);
    home.h.screen.frame();
  };
  EXPECT_TRUE(focused().empty());
  press(ui::Key::tab);
  EXPECT_EQ(focused(), std::vector<std::string>{shell.switchToLight});

  home.act(ui::SemanticsRole::button, reset, VL_ACTION_FOCUS);
  EXPECT_EQ(focused(), std::vector<std::string>{reset});
  press(ui::Key::tab);
  EXPECT_EQ(focused(),
            std::vector<std::string>{std::string(appStringsFor(MirzolLocale::en).copyButton())})
      << "the keys go on from there";
  press(ui::Key::tab);
  EXPECT_EQ(focused(), std::vector<std::string>{shell.feedbackLink});

  // With the language menu open, a control behind it cannot take the focus.
  home.act(ui::SemanticsRole::menuButton, shell.interfaceLanguage, VL_ACTION_EXPAND);
  const std::uint64_t resetId = home.node(ui::SemanticsRole::button, reset).id;
  EXPECT_FALSE(home.h.screen.runner.semantics().performAction(resetId, VL_ACTION_FOCUS));
  home.act(ui::SemanticsRole::menuItem, "Deutsch", VL_ACTION_FOCUS);
  EXPECT_EQ(focused(), std::vector<std::string>{"Deutsch"});
  press(ui::Key::down);
  EXPECT_EQ(focused(), std::vector<std::string>{"Español"}) << "the menu's arrows go on from there";
}

TEST(HomeSemantics, CollapsingTheMenuButtonClosesItsMenu) {
  Home home;
  const std::string language = app::core::mirzolShellStringsFor(MirzolLocale::en).interfaceLanguage;
  home.act(ui::SemanticsRole::menuButton, language, VL_ACTION_EXPAND);
  ASSERT_TRUE(home.has(ui::SemanticsRole::menu, ""));
  home.act(ui::SemanticsRole::menuButton, language, VL_ACTION_COLLAPSE);
  EXPECT_FALSE(home.has(ui::SemanticsRole::menu, ""));
  EXPECT_EQ(home.node(ui::SemanticsRole::menuButton, language).flags, kMenu);
}

TEST(HomeSemantics, TheAboutBoxIsAModalDialogWithItsButtonsAndLink) {
  Home home;
  const ui::MaterialStrings& toolkit = ui::MaterialStrings::forLanguage("en");
  home.act(ui::SemanticsRole::menuButton, std::string(toolkit.showMenuTooltip), VL_ACTION_EXPAND);
  const std::string about = app::core::mirzolShellStringsFor(MirzolLocale::en).about;
  // The first entry has the focus: nothing in this menu is checked.
  EXPECT_EQ(home.node(ui::SemanticsRole::menuItem, about).flags,
            static_cast<std::uint32_t>(VL_SEM_FOCUSABLE | VL_SEM_FOCUSED))
      << "an entry without a check is not checkable";
  home.act(ui::SemanticsRole::menuItem, about, VL_ACTION_INVOKE);

  const std::string title = velistoAppSpec().name;
  ASSERT_TRUE(home.has(ui::SemanticsRole::dialog, title));
  const FakeSemanticsNode& dialog = home.node(ui::SemanticsRole::dialog, title);
  EXPECT_EQ(dialog.flags, static_cast<std::uint32_t>(VL_SEM_MODAL));
  for (const FakeSemanticsNode* n :
       {&home.node(ui::SemanticsRole::button, std::string(toolkit.closeButtonLabel)),
        &home.node(ui::SemanticsRole::button, std::string(toolkit.viewLicensesButtonLabel)),
        &home.node(ui::SemanticsRole::link, velistoAppSpec().website)}) {
    EXPECT_EQ(n->actions, kPress) << n->name;
    const FakeSemanticsNode* up = n;
    while (up != nullptr && up->id != dialog.id)
      up = home.h.screen.engine.semanticsNode(up->parent);
    EXPECT_NE(up, nullptr) << n->name << " is in the dialog";
  }

  home.act(ui::SemanticsRole::button, std::string(toolkit.viewLicensesButtonLabel),
           VL_ACTION_INVOKE);
  const FakeSemanticsNode& page =
      home.node(ui::SemanticsRole::dialog, std::string(toolkit.licensesPageTitle));
  EXPECT_EQ(page.flags, static_cast<std::uint32_t>(VL_SEM_MODAL));
  home.act(ui::SemanticsRole::button, std::string(toolkit.backButtonTooltip), VL_ACTION_INVOKE);
  EXPECT_FALSE(home.has(ui::SemanticsRole::dialog, std::string(toolkit.licensesPageTitle)));

  home.act(ui::SemanticsRole::button, std::string(toolkit.closeButtonLabel), VL_ACTION_INVOKE);
  EXPECT_FALSE(home.has(ui::SemanticsRole::dialog, title));
}

// A window too low for the panel: it rests at its end, so what is above can be scrolled to, and
// a reader's scroll brings the display section back into view.
TEST(HomeSemantics, ThePanelIsAScrollAreaAReaderScrolls) {
  Home home(MirzolLocale::en, {1100, 260});
  const AppStrings& en = appStringsFor(MirzolLocale::en);
  const std::string header(en.displayHeader());
  EXPECT_NE(home.node(ui::SemanticsRole::text, header).flags & VL_SEM_OFFSCREEN, 0u);
  EXPECT_EQ(
      home.node(ui::SemanticsRole::button, std::string(en.resetButton())).flags & VL_SEM_OFFSCREEN,
      0u);
  EXPECT_EQ(home.node(ui::SemanticsRole::scrollArea, "").actions,
            static_cast<std::uint32_t>(VL_ACTION_SCROLL_UP));

  for (int i = 0;
       i < 10 && (home.node(ui::SemanticsRole::scrollArea, "").actions & VL_ACTION_SCROLL_UP); ++i)
    home.act(ui::SemanticsRole::scrollArea, "", VL_ACTION_SCROLL_UP);
  const FakeSemanticsNode& shown = home.node(ui::SemanticsRole::text, header);
  EXPECT_EQ(shown.flags & VL_SEM_OFFSCREEN, 0u);
  EXPECT_GT(shown.rect.height, 0);
  EXPECT_EQ(home.node(ui::SemanticsRole::scrollArea, "").actions,
            static_cast<std::uint32_t>(VL_ACTION_SCROLL_DOWN))
      << "at the top, only down is left";
}

// Frames every 16.7 ms for five seconds: the figures change at nearly every frame, the live
// region at most once a second, and the tree is sent about as often.
TEST(HomeSemantics, TheLiveFiguresChangeAtMostOnceASecond) {
  Home home;
  const AppStrings& en = appStringsFor(MirzolLocale::en);
  ASSERT_NE(home.live(), nullptr);
  EXPECT_EQ(home.live()->name, en.measuredHeader());
  std::size_t liveNodes = 0;
  for (const auto& n : home.tree())
    liveNodes += (n.flags & VL_SEM_LIVE_POLITE) != 0 ? 1 : 0;
  EXPECT_EQ(liveNodes, 1u);

  std::string said = home.live()->value;
  std::vector<std::int64_t> changes;
  const int updatesBefore = home.h.screen.engine.semanticsUpdates;
  const std::int64_t start = home.h.screen.now();
  while (home.h.screen.now() < start + 5'000'000) {
    home.h.screen.frame();
    ASSERT_NE(home.live(), nullptr);
    if (home.live()->value != said) {
      said = home.live()->value;
      changes.push_back(home.h.screen.now());
    }
  }
  ASSERT_GE(changes.size(), 1u) << "the region follows the figures";
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_GE(changes[i] - changes[i - 1], LiveThrottle<int>::kIntervalUs) << i;
  const int updates = home.h.screen.engine.semanticsUpdates - updatesBefore;
  EXPECT_LE(updates, 6) << "not at every frame";
  // After the first second the meter counts every frame of 60 Hz (one more when a frame exactly
  // a second old still counts).
  EXPECT_TRUE(said.find(en.fpsLine(60)) != std::string::npos ||
              said.find(en.fpsLine(61)) != std::string::npos)
      << said;
}

TEST(LiveThrottle, TakesANewValueOnlyASecondAfterTheLastChange) {
  struct Step {
    std::int64_t atUs;
    int offered;
    int said;
    const char* why;
  };
  const Step steps[] = {
      {0, 1, 1, "the first value is said at once"},
      {16'667, 2, 1, "too soon"},
      {999'999, 3, 1, "still too soon"},
      {1'000'000, 4, 4, "a second after the last change"},
      {2'500'000, 4, 4, "the same value changes nothing"},
      {2'600'000, 5, 5, "a second has passed since the last change"},
      {2'700'000, 6, 5, "too soon again"},
      {100, 7, 7, "the clock started again"},
  };
  LiveThrottle<int> throttle;
  for (const Step& s : steps)
    EXPECT_EQ(throttle.offer(s.offered, s.atUs), s.said) << s.why;
}

// The measured rate's digits are taken anew four times a second: readable while they settle,
// and the panel is not rebuilt at every frame for them.
TEST(LiveThrottle, TakesItsOwnIntervalWhenGivenOne) {
  LiveThrottle<int> throttle(250'000);
  EXPECT_EQ(throttle.offer(1, 0), 1);
  EXPECT_EQ(throttle.offer(2, 249'999), 1);
  EXPECT_EQ(throttle.offer(3, 250'000), 3);
  EXPECT_EQ(throttle.offer(4, 266'667), 3);
}

}  // namespace
}  // namespace app::product
