#include "ui/material/menu_button.h"

#include "ui/core/render_box.h"
#include "ui/material/icon_button.h"
#include "ui/material/material_strings.h"
#include "ui/views/pointer_region.h"

namespace ui {
namespace {

class MenuButtonState : public ViewState<MenuButtonBase> {
 public:
  AnyView build(BuildContext& context) override {
    const auto& options = view().options();
    std::string tooltip =
        options.tooltip.value_or(std::string(MaterialStrings::of(context).showMenuTooltip));
    AnyView button = IconButton({.icon = options.icon,
                                 .onPressed = [this] { open(); },
                                 .tooltip = tooltip,
                                 .semantics =
                                     SemanticsProperties{
                                         .role = SemanticsRole::menuButton,
                                         .name = std::move(tooltip),
                                         .expandable = true,
                                         .expandedQuery = [this] { return isOpen(); },
                                         .onExpand =
                                             [this] {
                                               if (!isOpen())
                                                 open();
                                             },
                                         .onCollapse =
                                             [this] {
                                               if (isOpen())
                                                 menu_->remove();
                                             },
                                     },
                                 .onFocus = [this] { approach(); }});
    if (!options.onApproach)
      return button;
    return PointerRegion({.onEnter = [this](PointerEvent&) { approach(); }}, std::move(button));
  }

  void dispose() override {
    if (menu_)
      menu_->remove();
    ViewState::dispose();
  }

 private:
  bool isOpen() const { return menu_ && menu_->inserted(); }

  void approach() {
    if (view().options().onApproach)
      view().options().onApproach();
  }

  void open() {
    RenderBox* box = context().renderBox();
    if (box == nullptr)
      return;
    approach();
    const auto& options = view().options();
    auto onSelected = options.onSelected;
    menu_ = showMenu(context(), box->globalRect(),
                     options.items ? options.items() : std::vector<MenuItem>{},
                     [onSelected](std::size_t index) {
                       if (onSelected)
                         onSelected(index);
                     });
  }

  std::shared_ptr<OverlayEntry> menu_;
};

}  // namespace

std::unique_ptr<ViewStateBase> MenuButtonBase::createState() const {
  return std::make_unique<MenuButtonState>();
}

}  // namespace ui
