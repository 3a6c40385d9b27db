#pragma once

#include <memory>

#include "ui/core/stateful_view.h"

namespace ui {

// Lets the keys scroll `child`, a ScrollView: Up and Down by a line, Page Up and Page Down by
// most of a view, Home and End to the ends. For pages of text with nothing to focus inside. The
// keys reach it when the focus does not use them and no menu or dialog is open above it; of
// several, the one shown last takes them.
class KeyboardScroll : public StatefulView {
 public:
  explicit KeyboardScroll(AnyView child) : child_(std::move(child)) {}
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

  static constexpr float kLine = 40;

 private:
  AnyView child_;
};

}  // namespace ui
