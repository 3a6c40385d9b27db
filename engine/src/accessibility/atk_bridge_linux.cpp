#include "engine/src/accessibility/atk_bridge_linux.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/src/accessibility/atk_mapping_linux.h"
#include "engine/src/core/engine_core.h"

namespace engine {
namespace {

// The instance of every object the bridge makes: the application, the frame (id 0) and nodes.
struct BridgeObject {
  AtkObject parent;
  AtkBridge* bridge;  // null once defunct
  uint64_t id;
};

struct BridgeObjectClass {
  AtkObjectClass parent;
};

BridgeObject* self(gpointer object) {
  return static_cast<BridgeObject*>(object);
}

// The bridge whose application AtkUtil hands out: one window per process has one.
AtkBridge* current = nullptr;

// The node an object stands for; null when it is defunct. The frame stands for the tree's root,
// and for an empty one while the app has sent no tree.
const SemanticsNode* nodeOf(gpointer object) {
  const BridgeObject* o = self(object);
  if (o->bridge == nullptr)
    return nullptr;
  const SemanticsTree& tree = o->bridge->tree();
  if (o->id != 0)
    return tree.find(o->id);
  static const SemanticsNode kNoTree;
  return tree.root() != nullptr ? tree.root() : &kNoTree;
}

bool isFrame(gpointer object) {
  return self(object)->id == 0;
}

// --- AtkObject --------------------------------------------------------------------------------

const gchar* nodeName(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr)
    return "";
  if (isFrame(object) && node->name.empty())
    return self(object)->bridge->name().c_str();
  return node->name.c_str();
}

const gchar* nodeDescription(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  return node == nullptr ? "" : node->value.c_str();
}

AtkObject* nodeParent(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  AtkBridge* bridge = self(object)->bridge;
  if (node == nullptr)
    return nullptr;
  if (isFrame(object))
    return bridge->application();
  const SemanticsNode* parent = bridge->tree().parent(*node);
  return parent == nullptr ? nullptr : bridge->object(parent->id);
}

gint nodeChildCount(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || node->id == 0)
    return 0;
  return static_cast<gint>(self(object)->bridge->tree().childIds(*node).size());
}

AtkObject* nodeChild(AtkObject* object, gint index) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || node->id == 0 || index < 0)
    return nullptr;
  AtkBridge* bridge = self(object)->bridge;
  const std::vector<uint64_t> children = bridge->tree().childIds(*node);
  if (static_cast<std::size_t>(index) >= children.size())
    return nullptr;
  AtkObject* child = bridge->object(children[static_cast<std::size_t>(index)]);
  return child == nullptr ? nullptr : static_cast<AtkObject*>(g_object_ref(child));
}

gint nodeIndexInParent(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr)
    return -1;
  if (isFrame(object))
    return 0;
  const SemanticsTree& tree = self(object)->bridge->tree();
  const SemanticsNode* parent = tree.parent(*node);
  if (parent == nullptr)
    return -1;
  const std::vector<uint64_t> siblings = tree.childIds(*parent);
  const auto found = std::find(siblings.begin(), siblings.end(), node->id);
  return found == siblings.end() ? -1 : static_cast<gint>(found - siblings.begin());
}

AtkRole nodeRole(AtkObject* object) {
  if (isFrame(object))
    return ATK_ROLE_FRAME;
  const SemanticsNode* node = nodeOf(object);
  return node == nullptr ? ATK_ROLE_INVALID : atkRole(*node);
}

AtkStateSet* stateSet(uint64_t states) {
  AtkStateSet* set = atk_state_set_new();
  for (int state = 0; state < ATK_STATE_LAST_DEFINED; ++state) {
    if ((states & atkState(static_cast<AtkStateType>(state))) != 0)
      atk_state_set_add_state(set, static_cast<AtkStateType>(state));
  }
  return set;
}

// The frame's states: the window is shown, takes input and is active while it has the focus.
uint64_t frameStates(const AtkBridge& bridge) {
  uint64_t states = atkState(ATK_STATE_ENABLED) | atkState(ATK_STATE_SENSITIVE) |
                    atkState(ATK_STATE_VISIBLE) | atkState(ATK_STATE_SHOWING) |
                    atkState(ATK_STATE_RESIZABLE);
  if (bridge.active())
    states |= atkState(ATK_STATE_ACTIVE);
  return states;
}

uint64_t statesOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr)
    return atkState(ATK_STATE_DEFUNCT);
  return isFrame(object) ? frameStates(*self(object)->bridge) : atkStates(*node);
}

AtkStateSet* nodeStates(AtkObject* object) {
  return stateSet(statesOf(object));
}

AtkAttributeSet* addAttribute(AtkAttributeSet* set, const char* name, const char* value) {
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup(name);
  attribute->value = g_strdup(value);
  return g_slist_append(set, attribute);
}

// A live region says so as web content does, which is what readers track live regions by.
AtkAttributeSet* nodeAttributes(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  AtkAttributeSet* set = nullptr;
  if (node == nullptr || isFrame(object))
    return set;
  set = addAttribute(set, "id", std::to_string(node->id).c_str());
  if (node->has(VL_SEM_LIVE_POLITE)) {
    set = addAttribute(set, "live", "polite");
    set = addAttribute(set, "container-live", "polite");
    set = addAttribute(set, "atomic", "true");
    set = addAttribute(set, "container-atomic", "true");
  }
  return set;
}

// --- AtkComponent -----------------------------------------------------------------------------

AtkBridge::DeviceRect extentsOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr)
    return {0, 0, 0, 0};
  return self(object)->bridge->inWindow(node->rect);
}

void componentExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coordinates) {
  AtkBridge::DeviceRect rect = extentsOf(component);
  const AtkBridge* bridge = self(component)->bridge;
  if (bridge != nullptr && coordinates == ATK_XY_SCREEN) {
    const ScreenPoint origin = bridge->origin();
    rect.x += origin.x;
    rect.y += origin.y;
  } else if (bridge != nullptr && coordinates == ATK_XY_PARENT && !isFrame(component)) {
    if (AtkObject* parent = nodeParent(ATK_OBJECT(component)); parent != nullptr) {
      const AtkBridge::DeviceRect from = extentsOf(parent);
      rect.x -= from.x;
      rect.y -= from.y;
    }
  }
  // Whole pixels covering the rectangle.
  const double right = rect.x + rect.width;
  const double bottom = rect.y + rect.height;
  const auto left = static_cast<gint>(std::floor(rect.x));
  const auto top = static_cast<gint>(std::floor(rect.y));
  if (x != nullptr)
    *x = left;
  if (y != nullptr)
    *y = top;
  if (width != nullptr)
    *width = static_cast<gint>(std::ceil(right)) - left;
  if (height != nullptr)
    *height = static_cast<gint>(std::ceil(bottom)) - top;
}

AtkObject* componentAt(AtkComponent* component, gint x, gint y, AtkCoordType coordinates) {
  AtkBridge* bridge = self(component)->bridge;
  if (bridge == nullptr || nodeOf(component) == nullptr)
    return nullptr;
  double px = x;
  double py = y;
  if (coordinates == ATK_XY_SCREEN) {
    const ScreenPoint origin = bridge->origin();
    px -= origin.x;
    py -= origin.y;
  } else if (coordinates == ATK_XY_PARENT && !isFrame(component)) {
    if (AtkObject* parent = nodeParent(ATK_OBJECT(component)); parent != nullptr) {
      const AtkBridge::DeviceRect from = extentsOf(parent);
      px += from.x;
      py += from.y;
    }
  }
  AtkObject* found = bridge->object(bridge->nodeAt(px, py));
  return found == nullptr ? nullptr : static_cast<AtkObject*>(g_object_ref(found));
}

gboolean componentGrabFocus(AtkComponent* component) {
  const SemanticsNode* node = nodeOf(component);
  if (node == nullptr || isFrame(component) || !node->has(VL_SEM_FOCUSABLE) ||
      node->has(VL_SEM_DISABLED))
    return FALSE;
  self(component)->bridge->act(node->id, VL_ACTION_FOCUS);
  return TRUE;
}

AtkLayer componentLayer(AtkComponent* component) {
  return isFrame(component) ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void componentInit(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = componentExtents;
  component->ref_accessible_at_point = componentAt;
  component->grab_focus = componentGrabFocus;
  component->get_layer = componentLayer;
}

// --- AtkAction --------------------------------------------------------------------------------

std::vector<AtkNodeAction> actionsOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || isFrame(object))
    return {};
  return atkActions(*node);
}

gint actionCount(AtkAction* action) {
  return static_cast<gint>(actionsOf(action).size());
}

const gchar* actionName(AtkAction* action, gint index) {
  const std::vector<AtkNodeAction> actions = actionsOf(action);
  if (index < 0 || static_cast<std::size_t>(index) >= actions.size())
    return nullptr;
  // The names are literals, NUL-terminated.
  return actions[static_cast<std::size_t>(index)].name.data();
}

const gchar* actionEmpty(AtkAction*, gint) {
  return "";
}

gboolean actionDo(AtkAction* action, gint index) {
  const SemanticsNode* node = nodeOf(action);
  const std::vector<AtkNodeAction> actions = actionsOf(action);
  if (node == nullptr || index < 0 || static_cast<std::size_t>(index) >= actions.size() ||
      node->has(VL_SEM_DISABLED))
    return FALSE;
  const AtkNodeAction& chosen = actions[static_cast<std::size_t>(index)];
  // Opening what is open, or closing what is closed, leaves it as it is.
  const bool open = chosen.name == "expand";
  if ((open || chosen.name == "collapse") && node->has(VL_SEM_EXPANDED) == open)
    return TRUE;
  self(action)->bridge->act(node->id, chosen.action);
  return TRUE;
}

void actionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = actionDo;
  action->get_n_actions = actionCount;
  action->get_name = actionName;
  action->get_localized_name = actionName;
  action->get_description = actionEmpty;
  action->get_keybinding = actionEmpty;
}

// --- AtkText: what a text node or a value shows, read-only ------------------------------------

std::string textOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  return node == nullptr ? std::string() : std::string(engine::textOf(*node));
}

// Characters from `start` to `end` (-1: the end), clamped.
gchar* substring(const std::string& text, gint start, gint end) {
  const glong count = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
  const glong from = std::clamp<glong>(start, 0, count);
  const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(text.c_str(), from, to);
}

gchar* textGet(AtkText* object, gint start, gint end) {
  return substring(textOf(object), start, end);
}

gint textCount(AtkText* object) {
  const std::string text = textOf(object);
  return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

gunichar textCharacter(AtkText* object, gint offset) {
  const std::string text = textOf(object);
  if (offset < 0 || offset >= textCount(object))
    return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gint textCaret(AtkText*) {
  return 0;
}

// A character is itself; any longer unit is the whole text, which is one line.
gchar* textPiece(AtkText* object, gint offset, bool character, gint* start, gint* end) {
  const gint count = textCount(object);
  gint from = 0;
  gint to = count;
  if (character) {
    from = std::clamp(offset, 0, count);
    to = std::min(from + 1, count);
  }
  if (start != nullptr)
    *start = from;
  if (end != nullptr)
    *end = to;
  return substring(textOf(object), from, to);
}

gchar* textAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                    gint* end) {
  return textPiece(object, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, start, end);
}

gchar* textStringAtOffset(AtkText* object, gint offset, AtkTextGranularity granularity,
                          gint* start, gint* end) {
  return textPiece(object, offset, granularity == ATK_TEXT_GRANULARITY_CHAR, start, end);
}

void textInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = textGet;
  text->get_character_count = textCount;
  text->get_character_at_offset = textCharacter;
  text->get_caret_offset = textCaret;
  text->get_text_at_offset = textAtOffset;
  text->get_string_at_offset = textStringAtOffset;
}

// --- the application --------------------------------------------------------------------------

const gchar* applicationName(AtkObject* object) {
  const AtkBridge* bridge = self(object)->bridge;
  return bridge == nullptr ? "" : bridge->name().c_str();
}

gint applicationChildCount(AtkObject* object) {
  return self(object)->bridge == nullptr ? 0 : 1;
}

AtkObject* applicationChild(AtkObject* object, gint index) {
  const AtkBridge* bridge = self(object)->bridge;
  if (bridge == nullptr || index != 0)
    return nullptr;
  return static_cast<AtkObject*>(g_object_ref(bridge->window()));
}

AtkObject* applicationParent(AtkObject*) {
  return nullptr;
}

gint applicationIndex(AtkObject*) {
  return -1;
}

AtkRole applicationRole(AtkObject*) {
  return ATK_ROLE_APPLICATION;
}

AtkStateSet* applicationStates(AtkObject* object) {
  return stateSet(self(object)->bridge == nullptr ? atkState(ATK_STATE_DEFUNCT) : 0);
}

// --- types ------------------------------------------------------------------------------------

void nodeClassInit(gpointer klass, gpointer) {
  auto* atk = static_cast<AtkObjectClass*>(klass);
  atk->get_name = nodeName;
  atk->get_description = nodeDescription;
  atk->get_parent = nodeParent;
  atk->get_n_children = nodeChildCount;
  atk->ref_child = nodeChild;
  atk->get_index_in_parent = nodeIndexInParent;
  atk->get_role = nodeRole;
  atk->ref_state_set = nodeStates;
  atk->get_attributes = nodeAttributes;
}

void applicationClassInit(gpointer klass, gpointer) {
  auto* atk = static_cast<AtkObjectClass*>(klass);
  atk->get_name = applicationName;
  atk->get_parent = applicationParent;
  atk->get_n_children = applicationChildCount;
  atk->ref_child = applicationChild;
  atk->get_index_in_parent = applicationIndex;
  atk->get_role = applicationRole;
  atk->ref_state_set = applicationStates;
}

GType registerType(GType parent, const char* name, GClassInitFunc classInit) {
  GTypeInfo info{};
  info.class_size = sizeof(BridgeObjectClass);
  info.class_init = classInit;
  info.instance_size = sizeof(BridgeObject);
  return g_type_register_static(parent, name, &info, GTypeFlags{});
}

void addInterface(GType type, GType iface, GInterfaceInitFunc init) {
  GInterfaceInfo info{};
  info.interface_init = init;
  g_type_add_interface_static(type, iface, &info);
}

// Every node acts and has a place; a node that shows text also offers it as AtkText, and the
// frame is an AtkWindow, whose activation readers follow. GObject interfaces belong to a type,
// so each combination is a type of its own.
struct Types {
  GType application;
  GType node;
  GType textNode;
  GType frame;
};

const Types& types() {
  static const Types registered = [] {
    Types t{};
    t.application = registerType(ATK_TYPE_OBJECT, "VelistoAtkApplication", applicationClassInit);
    t.node = registerType(ATK_TYPE_OBJECT, "VelistoAtkNode", nodeClassInit);
    addInterface(t.node, ATK_TYPE_COMPONENT, componentInit);
    addInterface(t.node, ATK_TYPE_ACTION, actionInit);
    t.textNode = registerType(t.node, "VelistoAtkTextNode", nullptr);
    addInterface(t.textNode, ATK_TYPE_TEXT, textInit);
    t.frame = registerType(t.node, "VelistoAtkFrame", nullptr);
    addInterface(t.frame, ATK_TYPE_WINDOW, [](gpointer, gpointer) {});
    return t;
  }();
  return registered;
}

GType typeFor(const SemanticsNode& node) {
  return hasText(node) ? types().textNode : types().node;
}

AtkObject* makeObject(GType type, AtkBridge* bridge, uint64_t id) {
  auto* object = static_cast<BridgeObject*>(g_object_new(type, nullptr));
  object->bridge = bridge;
  object->id = id;
  return &object->parent;
}

// ATK asks its AtkUtil for the root and the toolkit; the class is ATK's own, filled in once.
void installUtil() {
  static const bool installed = [] {
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = [] { return current != nullptr ? current->application() : nullptr; };
    util->get_toolkit_name = [] { return "Velisto"; };
    util->get_toolkit_version = [] { return "1"; };
    return true;
  }();
  (void)installed;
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
  installUtil();
  application_ = makeObject(types().application, this, 0);
  window_ = makeObject(types().frame, this, 0);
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
    self(object)->bridge = nullptr;
    g_object_unref(object);
  }
  objects_.clear();
  self(window_)->bridge = nullptr;
  self(application_)->bridge = nullptr;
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
    slot = makeObject(typeFor(*node), this, id);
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
  self(object)->bridge = nullptr;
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
  const std::vector<uint64_t> fresh = now != nullptr ? tree.childIds(*now) : std::vector<uint64_t>{};
  // From the back, so each index is the one the client has.
  for (std::size_t i = old.size(); i-- > 0;) {
    if (std::find(fresh.begin(), fresh.end(), old[i]) != fresh.end())
      continue;
    const auto known = objects_.find(old[i]);
    if (known == objects_.end())
      continue;  // never handed out: no client knows it
    g_signal_emit_by_name(object, "children-changed::remove", static_cast<guint>(i),
                          known->second);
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
    else if (G_OBJECT_TYPE(object) != typeFor(*node))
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
      const std::string old(engine::textOf(*was));
      if (!old.empty())
        g_signal_emit_by_name(live, "text-remove", 0, characters(old), old.c_str());
    }
    if (hasText(*now)) {
      const std::string text(engine::textOf(*now));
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
