#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "state/subscription.h"
#include "ui/core/stateful_view.h"

namespace ui {

class OverlayState;

// One layer above the application's content: a menu, a dialog, a tooltip, a page. Its content
// covers the whole window; what it does not paint or hit shows and passes through.
class OverlayEntry {
 public:
  using Builder = std::function<AnyView(BuildContext& context)>;

  // `onEscape`: what Escape does while this is the topmost entry that has such a handler
  // (usually closing it); entries without one let Escape through to the entries below. An entry
  // that closes on Escape also holds the keyboard focus while it is shown (a FocusScope): Tab
  // stays inside it, and the focus returns to where it was once it goes. `arrowKeys`: the
  // entry is a list whose focus Up, Down, Home and End move as well.
  explicit OverlayEntry(Builder builder, std::function<void()> onEscape = nullptr,
                        bool arrowKeys = false)
      : builder_(std::move(builder)), onEscape_(std::move(onEscape)), arrowKeys_(arrowKeys) {}
  OverlayEntry(const OverlayEntry&) = delete;
  OverlayEntry& operator=(const OverlayEntry&) = delete;

  // Takes the entry out of its overlay; nothing when it is not in one.
  void remove();
  // Rebuilds the entry's content in the next frame.
  void markNeedsBuild();
  bool inserted() const { return overlay_ != nullptr; }

 private:
  friend class OverlayState;
  friend class OverlayEntryHostState;

  Builder builder_;
  std::function<void()> onEscape_;
  bool arrowKeys_ = false;
  OverlayState* overlay_ = nullptr;
  ViewStateBase* host_ = nullptr;
  std::uint64_t id_ = 0;
};

// The application's content with a stack of entries above it. Escape goes to the topmost entry
// that handles it.
class Overlay : public StatefulView {
 public:
  explicit Overlay(AnyView child) : child_(std::move(child)) {}
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

  // The nearest overlay above `context`, or null.
  static OverlayState* of(BuildContext& context);

 private:
  AnyView child_;
};

class OverlayState : public ViewState<Overlay> {
 public:
  void insert(std::shared_ptr<OverlayEntry> entry);
  void remove(OverlayEntry& entry);
  const std::vector<std::shared_ptr<OverlayEntry>>& entries() const { return entries_; }
  // Runs Escape on the topmost entry that handles it; false when none does.
  bool escape();

  void init() override;
  AnyView build(BuildContext& context) override;
  void dispose() override;

 private:
  std::vector<std::shared_ptr<OverlayEntry>> entries_;
  std::uint64_t nextId_ = 1;
  state::Subscription keys_;
};

}  // namespace ui
