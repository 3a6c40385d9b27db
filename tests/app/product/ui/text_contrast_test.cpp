/*
 * Draws the home screen and what opens from it on a fake engine, then measures the contrast of the
 * text in the resulting frame. A scene is configured, drawn and stepped to the wanted menu or
 * page; the engine's drawing commands are then walked in painting order to find the colours under
 * the middle of each paragraph. Text and ground go through the same blending and ratio helpers,
 * which a second test pins to known values. The walk reads the last frame, so a step that opens
 * something has to draw one before it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/product/di/display_info_provider.h"
#include "app/product/ui/home_view.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "ui/material/icons.h"
#include "ui/views/icon.h"

namespace app::product {
namespace {

using app::core::testing::ShellScene;

// WCAG 2 relative luminance of an sRGB colour.
double luminance(std::uint32_t argb) {
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    // Dark channels lie on a straight segment, the others on a power curve. For 0x77, c is about
    // 0.467 and the result about 0.184.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white 1. The alpha byte is not read: a
  // translucent colour has to be blended first.
  return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) +
         0.0722 * linear(argb & 0xFF);
}

// Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05 keeps
// the divisor above zero; equal colours give 1, black on white 21.
double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` painted over the opaque `bottom`.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
  const double alpha = (top >> 24) / 255.0;
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const double t = (top >> shift) & 0xFF;
    const double b = (bottom >> shift) & 0xFF;
    // Black at alpha 0x80 over white gives 255 * (1 - 128 / 255) = 127, so 0x7F in each channel.
    out |= static_cast<std::uint32_t>(std::lround(t * alpha + b * (1 - alpha))) << shift;
  }
  return out;
}

struct Rect {
  float left, top, right, bottom;
  bool contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
  // Rectangles that do not meet give one with its edges crossed or touching, for which `contains`
  // is false at any point, so callers need no test for an empty result.
  Rect intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

struct TextOnGround {
  std::string text;
  std::uint32_t color;
  // What it stands on; a gradient's two ends give two. Empty: nothing opaque under the text.
  std::vector<std::uint32_t> grounds;
  bool icon;
};

// Every text the last frame shows, with the colour it stands on: the fills painted before it
// that cover its middle inside their clips, composed in painting order.
std::vector<TextOnGround> textsOnTheirGround(const ui::testing::FakeEngine& engine) {
  struct Fill {
    Rect rect;
    std::uint32_t color;
    std::uint32_t color2;  // a gradient's other end; the same colour for a plain fill
  };
  const auto ltrb = [](const ui::Rect& r) { return Rect{r.x, r.y, r.right(), r.bottom()}; };
  std::vector<Fill> fills;
  std::vector<TextOnGround> out;
  // The region reaches a billion units out from the origin, so that position alone leaves no
  // command out; each command's own clip decides below what is seen.
  for (const ui::testing::PlacedCommand& placed :
       engine.placedCommands({-1e9f, -1e9f, 2e9f, 2e9f})) {
    const VlCommand& c = placed.command;
    const Rect at = ltrb(placed.rect);
    const Rect clip = ltrb(placed.visible);
    switch (c.kind) {
      case VL_FILL_RRECT:
        fills.push_back({at.intersect(clip), c.color, c.color});
        break;
      case VL_FILL_GRADIENT:
        fills.push_back({at.intersect(clip), c.color, c.color2});
        break;
      case VL_PARAGRAPH: {
        const ui::testing::FakeParagraph* p = engine.paragraph(c.paragraph);
        if (p == nullptr || p->text.empty())
          break;
        // The middle comes from the paragraph's measured size, not from the size of its command's
        // rectangle.
        const float x = at.left + p->metrics.width / 2;
        const float y = at.top + p->metrics.height / 2;
        if (!clip.contains(x, y))
          break;  // cut away: not seen
        std::vector<std::uint32_t> grounds;
        for (const Fill& f : fills) {
          if (!f.rect.contains(x, y))
            continue;
          const bool opaque = (f.color >> 24) == 0xFF && (f.color2 >> 24) == 0xFF;
          // A translucent fill with nothing opaque below it has no known result, so it is passed
          // over. If no opaque fill follows, the list stays empty and the caller fails.
          if (grounds.empty() && !opaque)
            continue;
          // An opaque fill hides what came before, so the list starts again; a translucent one
          // tints both entries. White and then 0x80000000 leave 0xFF7F7F7F twice.
          if (grounds.empty() || opaque) {
            grounds = {f.color, f.color2};
          } else {
            for (std::uint32_t& g : grounds)
              g = over(f.color, g);
          }
        }
        out.push_back(
            {p->text, p->color, grounds, p->family.find("Material Icons") != std::string::npos});
        break;
      }
      default:
        break;
    }
  }
  return out;
}

// Text needs 4.5:1 against what it stands on; an icon, a graphic that carries meaning, 3:1.
void expectReadable(const ShellScene& s, const std::string& scene) {
  const std::vector<TextOnGround> texts = textsOnTheirGround(s.h.engine);
  // Without this a scene that drew no text would pass with nothing checked. The assertion leaves
  // only this function, so the caller still goes on to its next scene.
  ASSERT_FALSE(texts.empty()) << scene;
  for (const TextOnGround& t : texts) {
    ASSERT_FALSE(t.grounds.empty()) << scene << ": nothing opaque under \"" << t.text << "\"";
    const double needed = t.icon ? 3.0 : 4.5;
    for (const std::uint32_t ground : t.grounds) {
      // Translucent text is seen mixed with its ground, so the mixed colour is the one to measure.
      const std::uint32_t shown = over(t.color, ground);
      EXPECT_GE(contrastRatio(shown, ground), needed)
          << scene << ": \"" << t.text << "\" " << std::hex << t.color << " on " << ground;
    }
  }
}

ui::Offset centreOf(const ShellScene& s, const std::string& text, float size = 24) {
  const auto at = s.h.engine.textPosition(text);
  EXPECT_TRUE(at.has_value()) << "\"" << text << "\" is not on screen";
  // A missing text has already failed the test above; the fallback keeps the tap at negative
  // coordinates instead of reading an empty optional.
  const ui::Offset o = at.value_or(ui::Offset{-100, -100});
  return {o.x + size / 2, o.y + size / 2};
}

void press(ShellScene& s, ui::Offset at) {
  s.h.tap(at.x, at.y);
  // The frame draws what the tap opened, so that the next step can find its text.
  s.h.frame();
}

void openAbout(ShellScene& s) {
  press(s, centreOf(s, ui::utf8(ui::icons::moreVert)));
  press(s, centreOf(s, "About", 10));
}

// A contrast setting as an engine reports it; `colors` by VlSystemColor, none for Linux's.
VlContrast contrastOf(std::initializer_list<std::uint32_t> colors) {
  VlContrast c{};
  c.high = 1;
  // Anything but a full set of system colours counts as none, so the empty list gives high
  // contrast without colours.
  c.hasColors = colors.size() == VL_SYSTEM_COLOR_COUNT ? 1 : 0;
  std::copy(colors.begin(), colors.end(), c.colors);
  return c;
}

struct ContrastCase {
  const char* name;
  // Empty means that the runner is not told of any contrast setting.
  std::optional<VlContrast> contrast;
};

// Window, window text, highlight, highlight text, button face, grey text, link: two of
// Windows' contrast themes, a dark and a light one.
const ContrastCase kContrasts[] = {
    {"standard contrast", std::nullopt},
    {"high contrast without system colours", contrastOf({})},
    {"Night sky", contrastOf({0xFF000000, 0xFFFFFFFF, 0xFFD6B4FD, 0xFF2B2B2B, 0xFF000000,
                              0xFFA6A6A6, 0xFF8080FF})},
    {"Desert", contrastOf({0xFFFFFAEF, 0xFF3D3D3D, 0xFF903909, 0xFFFFF5E3, 0xFFFFFAEF, 0xFF676767,
                           0xFF1C5E75})},
};

TEST(TextContrast, EveryTextOfEveryScreenMeetsTheMinimumInEveryTheme) {
  using Step = std::function<void(ShellScene&)>;
  struct Case {
    const char* name;
    std::optional<DisplayInfo> display;
    bool persistent;
    Step step;
  };
  const DisplayInfo withRates{1920, 1080, 60, {60, 75, 120, 144}};
  const Case kCases[] = {
      {"home", withRates, true, [](ShellScene&) {}},
      {"no rates reported", DisplayInfo{2560, 1440, 0, {}}, true, [](ShellScene&) {}},
      {"display not detected", std::nullopt, true, [](ShellScene&) {}},
      {"settings kept in memory", withRates, false, [](ShellScene&) {}},
      {"language menu", withRates, true,
       [](ShellScene& s) { press(s, centreOf(s, ui::utf8(ui::icons::language))); }},
      {"overflow menu", withRates, true,
       [](ShellScene& s) { press(s, centreOf(s, ui::utf8(ui::icons::moreVert))); }},
      {"about box", withRates, true, openAbout},
      {"licences page", withRates, true,
       [](ShellScene& s) {
         openAbout(s);
         press(s, centreOf(s, "View licenses", 10));
       }},
  };
  for (const ContrastCase& contrast : kContrasts) {
    for (const char* theme : {"light", "dark"}) {
      for (const Case& c : kCases) {
        const std::string scene = std::string(c.name) + ", " + theme + ", " + contrast.name;
        // A new scene for each combination keeps an open menu or page from reaching the next one.
        // Four contrasts, two themes and eight cases make 64 scenes.
        ShellScene s;
        if (contrast.contrast)
          s.h.runner.contrastChanged(ui::contrastFromEngine(*contrast.contrast));
        s.settings.values["themeMode"] = theme;
        s.settings.persistent = c.persistent;
        s.extra = {displayInfoProvider.overrideWithValue(c.display)};
        s.showHome(VelistoHome());
        // The steps look text up by its drawn position, so home has to be drawn first.
        s.h.frame();
        c.step(s);
        expectReadable(s, scene);
      }
    }
  }
}

// The check itself: a muted colour that fails is caught, on the ground it really stands on.
TEST(TextContrast, RatioFollowsTheWcagDefinition) {
  EXPECT_NEAR(contrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
  // These two neighbouring greys straddle the 4.5 limit: 0x77 just fails on white and 0x76 just
  // passes.
  EXPECT_NEAR(contrastRatio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
  EXPECT_NEAR(contrastRatio(0xFF767676, 0xFFFFFFFF), 4.54, 0.01);
  EXPECT_EQ(over(0x80000000, 0xFFFFFFFF), 0xFF7F7F7Fu);
}

}  // namespace
}  // namespace app::product
