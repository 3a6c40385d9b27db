#pragma once

#include "ui/core/stateless_view.h"

namespace app::core {

// The maker's badge: a rounded square of `size` with a primary-to-tertiary gradient and a bold
// "M" in the middle.
class MirzolLogo : public ui::StatelessView {
 public:
  explicit MirzolLogo(double size) : size_(size) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  double size_;
};

}  // namespace app::core
