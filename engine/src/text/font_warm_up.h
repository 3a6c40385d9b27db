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

// The font styles and languages paragraphs have asked for so far, so that faces for them can be
// loaded for a language before a switch to it needs them. Main thread only.
class FontStyleLog {
 public:
  // Notes the paragraph's runs and languages; cheap when they are known already.
  void note(const VlParagraphDesc& desc);
  const std::vector<FontStyle>& styles() const { return styles_; }
  // The runs' languages as tagged, in the order first seen; "" for untagged text.
  const std::vector<std::string>& languages() const { return languages_; }

 private:
  void noteLanguage(const char* language);

  std::vector<FontStyle> styles_;
  std::vector<std::string> languages_;
};

// When a text system warms faces, and for which languages. Nothing is warmed until languages
// are wanted: the languages shown load their faces as they are laid out, and no other script's
// faces take memory. Once some are, a warm-up is due whenever a style or language is new since
// the last one began; it takes the wanted languages and the ones laid out so far, since the font
// map it fills may replace the main thread's. Main thread only.
class WarmUpSchedule {
 public:
  // BCP 47 tags whose text may be laid out soon.
  void want(const std::vector<std::string>& languages);
  // The languages for a warm-up to begin with now, and notes that it began; empty when none is
  // due. Allocates nothing while nothing changed, so it may be asked after every frame.
  std::vector<std::string> begin(const FontStyleLog& log);
  // The fonts changed, or a warm-up was dropped: the next one is due whatever it covers.
  void forget();
  const std::vector<std::string>& wanted() const { return wanted_; }

 private:
  std::vector<std::string> wanted_;
  std::vector<std::string> warmed_;  // the languages the last warm-up began with
  std::size_t warmedStyles_ = 0;
  std::size_t seenWanted_ = 0;  // sizes of wanted_ and of the log's languages last asked
  std::size_t seenShown_ = 0;
};

// Lays out, through `shape`, a sample paragraph in each of `languages` (BCP 47), in its script,
// for each style: what a text system does off the main thread to have those languages' faces
// loaded and their caches filled before the main thread first asks. A language without a sample
// of its own gets a Latin one; "" lays the Latin one out untagged.
void shapeWarmUpSamples(const std::vector<FontStyle>& styles,
                        const std::vector<std::string>& languages,
                        const std::function<void(const VlParagraphDesc&)>& shape);

}  // namespace engine
