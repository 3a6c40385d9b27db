#include "ui/core/inherited.h"

#include <algorithm>

namespace ui {

void InheritedElementBase::addDependent(Element& element) {
  dependents_.push_back(&element);
}

void InheritedElementBase::removeDependent(Element& element) {
  auto it = std::find(dependents_.begin(), dependents_.end(), &element);
  if (it != dependents_.end())
    dependents_.erase(it);
}

void InheritedElementBase::notifyDependents() {
  for (Element* dependent : dependents_)
    dependent->markNeedsBuild();
}

void InheritedElementBase::willUnmount() {
  // Dependents sit below and have left already; this is for safety with odd trees.
  dependents_.clear();
}

}  // namespace ui
