#pragma once

#include <functional>

#include "ui/core/stateless_view.h"

namespace ui {

// Builds its child with a function, giving it a build context at this place in the tree.
class Builder : public StatelessView {
 public:
  using Function = std::function<AnyView(BuildContext& context)>;

  explicit Builder(Function build) : build_(std::move(build)) {}
  AnyView build(BuildContext& context) const override { return build_(context); }

 private:
  Function build_;
};

}  // namespace ui
