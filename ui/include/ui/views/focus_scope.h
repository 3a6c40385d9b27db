#pragma once

#include <memory>

#include "ui/core/stateful_view.h"

namespace ui {

class FocusScopeNode;

struct FocusScopeOptions {
  // A list: Up, Down, Home and End move the focus too (see FocusScopeNode::arrowKeys).
  bool arrowKeys = false;
  bool operator==(const FocusScopeOptions&) const = default;
};

// Holds the keyboard focus inside its child while it is in the tree: opens a scope in the
// window's FocusManager when it appears and closes it, returning the focus to where it came
// from, when it goes. Overlay entries that close on Escape sit in one.
class FocusScope : public StatefulView {
 public:
  FocusScope(FocusScopeOptions options, AnyView child)
      : options_(options), child_(std::move(child)) {}
  const FocusScopeOptions& options() const { return options_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

  // The scope `context` sits in, or null for the application's content.
  static FocusScopeNode* of(BuildContext& context);

 private:
  FocusScopeOptions options_;
  AnyView child_;
};

}  // namespace ui
