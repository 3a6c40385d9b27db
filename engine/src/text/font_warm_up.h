#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app_abi.h"

namespace engine {

// A run's font, as far as choosing and loading faces goes.
struct FontStyle {
  std::string families;  // as the run gives them; empty for the default
  float size = 0;
  int weight = 400;
  bool italic = false;
  bool operator==(const FontStyle&) const = default;
};

// The font styles paragraphs have asked for so far, so that faces for them can be loaded for
// every interface language before a language switch needs them. Main thread only.
class FontStyleLog {
 public:
  // Notes the paragraph's runs; cheap when they are known already.
  void note(const VlParagraphDesc& desc);
  const std::vector<FontStyle>& styles() const { return styles_; }

 private:
  std::vector<FontStyle> styles_;
};

// Lays out, through `shape`, a sample paragraph in each interface language's script for each
// style: what a text system does off the main thread to have every face loaded and its
// caches filled before the main thread first asks.
void shapeWarmUpSamples(const std::vector<FontStyle>& styles,
                        const std::function<void(const VlParagraphDesc&)>& shape);

}  // namespace engine
