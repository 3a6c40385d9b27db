#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace app::product {

// The panel's bottom row: a first button that takes the room left, and a second one beside it
// with its label where both labels fit whole, else as its icon alone. Where even the icon leaves
// the first button too little (large text), the second goes below it, labelled if its label fits
// the width. Of the second button's two forms only the one in use is painted, hit, read out and
// reached by Tab.
struct ButtonRowOptions {
  float spacing = 8;
  // Keeps the second button's form while it briefly says something longer than its label; the
  // text then gets what room there is.
  bool holdForm = false;
  bool operator==(const ButtonRowOptions&) const = default;
};

class RenderButtonRow : public ui::ConfiguredBox<ButtonRowOptions> {
 public:
  using ConfiguredBox::ConfiguredBox;

  bool showsChild(const ui::RenderBox& child) const override;
  // Whether the second button shows as its icon alone.
  bool compact() const { return compact_; }
  // Whether the second button is below the first.
  bool stacked() const { return stacked_; }

 protected:
  void performLayout() override;

 private:
  void layoutStacked(float width, bool compact);

  bool compact_ = false;
  bool stacked_ = false;
};

class ButtonRow : public ui::BoxView<RenderButtonRow, ui::MultiChildRenderView> {
 public:
  ButtonRow(ui::AnyView first, ui::AnyView labelled, ui::AnyView icon, ButtonRowOptions options)
      : BoxView(options, ui::ViewList{std::move(first), std::move(labelled), std::move(icon)}) {}
};

}  // namespace app::product
