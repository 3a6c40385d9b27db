// Renders the toolkit's components with the engine's Cairo backend into PNG files, so they can
// be looked at, and checks a few pixels of each. The files go to $VELISTO_GALLERY_DIR, or to
// ui_gallery beside the test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless_engine.h"
#include "engine/src/system/executable_folder.h"
#include "state/container.h"
#include "tests/engine/support/pixel_difference.h"
#include "ui/core/runner.h"
#include "ui/material/about_box.h"
#include "ui/material/buttons.h"
#include "ui/material/divider.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/material_application.h"
#include "ui/material/menu_button.h"
#include "ui/material/page_frame.h"
#include "ui/material/progress_indicator.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/material/tooltip.h"
#include "ui/views/align.h"
#include "ui/views/builder.h"
#include "ui/views/clip_rrect.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
#include "ui/views/layer.h"
#include "ui/views/layout_builder.h"
#include "ui/views/padding.h"
#include "ui/views/scroll_view.h"
#include "ui/views/sized_box.h"
#include "ui/views/stack.h"
#include "ui/views/text.h"
#include "ui/views/wrap.h"

namespace ui {
namespace {

// Both the window size and the size of the saved images. The runner is given a scale of 1, so
// layout units are image pixels, and the coordinates in the tests below hold only for this size.
constexpr float kWidth = 1100;
constexpr float kHeight = 760;

// The test and the application both call this, so expected colours come from the same scheme that
// is drawn. A divider space of 1 makes the vertical divider take one pixel of width, which the
// pixel sums rely on, and the page background is the colour checked beside the open menu.
ThemeData theme(Brightness brightness) {
  ThemeData t = ThemeData::fromScheme(ColorScheme::fromSeed(0xFF3D5AFEu, brightness));
  t.pageBackground = t.colorScheme.surfaceContainerLowest;
  t.divider.space = 1;
  t.outlinedButton.radius = 10;
  return t;
}

AnyView sectionHeader(const std::string& text) {
  // The builder delays the theme lookup until there is a context below the application. The text
  // is captured by value because the reference may be gone by the time it runs.
  return Builder([text](BuildContext& context) {
    const ThemeData& t = Theme::of(context);
    return Padding(
        {0, 16, 0, 8},
        Text(text, {.style = t.textTheme.labelMedium.merge(
                        {.weight = 700, .letterSpacing = 0.8f, .color = t.colorScheme.primary}),
                    .maxLines = 1,
                    .ellipsis = true}));
  });
}

AnyView panel() {
  return Builder([](BuildContext& context) {
    const ThemeData& t = Theme::of(context);
    const ColorScheme& c = t.colorScheme;
    ViewList chips;
    for (int hz : {60, 100, 120, 144, 165}) {
      // One chip is picked out with the primary colour pair; the other four use the neutral pair.
      const bool current = hz == 144;
      chips.push_back(DecoratedBox(
          {.color = current ? c.primary : c.surfaceContainerHighest, .radii = Radii::all(14)},
          Padding(Insets::symmetric(10, 4),
                  Text(std::to_string(hz),
                       {.style = t.textTheme.labelMedium.merge(
                            {.weight = 700, .color = current ? c.onPrimary : c.onSurface})}))));
    }
    // The empty expanded box takes up spare height, which pushes the note and the reset button
    // towards the bottom. They sit in a scroll view anchored at its end, so when height runs short
    // it is the end with the button that shows first.
    ViewList items{
        sectionHeader("DISPLAY"),
        Text("1920 × 1080", {.style = t.textTheme.titleMedium.merge({.weight = 700})}),
        Text("Current: 144 Hz", {.style = t.textTheme.bodyMedium.merge({.color = c.primary})}),
        sectionHeader("REPORTED RATES"),
        Wrap(std::move(chips), {.spacing = 6, .runSpacing = 6}),
        sectionHeader("MEASURED"),
        Text("143 fps",
             {.style = t.textTheme.headlineSmall.merge({.weight = 800, .color = c.primary})}),
        Text("Average frame time: 7.0 ms"),
        Text("Worst frame time: 8.4 ms"),
        Padding({0, 8, 0, 0}, Row({SizedBox(20, 20, CircularProgressIndicator({.strokeWidth = 2})),
                                   SizedBox::width(8), Text("Loading")})),
        Expanded(SizedBox(0, 0)),
        Flexible(ScrollView(
            Column(
                {DecoratedBox(
                     {.color = c.surfaceContainerLow,
                      .border = BorderSide{c.outlineVariant, 1},
                      .radii = Radii::all(12)},
                     Padding(Insets::all(12),
                             Text("Compare the measured rate with the reported one; "
                                  "the worst frame time shows stutter.",
                                  {.style = t.textTheme.bodySmall.merge({.color = c.outline})}))),
                 SizedBox::height(12),
                 OutlinedButton(
                     {.label = "Reset measurement", .icon = icons::refresh, .onPressed = [] {}})},
                {.crossAxisAlignment = CrossAxisAlignment::stretch}),
            {.anchor = ScrollAnchor::end}))};
    // The width includes the padding, so the contents get 340 - 2 × 16 = 308. The 340 is also
    // where the divider is looked for in the home screen test.
    return SizedBox::width(
        340, Padding(Insets::all(16), Column(std::move(items),
                                             {.crossAxisAlignment = CrossAxisAlignment::stretch})));
  });
}

AnyView area() {
  return Builder([](BuildContext& context) {
    const ThemeData& t = Theme::of(context);
    const ColorScheme& c = t.colorScheme;
    // The clip has the same radius as the decorated box, so the bars cannot stick out past its
    // rounded corners. The layout builder captures the scheme and theme as copies, so it does not
    // depend on the references held by the outer builder.
    return Padding(
        Insets::all(24),
        DecoratedBox(
            {.color = c.surfaceContainerLow,
             .border = BorderSide{c.outlineVariant, 1},
             .radii = Radii::all(20)},
            ClipRRect(
                Radii::all(20), LayoutBuilder([c, t](BuildContext&, const BoxConstraints& box) {
                  // A fixed phase keeps the picture the same on every run. With 711 px inside, the
                  // bar's left edge is 0.3 × (711 - 128) = 174.9, and multiplying by the width
                  // less the bar's own keeps it inside for any phase from 0 to 1.
                  const float phase = 0.3f;
                  return Stack(
                      {Positioned({.left = phase * (box.maxWidth - 128), .top = 12},
                                  DecoratedBox({.color = c.primary, .radii = Radii::all(10)},
                                               SizedBox(128, 32))),
                       Positioned({.top = 0.8f * (box.maxHeight - 128), .right = 12},
                                  DecoratedBox({.color = c.tertiary, .radii = Radii::all(10)},
                                               SizedBox(32, 128))),
                       Center(
                           Column({Text("143", {.style = t.textTheme.displayLarge.merge(
                                                    {.weight = 800, .color = c.primary})}),
                                   Text("frames per second", {.style = t.textTheme.titleMedium})},
                                  {.mainAxisSize = MainAxisSize::min})),
                       Positioned({.left = 24, .right = 24, .bottom = 16},
                                  Text("Both bars should glide without jumps.",
                                       {.style = t.textTheme.bodySmall.merge({.color = c.outline}),
                                        .align = TextAlign::center}))},
                      {.fit = StackFit::expand});
                }))));
  });
}

AnyView header() {
  return Builder([](BuildContext& context) {
    const ThemeData& t = Theme::of(context);
    const ColorScheme& c = t.colorScheme;
    // Radius and letter size are fractions of the 26 px square: 0.28 × 26 = 7.28 and 0.62 × 26 =
    // 16.12. Change them together with the side to keep the proportions.
    AnyView logo = DecoratedBox(
        {.gradient =
             LinearGradient{Alignment::topLeft(), Alignment::bottomRight(), c.primary, c.tertiary},
         .radii = Radii::all(7.28f)},
        SizedBox(
            26, 26,
            Center(Text(
                "M", {.style = {
                          .size = 16.12f, .weight = 800, .height = 1.0f, .color = c.onPrimary}}))));
    // Only the name is flexible, so in a narrow bar it is cut with an ellipsis while the logo and
    // version keep their widths. The order of the actions matters too: the tests find the buttons
    // by counting 40 px slots from the right edge.
    return HeaderBar(
        {.title =
             Row({logo, SizedBox::width(10),
                  Flexible(Text("Velisto", {.maxLines = 1, .ellipsis = true})), SizedBox::width(8),
                  Text("v0.1.0", {.style = t.textTheme.bodySmall.merge({.color = c.outline})})},
                 {.mainAxisSize = MainAxisSize::min}),
         .actions = {
             IconButton(
                 {.icon = icons::darkMode, .onPressed = [] {}, .tooltip = "Switch to dark mode"}),
             MenuButton<std::string>(
                 {.icon = icons::language,
                  .tooltip = "Interface language",
                  .entries =
                      [] {
                        std::vector<MenuEntry<std::string>> entries;
                        // The name is turned into a string before it is compared, since comparing
                        // two character pointers would compare addresses. Only the English entry
                        // gets true there, which is the one to carry the check mark.
                        for (const char* name :
                             {"English", "Русский", "Deutsch", "中文", "日本語", "한국어"})
                          entries.push_back({name, name, true, std::string(name) == "English"});
                        return entries;
                      }}),
             MenuButton<std::string>(
                 {.icon = icons::moreVert, .entries = [] {
                    return std::vector<MenuEntry<std::string>>{{"about", "About"}};
                  }})}});
  });
}

AnyView footer() {
  return Builder([](BuildContext& context) {
    const ThemeData& t = Theme::of(context);
    const ColorScheme& c = t.colorScheme;
    // The tap area lies outside the coloured box, so the whole 30 px bar reacts and not just the
    // icon and text.
    return Tooltip(
        "https://example.org/feedback/",
        TapArea(
            {.onTap = [] {}},
            DecoratedBox(
                {.color = c.surfaceContainerLowest},
                SizedBox::height(
                    30, Padding(Insets::symmetric(12, 0),
                                Row({Icon(icons::mailOutline, {.size = 13.0f, .color = c.outline}),
                                     SizedBox::width(6),
                                     Text("Mirzol — utilities for your PC · Send feedback",
                                          {.style = t.textTheme.labelSmall.merge(
                                               {.color = c.outline})})}))))));
  });
}

// Hands the caller the context of a builder inside the application, from which the dialogs are
// opened. The pointer is written on each build, so it means nothing before the first one, and the
// variable behind the reference must outlive the view.
AnyView home(BuildContext*& context) {
  return Builder([&context](BuildContext& c) {
    context = &c;
    return Layer("screenshot-root",
                 PageFrame({.header = header(),
                            .body = Row({panel(), VerticalDivider(), Expanded(area())},
                                        {.crossAxisAlignment = CrossAxisAlignment::stretch}),
                            .bottomBar = footer()}));
  });
}

// Drives the real runner with simulated time and renders its display list without a window. A test
// calls start first, then sends pointer events and frames, then saves. Time moves only through
// frame, so waiting for an animation or a delay means drawing frames.
class Gallery : public ::testing::Test {
 protected:
  Gallery() : engine_(engine::executableFolder() + "/data/assets") {
    const char* dir = std::getenv("VELISTO_GALLERY_DIR");
    // A variable that is set but empty counts as unset; otherwise the files would go to a path
    // starting at the root.
    folder_ = dir != nullptr && *dir != '\0' ? dir : engine::executableFolder() + "/ui_gallery";
    std::filesystem::create_directories(folder_);
  }

  // Replaces any earlier runner, so one test can start several times with fresh state. The clock
  // is not reset and keeps rising. The frame at the end builds the tree, so the home context is
  // ready when this returns.
  void start(Brightness brightness, const std::string& language = "en") {
    runner_ = std::make_unique<Runner>(engine_.services());
    runner_->metricsChanged(kWidth, kHeight, 1);
    runner_->setRoot(MaterialApplication(
        {.theme = theme(Brightness::light),
         .darkTheme = theme(Brightness::dark),
         .themeMode = brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light,
         .locale = Locale{language},
         .home = home(home_)}));
    frame();
  }
  // Times are in microseconds, so a step is one frame at about 60 Hz, and 20 frames cover roughly
  // a third of a second.
  void frame() { runner_->beginFrame(now_ += 16'667); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  // Sends the event only. The caller has to draw a frame to see its effect, as tap does after the
  // release.
  void pointer(PointerAction action, float x, float y) {
    runner_->pointerEvent({.action = action, .position = {x, y}});
  }
  void tap(float x, float y) {
    pointer(PointerAction::down, x, y);
    pointer(PointerAction::up, x, y);
    frame();
  }

  // Renders the same list twice, once into the PNG file and once into memory for the pixel checks.
  // It draws no new frame, so the picture shows the state after the last one.
  engine::RenderedImage save(const std::string& name) {
    engine::RenderOptions options;
    options.width = static_cast<int>(kWidth);
    options.height = static_cast<int>(kHeight);
    options.background = 0xFFFFFFFFu;
    const auto& list = runner_->displayList();
    engine_.renderPng(list, options, folder_ + "/" + name + ".png");
    return engine_.render(list, options);
  }

  static std::uint32_t opaque(std::uint32_t c) { return c | 0xFF000000u; }

  // Declared before the runner, which uses its services: members are destroyed in reverse order,
  // so the runner goes first.
  engine::HeadlessEngine engine_;
  std::unique_ptr<Runner> runner_;
  BuildContext* home_ = nullptr;
  std::string folder_;
  std::int64_t now_ = 1'000'000;
};

// Colour distance, channel by channel, alpha aside.
int distance(std::uint32_t a, std::uint32_t b) {
  return engine::testing::channelDifference(a, b, 3);
}

TEST_F(Gallery, HomeScreenInLightAndDark) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    start(b);
    frames(20);  // lets the progress arc grow to where it shows
    const std::string name = b == Brightness::light ? "home_light" : "home_dark";
    const engine::RenderedImage image = save(name);
    // The bar's centre is probed, half its 128 by 32 size in from its corner. Across that is 365 +
    // 175 + 64 = 604; down it is 64 of header, 24 of padding, 12 of offset and 16, or 116.
    const ColorScheme colors = theme(b).colorScheme;
    // The area's inside starts at x = 340 + 1 + 24 and is 711 wide; the bar is 30 % along
    // its travel and 12 below the inside's top.
    EXPECT_LE(distance(image.pixel(365 + 175 + 64, 64 + 24 + 12 + 16), colors.primary), 2)
        << "horizontal bar";
    EXPECT_LE(distance(image.pixel(2, 2), colors.surface), 2) << "header bar";
    // Columns 0 to 339 belong to the panel, so 340 is the divider's single column.
    EXPECT_LE(distance(image.pixel(340, 400), colors.outlineVariant), 4) << "divider";
    // Two pixels above the bottom edge lies within the 30 px footer, which starts at y = 730, and
    // at x = 600 it is well right of the text's start.
    EXPECT_LE(distance(image.pixel(600, 760 - 2), colors.surfaceContainerLowest), 2) << "footer";
  }
}

TEST_F(Gallery, MenuOpenWithACheckMark) {
  start(Brightness::light);
  // From the right: an 8 px margin, the 40 px last button and half of the next, which gives x =
  // 1032. The y of 32 is the middle of the 64 px header.
  tap(kWidth - 8 - 40 - 20, 32);  // the language button, second from the right
  frames(2);
  const engine::RenderedImage image = save("menu_open");
  const ColorScheme colors = theme(Brightness::light).colorScheme;
  // At x = 1090 the point is in the area's 24 px outer padding, which starts at 1076, so the bare
  // page background is expected there.
  EXPECT_LE(
      distance(image.pixel(static_cast<int>(kWidth) - 10, 300), colors.surfaceContainerLowest), 2)
      << "the page beside the menu shows through the transparent barrier";
  EXPECT_LE(distance(image.pixel(static_cast<int>(kWidth) - 60, 150), colors.surfaceContainer), 2)
      << "the menu";
}

TEST_F(Gallery, AboutBoxAndLicensesPage) {
  // German is passed as the application's locale; the texts given to the about box are drawn as
  // they are written here.
  start(Brightness::light, "de");
  showAboutBox(*home_, {.applicationName = "Velisto",
                        .applicationVersion = "0.1.0",
                        .applicationLegalese = "© 2025 Mirzol",
                        .children = {Text("https://example.org"), SizedBox::height(8),
                                     Text("Zeigt, ob ein Bildschirm seine Bildrate liefert.")}});
  frames(2);
  const engine::RenderedImage box = save("about_box_de");
  EXPECT_GT(distance(box.pixel(5, 400), 0xFFFFFFFFu), 60) << "the scrim darkens the page";
  // The about box has not been closed at this point, so the licenses page opens on top of it.
  showLicensesPage(*home_, {.applicationName = "Velisto", .applicationVersion = "0.1.0"});
  frames(2);
  // From here on the pictures are only saved for viewing. No pixel is checked, so a tap that
  // missed the entry would not fail the test.
  save("licenses_page_de");
  tap(60, 210);  // the first entry opens its notice
  frames(2);
  save("license_notice_de");
}

TEST_F(Gallery, TooltipBelowTheThemeButton) {
  start(Brightness::dark);
  // Three 40 px buttons and the 8 px margin put the first one's left edge at 972, and 20 more is
  // its centre, x = 992.
  pointer(PointerAction::move, kWidth - 8 - 120 + 20, 32);
  // A pointer at rest needs time to pass before the tooltip shows; 40 frames give it about 667 ms.
  frames(40);
  save("tooltip_dark");
}

}  // namespace
}  // namespace ui
