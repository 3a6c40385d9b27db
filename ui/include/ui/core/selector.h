#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "state/container.h"
#include "ui/core/stateful_view.h"

namespace ui {

// Shows what `build` makes of a value picked from a provider, and rebuilds only when that value
// changes. For providers that change at every frame while what a view shows of them rarely does:
// a view that watched them would be rebuilt, and its descriptions allocated, at every frame.
// `T` must be comparable with ==; `select` runs at each change of the provider, so it should not
// allocate either.
template <class P, class T>
class Selector : public StatefulView {
 public:
  using Select = std::function<T(BuildContext&)>;
  using Build = std::function<AnyView(BuildContext&, const T&)>;

  Selector(const P& provider, Select select, Build build)
      : provider_(&provider), select_(std::move(select)), build_(std::move(build)) {}

  std::unique_ptr<ViewStateBase> createState() const override {
    return std::make_unique<SelectorState>();
  }

 private:
  class SelectorState : public ViewState<Selector> {
   public:
    void init() override {
      listen();
      value_ = this->view().select_(this->context());
    }
    void dispose() override {
      subscription_.reset();
      ViewState<Selector>::dispose();
    }
    AnyView build(BuildContext& context) override { return this->view().build_(context, value_); }

   protected:
    void didUpdate(const Selector& oldView) override {
      if (oldView.provider_ != this->view().provider_)
        listen();
      // A new description may pick differently.
      value_ = this->view().select_(this->context());
    }

   private:
    void listen() {
      subscription_ = this->context().container().listen(*this->view().provider_, [this] {
        T next = this->view().select_(this->context());
        if (!(next == value_)) {
          value_ = std::move(next);
          this->markNeedsBuild();
        }
      });
    }

    T value_{};
    state::Subscription subscription_;
  };

  const P* provider_;
  Select select_;
  Build build_;
};

}  // namespace ui
