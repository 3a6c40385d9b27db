#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ui {

class Element;

// An immutable description of part of the interface. Views are cheap and rebuilt freely; the
// elements they configure persist and keep state across rebuilds.
class View {
 public:
  virtual ~View() = default;

  virtual std::unique_ptr<Element> createElement() const = 0;

  // Tells siblings apart across rebuilds; empty means none.
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }

  // Whether the element showing `a` may show `b` instead: same kind of view, same key.
  static bool canUpdate(const View& a, const View& b) {
    return typeid(a) == typeid(b) && a.key_ == b.key_;
  }

 protected:
  View() = default;
  View(const View&) = default;
  View(View&&) = default;
  View& operator=(const View&) = default;
  View& operator=(View&&) = default;

 private:
  std::string key_;
};

// A shared handle to an immutable view of any kind; empty means "nothing here".
class AnyView {
 public:
  AnyView() = default;
  AnyView(std::nullptr_t) {}
  template <class V>
  requires std::derived_from<std::remove_cvref_t<V>, View> AnyView(V&& view)
      : view_(std::make_shared<const std::remove_cvref_t<V>>(std::forward<V>(view))) {}
  explicit AnyView(std::shared_ptr<const View> view) : view_(std::move(view)) {}

  const View* get() const { return view_.get(); }
  const View& operator*() const { return *view_; }
  const View* operator->() const { return view_.get(); }
  explicit operator bool() const { return view_ != nullptr; }

  // The same description, not merely an equal one.
  friend bool operator==(const AnyView& a, const AnyView& b) { return a.view_ == b.view_; }

 private:
  std::shared_ptr<const View> view_;
};

using ViewList = std::vector<AnyView>;

// `view` with `key` set.
template <class V>
requires std::derived_from<V, View> V keyed(std::string key, V view) {
  view.setKey(std::move(key));
  return view;
}

}  // namespace ui
