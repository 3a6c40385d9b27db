#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/src/accessibility/uia_definitions_windows.h"
#include "engine/src/semantics/semantics_tree.h"
#include "engine/src/system/com_ptr_windows.h"

namespace engine {

class EngineCore;

// Sent to the view by a provider called on a thread other than the view's; lparam numbers the
// call, which UiaBridge::runCall runs.
inline constexpr UINT kAccessibilityCallMessage = WM_APP + 0x32;

// Serves the view's semantics tree to UI Automation: a fragment root for the view's window and
// a fragment for every node, answering from the tree the app sent last, and the events that tell
// clients what changed. Nodes act through the app's semanticsAction, from the message loop.
//
// Providers say ProviderOptions_UseComThreading: with the view's thread in a single-threaded
// apartment (the host initialises COM so) UI Automation calls them there. Should a call still
// arrive on another thread, it is sent to the view's thread and waits for it, so the tree is only
// ever read on the thread that changes it.
//
// A provider outlives the bridge when a client holds it; once the bridge is gone, or its node
// left the tree, it answers UIA_E_ELEMENTNOTAVAILABLE.
class UiaBridge final : public SemanticsListener {
 public:
  // Listens to `core`'s semantics from now on; nothing is enabled until a client asks.
  UiaBridge(HWND window, EngineCore& core);
  // Disconnects.
  ~UiaBridge();
  UiaBridge(const UiaBridge&) = delete;
  UiaBridge& operator=(const UiaBridge&) = delete;

  // WM_GETOBJECT: for UiaRootObjectId, asks the app for its tree (the first time) and hands
  // UI Automation the root; nullopt for any other object id.
  std::optional<LRESULT> getObject(WPARAM wparam, LPARAM lparam);
  // kAccessibilityCallMessage.
  static LRESULT runCall(LPARAM lparam);
  // The window goes: UI Automation lets go of the root and no provider answers from now on.
  // Safe to call twice.
  void disconnect();

  // The window's fragment root.
  IRawElementProviderSimple* root() const;
  // The provider for node `id` (the root for the tree's root); null for a node not in the tree.
  ComPtr<IRawElementProviderSimple> provider(uint64_t id);

  // SemanticsListener
  void semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) override;

  class Element;
  struct Link;

 private:
  friend class Element;

  ComPtr<Element> element(uint64_t id);
  // Screen pixels of a rectangle in the view's logical pixels.
  UiaRect toScreen(const VlRect& rect) const;
  // The deepest node shown at a point in screen pixels; the root when none is.
  uint64_t nodeAt(double x, double y) const;
  // Asks the app, from the message loop, to have node `id` act.
  void act(uint64_t id, uint32_t action);
  void raiseStructureChanged(uint64_t id);

  HWND window_;
  EngineCore& core_;
  std::shared_ptr<Link> link_;
  ComPtr<Element> root_;
  std::unordered_map<uint64_t, ComPtr<Element>> elements_;
  bool answered_ = false;  // UI Automation holds the root
};

}  // namespace engine
