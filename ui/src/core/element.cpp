#include "ui/core/element.h"

#include <algorithm>

#include "ui/core/inherited.h"
#include "ui/core/runner.h"
#include "ui/core/state_scope.h"

namespace ui {

Element::~Element() = default;

void Element::markNeedsBuild() {
  if (!mounted_ || dirty_)
    return;
  dirty_ = true;
  runner_->buildOwner().markDirty(*this);
  runner_->scheduleFrame();
}

state::Container& Element::container() {
  const auto* scope = find<StateScopeData>();
  if (scope == nullptr || scope->container == nullptr)
    throw std::logic_error("no state scope above this view");
  return *scope->container;
}

state::Ref& Element::ref() {
  if (!ref_)
    ref_ = std::make_unique<state::Ref>(container(), [this] { markNeedsBuild(); });
  return *ref_;
}

const void* Element::inheritedValue(const std::type_info& type, bool depend) {
  for (Element* e = parent_; e != nullptr; e = e->parent_) {
    if (e->inheritedType_ == nullptr || *e->inheritedType_ != type)
      continue;
    auto* inherited = static_cast<InheritedElementBase*>(e);
    if (depend &&
        std::find(dependencies_.begin(), dependencies_.end(), inherited) == dependencies_.end()) {
      dependencies_.push_back(inherited);
      inherited->addDependent(*this);
    }
    return inherited->value();
  }
  return nullptr;
}

void Element::resetDependencies() {
  for (InheritedElementBase* inherited : dependencies_)
    inherited->removeDependent(*this);
  dependencies_.clear();
  if (ref_)
    ref_->unsubscribeAll();
}

std::unique_ptr<Element> Element::inflate(const AnyView& view, Element* parent, Runner& runner) {
  std::unique_ptr<Element> element = view->createElement();
  element->view_ = view;
  element->mount(parent, runner);
  return element;
}

void Element::mount(Element* parent, Runner& runner) {
  parent_ = parent;
  runner_ = &runner;
  depth_ = parent != nullptr ? parent->depth_ + 1 : 0;
  mounted_ = true;
  building_ = true;
  didMount();
  rebuild();
  building_ = false;
}

void Element::update(const AnyView& view) {
  AnyView old = std::move(view_);
  view_ = view;
  didUpdate(old);
  rebuild();
}

void Element::rebuild() {
  if (!mounted_)
    return;
  if (dirty_) {
    dirty_ = false;
    runner_->buildOwner().forget(*this);
  }
  // Dependencies and subscriptions are taken afresh by each build.
  resetDependencies();
  performRebuild();
}

void Element::unmount() {
  if (!mounted_)
    return;
  unmountChildren();
  willUnmount();
  resetDependencies();
  ref_.reset();
  if (dirty_) {
    dirty_ = false;
    runner_->buildOwner().forget(*this);
  }
  mounted_ = false;
}

void Element::childRenderBoxChanged() {
  if (parent_ != nullptr && !building_)
    parent_->childRenderBoxChanged();
}

std::unique_ptr<Element> Element::updateChild(std::unique_ptr<Element> child, const AnyView& view) {
  if (!view) {
    if (child)
      retire(std::move(child));
    return nullptr;
  }
  if (child) {
    if (child->view_ == view)
      return child;
    if (View::canUpdate(*child->view_, *view)) {
      child->update(view);
      return child;
    }
    retire(std::move(child));
  }
  return inflate(view, this, *runner_);
}

void Element::retire(std::unique_ptr<Element> element) {
  element->unmount();
  runner_->buildOwner().retire(std::move(element));
}

RenderBox* ComponentElement::renderBox() const {
  return child_ ? child_->renderBox() : nullptr;
}

void ComponentElement::performRebuild() {
  RenderBox* before = renderBox();
  AnyView next = build();
  child_ = updateChild(std::move(child_), next);
  if (renderBox() != before)
    childRenderBoxChanged();
}

void ComponentElement::unmountChildren() {
  if (child_)
    child_->unmount();
}

}  // namespace ui
