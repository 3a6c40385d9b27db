#pragma once

#include <string>

#include "ui/core/stateless_view.h"

namespace app::core {

// A section heading across the full width: upper case, small, bold and in the primary colour,
// on one line.
class MirzolSectionHeader : public ui::StatelessView {
 public:
  explicit MirzolSectionHeader(std::string text) : text_(std::move(text)) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  std::string text_;
};

}  // namespace app::core
