/*
 * Draws a heading whose visible text is upper-cased while its semantics name keeps the original
 * spelling.
 */
#include "app/core/app/shell/mirzol_section_header.h"

#include "app/core/text/upper_case.h"
#include "ui/material/theme.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/semantics.h"
#include "ui/views/text.h"

namespace app::core {

// Expanded gives the text the row's full width as its limit, so a long heading is cut with an
// ellipsis instead of overflowing.
ui::AnyView MirzolSectionHeader::build(ui::BuildContext& context) const {
  const ui::ThemeData& theme = ui::Theme::of(context);
  // Read as written, not upper-cased.
  return ui::Semantics(
      {.role = ui::SemanticsRole::text, .name = text_},
      ui::Row({ui::Expanded(
          ui::Text(upperCase(text_),
                   {.style = theme.textTheme.labelMedium.merge(
                        {.weight = 700, .letterSpacing = 0.8f, .color = theme.colorScheme.primary}),
                    .maxLines = 1,
                    .ellipsis = true}))}));
}

}  // namespace app::core
