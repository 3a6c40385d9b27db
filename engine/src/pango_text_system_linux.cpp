#include "engine/src/pango_text_system_linux.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>

#include "engine/src/app_fonts_linux.h"
#include "engine/src/font_language.h"
#include "engine/src/pango_paragraph_linux.h"

namespace engine {
namespace {

constexpr const char* kDefaultFamilies = "sans-serif";

int pangoUnits(double value) {
  return static_cast<int>(std::lround(value * PANGO_SCALE));
}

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
  if (run.height > 0)
    insert(list, pango_attr_line_height_new(run.height), start, end);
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

}  // namespace

PangoTextSystem::PangoTextSystem(const std::string& fontFolder) {
  addApplicationFonts(fontFolder);
  fontMap_.reset(pango_cairo_font_map_new());
  context_.reset(pango_font_map_create_context(fontMap_.get()));
  CairoFontOptionsPtr options(cairo_font_options_create());
  // Unhinted metrics keep a layout's size independent of the scale it is drawn at.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_.get(), options.get());
  pango_cairo_context_set_resolution(context_.get(), 96);
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
}

std::unique_ptr<ShapedParagraph> PangoTextSystem::shape(const VlParagraphDesc& desc) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(context_.get()));
  text_.clear();
  PangoAttrListPtr attributes(pango_attr_list_new());
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    const VlTextRun& run = desc.runs[i];
    const auto start = static_cast<guint>(text_.size());
    if (run.text != nullptr)
      text_.append(run.text, run.textLength);
    addRunAttributes(attributes.get(), run, desc.language, start, static_cast<guint>(text_.size()));
  }
  pango_layout_set_text(layout.get(), text_.data(), static_cast<int>(text_.size()));
  pango_layout_set_attributes(layout.get(), attributes.get());
  if (desc.maxWidth >= 0) {
    pango_layout_set_width(layout.get(), pangoUnits(desc.maxWidth));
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
  int widest = 0;
  int bottom = 0;
  PangoLayoutIterPtr iter(pango_layout_get_iter(layout.get()));
  for (int line = 0; line < shown; ++line) {
    PangoRectangle logical{};
    pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
    widest = std::max(widest, logical.width);
    bottom = logical.y + logical.height;
    if (!pango_layout_iter_next_line(iter.get()))
      break;
  }

  VlParagraphMetrics metrics{};
  metrics.width = static_cast<float>(widest) / PANGO_SCALE;
  metrics.height = static_cast<float>(bottom) / PANGO_SCALE;
  metrics.baseline = static_cast<float>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
  metrics.lineCount = shown;
  metrics.exceeded = cut || pango_layout_is_ellipsized(layout.get()) ? 1 : 0;
  const double shownHeight = cut ? static_cast<double>(bottom) / PANGO_SCALE : -1.0;
  return std::make_unique<PangoParagraph>(std::move(layout), metrics, shownHeight);
}

void PangoTextSystem::reloadFonts() {
  FcInitBringUptoDate();
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_.get()));
}

}  // namespace engine
