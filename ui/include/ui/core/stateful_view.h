#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/core/element.h"
#include "ui/core/ticker.h"
#include "ui/core/view.h"

namespace ui {

// The persistent state of a stateful view: created once when the view enters the tree, kept
// across rebuilds, disposed when the view leaves.
class ViewStateBase {
 public:
  ViewStateBase() = default;
  virtual ~ViewStateBase() = default;
  ViewStateBase(const ViewStateBase&) = delete;
  ViewStateBase& operator=(const ViewStateBase&) = delete;

  // Once, before the first build.
  virtual void init() {}
  virtual AnyView build(BuildContext& context) = 0;
  // Once, when the state leaves the tree for good. Overrides call the base last.
  virtual void dispose() {}

  BuildContext& context() const { return *element_; }
  bool mounted() const { return element_ != nullptr && element_->mounted(); }

  // Applies `change` and rebuilds in the next frame.
  template <class F>
  void setState(F&& change) {
    std::forward<F>(change)();
    markNeedsBuild();
  }
  void markNeedsBuild() {
    if (element_ != nullptr)
      element_->markNeedsBuild();
  }
  // A ticker driven by this tree's frames; stopped when destroyed.
  std::unique_ptr<Ticker> createTicker(Ticker::Callback onTick);

 protected:
  virtual void didUpdateView(const View& /*oldView*/) {}

 private:
  friend class StatefulElement;
  Element* element_ = nullptr;
};

// ViewStateBase with the view typed.
template <class V>
class ViewState : public ViewStateBase {
 public:
  const V& view() const { return static_cast<const V&>(context().view()); }

 protected:
  // The parent handed over a new description; `oldView` is the previous one.
  virtual void didUpdate(const V& /*oldView*/) {}

 private:
  void didUpdateView(const View& oldView) final { didUpdate(static_cast<const V&>(oldView)); }
};

// A view whose element owns a ViewState.
class StatefulView : public View {
 public:
  virtual std::unique_ptr<ViewStateBase> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatefulElement final : public ComponentElement {
 public:
  ViewStateBase& state() const { return *state_; }

 protected:
  void didMount() override;
  void didUpdate(const AnyView& oldView) override;
  AnyView build() override;
  void willUnmount() override;

 private:
  std::unique_ptr<ViewStateBase> state_;
};

}  // namespace ui
