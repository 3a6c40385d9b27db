/*
 * Renders drawing commands and text without a window and compares the results with golden images,
 * single pixels, sizes and counts. The fixture owns one engine that uses the assets beside the
 * executable; its helpers lay out text through the engine's C services table and paint commands on
 * white. Tests that need an app start it from a library or from a function in this process and
 * step it by hand: beginFrame makes it submit commands, and lastFrame hands them back for
 * rendering.
 */
#include "engine/headless_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/src/system/executable_folder.h"
#include "tests/engine/support/damage_scenes.h"
#include "tests/engine/support/golden_image.h"
#include "tests/engine/support/golden_scenes.h"

namespace engine {
namespace {

using testing::kPaper;
using testing::matchesGolden;
using testing::paragraph;
using testing::shape;
using testing::simple;

// A run as the tests write them; `text` must outlive the layout call.
struct TextSpec {
  std::string text;
  const char* families = "Noto Sans";
  float size = 16;
  int weight = 400;
  // Alpha comes in the top byte: 0xFF is opaque, and the faint run's 0x80 is 128 of 255, about
  // half.
  uint32_t color = 0xFF1A1B20;
  float letterSpacing = 0;
  float height = 0;
  int underline = 0;
  const char* language = nullptr;
};

// Width and height are logical and the image is larger by the scale: 40 by 20 at 1.5 gives 60 by
// 30 pixels. A layer key asks for that layer alone instead of the whole scene. The background
// keeps its default.
RenderOptions at(int width, int height, double scale, const std::string& layerKey = {}) {
  RenderOptions options;
  options.width = width;
  options.height = height;
  options.scale = scale;
  options.layerKey = layerKey;
  return options;
}

class HeadlessEngineTest : public ::testing::Test {
 protected:
  // Returns the paragraph's handle, where zero means failure. The arrays and strings behind the
  // description are only borrowed, so the runs passed in must live until the call returns.
  uint64_t layout(const std::vector<TextSpec>& runs, float maxWidth = -1, int maxLines = 0,
                  bool ellipsis = false, uint32_t align = VL_ALIGN_START,
                  VlParagraphMetrics* metrics = nullptr) {
    std::vector<VlTextRun> native;
    for (const TextSpec& run : runs) {
      VlTextRun r{};
      r.text = run.text.data();
      // The length is passed in bytes, which matters for the UTF-8 runs, where one character takes
      // several.
      r.textLength = run.text.size();
      r.families = run.families;
      r.size = run.size;
      r.weight = run.weight;
      r.color = run.color;
      r.letterSpacing = run.letterSpacing;
      r.height = run.height;
      r.underline = run.underline;
      r.language = run.language;
      native.push_back(r);
    }
    VlParagraphDesc desc{};
    desc.runs = native.data();
    desc.runCount = native.size();
    desc.maxWidth = maxWidth;
    desc.maxLines = maxLines;
    desc.ellipsis = ellipsis ? 1 : 0;
    desc.align = align;
    const VelistoEngineServices& services = engine.services();
    // The table is plain C, so its functions get the engine back as their first argument.
    return services.layoutParagraph(services.engine, &desc, metrics);
  }

  RenderedImage render(const std::vector<VlCommand>& commands, int width, int height,
                       double scale = 1.0, const std::string& layerKey = {}) {
    RenderOptions options = at(width, height, scale, layerKey);
    // Opaque white for the tests that go through this helper, so their goldens don't rest on the
    // options' default background.
    options.background = 0xFFFFFFFF;
    return engine.render(commands, options);
  }

  // The path starts at the executable, so the tests don't depend on the working directory. A new
  // engine per test also means that counts start afresh.
  HeadlessEngine engine{executableFolder() + "/data/assets"};
};

TEST_F(HeadlessEngineTest, ShapesGolden) {
  EXPECT_TRUE(matchesGolden(render(testing::shapesScene(), 320, 160), "shapes"));
}

TEST_F(HeadlessEngineTest, ClipGolden) {
  EXPECT_TRUE(matchesGolden(render(testing::clipScene(), 200, 120), "clip"));
}

TEST_F(HeadlessEngineTest, LinesGoldenAtSeveralScales) {
  // Every scale is paired with a golden of its own, because thin lines cover different pixels at
  // different scales.
  for (const auto& [scale, name] : testing::kLineScenes)
    EXPECT_TRUE(matchesGolden(render(testing::linesScene(), 120, 80, scale), name));
}

TEST_F(HeadlessEngineTest, ArcsGolden) {
  EXPECT_TRUE(matchesGolden(render(testing::arcsScene(), 200, 60), "arcs"));
}

TEST_F(HeadlessEngineTest, TextGolden) {
  const uint64_t mixed = layout({{.text = "Regular "},
                                 {.text = "Bold ", .weight = 700},
                                 {.text = "Colour", .weight = 700, .color = 0xFF6750A4}});
  const uint64_t spaced =
      layout({{.text = "SPACED OUT", .size = 12, .letterSpacing = 2, .underline = 1}});
  const uint64_t faint = layout({{.text = "Half transparent", .color = 0x801A1B20}});
  // The families are null in these three runs and only the language differs, so no family name can
  // decide the glyphs.
  const uint64_t cjk = layout(
      {{.text = "\xE5\x88\xB7\xE6\x96\xB0\xE7\x8E\x87 ", .families = nullptr, .language = "zh"},
       {.text = "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0 ",
        .families = nullptr,
        .language = "ja"},
       {.text = "\xED\x94\x84\xEB\xA0\x88\xEC\x9E\x84", .families = nullptr, .language = "ko"}});
  const uint64_t icons = layout({{.text = "\xEE\xA1\xBD \xEE\x97\x95 \xEE\xA2\x94",
                                  .families = "Material Icons",
                                  .size = 24}});
  const std::string longText =
      "Frames are counted as the window presents them, not as they are asked for.";
  // This paragraph and the next have the same text, width and two-line limit and differ only in
  // the ellipsis, so the golden shows both ways of ending a cut text.
  const uint64_t ellipsized = layout({{.text = longText, .size = 13}}, 150, 2, true);
  const uint64_t cut = layout({{.text = longText, .size = 13}}, 150, 2, false);
  const uint64_t centred =
      layout({{.text = "centred", .size = 13}}, 150, 0, false, VL_ALIGN_CENTER);
  const uint64_t ended = layout({{.text = "at the end", .size = 13}}, 150, 0, false, VL_ALIGN_END);
  // The line break in the text gives at least two lines, without which the greater line height
  // would be hard to see.
  const uint64_t tall =
      layout({{.text = "line height\n1.6 times", .size = 13, .height = 1.6f}}, 150);
  // Stops at a failed layout before the drawing, where it would only show up as a puzzling
  // difference in the image.
  for (const uint64_t handle :
       {mixed, spaced, faint, cjk, icons, ellipsized, cut, centred, ended, tall})
    ASSERT_NE(handle, 0u);

  // The thin outline frames the 150-wide column at x = 200. Its left edge is centred on 199.5 and
  // covers 199 to 200; its right edge is at 199.5 + 151 = 350.5 and covers 350 to 351. The text
  // area itself stays free, so text that overruns its width is visible.
  const std::vector<VlCommand> commands = {
      shape(VL_FILL_RRECT, {0, 0, 360, 260}, kPaper),
      paragraph(mixed, 10, 8),
      paragraph(spaced, 10, 34),
      paragraph(faint, 10, 54),
      paragraph(cjk, 10, 80),
      paragraph(icons, 10, 110),
      shape(VL_STROKE_RRECT, {199.5f, 7.5f, 151, 151}, 0xFFCAC4D0, {}, 1),
      paragraph(ellipsized, 200, 8),
      paragraph(cut, 200, 50),
      paragraph(centred, 200, 92),
      paragraph(ended, 200, 112),
      paragraph(tall, 10, 150),
  };
  EXPECT_TRUE(matchesGolden(render(commands, 360, 200, 1.5), "text"));
}

TEST_F(HeadlessEngineTest, LayerCaptureGolden) {
  const std::vector<VlCommand> commands = testing::layerScene();
  const RenderedImage whole = render(commands, 200, 100, 1.0);
  const RenderedImage captured = render(commands, 200, 100, 2.0, "screenshot-root");
  // The size comes from the layer, not from the canvas: 120 by 60 logical at scale 2 gives 240 by
  // 120, where the whole canvas would give 400 by 200.
  EXPECT_EQ(captured.width, 240);
  EXPECT_EQ(captured.height, 120);
  EXPECT_TRUE(matchesGolden(captured, "layer_capture"));
  // An unknown key yields an empty image rather than the whole scene.
  EXPECT_EQ(render(commands, 200, 100, 1.0, "nothing-here").width, 0);
  EXPECT_EQ(whole.width, 200);
}

TEST_F(HeadlessEngineTest, NoWindowAndTheTimingItIsTold) {
  const VelistoEngineServices& services = engine.services();
  EXPECT_EQ(services.nativeWindow(services.engine), 0u);
  EXPECT_EQ(services.timingSource(services.engine), static_cast<uint32_t>(VL_TIMING_SWAPCHAIN));
  // What a snapshot of the display's, or a timer's, figures needs.
  for (const uint32_t source : {VL_TIMING_DISPLAY, VL_TIMING_TIMER}) {
    // The table fetched above must show the change without being fetched again.
    engine.setTimingSource(source);
    EXPECT_EQ(services.timingSource(services.engine), source);
  }
}

TEST_F(HeadlessEngineTest, PngFileIsWrittenAtTheScaledSize) {
  const std::vector<VlCommand> commands = {shape(VL_FILL_RRECT, {0, 0, 10, 10}, 0xFF000000)};
  const std::string path = ::testing::TempDir() + "/headless_engine_test.png";
  ASSERT_TRUE(engine.renderPng(commands, at(40, 20, 1.5), path));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Long enough for the size: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4
  // each for width and height.
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  // The signature's first byte is not a letter, so the name starts at the second.
  EXPECT_EQ(std::memcmp(header + 1, "PNG", 3), 0);
  // The IHDR chunk's big-endian width and height.
  EXPECT_EQ(header[19], 60);
  // Both sizes are below 256, so the last byte of each field holds the whole value: 40 * 1.5 = 60
  // at byte 19 and 20 * 1.5 = 30 at byte 23.
  EXPECT_EQ(header[23], 30);
}

TEST_F(HeadlessEngineTest, UnchangedParagraphIsShapedOnceAcrossFrames) {
  // The app's pattern: next frame's text is laid out before the last frame's is released.
  uint64_t previous = layout({{.text = "Frames per second"}});
  for (int frame = 0; frame < 5; ++frame) {
    const uint64_t current = layout({{.text = "Frames per second"}});
    // Both layouts share a handle, yet each is released separately: releasing the previous one
    // must leave the current one usable.
    EXPECT_EQ(current, previous);
    engine.services().releaseParagraph(engine.services().engine, previous);
    previous = current;
  }
  // Six layouts of the same text, one shaping.
  EXPECT_EQ(engine.shapeCount(), 1);
}

TEST_F(HeadlessEngineTest, TestAppFrameGolden) {
  ASSERT_TRUE(engine.startApp(executableFolder() + "/data/app.so"));
  engine.setMetrics(360, 240, 1.5f);
  EXPECT_TRUE(engine.frameRequested());
  // The time is passed in rather than read from a clock, so the animation stands at the same point
  // in every run and can be compared with a golden.
  engine.beginFrame(1'200'000);  // half way through the bar's period
  EXPECT_TRUE(engine.frameRequested()) << "the test app animates";
  const std::vector<VlCommand> frame = engine.lastFrame();
  ASSERT_FALSE(frame.empty());
  // Calls the engine directly, so unlike the fixture's render() it keeps the default background.
  EXPECT_TRUE(matchesGolden(engine.render(frame, at(360, 240, 1.5)), "test_app_frame"));
  EXPECT_TRUE(
      matchesGolden(engine.render(frame, at(360, 240, 1.0, "screenshot-root")), "test_app_layer"));
}

// An app that sends the damage scenes' frames one per begin-frame.
struct LayeredApp {
  // The state is static because the callbacks are lambdas turned into plain function pointers,
  // which can't capture. It outlives a test, so a test has to set the frames and reset the index
  // before it starts the app.
  static inline const VelistoEngineServices* services = nullptr;
  static inline std::vector<testing::DamageFrame> frames;
  static inline std::size_t next = 0;

  // Stands in for a library's entry point: it keeps the services for later, states the ABI version
  // it was built for, fills in the callbacks and returns zero for success. Events that the scenes
  // don't use get empty handlers.
  static int entry(const VelistoEngineServices* engine, VelistoAppCallbacks* callbacks) {
    services = engine;
    callbacks->abiVersion = VELISTO_APP_ABI_VERSION;
    callbacks->beginFrame = [](void*, int64_t) {
      // The first begin-frame submits frame 0, and after the last one the sequence starts over.
      // The list must not be empty, or the remainder would divide by zero.
      const std::vector<VlCommand>& commands = frames[next++ % frames.size()].commands;
      services->submitFrame(services->engine, commands.data(), commands.size());
    };
    callbacks->pointerEvent = [](void*, const VlPointerEvent*) {};
    callbacks->keyEvent = [](void*, const VlKeyEvent*) {};
    callbacks->metricsChanged = [](void*, float, float, float) {};
    callbacks->brightnessChanged = [](void*, uint32_t) {};
    callbacks->localeChanged = [](void*, const char*) {};
    callbacks->displayChanged = [](void*) {};
    callbacks->platformMessageReply = [](void*, uint64_t, const char*, size_t) {};
    callbacks->shutdown = [](void*) {};
    return 0;
  }
};

TEST_F(HeadlessEngineTest, RetainedLayersFromEarlierFramesAreDrawn) {
  LayeredApp::frames = testing::damageFrames({});
  LayeredApp::next = 0;
  ASSERT_TRUE(engine.startApp(&LayeredApp::entry));
  engine.setMetrics(480, 240, 1.0f);
  engine.beginFrame(1);  // defines every layer
  // Rendered before the next begin-frame, because lastFrame then returns the newer commands.
  const RenderedImage defined = render(engine.lastFrame(), 480, 240);
  engine.beginFrame(2);  // only redefines the bars
  engine.beginFrame(3);
  const RenderedImage drawn = render(engine.lastFrame(), 480, 240);
  // The pixel index below relies on this width: row 60, column 100 is 60 * 480 + 100 = 28,900.
  ASSERT_EQ(drawn.width, 480);
  // The card the background layer paints, which the later frames only draw by id.
  EXPECT_EQ(drawn.pixels[static_cast<std::size_t>(60 * 480 + 100)], testing::kLight.card);
  EXPECT_EQ(defined.pixels[static_cast<std::size_t>(60 * 480 + 100)], testing::kLight.card);
  EXPECT_NE(drawn.pixels, defined.pixels) << "the bars moved";
}

TEST_F(HeadlessEngineTest, AppThatCannotLoadReportsTheFailure) {
  ::testing::internal::CaptureStderr();
  // The failure comes back as false, with the same text on standard error that a view controller
  // prints.
  EXPECT_FALSE(engine.startApp(executableFolder() + "/data/missing.so"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");
}

}  // namespace
}  // namespace engine
