#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/stateful_view.h"
#include "ui/core/stateless_view.h"
#include "ui/material/menu.h"

namespace ui {

// An icon button that opens a menu below itself. The entries are built afresh at each opening.
// Without a tooltip of its own it shows the toolkit's "Show menu".
class MenuButtonBase : public StatefulView {
 public:
  struct Options {
    char32_t icon = 0;
    std::optional<std::string> tooltip = {};
    std::function<std::vector<MenuItem>()> items = {};
    std::function<void(std::size_t index)> onSelected = {};
    // The pointer came over the button, or it opens: a choice may follow soon, for preparing
    // what one needs (the faces of a language the menu switches to).
    std::function<void()> onApproach = {};
  };

  explicit MenuButtonBase(Options options) : options_(std::move(options)) {}
  const Options& options() const { return options_; }
  std::unique_ptr<ViewStateBase> createState() const override;

 private:
  Options options_;
};

// One entry of a MenuButton and the value choosing it yields.
template <class T>
struct MenuEntry {
  T value;
  std::string label;
  bool checkable = false;
  bool checked = false;
};

template <class T>
struct MenuButtonOptions {
  char32_t icon = 0;
  std::optional<std::string> tooltip = {};
  std::function<std::vector<MenuEntry<T>>()> entries = {};
  std::function<void(const T& value)> onSelected = {};
  // See MenuButtonBase::Options::onApproach.
  std::function<void()> onApproach = {};
};

// A menu button whose entries carry values of type T.
template <class T>
class MenuButton : public StatelessView {
 public:
  explicit MenuButton(MenuButtonOptions<T> options) : options_(std::move(options)) {}

  AnyView build(BuildContext&) const override {
    // The entries of the latest opening, for mapping a chosen index back to its value.
    auto opened = std::make_shared<std::vector<MenuEntry<T>>>();
    auto entries = options_.entries;
    auto onSelected = options_.onSelected;
    return MenuButtonBase({.icon = options_.icon,
                           .tooltip = options_.tooltip,
                           .items =
                               [opened, entries] {
                                 *opened = entries ? entries() : std::vector<MenuEntry<T>>{};
                                 std::vector<MenuItem> items;
                                 for (const auto& e : *opened)
                                   items.push_back({e.label, e.checkable, e.checked});
                                 return items;
                               },
                           .onSelected =
                               [opened, onSelected](std::size_t index) {
                                 if (onSelected && index < opened->size())
                                   onSelected((*opened)[index].value);
                               },
                           .onApproach = options_.onApproach});
  }

 private:
  MenuButtonOptions<T> options_;
};

}  // namespace ui
