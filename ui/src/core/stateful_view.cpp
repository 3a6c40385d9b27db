/*
 * Ties a stateful view to its state: mounting creates the state and links it to the element, after
 * which updates, builds and unmounting are passed on to it.
 */
#include "ui/core/stateful_view.h"

#include "ui/core/runner.h"

namespace ui {

std::unique_ptr<Ticker> ViewStateBase::createTicker(Ticker::Callback onTick) {
  return std::make_unique<Ticker>(element_->runner().tickers(), std::move(onTick));
}

std::unique_ptr<Element> StatefulView::createElement() const {
  return std::make_unique<StatefulElement>();
}

void StatefulElement::didMount() {
  state_ = static_cast<const StatefulView&>(view()).createState();
  // Set before init(), because createTicker() reaches the runner through element_.
  state_->element_ = this;
  state_->init();
}

void StatefulElement::didUpdate(const AnyView& oldView) {
  state_->didUpdateView(*oldView);
}

AnyView StatefulElement::build() {
  return state_->build(*this);
}

void StatefulElement::willUnmount() {
  state_->dispose();
}

}  // namespace ui
