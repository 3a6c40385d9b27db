#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/core/element.h"
#include "ui/core/view.h"

namespace ui {

// Makes one value of type T available to every view below it (theme, locale, media, ...).
// Views that read it with `dependOn<T>()` are rebuilt when a rebuild brings a different value.
template <class T>
class Inherited : public View {
 public:
  Inherited(T value, AnyView child) : value_(std::move(value)), child_(std::move(child)) {}

  const T& value() const { return value_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  T value_;
  AnyView child_;
};

class InheritedElementBase : public ComponentElement {
 public:
  explicit InheritedElementBase(const std::type_info& type) { inheritedType_ = &type; }

  virtual const void* value() const = 0;
  void addDependent(Element& element);
  void removeDependent(Element& element);

 protected:
  void notifyDependents();
  void willUnmount() override;

 private:
  std::vector<Element*> dependents_;
};

template <class T>
class InheritedElement final : public InheritedElementBase {
 public:
  InheritedElement() : InheritedElementBase(typeid(T)) {}

  const void* value() const override { return &typed().value(); }

 protected:
  AnyView build() override { return typed().child(); }
  void didUpdate(const AnyView& oldView) override {
    if (!(static_cast<const Inherited<T>&>(*oldView).value() == typed().value()))
      notifyDependents();
  }

 private:
  const Inherited<T>& typed() const { return static_cast<const Inherited<T>&>(view()); }
};

template <class T>
std::unique_ptr<Element> Inherited<T>::createElement() const {
  return std::make_unique<InheritedElement<T>>();
}

}  // namespace ui
