#pragma once

#include "ui/core/element.h"
#include "ui/core/view.h"

namespace ui {

// A view that describes itself in terms of other views and keeps no state. It is rebuilt when
// its parent hands it a new description, when an inherited value it depends on changes, and when
// a provider it watches changes.
class StatelessView : public View {
 public:
  virtual AnyView build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace ui
