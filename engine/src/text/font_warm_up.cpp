#include "engine/src/text/font_warm_up.h"

#include <algorithm>
#include <array>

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
    {"pl", "\xC5\x82\xC4\x85\xC5\xBC 0123456789"},  // łąż
    {"pt", "\xC3\xA3\xC3\xA7 0123456789"},           // ãç
    {"sv", "\xC3\xA5\xC3\xA4\xC3\xB6 0123456789"},   // åäö
    {"tr", "\xC4\x9F\xC4\xB1\xC5\x9F 0123456789"},   // ğış
    {"zh", "\xE5\x88\xB7\xE6\x96\xB0\xE7\x8E\x87\xE3\x80\x81 60 Hz"},              // 刷新率、
    {"ja", "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x82 60 Hz"},  // フレーム。
    {"ko", "\xED\x94\x84\xEB\xA0\x88\xEC\x9E\x84 60 Hz"},                          // 프레임
}};

FontStyle styleOf(const VlTextRun& run) {
  return FontStyle{run.families != nullptr ? run.families : "", run.size, run.weight,
                   run.italic != 0};
}

}  // namespace

void FontStyleLog::note(const VlParagraphDesc& desc) {
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    FontStyle style = styleOf(desc.runs[i]);
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end())
      styles_.push_back(std::move(style));
  }
}

void shapeWarmUpSamples(const std::vector<FontStyle>& styles,
                        const std::function<void(const VlParagraphDesc&)>& shape) {
  for (const LanguageSample& sample : kSamples) {
    for (const FontStyle& style : styles) {
      VlTextRun run{};
      run.text = sample.text;
      run.textLength = std::char_traits<char>::length(sample.text);
      run.families = style.families.empty() ? nullptr : style.families.c_str();
      run.size = style.size;
      run.weight = style.weight;
      run.italic = style.italic ? 1 : 0;
      run.color = 0xFF000000u;
      VlParagraphDesc desc{};
      desc.runs = &run;
      desc.runCount = 1;
      desc.maxWidth = -1;
      desc.language = sample.language;
      shape(desc);
    }
  }
}

}  // namespace engine
