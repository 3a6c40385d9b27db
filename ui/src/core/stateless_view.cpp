/*
 * Gives a stateless view an element that calls the view's own build() whenever the element is
 * built.
 */
#include "ui/core/stateless_view.h"

namespace ui {
namespace {

class StatelessElement final : public ComponentElement {
 protected:
  AnyView build() override { return static_cast<const StatelessView&>(view()).build(*this); }
};

}  // namespace

std::unique_ptr<Element> StatelessView::createElement() const {
  return std::make_unique<StatelessElement>();
}

}  // namespace ui
