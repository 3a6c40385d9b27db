#include "ui/views/overlay.h"

#include <algorithm>
#include <string>

#include "ui/core/inherited.h"
#include "ui/core/runner.h"
#include "ui/views/focus_scope.h"
#include "ui/views/stack.h"

namespace ui {

struct OverlayScope {
  OverlayState* overlay = nullptr;
  bool operator==(const OverlayScope&) const = default;
};

// Shows one entry's content and lets the entry ask for rebuilds.
class OverlayEntryHost : public StatefulView {
 public:
  explicit OverlayEntryHost(std::shared_ptr<OverlayEntry> entry) : entry_(std::move(entry)) {}
  std::unique_ptr<ViewStateBase> createState() const override;
  const std::shared_ptr<OverlayEntry>& entry() const { return entry_; }

 private:
  std::shared_ptr<OverlayEntry> entry_;
};

class OverlayEntryHostState : public ViewState<OverlayEntryHost> {
 public:
  void init() override { view().entry()->host_ = this; }
  AnyView build(BuildContext& context) override {
    const OverlayEntry& entry = *view().entry();
    AnyView content = entry.builder_(context);
    if (!entry.onEscape_)
      return content;
    return FocusScope({.arrowKeys = entry.arrowKeys_}, std::move(content));
  }
  void dispose() override {
    if (view().entry()->host_ == this)
      view().entry()->host_ = nullptr;
    ViewState::dispose();
  }
};

std::unique_ptr<ViewStateBase> OverlayEntryHost::createState() const {
  return std::make_unique<OverlayEntryHostState>();
}

void OverlayEntry::remove() {
  if (overlay_ != nullptr)
    overlay_->remove(*this);
}

void OverlayEntry::markNeedsBuild() {
  if (host_ != nullptr)
    host_->markNeedsBuild();
}

std::unique_ptr<ViewStateBase> Overlay::createState() const {
  return std::make_unique<OverlayState>();
}

OverlayState* Overlay::of(BuildContext& context) {
  const OverlayScope* scope = context.find<OverlayScope>();
  return scope != nullptr ? scope->overlay : nullptr;
}

void OverlayState::init() {
  keys_ = context().runner().keys().add(
      [this](const KeyEvent& event) { return event.down && event.key == Key::escape && escape(); });
}

void OverlayState::insert(std::shared_ptr<OverlayEntry> entry) {
  if (entry->overlay_ != nullptr)
    entry->overlay_->remove(*entry);
  entry->overlay_ = this;
  entry->id_ = nextId_++;
  entries_.push_back(std::move(entry));
  markNeedsBuild();
}

void OverlayState::remove(OverlayEntry& entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&entry](const auto& e) { return e.get() == &entry; });
  if (it == entries_.end())
    return;
  entry.overlay_ = nullptr;
  entries_.erase(it);
  markNeedsBuild();
}

bool OverlayState::escape() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if ((*it)->onEscape_) {
      auto handler = (*it)->onEscape_;
      handler();
      return true;
    }
  }
  return false;
}

AnyView OverlayState::build(BuildContext&) {
  ViewList layers;
  layers.reserve(entries_.size() + 1);
  layers.push_back(view().child());
  for (const auto& entry : entries_)
    layers.push_back(keyed("overlay-entry-" + std::to_string(entry->id_), OverlayEntryHost(entry)));
  return Inherited<OverlayScope>(OverlayScope{this},
                                 Stack(std::move(layers), {.fit = StackFit::expand}));
}

void OverlayState::dispose() {
  keys_.reset();
  for (const auto& entry : entries_)
    entry->overlay_ = nullptr;
  entries_.clear();
  ViewState::dispose();
}

}  // namespace ui
