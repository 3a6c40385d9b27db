#pragma once

// A run of frames built from retained layers, as an app sends them, for checking that painting
// only what changed leaves every pixel as a full paint would. Shared by every rasteriser's tests.

#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "tests/engine/support/golden_scenes.h"

namespace engine::testing {

struct DamageFrame {
  std::string name;
  std::vector<VlCommand> commands;
  float width = 0;  // logical pixels
  float height = 0;
  // The target was made anew (a new size): its old pixels are gone.
  bool resized = false;
  // Only the bars changed: the damage must be a small part of the target.
  bool barsOnly = false;
};

// Retained layer ids.
inline constexpr uint64_t kBackground = 1;
inline constexpr uint64_t kBars = 2;
inline constexpr uint64_t kText = 3;
inline constexpr uint64_t kOverlay = 4;
inline constexpr uint64_t kPanel = 5;  // a layer drawing another one

struct Theme {
  uint32_t paper;
  uint32_t card;
  uint32_t bar;
  uint32_t ink;
};
inline constexpr Theme kLight{0xFFFDFBFF, 0xFFE8DEF8, 0xFF6750A4, 0xFF1A1B20};
inline constexpr Theme kDark{0xFF1A1B20, 0xFF2B2930, 0xFFD0BCFF, 0xFFE6E1E5};

// The pieces of the screen, each the commands of one layer definition.
class Screen {
 public:
  // `texts`: paragraph handles for the text layer's successive contents (0 draws nothing).
  explicit Screen(std::vector<uint64_t> texts) : texts_(std::move(texts)) {}

  void background(std::vector<VlCommand>& out, uint64_t version, const Theme& theme, float width,
                  float height) const {
    out.push_back(define(kBackground, version));
    out.push_back(shape(VL_FILL_RRECT, {0, 0, width, height}, theme.paper));
    out.push_back(shape(VL_FILL_RRECT, {16, 16, width - 32, 120}, theme.card, {12, 12, 12, 12}));
    out.push_back(shape(VL_STROKE_RRECT, {16, 150, width - 32, 70}, theme.ink, {8, 8, 8, 8}, 1));
    out.push_back(simple(VL_END_LAYER));
  }

  // Bars of a frame-time chart, shifted by `phase` bars: what moves every frame.
  void bars(std::vector<VlCommand>& out, uint64_t version, const Theme& theme, int phase) const {
    out.push_back(define(kBars, version));
    out.push_back(simple(VL_SAVE));
    out.push_back(shape(VL_CLIP_RRECT, {0, 0, 180, 60}, 0));
    for (int i = 0; i < 12; ++i) {
      const int step = (i + phase) % 12;
      const float height =
          8.0f + static_cast<float>((step * 7) % 40) + 0.4f * static_cast<float>(i);
      out.push_back(shape(VL_FILL_RRECT,
                          {2.5f + 15.0f * static_cast<float>(i), 60 - height, 11, height},
                          theme.bar, {2, 2, 0, 0}));
    }
    out.push_back(line(0, 30.5f, 180, 30.5f, 1, theme.ink));
    out.push_back(simple(VL_RESTORE));
    out.push_back(simple(VL_END_LAYER));
  }

  void text(std::vector<VlCommand>& out, uint64_t version, const Theme& theme,
            std::size_t which) const {
    out.push_back(define(kText, version));
    out.push_back(shape(VL_FILL_RRECT, {0, 0, 200, 36}, theme.card, {6, 6, 6, 6}));
    if (which < texts_.size())
      out.push_back(paragraph(texts_[which], 8, 6));
    out.push_back(simple(VL_END_LAYER));
  }

  void overlay(std::vector<VlCommand>& out, uint64_t version, const Theme& theme) const {
    out.push_back(define(kOverlay, version));
    out.push_back(shape(VL_FILL_RRECT, {0, 0, 140, 90}, 0xC0000000 | (theme.card & 0xFFFFFF),
                        {16, 16, 16, 16}));
    out.push_back(shape(VL_STROKE_RRECT, {10, 10, 120, 70}, theme.bar, {10, 10, 10, 10}, 2));
    out.push_back(simple(VL_END_LAYER));
  }

  // The panel holds the bars and the text, each placed by a translation or a draw offset.
  void panel(std::vector<VlCommand>& out, uint64_t version) const {
    out.push_back(define(kPanel, version));
    out.push_back(simple(VL_SAVE));
    out.push_back(translate(24, 160));
    out.push_back(draw(kBars));
    out.push_back(simple(VL_RESTORE));
    out.push_back(draw(kText, 220.3f, 170.6f));
    // A card scrolled out of its view, above the view's clip: it lies over the text but must
    // never show, however little of the screen a paint covers.
    out.push_back(simple(VL_SAVE));
    out.push_back(shape(VL_CLIP_RRECT, {220, 215, 200, 20}, 0));
    out.push_back(shape(VL_FILL_RRECT, {224, 172, 190, 30}, 0xFFB3261E, {4, 4, 4, 4}));
    out.push_back(simple(VL_RESTORE));
    out.push_back(simple(VL_END_LAYER));
  }

  // The top level: every layer drawn, the overlay when shown.
  static void top(std::vector<VlCommand>& out, bool overlay, float overlayX = 120) {
    out.push_back(draw(kBackground));
    out.push_back(draw(kPanel));
    if (overlay)
      out.push_back(draw(kOverlay, overlayX, 40.5f));
  }

 private:
  std::vector<uint64_t> texts_;
};

// The frames in order; each one's retained layers rely on what the frames before defined.
inline std::vector<DamageFrame> damageFrames(const std::vector<uint64_t>& texts) {
  const Screen screen(texts);
  std::vector<DamageFrame> frames;
  float width = 480;
  float height = 240;
  uint64_t barsVersion = 1;
  auto add = [&](std::string name, std::vector<VlCommand> commands) {
    DamageFrame frame;
    frame.name = std::move(name);
    frame.commands = std::move(commands);
    frame.width = width;
    frame.height = height;
    frames.push_back(std::move(frame));
    return &frames.back();
  };

  std::vector<VlCommand> c;
  screen.background(c, 1, kLight, width, height);
  screen.bars(c, barsVersion, kLight, 0);
  screen.text(c, 1, kLight, 0);
  screen.panel(c, 1);
  Screen::top(c, false);
  add("first", c);

  for (int phase = 1; phase <= 3; ++phase) {
    c.clear();
    screen.bars(c, ++barsVersion, kLight, phase);
    Screen::top(c, false);
    add("bars moved " + std::to_string(phase), c)->barsOnly = true;
  }

  c.clear();
  Screen::top(c, false);
  add("nothing changed", c);

  c.clear();
  screen.text(c, 2, kLight, 1);
  screen.bars(c, ++barsVersion, kLight, 4);
  Screen::top(c, false);
  add("text changed", c);

  c.clear();
  screen.overlay(c, 1, kLight);
  Screen::top(c, true);
  add("overlay appears", c);

  c.clear();
  Screen::top(c, true, 150.5f);
  add("overlay moves", c);

  c.clear();
  Screen::top(c, false);
  add("overlay goes", c);

  c.clear();
  screen.overlay(c, 2, kLight);
  Screen::top(c, true);
  add("overlay back, redefined", c);

  c.clear();
  screen.background(c, 2, kDark, width, height);
  screen.bars(c, ++barsVersion, kDark, 4);
  screen.text(c, 3, kDark, 1);
  screen.overlay(c, 3, kDark);
  screen.panel(c, 2);
  Screen::top(c, true);
  add("theme switch", c);

  c.clear();
  screen.bars(c, ++barsVersion, kDark, 5);
  Screen::top(c, false);
  add("bars moved, overlay gone", c);

  width = 400;
  height = 260;
  c.clear();
  screen.background(c, 3, kDark, width, height);
  Screen::top(c, false);
  add("resized", c)->resized = true;

  c.clear();
  screen.bars(c, ++barsVersion, kDark, 6);
  Screen::top(c, false);
  add("bars moved after resize", c)->barsOnly = true;
  return frames;
}

// A bar gliding inside a rounded, outlined card, from one corner to the middle and past another:
// damage inside the card's flat part may fill it as a plain rectangle and leave its outline
// alone, damage near a corner must paint the curves, and both must end as a full paint does.
inline std::vector<DamageFrame> cardFrames() {
  constexpr uint64_t kCard = 4;
  constexpr uint64_t kBar = 5;
  constexpr float kPath[][2] = {{14, 14},  {20, 19},  {40, 30},   {70.5f, 52.25f}, {100, 60},
                                {130, 70}, {160, 90}, {190, 112}, {201, 121},      {203.5f, 124}};
  std::vector<DamageFrame> frames;
  for (std::size_t i = 0; i < std::size(kPath); ++i) {
    DamageFrame frame{"bar at step " + std::to_string(i), {}, 240, 160};
    std::vector<VlCommand>& c = frame.commands;
    if (i == 0) {
      c.push_back(define(kCard, 1));
      c.push_back(shape(VL_FILL_RRECT, {10, 10, 220, 140}, 0xFFE8E6F0u, {16, 16, 16, 16}));
      c.push_back(shape(VL_STROKE_RRECT, {10, 10, 220, 140}, 0xFF505A90u, {16, 16, 16, 16}, 1.5f));
      c.push_back(simple(VL_END_LAYER));
      c.push_back(define(kBar, 1));
      c.push_back(shape(VL_FILL_RRECT, {0, 0, 18, 9}, 0xC03050C0u, {3, 3, 3, 3}));
      c.push_back(simple(VL_END_LAYER));
    }
    c.push_back(shape(VL_FILL_RRECT, {0, 0, 400, 400}, kPaper));
    c.push_back(draw(kCard, 0, 0));
    c.push_back(draw(kBar, kPath[i][0], kPath[i][1]));
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace engine::testing
