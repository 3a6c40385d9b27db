#pragma once

namespace ui {

struct DynamicColor;

// Which of a pair's two roles sits nearer to the background in tone.
enum class TonePolarity {
  darker,   // role A is darker than role B in both light and dark themes
  lighter,  // role A is lighter than role B in both themes
  nearer,   // role A is nearer the background, role B further out
  farther,  // role A is further from the background
};

// Two roles that must stay at least `delta` apart in tone, e.g. a container and the colour placed
// on top of it, so raising contrast against the background cannot make them run together.
struct ToneDeltaPair {
  const DynamicColor* roleA = nullptr;
  const DynamicColor* roleB = nullptr;
  double delta = 0.0;
  TonePolarity polarity = TonePolarity::nearer;
  // When the farther role has to leave the 50..60 band, whether the nearer one moves with it.
  bool stayTogether = false;
};

}  // namespace ui
