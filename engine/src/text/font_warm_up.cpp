#include "engine/src/text/font_warm_up.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace engine {
namespace {

struct LanguageSample {
  const char* language;
  const char* text;
};

constexpr const char* kLatin = "Frames 0123456789 Hz \xE2\x80\x94 \xC3\xA4\xC3\xB6\xC3\xBC";
// The interface languages, each with text in its script; fontconfig picks faces per language,
// so each language needs its own pass even where the script is shared.
constexpr std::array<LanguageSample, 16> kSamples{{
    {"en", kLatin},
    {"ru", "\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B 0123456789"},  // Кадры
    {"id", kLatin},
    {"cs", "\xC4\x8D\xC5\x99\xC5\xBE\xC4\x9B 0123456789"},  // čřžě
    {"de", kLatin},
    {"es", "\xC3\xB1\xC3\xA1\xC3\xA9 0123456789"},  // ñáé
    {"fr", "\xC3\xA9\xC3\xA8\xC3\xA7 0123456789"},  // éèç
    {"it", kLatin},
    {"nl", kLatin},
    {"pl", "\xC5\x82\xC4\x85\xC5\xBC 0123456789"},                                 // łąż
    {"pt", "\xC3\xA3\xC3\xA7 0123456789"},                                         // ãç
    {"sv", "\xC3\xA5\xC3\xA4\xC3\xB6 0123456789"},                                 // åäö
    {"tr", "\xC4\x9F\xC4\xB1\xC5\x9F 0123456789"},                                 // ğış
    {"zh", "\xE5\x88\xB7\xE6\x96\xB0\xE7\x8E\x87\xE3\x80\x81 60 Hz"},              // 刷新率、
    {"ja", "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x82 60 Hz"},  // フレーム。
    {"ko", "\xED\x94\x84\xEB\xA0\x88\xEC\x9E\x84 60 Hz"},                          // 프레임
}};

// The sample for a tag, by its primary language subtag.
const char* sampleFor(std::string_view language) {
  const std::string_view primary = language.substr(0, language.find_first_of("-_"));
  for (const LanguageSample& sample : kSamples) {
    const std::string_view known(sample.language);
    if (primary.size() == known.size() &&
        std::equal(primary.begin(), primary.end(), known.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return sample.text;
  }
  return kLatin;
}

FontStyle styleOf(const VlTextRun& run) {
  return FontStyle{run.families != nullptr ? run.families : "", run.size, run.weight,
                   run.italic != 0};
}

}  // namespace

void FontStyleLog::note(const VlParagraphDesc& desc) {
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    noteLanguage(desc.runs[i].language != nullptr ? desc.runs[i].language : desc.language);
    FontStyle style = styleOf(desc.runs[i]);
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end())
      styles_.push_back(std::move(style));
  }
}

void FontStyleLog::noteLanguage(const char* language) {
  const std::string_view tag = language != nullptr ? language : "";
  if (std::find(languages_.begin(), languages_.end(), tag) == languages_.end())
    languages_.emplace_back(tag);
}

void WarmUpSchedule::want(const std::vector<std::string>& languages) {
  for (const std::string& language : languages)
    if (std::find(wanted_.begin(), wanted_.end(), language) == wanted_.end())
      wanted_.push_back(language);
}

std::vector<std::string> WarmUpSchedule::begin(const FontStyleLog& log) {
  const std::vector<std::string>& shown = log.languages();
  const std::size_t styles = log.styles().size();
  if (wanted_.empty() ||
      (styles == warmedStyles_ && wanted_.size() == seenWanted_ && shown.size() == seenShown_))
    return {};
  seenWanted_ = wanted_.size();
  seenShown_ = shown.size();
  std::vector<std::string> languages = shown;
  for (const std::string& language : wanted_)
    if (std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(language);
  // Both lists only grow, so an equal size is the same set: a switch to a warmed language.
  if (styles == warmedStyles_ && languages.size() == warmed_.size())
    return {};
  warmedStyles_ = styles;
  warmed_ = languages;
  return languages;
}

void WarmUpSchedule::forget() {
  warmed_.clear();
  warmedStyles_ = 0;
  seenWanted_ = 0;
  seenShown_ = 0;
}

void shapeWarmUpSamples(const std::vector<FontStyle>& styles,
                        const std::vector<std::string>& languages,
                        const std::function<void(const VlParagraphDesc&)>& shape) {
  for (const std::string& language : languages) {
    const char* text = sampleFor(language);
    for (const FontStyle& style : styles) {
      VlTextRun run{};
      run.text = text;
      run.textLength = std::char_traits<char>::length(text);
      run.families = style.families.empty() ? nullptr : style.families.c_str();
      run.size = style.size;
      run.weight = style.weight;
      run.italic = style.italic ? 1 : 0;
      run.color = 0xFF000000u;
      VlParagraphDesc desc{};
      desc.runs = &run;
      desc.runCount = 1;
      desc.maxWidth = -1;
      desc.language = language.empty() ? nullptr : language.c_str();
      shape(desc);
    }
  }
}

}  // namespace engine
