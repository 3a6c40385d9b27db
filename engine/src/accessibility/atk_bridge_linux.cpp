#include "engine/src/accessibility/atk_bridge_linux.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/src/accessibility/atk_mapping_linux.h"
#include "engine/src/accessibility/atk_objects_linux.h"
#include "engine/src/core/engine_core.h"

namespace engine {
namespace {

// The bridge whose application AtkUtil hands out: one window per process has one.
AtkBridge* current = nullptr;

AtkObject* currentApplication() {
  return current != nullptr ? current->application() : nullptr;
}

void notifyState(AtkObject* object, AtkStateType state, bool on) {
  atk_object_notify_state_change(object, state, on ? TRUE : FALSE);
}

int characters(std::string_view text) {
  return static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
}

}  // namespace

AtkBridge::AtkBridge(EngineCore& core, std::string name, std::function<ScreenPoint()> origin)
    : core_(core), name_(std::move(name)), origin_(std::move(origin)) {
  installAtkUtil(&currentApplication);
  application_ = makeApplicationObject(*this);
  window_ = makeFrameObject(*this);
  previous_ = core_.semantics();
  core_.setSemanticsListener(this);
  current = this;
}

AtkBridge::~AtkBridge() {
  core_.setSemanticsListener(nullptr);
  if (connected_)
    atk_bridge_adaptor_cleanup();
  if (current == this)
    current = nullptr;
  for (auto& [id, object] : objects_) {
    detachObject(object);
    g_object_unref(object);
  }
  objects_.clear();
  detachObject(window_);
  detachObject(application_);
  g_object_unref(window_);
  g_object_unref(application_);
}

bool AtkBridge::connect() {
  if (connected_)
    return true;
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0)
    return false;
  connected_ = true;
  g_signal_emit_by_name(window_, "create");
  core_.enableSemantics(true);
  return true;
}

void AtkBridge::windowActivated(bool active) {
  if (active == active_)
    return;
  active_ = active;
  notifyState(window_, ATK_STATE_ACTIVE, active);
  g_signal_emit_by_name(window_, active ? "activate" : "deactivate");
  // Back in the window: the focused control is where the reader goes on.
  if (active) {
    if (const uint64_t focus = tree().focused(); focus != 0) {
      if (AtkObject* focused = object(focus); focused != nullptr && focused != window_)
        notifyState(focused, ATK_STATE_FOCUSED, true);
    }
  }
}

const SemanticsTree& AtkBridge::tree() const {
  return core_.semantics();
}

AtkObject* AtkBridge::object(uint64_t id) {
  const SemanticsNode* root = tree().root();
  if (id == 0 || (root != nullptr && root->id == id))
    return window_;
  const SemanticsNode* node = tree().find(id);
  if (node == nullptr)
    return nullptr;
  AtkObject*& slot = objects_[id];
  if (slot == nullptr)
    slot = makeNodeObject(*this, *node);
  return slot;
}

AtkBridge::DeviceRect AtkBridge::inWindow(const VlRect& rect) const {
  const double ratio = core_.devicePixelRatio();
  return {rect.x * ratio, rect.y * ratio, rect.width * ratio, rect.height * ratio};
}

uint64_t AtkBridge::nodeAt(double x, double y) const {
  const SemanticsTree& semantics = tree();
  const SemanticsNode* node = semantics.root();
  if (node == nullptr)
    return 0;
  const double ratio = core_.devicePixelRatio();
  const double lx = x / ratio;
  const double ly = y / ratio;
  auto contains = [&](const VlRect& r) {
    return lx >= r.x && ly >= r.y && lx < r.x + r.width && ly < r.y + r.height;
  };
  // What comes later in reading order is drawn over what came before (menus, dialogs).
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const SemanticsNode* child = semantics.lastChild(*node); child != nullptr;
         child = semantics.previousSibling(*child)) {
      if (!child->has(VL_SEM_OFFSCREEN) && contains(child->rect)) {
        node = child;
        deeper = true;
        break;
      }
    }
  }
  return node->id;
}

void AtkBridge::act(uint64_t id, uint32_t action) {
  // From the loop: the app may send a new tree in answer, which raises events of its own.
  EngineCore& core = core_;
  core_.mainQueue().post([&core, id, action] { core.semanticsAction(id, action); });
}

void AtkBridge::retire(uint64_t id) {
  const auto found = objects_.find(id);
  if (found == objects_.end())
    return;
  AtkObject* object = found->second;
  objects_.erase(found);
  detachObject(object);
  notifyState(object, ATK_STATE_DEFUNCT, true);
  g_object_unref(object);
}

AtkObject* AtkBridge::held(uint64_t id, const SemanticsTree& in) {
  const SemanticsNode* root = in.root();
  if (id == 0 || (root != nullptr && root->id == id))
    return window_;
  const auto found = objects_.find(id);
  return found == objects_.end() ? nullptr : found->second;
}

void AtkBridge::announceRemovals(uint64_t parent, const SemanticsTree& tree) {
  // Only a parent a client reached can have children it knows of.
  AtkObject* object = held(parent, previous_);
  const SemanticsNode* before = parent == 0 ? previous_.root() : previous_.find(parent);
  if (object == nullptr || before == nullptr)
    return;
  const SemanticsNode* now = parent == 0 ? tree.root() : tree.find(parent);
  const std::vector<uint64_t> old = previous_.childIds(*before);
  const std::vector<uint64_t> fresh =
      now != nullptr ? tree.childIds(*now) : std::vector<uint64_t>{};
  // From the back, so each index is the one the client has.
  for (std::size_t i = old.size(); i-- > 0;) {
    if (std::find(fresh.begin(), fresh.end(), old[i]) != fresh.end())
      continue;
    const auto known = objects_.find(old[i]);
    if (known == objects_.end())
      continue;  // never handed out: no client knows it
    g_signal_emit_by_name(object, "children-changed::remove", static_cast<guint>(i), known->second);
  }
}

void AtkBridge::announceAdditions(uint64_t parent, const SemanticsTree& tree) {
  AtkObject* object = held(parent, tree);
  const SemanticsNode* now = parent == 0 ? tree.root() : tree.find(parent);
  if (object == nullptr || now == nullptr)
    return;
  const SemanticsNode* before = parent == 0 ? previous_.root() : previous_.find(parent);
  const std::vector<uint64_t> old =
      before != nullptr ? previous_.childIds(*before) : std::vector<uint64_t>{};
  const std::vector<uint64_t> fresh = tree.childIds(*now);
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    if (std::find(old.begin(), old.end(), fresh[i]) != old.end())
      continue;
    if (AtkObject* child = this->object(fresh[i]))
      g_signal_emit_by_name(object, "children-changed::add", static_cast<guint>(i), child);
  }
}

// Where `id` sits among its parent's children in `in`; the parent 0 for the root's children.
std::optional<std::pair<uint64_t, unsigned>> AtkBridge::placeOf(uint64_t id,
                                                                const SemanticsTree& in) const {
  const SemanticsNode* node = in.find(id);
  const SemanticsNode* parent = node != nullptr ? in.parent(*node) : nullptr;
  if (parent == nullptr)
    return std::nullopt;
  const std::vector<uint64_t> siblings = in.childIds(*parent);
  const auto at = std::find(siblings.begin(), siblings.end(), id);
  const uint64_t parentId = parent == in.root() ? 0 : parent->id;
  return std::make_pair(parentId, static_cast<guint>(at - siblings.begin()));
}

void AtkBridge::semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) {
  const uint64_t rootBefore = previous_.root() != nullptr ? previous_.root()->id : 0;
  const uint64_t rootNow = tree.root() != nullptr ? tree.root()->id : 0;
  auto parentKey = [&](uint64_t id) { return id == rootBefore || id == rootNow ? 0 : id; };

  // Objects that no longer stand for their node: it left, became the root, or came to show
  // text or stopped (each kind is a type of its own), in which case it is made anew.
  std::vector<uint64_t> gone;
  std::vector<uint64_t> remade;
  for (const auto& [id, object] : objects_) {
    const SemanticsNode* node = tree.find(id);
    if (node == nullptr || id == rootNow)
      gone.push_back(id);
    else if (!objectFits(object, *node))
      remade.push_back(id);
  }
  std::vector<uint64_t> parents;
  for (const uint64_t id : changes.childrenChanged)
    parents.push_back(parentKey(id));
  if (rootBefore != rootNow)
    parents.push_back(0);
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());

  // Removals first, from the tree before, while the objects still stand for their nodes.
  for (const uint64_t id : parents)
    announceRemovals(id, tree);
  for (const uint64_t id : remade) {
    const auto place = placeOf(id, previous_);
    AtkObject* parent = place ? held(place->first, previous_) : nullptr;
    if (parent != nullptr)
      g_signal_emit_by_name(parent, "children-changed::remove", place->second, objects_[id]);
  }
  for (const uint64_t id : gone)
    retire(id);
  for (const uint64_t id : remade)
    retire(id);

  // What changed in the nodes clients hold: names, values and states, the focus apart.
  auto changeOf = [&](uint64_t id, AtkObject* object) {
    const SemanticsNode* before = id == 0 ? previous_.root() : previous_.find(id);
    const SemanticsNode* now = id == 0 ? tree.root() : tree.find(id);
    if (before == nullptr || now == nullptr)
      return;
    if (before->name != now->name)
      g_object_notify(G_OBJECT(object), "accessible-name");
    // A live region's value is told with its text, below.
    if (before->value != now->value && !now->has(VL_SEM_LIVE_POLITE))
      g_object_notify(G_OBJECT(object), "accessible-description");
    if (id == 0)
      return;
    const uint64_t states = atkStates(*now);
    const uint64_t changed = (atkStates(*before) ^ states) & ~atkState(ATK_STATE_FOCUSED);
    for (int state = 0; state < ATK_STATE_LAST_DEFINED; ++state) {
      const uint64_t bit = atkState(static_cast<AtkStateType>(state));
      if ((changed & bit) != 0)
        notifyState(object, static_cast<AtkStateType>(state), (states & bit) != 0);
    }
  };
  std::vector<std::pair<uint64_t, AtkObject*>> kept(objects_.begin(), objects_.end());
  std::sort(kept.begin(), kept.end());  // the same order every time
  for (const auto& [id, object] : kept)
    changeOf(id, object);
  changeOf(0, window_);

  for (const uint64_t id : parents)
    announceAdditions(id, tree);
  for (const uint64_t id : remade) {
    const auto place = placeOf(id, tree);
    AtkObject* parent = place ? held(place->first, tree) : nullptr;
    if (parent != nullptr)
      g_signal_emit_by_name(parent, "children-changed::add", place->second, object(id));
  }

  // A live region's new text replaces the old: readers that follow live regions hear the text
  // inserted, and the description (its value) changes with it.
  for (const uint64_t id : changes.liveRegions) {
    const SemanticsNode* now = tree.find(id);
    const SemanticsNode* was = previous_.find(id);
    AtkObject* live = object(id);
    if (now == nullptr || live == nullptr || live == window_)
      continue;
    if (was != nullptr && hasText(*was) && hasText(*now)) {
      const std::string old(textOf(*was));
      if (!old.empty())
        g_signal_emit_by_name(live, "text-remove", 0, characters(old), old.c_str());
    }
    if (hasText(*now)) {
      const std::string text(textOf(*now));
      g_signal_emit_by_name(live, "text-insert", 0, characters(text), text.c_str());
    }
    if (was != nullptr && was->value != now->value)
      g_object_notify(G_OBJECT(live), "accessible-description");
  }

  // Last: the focused node's name and state are told before it is announced.
  if (changes.focusChanged) {
    const uint64_t was = previous_.focused();
    if (was != 0 && tree.find(was) != nullptr) {
      if (AtkObject* blurred = held(was, tree); blurred != nullptr && blurred != window_)
        notifyState(blurred, ATK_STATE_FOCUSED, false);
    }
    if (changes.focus != 0 && changes.focus != rootNow) {
      if (AtkObject* focused = object(changes.focus))
        notifyState(focused, ATK_STATE_FOCUSED, true);
    }
  }
  previous_ = tree;
}

}  // namespace engine
