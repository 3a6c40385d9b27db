#include "engine/src/text/pango_text_system_linux.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/src/system/serial_worker.h"
#include "engine/src/text/app_fonts_linux.h"
#include "engine/src/text/font_language.h"
#include "engine/src/text/keep_all.h"
#include "engine/src/text/pango_paragraph_linux.h"

namespace engine {
namespace {

constexpr const char* kDefaultFamilies = "sans-serif";

int pangoUnits(double value) {
  return static_cast<int>(std::lround(value * PANGO_SCALE));
}

double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

// The union of the lines' ink rectangles.
class InkBox {
 public:
  void add(double x, double y, double width, double height) {
    left_ = std::min(left_, x);
    top_ = std::min(top_, y);
    right_ = std::max(right_, x + width);
    bottom_ = std::max(bottom_, y + height);
  }
  VlRect rect() const {
    if (right_ <= left_ || bottom_ <= top_)
      return VlRect{};
    return VlRect{static_cast<float>(left_), static_cast<float>(top_),
                  static_cast<float>(right_ - left_), static_cast<float>(bottom_ - top_)};
  }

 private:
  double left_ = std::numeric_limits<double>::infinity();
  double top_ = std::numeric_limits<double>::infinity();
  double right_ = -std::numeric_limits<double>::infinity();
  double bottom_ = -std::numeric_limits<double>::infinity();
};

guint16 channel16(uint32_t argb, int shift) {
  return static_cast<guint16>(((argb >> shift) & 0xFFu) * 257u);
}

void insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end) {
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

void addRunAttributes(PangoAttrList* list, const VlTextRun& run, const char* paragraphLanguage,
                      guint start, guint end) {
  PangoFontDescriptionPtr font(pango_font_description_new());
  pango_font_description_set_family(font.get(),
                                    run.families != nullptr ? run.families : kDefaultFamilies);
  pango_font_description_set_absolute_size(font.get(), run.size * PANGO_SCALE);
  // Pango picks the nearest real face, so 800 falls back to Bold where no ExtraBold exists.
  pango_font_description_set_weight(font.get(),
                                    static_cast<PangoWeight>(std::clamp(run.weight, 100, 1000)));
  pango_font_description_set_style(font.get(),
                                   run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  insert(list, pango_attr_font_desc_new(font.get()), start, end);

  insert(list,
         pango_attr_foreground_new(channel16(run.color, 16), channel16(run.color, 8),
                                   channel16(run.color, 0)),
         start, end);
  const guint16 alpha = channel16(run.color, 24);
  if (alpha != 0xFFFF)
    // Pango reads an alpha of 0 as "unset", so the faintest text is one step above it.
    insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(alpha, 1)), start, end);
  if (run.letterSpacing != 0)
    insert(list, pango_attr_letter_spacing_new(pangoUnits(run.letterSpacing)), start, end);
  if (run.underline)
    insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
  // The language picks the script's faces: Chinese, Japanese and Korean share code points.
  const char* language = run.language != nullptr ? run.language : paragraphLanguage;
  if (language != nullptr) {
    const std::string tag = fontLanguage(language);
    insert(list, pango_attr_language_new(pango_language_from_string(tag.c_str())), start, end);
  }
}

PangoAlignment alignment(uint32_t align) {
  switch (align) {
    case VL_ALIGN_CENTER:
      return PANGO_ALIGN_CENTER;
    case VL_ALIGN_END:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// A context on `fontMap` with the engine's font options.
GObjectPtr<PangoContext> makeContext(PangoFontMap* fontMap) {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(fontMap));
  CairoFontOptionsPtr options(cairo_font_options_create());
  // Unhinted metrics keep a layout's size independent of the scale it is drawn at.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_cairo_context_set_resolution(context.get(), 96);
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  return context;
}

GObjectPtr<PangoContext> makeContext() {
  GObjectPtr<PangoFontMap> fontMap(pango_cairo_font_map_new());
  return makeContext(fontMap.get());
}

std::unique_ptr<PangoParagraph> shapeOn(PangoContext* context, const VlParagraphDesc& desc,
                                        std::string& text) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(context));
  text.clear();
  PangoAttrListPtr attributes(pango_attr_list_new());
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    const VlTextRun& run = desc.runs[i];
    const auto start = static_cast<guint>(text.size());
    const char* language = run.language != nullptr ? run.language : desc.language;
    if (run.text != nullptr) {
      const std::string_view part(run.text, run.textLength);
      if (language != nullptr && keepsWordsWhole(language))
        appendKeepingWords(text, part);
      else
        text.append(part);
    }
    addRunAttributes(attributes.get(), run, desc.language, start, static_cast<guint>(text.size()));
  }
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  pango_layout_set_attributes(layout.get(), attributes.get());
  if (desc.maxWidth >= 0) {
    // Pango leaves the last letter's spacing out of a line's width but not out of the width
    // it breaks at, so a text given exactly its own width would lose its last word.
    float spacing = 0;
    for (std::size_t i = 0; i < desc.runCount; ++i)
      spacing = std::max(spacing, desc.runs[i].letterSpacing);
    pango_layout_set_width(layout.get(), pangoUnits(desc.maxWidth + spacing));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout.get(), alignment(desc.align));
  if (desc.maxLines > 0 && desc.ellipsis) {
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout.get(), -desc.maxLines);
  }

  const int lineCount = pango_layout_get_line_count(layout.get());
  const bool cut = desc.maxLines > 0 && lineCount > desc.maxLines;
  const int shown = cut ? desc.maxLines : lineCount;
  const VlTextRun* first = desc.runCount > 0 ? &desc.runs[0] : nullptr;
  const double pitch = first != nullptr && first->height > 0 ? first->height * first->size : 0;

  std::vector<PangoParagraph::Line> lines;
  lines.reserve(static_cast<std::size_t>(std::max(shown, 0)));
  double widest = 0;
  double bottom = 0;
  double firstBaseline = 0;
  InkBox ink;
  PangoLayoutIterPtr iter(pango_layout_get_iter(layout.get()));
  for (int index = 0; index < shown; ++index) {
    PangoRectangle lineInk{};
    PangoRectangle logical{};
    pango_layout_iter_get_line_extents(iter.get(), &lineInk, &logical);
    const double top = fromPango(logical.y);
    const double pangoBaseline = fromPango(pango_layout_iter_get_baseline(iter.get()));
    double baseline = pangoBaseline;
    if (pitch > 0) {
      // One pitch for every line, as DirectWrite's uniform spacing does; the first line's own
      // ascent and descent sit centred in it.
      if (index == 0) {
        const double ascent = pangoBaseline - top;
        firstBaseline = (pitch - fromPango(logical.height)) / 2 + ascent;
      }
      baseline = firstBaseline + index * pitch;
      bottom = (index + 1) * pitch;
    } else {
      bottom = top + fromPango(logical.height);
    }
    PangoRectangle own{};
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter.get());
    pango_layout_line_get_extents(line, nullptr, &own);
    lines.push_back({index, fromPango(logical.x - own.x), baseline});
    widest = std::max(widest, fromPango(logical.width));
    if (lineInk.width > 0 && lineInk.height > 0)
      ink.add(fromPango(lineInk.x), fromPango(lineInk.y) - pangoBaseline + baseline,
              fromPango(lineInk.width), fromPango(lineInk.height));
    if (!pango_layout_iter_next_line(iter.get()))
      break;
  }

  VlParagraphMetrics metrics{};
  metrics.width = static_cast<float>(widest);
  metrics.height = static_cast<float>(bottom);
  metrics.baseline = lines.empty() ? 0.0f : static_cast<float>(lines.front().baseline);
  metrics.lineCount = static_cast<int>(lines.size());
  metrics.exceeded = cut || pango_layout_is_ellipsized(layout.get()) ? 1 : 0;
  metrics.ink = ink.rect();
  return std::make_unique<PangoParagraph>(std::move(layout), metrics, std::move(lines));
}

}  // namespace

PangoTextSystem::PangoTextSystem(const std::string& fontFolder) {
  addApplicationFonts(fontFolder);
  context_ = makeContext();
}

PangoTextSystem::~PangoTextSystem() {
  stopping_ = true;
  warmer_.reset();
}

std::unique_ptr<ShapedParagraph> PangoTextSystem::shape(const VlParagraphDesc& desc) {
  if (hasReady_.load(std::memory_order_acquire))
    adoptWarmFonts();
  styles_.note(desc);
  return shapeOn(context_.get(), desc, text_);
}

void PangoTextSystem::reloadFonts() {
  FcInitBringUptoDate();
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_context_get_font_map(context_.get())));
  ++generation_;
  schedule_.forget();
}

void PangoTextSystem::warmLanguages(const std::vector<std::string>& languages) {
  schedule_.want(languages);
}

void PangoTextSystem::warmUp() {
  if (hasReady_.load(std::memory_order_acquire))
    adoptWarmFonts();
  if (warming_)
    return;
  std::vector<std::string> languages = schedule_.begin(styles_);
  if (languages.empty())
    return;
  if (warmer_ == nullptr)
    warmer_ = std::make_unique<SerialWorker>();
  warming_ = true;
  warmer_->post([this, styles = styles_.styles(), languages = std::move(languages),
                 generation = generation_] {
    GObjectPtr<PangoContext> context = makeContext();
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4));
    CairoPtr cairo(cairo_create(surface.get()));
    std::string text;
    shapeWarmUpSamples(styles, languages, [&](const VlParagraphDesc& desc) {
      if (stopping_)
        return;
      // Drawing too: it makes the scaled fonts the rasteriser will ask for.
      const std::unique_ptr<PangoParagraph> paragraph = shapeOn(context.get(), desc, text);
      cairo_move_to(cairo.get(), 0, 0);
      pango_cairo_show_layout(cairo.get(), paragraph->layout());
    });
    const std::lock_guard lock(readyMutex_);
    ready_ = std::move(context);
    readyGeneration_ = generation;
    hasReady_.store(true, std::memory_order_release);
  });
}

void PangoTextSystem::finishWarmUp() {
  if (!warming_)
    return;
  std::unique_ptr<SerialWorker> warmer = std::move(warmer_);
  warmer->stop();
  adoptWarmFonts();
}

void PangoTextSystem::adoptWarmFonts() {
  GObjectPtr<PangoContext> context;
  int generation = 0;
  {
    const std::lock_guard lock(readyMutex_);
    context = std::move(ready_);
    generation = readyGeneration_;
    hasReady_.store(false, std::memory_order_relaxed);
  }
  warming_ = false;
  // Paragraphs shaped before keep the old font map alive as long as they need it.
  if (context != nullptr && generation == generation_) {
    context_ = std::move(context);
  } else {
    schedule_.forget();
  }
}

}  // namespace engine
