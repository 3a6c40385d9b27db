#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "state/container.h"
#include "ui/core/view.h"

namespace ui {

class InheritedElementBase;
class RenderBox;
class Runner;

// The live counterpart of a view: it stays in the tree while rebuilds hand it new views of the
// same kind and key, and keeps what must survive them (view state, render boxes, subscriptions).
// It is also the build context: the handle through which a build reads inherited data and the
// state container.
class Element {
 public:
  Element() = default;
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const View& view() const { return *view_; }
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  bool mounted() const { return mounted_; }
  bool dirty() const { return dirty_; }
  Runner& runner() const { return *runner_; }

  // Schedules a rebuild of this element in the next frame.
  void markNeedsBuild();
  // The render box this element puts on screen: its own or its nearest descendant's.
  virtual RenderBox* renderBox() const = 0;

  // The nearest inherited value of type T above this element, or null; this element is rebuilt
  // whenever that value changes.
  template <class T>
  const T* dependOn() {
    return static_cast<const T*>(inheritedValue(typeid(T), true));
  }
  // The same without the dependency: for values that never change or are read once.
  template <class T>
  const T* find() {
    return static_cast<const T*>(inheritedValue(typeid(T), false));
  }

  // The state container of the nearest state scope; throws std::logic_error without one.
  state::Container& container();
  // Reads a provider and rebuilds this element when its value changes.
  template <class P>
  decltype(auto) watch(const P& provider) {
    return ref().watch(provider);
  }
  // Reads a provider once, without subscribing.
  template <class P>
  decltype(auto) read(const P& provider) {
    return container().read(provider);
  }
  template <class P>
  auto& notifier(const P& provider) {
    return container().notifier(provider);
  }

  // Tree maintenance, driven by the runner and by parent elements.
  void mount(Element* parent, Runner& runner);
  void update(const AnyView& view);
  void unmount();
  void rebuild();

  // Creates the element for `view`, mounted below `parent`.
  static std::unique_ptr<Element> inflate(const AnyView& view, Element* parent, Runner& runner);

 protected:
  // Called once, after the element joins the tree and before its first build.
  virtual void didMount() {}
  // Called after a new view replaced `oldView`, before the rebuild.
  virtual void didUpdate(const AnyView& /*oldView*/) {}
  virtual void performRebuild() = 0;
  virtual void unmountChildren() {}
  virtual void willUnmount() {}
  // A child now shows a different render box (or none).
  virtual void childRenderBoxChanged();

  // The usual child update: keep, update in place, or replace.
  std::unique_ptr<Element> updateChild(std::unique_ptr<Element> child, const AnyView& view);
  // Unmounts `element` and hands it to the runner, which frees it once the frame is done.
  void retire(std::unique_ptr<Element> element);
  const AnyView& viewHandle() const { return view_; }
  // Whether the element is inside its first build.
  bool building() const { return building_; }
  // Drops the inherited dependencies and provider subscriptions, before a build takes them anew.
  void resetDependencies();

 private:
  friend class InheritedElementBase;

  const void* inheritedValue(const std::type_info& type, bool depend);
  state::Ref& ref();

  AnyView view_;
  Element* parent_ = nullptr;
  Runner* runner_ = nullptr;
  int depth_ = 0;
  bool mounted_ = false;
  bool dirty_ = false;
  bool building_ = false;
  // Set by inherited elements, so lookups compare one pointer per ancestor.
  const std::type_info* inheritedType_ = nullptr;
  std::vector<InheritedElementBase*> dependencies_;
  std::unique_ptr<state::Ref> ref_;
};

// What a build sees of its element.
using BuildContext = Element;

// An element with one child built by code: stateless and stateful views, inherited values.
class ComponentElement : public Element {
 public:
  RenderBox* renderBox() const override;
  Element* child() const { return child_.get(); }

 protected:
  virtual AnyView build() = 0;
  void performRebuild() override;
  void unmountChildren() override;

 private:
  std::unique_ptr<Element> child_;
};

}  // namespace ui
