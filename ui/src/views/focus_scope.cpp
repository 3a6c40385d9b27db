/*
 * Keeps a focus scope open while its view is mounted and hands the node to descendants, which look
 * it up through of(). The node is a member of the state, so its address holds across rebuilds.
 */
#include "ui/views/focus_scope.h"

#include "ui/core/focus_manager.h"
#include "ui/core/focus_scope_node.h"
#include "ui/core/inherited.h"
#include "ui/core/runner.h"

namespace ui {
namespace {

struct FocusScopeRef {
  FocusScopeNode* scope = nullptr;
  bool operator==(const FocusScopeRef&) const = default;
};

class FocusScopeState : public ViewState<FocusScope> {
 public:
  void init() override {
    node_.arrowKeys = view().options().arrowKeys;
    context().runner().focus().openScope(node_);
  }
  AnyView build(BuildContext&) override {
    // Copied again here so that a changed option reaches the scope already open.
    node_.arrowKeys = view().options().arrowKeys;
    return Inherited<FocusScopeRef>({&node_}, view().child());
  }
  void dispose() override {
    context().runner().focus().closeScope(node_);
    ViewState::dispose();
  }

 private:
  FocusScopeNode node_;
};

}  // namespace

std::unique_ptr<ViewStateBase> FocusScope::createState() const {
  return std::make_unique<FocusScopeState>();
}

FocusScopeNode* FocusScope::of(BuildContext& context) {
  // Null when no scope encloses the context.
  const FocusScopeRef* ref = context.find<FocusScopeRef>();
  return ref != nullptr ? ref->scope : nullptr;
}

}  // namespace ui
