#pragma once

#include <utility>

#include "app/core/app/bootstrap.h"
#include "ui/core/stateless_view.h"

namespace app::core {

// The application root: themes, theme mode and language from the state container around the
// product's home. A change of language or theme mode rebuilds it.
class MirzolApp : public ui::StatelessView {
 public:
  explicit MirzolApp(HomeBuilder home) : home_(std::move(home)) {}
  ui::AnyView build(ui::BuildContext& context) const override;

 private:
  HomeBuilder home_;
};

}  // namespace app::core
