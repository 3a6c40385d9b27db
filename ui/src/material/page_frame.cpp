#include "ui/material/page_frame.h"

#include "ui/core/color.h"
#include "ui/core/inherited.h"
#include "ui/material/surface.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/padding.h"
#include "ui/views/scroll_listener.h"
#include "ui/views/sized_box.h"
#include "ui/views/text_style.h"

namespace ui {
namespace {

// Tells the header bar whether content is scrolled beneath it.
struct ScrolledUnder {
  bool value = false;
  bool operator==(const ScrolledUnder&) const = default;
};

class PageFrameState : public ViewState<PageFrame> {
 public:
  AnyView build(BuildContext& context) override {
    const ThemeData& theme = Theme::of(context);
    const PageFrameOptions& o = view().options();
    ViewList parts;
    if (o.header)
      parts.push_back(Inherited<ScrolledUnder>({scrolledUnder_}, o.header));
    parts.push_back(Expanded(ScrollListener(
        [this](bool away) {
          if (away != scrolledUnder_)
            setState([this, away] { scrolledUnder_ = away; });
        },
        o.body ? o.body : AnyView(SizedBox(0, 0)))));
    if (o.bottomBar)
      parts.push_back(o.bottomBar);
    return DecoratedBox(
        {.color = o.background.value_or(theme.pageBackground)},
        Column(std::move(parts), {.crossAxisAlignment = CrossAxisAlignment::stretch}));
  }

 private:
  bool scrolledUnder_ = false;
};

}  // namespace

std::unique_ptr<ViewStateBase> PageFrame::createState() const {
  return std::make_unique<PageFrameState>();
}

AnyView HeaderBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const HeaderBarTheme& bar = theme.headerBar;
  const ScrolledUnder* scrolled = context.dependOn<ScrolledUnder>();
  Color background = bar.background;
  if (scrolled != nullptr && scrolled->value)
    background = alphaBlend(
        withOpacity(theme.colorScheme.surfaceTint, surfaceTintOpacity(bar.scrolledUnderElevation)),
        background);

  ViewList row;
  if (options_.leading) {
    row.push_back(options_.leading);
    row.push_back(SizedBox::width(4));
  }
  row.push_back(
      Expanded(DefaultTextStyle(theme.textTheme.titleLarge.merge({.color = bar.foreground}),
                                Align(Alignment::centerLeft(), options_.title))));
  if (!options_.actions.empty())
    row.push_back(Row(options_.actions, {.mainAxisSize = MainAxisSize::min}));
  return SizedBox::height(
      bar.height,
      DecoratedBox({.color = background},
                   Padding({options_.leading ? 4.0f : 16.0f, 0, 8, 0}, Row(std::move(row)))));
}

}  // namespace ui
