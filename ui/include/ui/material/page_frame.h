#pragma once

#include <optional>

#include "ui/core/geometry.h"
#include "ui/core/stateful_view.h"
#include "ui/core/stateless_view.h"

namespace ui {

struct PageFrameOptions {
  AnyView header = {};                   // usually a HeaderBar
  AnyView body = {};                     // takes the height between header and bottom bar
  AnyView bottomBar = {};                // as tall as it wants
  std::optional<Color> background = {};  // the theme's page background when unset
};

// A page: header bar on top, body, bottom bar, on the page background. The header shows its
// scrolled-under look while a scroll view in the body is scrolled away from its anchor.
class PageFrame : public StatefulView {
 public:
  explicit PageFrame(PageFrameOptions options) : options_(std::move(options)) {}
  const PageFrameOptions& options() const { return options_; }
  std::unique_ptr<ViewStateBase> createState() const override;

 private:
  PageFrameOptions options_;
};

struct HeaderBarOptions {
  AnyView title = {};
  // Right-aligned, in order.
  ViewList actions = {};
  // Before the title, e.g. a back button.
  AnyView leading = {};
};

// The bar across the top of a page: an optional leading button, the title (in the title-large
// style, given the room between the leading button and the actions), and the actions on the
// right.
class HeaderBar : public StatelessView {
 public:
  explicit HeaderBar(HeaderBarOptions options) : options_(std::move(options)) {}
  AnyView build(BuildContext& context) const override;

 private:
  HeaderBarOptions options_;
};

}  // namespace ui
