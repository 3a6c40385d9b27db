/*
 * Ties a node to its element and manager, and takes it out of the manager on destruction so no
 * pointer is left there.
 */
#include "ui/core/focus_node.h"

#include "ui/core/element.h"
#include "ui/core/focus_manager.h"

namespace ui {

FocusNode::~FocusNode() {
  if (manager_ != nullptr)
    manager_->remove(*this);
}

RenderBox* FocusNode::renderBox() const {
  return element_ != nullptr ? element_->renderBox() : nullptr;
}

bool FocusNode::hasFocus() const {
  return manager_ != nullptr && manager_->focused() == this;
}

}  // namespace ui
