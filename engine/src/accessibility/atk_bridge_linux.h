#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/src/semantics/semantics_tree.h"

typedef struct _AtkObject AtkObject;

namespace engine {

class EngineCore;

// Where the window's client area starts on the screen, in device pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Serves the view's semantics tree to AT-SPI through ATK: an application object whose one
// child, a frame, stands for the window and the tree's root, and an ATK object for every other
// node, made when a client first reaches it and answering from the tree the app sent last.
// Changes go out as ATK signals, which atk-bridge turns into AT-SPI events. Nodes act through
// the app's semanticsAction, from the loop. Main thread only, as ATK is.
//
// An object a client still holds once its node left the tree, or the bridge is gone, says it is
// defunct and has nothing more to tell.
class AtkBridge final : public SemanticsListener {
 public:
  // Listens to `core`'s semantics from now on; nothing reaches the bus before connect().
  // `name` names the application (and the frame while the tree's root has no name);
  // `origin` tells where the window's client area is now.
  AtkBridge(EngineCore& core, std::string name, std::function<ScreenPoint()> origin);
  // Leaves the bus and lets every object go defunct.
  ~AtkBridge();
  AtkBridge(const AtkBridge&) = delete;
  AtkBridge& operator=(const AtkBridge&) = delete;

  // Registers the application on the accessibility bus, then asks the app for its tree; false
  // when atk-bridge can't reach the bus.
  bool connect();
  // The window gained (true) or lost the keyboard focus: readers follow the active window.
  void windowActivated(bool active);

  AtkObject* application() const { return application_; }
  // The frame: the window, standing for the tree's root.
  AtkObject* window() const { return window_; }
  // The object of node `id` (the frame for the tree's root), made on first use; null for a
  // node not in the tree. The bridge holds it; a caller that keeps it takes a reference.
  AtkObject* object(uint64_t id);

  // SemanticsListener
  void semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) override;

  // What the objects ask of the bridge.
  const SemanticsTree& tree() const;
  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  // The node's rectangle in device pixels from the window's client area.
  struct DeviceRect {
    double x, y, width, height;
  };
  DeviceRect inWindow(const VlRect& rect) const;
  ScreenPoint origin() const { return origin_(); }
  // The deepest node shown at a point in the window's device pixels; the root when none is.
  uint64_t nodeAt(double x, double y) const;
  // Asks the app, from the loop, to have node `id` act.
  void act(uint64_t id, uint32_t action);

 private:
  // Lets the object of node `id` go defunct.
  void retire(uint64_t id);
  // The object a client may hold for node `id` of `in` (0 or `in`'s root: the frame); null when
  // none was made.
  AtkObject* held(uint64_t id, const SemanticsTree& in);
  // The children of `parent` (0: the frame) that left, or came, since the tree before.
  void announceRemovals(uint64_t parent, const SemanticsTree& tree);
  void announceAdditions(uint64_t parent, const SemanticsTree& tree);
  std::optional<std::pair<uint64_t, unsigned>> placeOf(uint64_t id, const SemanticsTree& in) const;

  EngineCore& core_;
  const std::string name_;
  std::function<ScreenPoint()> origin_;
  AtkObject* application_ = nullptr;
  AtkObject* window_ = nullptr;
  std::unordered_map<uint64_t, AtkObject*> objects_;  // one reference each
  SemanticsTree previous_;  // the tree before the last update, to tell what changed in it
  bool active_ = false;
  bool connected_ = false;
};

}  // namespace engine
