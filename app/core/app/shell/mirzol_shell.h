#pragma once

#include "ui/core/stateless_view.h"
#include "ui/core/view.h"

namespace app::core {

// The maker's frame around a product's screen: a header bar with the logo, the product's name
// and version, the theme button and the language and overflow menus; the content; and a footer
// with the maker's tagline and feedback link. Needs a state scope above it.
class MirzolShell : public ui::StatelessView {
 public:
  explicit MirzolShell(ui::AnyView content) : content_(std::move(content)) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  ui::AnyView content_;
};

}  // namespace app::core
