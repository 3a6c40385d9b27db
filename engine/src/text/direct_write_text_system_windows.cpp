#include "engine/src/text/direct_write_text_system_windows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/src/system/system_libraries_windows.h"
#include "engine/src/system/wide_text_windows.h"
#include "engine/src/text/direct_write_paragraph_windows.h"
#include "engine/src/text/font_language.h"
#include "engine/src/text/keep_all.h"
#include "engine/src/text/stack_text_renderer_windows.h"

namespace engine {
namespace {

// Unbounded layouts still need a box; this is far larger than any window.
constexpr float kUnbounded = 1.0e6f;

// The UI families to try for a language, first choice first: the Windows face, then the ones a
// system without it (Wine on Linux) usually has.
struct LanguageFaces {
  const wchar_t* language;  // the locale DirectWrite's fallback matches, e.g. "ja"
  std::array<const wchar_t*, 3> families;
};

constexpr std::array<LanguageFaces, 3> kCjkFaces{{
    {L"zh-CN", {L"Microsoft YaHei UI", L"Noto Sans CJK SC", L"Noto Sans SC"}},
    {L"ja-JP", {L"Yu Gothic UI", L"Noto Sans CJK JP", L"Noto Sans JP"}},
    {L"ko-KR", {L"Malgun Gothic", L"Noto Sans CJK KR", L"Noto Sans KR"}},
}};
constexpr std::array<const wchar_t*, 3> kLatinFaces{L"Segoe UI", L"Noto Sans", L"DejaVu Sans"};

// The CJK row for a BCP 47 tag, or null for other languages.
const LanguageFaces* cjkFacesFor(std::string_view language) {
  const std::string tag = fontLanguage(language);
  if (tag.starts_with("zh"))
    return &kCjkFaces[0];
  if (tag.starts_with("ja"))
    return &kCjkFaces[1];
  if (tag.starts_with("ko"))
    return &kCjkFaces[2];
  return nullptr;
}

bool hasFamily(IDWriteFontCollection* collection, const std::wstring& family) {
  if (collection == nullptr)
    return false;
  UINT32 index = 0;
  BOOL exists = FALSE;
  return SUCCEEDED(collection->FindFamilyName(family.c_str(), &index, &exists)) && exists;
}

ComPtr<IDWriteFontCollection> loadAppFonts(IDWriteFactory2* factory, const std::string& folder) {
  ComPtr<IDWriteFactory5> factory5;
  if (FAILED(factory->QueryInterface(IID_PPV_ARGS(&factory5))))
    return nullptr;
  ComPtr<IDWriteFontSetBuilder1> builder;
  if (FAILED(factory5->CreateFontSetBuilder(&builder)))
    return nullptr;
  std::error_code error;
  int added = 0;
  for (const auto& entry : std::filesystem::directory_iterator(widen(folder), error)) {
    const std::wstring extension = entry.path().extension().wstring();
    if (extension != L".ttf" && extension != L".otf")
      continue;
    ComPtr<IDWriteFontFile> file;
    if (SUCCEEDED(factory5->CreateFontFileReference(entry.path().c_str(), nullptr, &file)) &&
        SUCCEEDED(builder->AddFontFile(file.Get())))
      ++added;
  }
  if (added == 0)
    return nullptr;
  ComPtr<IDWriteFontSet> set;
  ComPtr<IDWriteFontCollection1> collection;
  if (FAILED(builder->CreateFontSet(&set)) ||
      FAILED(factory5->CreateFontCollectionFromFontSet(set.Get(), &collection)))
    return nullptr;
  return collection;
}

// Han, kana, Hangul and their punctuation and full-width forms: the CJK faces' share.
constexpr std::array<DWRITE_UNICODE_RANGE, 9> kCjkRanges{{
    {0x1100, 0x11FF},
    {0x2E80, 0x2FDF},
    {0x3000, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xA960, 0xA97F},
    {0xAC00, 0xD7FF},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFFEF},
}};
constexpr DWRITE_UNICODE_RANGE kEverything{0x0000, 0x10FFFF};

// Each script falls back to the first installed face of a list: for CJK text the faces of its
// language, else the Simplified Chinese ones; for everything else the Latin UI faces. A mapping
// names one family, so a face that lacks a character never hides the next one.
ComPtr<IDWriteFontFallback> buildFallback(IDWriteFactory2* factory,
                                          IDWriteFontCollection* systemFonts) {
  ComPtr<IDWriteFontFallbackBuilder> builder;
  if (FAILED(factory->CreateFontFallbackBuilder(&builder)))
    return nullptr;
  const auto addInstalled = [&](const DWRITE_UNICODE_RANGE* ranges, UINT32 count,
                                const wchar_t* family, const wchar_t* locale) {
    if (hasFamily(systemFonts, family))
      builder->AddMapping(ranges, count, &family, 1, systemFonts, locale, nullptr, 1.0f);
  };
  for (const LanguageFaces& faces : kCjkFaces) {
    for (const wchar_t* family : faces.families) {
      addInstalled(kCjkRanges.data(), kCjkRanges.size(), family, faces.language);
      // The bare language too: a locale of "ja" must find the Japanese faces as "ja-JP" does.
      const std::wstring bare(faces.language, 2);
      addInstalled(kCjkRanges.data(), kCjkRanges.size(), family, bare.c_str());
    }
  }
  for (const LanguageFaces& faces : kCjkFaces) {
    for (const wchar_t* family : faces.families)
      addInstalled(kCjkRanges.data(), kCjkRanges.size(), family, nullptr);
  }
  for (const wchar_t* family : kLatinFaces)
    addInstalled(&kEverything, 1, family, nullptr);
  // The system's own fallback, where there is one, for whatever none of these covers.
  ComPtr<IDWriteFontFallback> system;
  if (SUCCEEDED(factory->GetSystemFontFallback(&system)) && system != nullptr)
    builder->AddMappings(system.Get());
  ComPtr<IDWriteFontFallback> fallback;
  if (FAILED(builder->CreateFontFallback(&fallback)))
    return nullptr;
  return fallback;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // never deleted through the interface

// Where a layout's glyphs draw: the union of their outlines' boxes from the faces' design
// metrics, placed as the layout places them, with half a pixel around for hinting.
// The layout's own overhang metrics measure every glyph at its size, which Wine does by loading
// it hinted (running a TrueType face's hinting programs anew for each glyph of each new text).
class InkBounds final : public StackTextRenderer {
 public:
  // Empty when nothing draws.
  VlRect bounds() const {
    if (!(right_ > left_ && bottom_ > top_))
      return VlRect{};
    return VlRect{left_ - kBleed, top_ - kBleed, right_ - left_ + 2 * kBleed,
                  bottom_ - top_ + 2 * kBleed};
  }

  HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override {
    *disabled = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override {
    *m = DWRITE_MATRIX{1, 0, 0, 1, 0, 0};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixels) override {
    *pixels = 1.0f;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE,
                                         const DWRITE_GLYPH_RUN* run,
                                         const DWRITE_GLYPH_RUN_DESCRIPTION*, IUnknown*) override {
    if (run->fontFace == nullptr || run->glyphCount == 0)
      return S_OK;
    DWRITE_FONT_METRICS font{};
    run->fontFace->GetMetrics(&font);
    metrics_.resize(run->glyphCount);
    if (font.designUnitsPerEm == 0 ||
        FAILED(run->fontFace->GetDesignGlyphMetrics(run->glyphIndices, run->glyphCount,
                                                    metrics_.data(), run->isSideways)))
      return S_OK;
    const float k = run->fontEmSize / static_cast<float>(font.designUnitsPerEm);
    const bool rightToLeft = (run->bidiLevel & 1) != 0;
    // Emboldening widens an outline by a little, slanting by a third of its height.
    const DWRITE_FONT_SIMULATIONS simulations = run->fontFace->GetSimulations();
    const float bold = (simulations & DWRITE_FONT_SIMULATIONS_BOLD) != 0 ? run->fontEmSize / 24 : 0;
    const bool oblique = (simulations & DWRITE_FONT_SIMULATIONS_OBLIQUE) != 0;
    float pen = 0;
    for (UINT32 i = 0; i < run->glyphCount; ++i) {
      const DWRITE_GLYPH_METRICS& m = metrics_[i];
      const float advance = run->glyphAdvances != nullptr ? run->glyphAdvances[i]
                                                          : static_cast<float>(m.advanceWidth) * k;
      const DWRITE_GLYPH_OFFSET offset =
          run->glyphOffsets != nullptr ? run->glyphOffsets[i] : DWRITE_GLYPH_OFFSET{};
      // A right-to-left glyph ends at the pen.
      const float start =
          x + (rightToLeft ? -pen - advance - offset.advanceOffset : pen + offset.advanceOffset);
      pen += advance;
      const float x0 = static_cast<float>(m.leftSideBearing) * k;
      const float x1 =
          (static_cast<float>(m.advanceWidth) - static_cast<float>(m.rightSideBearing)) * k;
      const float y0 =
          (static_cast<float>(m.topSideBearing) - static_cast<float>(m.verticalOriginY)) * k;
      const float y1 =
          (static_cast<float>(m.advanceHeight) - static_cast<float>(m.bottomSideBearing) -
           static_cast<float>(m.verticalOriginY)) *
          k;
      if (x1 <= x0 || y1 <= y0)
        continue;  // nothing drawn: a space
      const float slant = oblique ? std::max(std::fabs(y0), std::fabs(y1)) / 3 : 0;
      const float baseline = y - offset.ascenderOffset;
      unite(start + x0 - bold - slant, baseline + y0 - bold, start + x1 + bold + slant,
            baseline + y1 + bold);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT x, FLOAT y, const DWRITE_UNDERLINE* line,
                                          IUnknown*) override {
    rule(x, y + line->offset, line->width, line->thickness, line->readingDirection);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT x, FLOAT y,
                                              const DWRITE_STRIKETHROUGH* line,
                                              IUnknown*) override {
    rule(x, y + line->offset, line->width, line->thickness, line->readingDirection);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawInlineObject(void* context, FLOAT x, FLOAT y,
                                             IDWriteInlineObject* object, BOOL sideways,
                                             BOOL rightToLeft, IUnknown* effect) override {
    return object->Draw(context, this, x, y, sideways, rightToLeft, effect);
  }

 private:
  static constexpr float kBleed = 0.5f;

  void unite(float left, float top, float right, float bottom) {
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
  }
  void rule(float x, float y, float width, float thickness, DWRITE_READING_DIRECTION direction) {
    const float left = direction == DWRITE_READING_DIRECTION_RIGHT_TO_LEFT ? x - width : x;
    // Drawn at least a pixel thick.
    unite(left, y, left + width, y + std::max(thickness, 1.0f));
  }

  std::vector<DWRITE_GLYPH_METRICS> metrics_;
  float left_ = std::numeric_limits<float>::max();
  float top_ = std::numeric_limits<float>::max();
  float right_ = std::numeric_limits<float>::lowest();
  float bottom_ = std::numeric_limits<float>::lowest();
};

#pragma GCC diagnostic pop

VlRect inkOf(IDWriteTextLayout* layout) {
  InkBounds ink;
  if (FAILED(layout->Draw(nullptr, &ink, 0, 0)))
    return VlRect{};
  return ink.bounds();
}

DWRITE_TEXT_ALIGNMENT alignment(uint32_t align) {
  switch (align) {
    case VL_ALIGN_CENTER:
      return DWRITE_TEXT_ALIGNMENT_CENTER;
    case VL_ALIGN_END:
      return DWRITE_TEXT_ALIGNMENT_TRAILING;
    default:
      return DWRITE_TEXT_ALIGNMENT_LEADING;
  }
}

}  // namespace

struct WarmUpRun {
  std::atomic<bool> stop{false};

  bool finished() {
    std::lock_guard lock(mutex_);
    return done_;
  }
  void finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
};

DirectWriteTextSystem::DirectWriteTextSystem(const std::string& fontFolder) {
  ComPtr<IUnknown> unknown;
  if (FAILED(systemLibraries().dwriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED,
                                                   __uuidof(IDWriteFactory2), &unknown)) ||
      FAILED(unknown.As(&fonts_.factory)))
    return;
  fonts_.appFonts = loadAppFonts(fonts_.factory.Get(), fontFolder);
  loadSystemFonts();
}

DirectWriteTextSystem::~DirectWriteTextSystem() {
  if (warmUp_ != nullptr)
    warmUp_->stop = true;
}

void DirectWriteTextSystem::loadSystemFonts() {
  // New objects rather than changed ones: a warm-up still running keeps the ones it started on.
  ComPtr<IDWriteFontCollection> systemFonts;
  fonts_.factory->GetSystemFontCollection(&systemFonts, TRUE);
  fonts_.fallback = buildFallback(fonts_.factory.Get(), systemFonts.Get());
  fonts_.systemFonts = std::move(systemFonts);
}

void DirectWriteTextSystem::reloadFonts() {
  if (fonts_.factory != nullptr)
    loadSystemFonts();
  schedule_.forget();
}

std::unique_ptr<ShapedParagraph> DirectWriteTextSystem::shape(const VlParagraphDesc& desc) {
  styles_.note(desc);
  return fonts_.shape(desc, text_);
}

void DirectWriteTextSystem::warmUp() {
  if (fonts_.factory == nullptr)
    return;
  if (warmUp_ != nullptr && !warmUp_->finished())
    return;  // one at a time; a later frame starts the next with everything seen by then
  std::vector<std::string> languages = schedule_.begin(styles_);
  if (languages.empty())
    return;
  warmUp_ = std::make_shared<WarmUpRun>();
  // DirectWrite's shared factory keeps the faces it loads for every thread, so layouts made on
  // the worker leave them loaded for the main thread.
  std::thread([run = warmUp_, fonts = fonts_, styles = styles_.styles(),
               languages = std::move(languages)] {
    std::wstring text;
    shapeWarmUpSamples(styles, languages, [&](const VlParagraphDesc& desc) {
      if (!run->stop)
        fonts.shape(desc, text);
    });
    run->finish();
  }).detach();
}

void DirectWriteTextSystem::finishWarmUp() {
  if (warmUp_ != nullptr)
    warmUp_->wait();
}

std::wstring DirectWriteFonts::resolveFamily(const char* families, std::string_view language,
                                             IDWriteFontCollection** collection) const {
  *collection = systemFonts.Get();
  if (families != nullptr) {
    std::string_view rest(families);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      std::string_view name = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
      const std::wstring family = widen(name);
      if (hasFamily(appFonts.Get(), family)) {
        *collection = appFonts.Get();
        return family;
      }
      if (hasFamily(systemFonts.Get(), family))
        return family;
    }
  }
  if (const LanguageFaces* faces = cjkFacesFor(language)) {
    for (const wchar_t* family : faces->families) {
      if (hasFamily(systemFonts.Get(), family))
        return family;
    }
  }
  for (const wchar_t* family : kLatinFaces) {
    if (hasFamily(systemFonts.Get(), family))
      return family;
  }
  return {};
}

namespace {

// A run's stretch of the paragraph's text, in UTF-16 code units.
struct RunSpan {
  UINT32 start;
  UINT32 length;
};

// Joins the runs' text into `text`, Korean with its words kept whole; where each run's part
// lies.
std::vector<RunSpan> joinRuns(const VlParagraphDesc& desc, std::wstring& text) {
  text.clear();
  std::vector<RunSpan> spans;
  spans.reserve(desc.runCount);
  // The same text in UTF-8, where the joiners go in.
  std::string joined;
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    const VlTextRun& run = desc.runs[i];
    const auto start = static_cast<UINT32>(text.size());
    const char* language = run.language != nullptr ? run.language : desc.language;
    if (run.text != nullptr) {
      const std::size_t from = joined.size();
      const std::string_view part(run.text, run.textLength);
      if (language != nullptr && keepsWordsWhole(language))
        appendKeepingWords(joined, part);
      else
        joined.append(part);
      text += widen(std::string_view(joined).substr(from));
    }
    spans.push_back({start, static_cast<UINT32>(text.size()) - start});
  }
  return spans;
}

// The paragraph's format: the first run's family and size, the paragraph's locale, wrapping
// only within a width, and its alignment. Null when DirectWrite refuses it.
ComPtr<IDWriteTextFormat> paragraphFormat(const DirectWriteFonts& fonts,
                                          const VlParagraphDesc& desc,
                                          std::string_view paragraphLanguage) {
  const VlTextRun* first = desc.runCount > 0 ? &desc.runs[0] : nullptr;
  IDWriteFontCollection* firstCollection = nullptr;
  const std::wstring firstFamily = fonts.resolveFamily(first != nullptr ? first->families : nullptr,
                                                       paragraphLanguage, &firstCollection);
  const std::wstring paragraphLocale =
      widen(paragraphLanguage.empty() ? "en-us" : paragraphLanguage);
  ComPtr<IDWriteTextFormat> format;
  if (FAILED(fonts.factory->CreateTextFormat(
          firstFamily.c_str(), firstCollection, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
          DWRITE_FONT_STRETCH_NORMAL, first != nullptr && first->size > 0 ? first->size : 14.0f,
          paragraphLocale.c_str(), &format)))
    return nullptr;
  format->SetWordWrapping(desc.maxWidth >= 0 ? DWRITE_WORD_WRAPPING_WRAP
                                             : DWRITE_WORD_WRAPPING_NO_WRAP);
  format->SetTextAlignment(alignment(desc.align));
  return format;
}

// Gives each run's stretch of `layout` its family, size, weight, style, underline, locale and
// letter spacing. The colours, which the layout does not hold, come back with neighbouring runs
// of one colour merged.
std::vector<ColorRange> styleRuns(const DirectWriteFonts& fonts, IDWriteTextLayout* layout,
                                  const VlParagraphDesc& desc, const std::vector<RunSpan>& spans,
                                  std::string_view paragraphLanguage) {
  ComPtr<IDWriteTextLayout1> layout1;
  layout->QueryInterface(IID_PPV_ARGS(&layout1));
  std::vector<ColorRange> colors;
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    const VlTextRun& run = desc.runs[i];
    const DWRITE_TEXT_RANGE range{spans[i].start, spans[i].length};
    if (range.length == 0)
      continue;
    const std::string_view language =
        run.language != nullptr ? std::string_view(run.language) : paragraphLanguage;
    IDWriteFontCollection* collection = nullptr;
    const std::wstring family = fonts.resolveFamily(run.families, language, &collection);
    if (!family.empty()) {
      layout->SetFontFamilyName(family.c_str(), range);
      layout->SetFontCollection(collection, range);
    }
    if (run.size > 0)
      layout->SetFontSize(run.size, range);
    layout->SetFontWeight(static_cast<DWRITE_FONT_WEIGHT>(std::clamp(run.weight, 1, 999)), range);
    layout->SetFontStyle(run.italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL, range);
    if (run.underline)
      layout->SetUnderline(TRUE, range);
    if (!language.empty())
      layout->SetLocaleName(widen(language).c_str(), range);
    if (run.letterSpacing != 0 && layout1 != nullptr)
      layout1->SetCharacterSpacing(0, run.letterSpacing, 0, range);
    if (!colors.empty() && colors.back().argb == run.color &&
        colors.back().start + colors.back().length == range.startPosition)
      colors.back().length += range.length;
    else
      colors.push_back({range.startPosition, range.length, run.color});
  }
  return colors;
}

// The layout's lines into `lines`, each `pitch` apart when that is positive, with the first
// line's own ascent and descent centred in it: the same placement as the Pango text system's.
// False when DirectWrite cannot tell them.
bool placeLines(IDWriteTextLayout* layout, float pitch, std::vector<DWRITE_LINE_METRICS>& lines) {
  UINT32 lineCount = 0;
  layout->GetLineMetrics(nullptr, 0, &lineCount);
  lines.resize(lineCount);
  if (lineCount > 0 && FAILED(layout->GetLineMetrics(lines.data(), lineCount, &lineCount)))
    return false;
  if (pitch > 0 && lineCount > 0) {
    const float baseline = (pitch - lines[0].height) / 2 + lines[0].baseline;
    layout->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, pitch, baseline);
    if (FAILED(layout->GetLineMetrics(lines.data(), lineCount, &lineCount)))
      return false;
  }
  return true;
}

// Ends the layout's box `height` down, below the last line shown, where DirectWrite trims that
// line with an ellipsis.
void trimWithEllipsis(IDWriteFactory* factory, IDWriteTextFormat* format, IDWriteTextLayout* layout,
                      float height) {
  ComPtr<IDWriteInlineObject> sign;
  if (FAILED(factory->CreateEllipsisTrimmingSign(format, &sign)))
    return;
  const DWRITE_TRIMMING trimming{DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
  layout->SetTrimming(&trimming, sign.Get());
  layout->SetMaxHeight(height);
}

// The paragraph's width. Alignment works within the box, so an unbounded paragraph's box
// shrinks to its widest line; the ink's overhangs are measured from that box too.
float fitWidth(IDWriteTextLayout* layout, bool bounded) {
  DWRITE_TEXT_METRICS textMetrics{};
  layout->GetMetrics(&textMetrics);
  if (bounded)
    return textMetrics.width;
  layout->SetMaxWidth(textMetrics.widthIncludingTrailingWhitespace);
  layout->GetMetrics(&textMetrics);
  return textMetrics.width;
}

}  // namespace

std::unique_ptr<ShapedParagraph> DirectWriteFonts::shape(const VlParagraphDesc& desc,
                                                         std::wstring& text) const {
  if (factory == nullptr)
    return nullptr;
  const std::vector<RunSpan> spans = joinRuns(desc, text);
  const std::string_view paragraphLanguage = desc.language != nullptr ? desc.language : "";
  const ComPtr<IDWriteTextFormat> format = paragraphFormat(*this, desc, paragraphLanguage);
  if (format == nullptr)
    return nullptr;
  const bool bounded = desc.maxWidth >= 0;
  ComPtr<IDWriteTextLayout> layout;
  if (FAILED(factory->CreateTextLayout(text.data(), static_cast<UINT32>(text.size()), format.Get(),
                                       bounded ? desc.maxWidth : kUnbounded, kUnbounded, &layout)))
    return nullptr;
  ComPtr<IDWriteTextLayout2> layout2;
  if (SUCCEEDED(layout.As(&layout2)) && fallback != nullptr)
    layout2->SetFontFallback(fallback.Get());
  std::vector<ColorRange> colors = styleRuns(*this, layout.Get(), desc, spans, paragraphLanguage);

  const VlTextRun* first = desc.runCount > 0 ? &desc.runs[0] : nullptr;
  const float pitch = first != nullptr && first->height > 0 ? first->height * first->size : 0;
  std::vector<DWRITE_LINE_METRICS> lines;
  if (!placeLines(layout.Get(), pitch, lines))
    return nullptr;
  const auto lineCount = static_cast<UINT32>(lines.size());
  const bool cut = desc.maxLines > 0 && lineCount > static_cast<UINT32>(desc.maxLines);
  const UINT32 shown = cut ? static_cast<UINT32>(desc.maxLines) : lineCount;
  float height = 0;
  for (UINT32 line = 0; line < shown; ++line)
    height += lines[line].height;
  if (cut && desc.ellipsis)
    trimWithEllipsis(factory.Get(), format.Get(), layout.Get(), height);
  const float width = fitWidth(layout.Get(), bounded);
  layout->SetMaxHeight(height);

  VlParagraphMetrics metrics{};
  metrics.width = width;
  metrics.height = height;
  metrics.baseline = lineCount > 0 ? lines[0].baseline : 0;
  metrics.lineCount = static_cast<int>(shown);
  metrics.exceeded = cut ? 1 : 0;
  metrics.ink = inkOf(layout.Get());
  return std::make_unique<DirectWriteParagraph>(std::move(layout), std::move(colors), metrics,
                                                cut ? height : -1.0f);
}

}  // namespace engine
