/*
 * Builds the GObject types through which ATK reads the semantics tree. An instance holds only a
 * bridge pointer and a node id, so every callback looks its node up in the bridge's present tree
 * and turns that into a name, a place, states, actions or text. Requests to act go back through
 * the bridge, and no callback changes the tree itself. The factories at the end create the
 * objects, detachObject cuts one off from its bridge, and from then on its callbacks give empty or
 * defunct answers.
 */
#include "engine/src/accessibility/atk_objects_linux.h"

#include <atk/atk.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/src/accessibility/atk_bridge_linux.h"
#include "engine/src/accessibility/atk_mapping_linux.h"

namespace engine {
namespace {

// The instance of every object the bridge makes: the application, the frame (id 0) and nodes.
struct BridgeObject {
  // Must stay the first member: GObject hands out a pointer to the start of the instance, and
  // self() casts that pointer straight to this struct.
  AtkObject parent;
  // Not owned. The callbacks that need it check it, directly or through nodeOf, because a client's
  // reference can outlast the bridge.
  AtkBridge* bridge;  // null once defunct
  // The application object carries 0 as well; its type is what sets it apart from the frame.
  uint64_t id;
};

struct BridgeObjectClass {
  AtkObjectClass parent;
};

BridgeObject* self(gpointer object) {
  return static_cast<BridgeObject*>(object);
}

// The node an object stands for; null when it is defunct. The frame stands for the tree's root,
// and for an empty one while the app has sent no tree.
const SemanticsNode* nodeOf(gpointer object) {
  // Null has two causes: the bridge was detached, or the id is no longer in the tree. Callers must
  // therefore test the node even when the bridge is still there.
  const BridgeObject* o = self(object);
  if (o->bridge == nullptr)
    return nullptr;
  const SemanticsTree& tree = o->bridge->tree();
  if (o->id != 0)
    return tree.find(o->id);
  // Static, so that its address stays good after the return. The child callbacks test for id 0
  // before they ask the tree about children.
  static const SemanticsNode kNoTree;
  return tree.root() != nullptr ? tree.root() : &kNoTree;
}

bool isFrame(gpointer object) {
  return self(object)->id == 0;
}

// --- AtkObject --------------------------------------------------------------------------------

const gchar* nodeName(AtkObject* object) {
  // ATK does not free this string, so it has to point into storage that outlives the call: the
  // node's name, the bridge's name or a literal, never a local string.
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

// Returns a borrowed pointer, as ATK expects of get_parent, while nodeChild has to add a
// reference. A child of the tree's root gets the frame here, because the bridge maps the root's id
// to it, and the frame leads on to the application.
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
  // nodeIndexInParent searches this same list, so an index taken there leads back to the same
  // child here.
  const std::vector<uint64_t> children = bridge->tree().childIds(*node);
  if (static_cast<std::size_t>(index) >= children.size())
    return nullptr;
  AtkObject* child = bridge->object(children[static_cast<std::size_t>(index)]);
  // ref_child gives the caller a reference of its own; without the extra one, the client's unref
  // would use up the bridge's.
  return child == nullptr ? nullptr : static_cast<AtkObject*>(g_object_ref(child));
}

gint nodeIndexInParent(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr)
    return -1;
  // The application has the frame as its one child, so the index is fixed and needs no lookup in
  // the tree.
  if (isFrame(object))
    return 0;
  const SemanticsTree& tree = self(object)->bridge->tree();
  const SemanticsNode* parent = tree.parent(*node);
  if (parent == nullptr)
    return -1;
  const std::vector<uint64_t> siblings = tree.childIds(*parent);
  // With siblings 7, 9 and 12, node 9 gets index 1.
  const auto found = std::find(siblings.begin(), siblings.end(), node->id);
  return found == siblings.end() ? -1 : static_cast<gint>(found - siblings.begin());
}

AtkRole nodeRole(AtkObject* object) {
  // Asked before the node lookup, so a detached frame still reports the frame role, while a
  // detached node reports an invalid one.
  if (isFrame(object))
    return ATK_ROLE_FRAME;
  const SemanticsNode* node = nodeOf(object);
  return node == nullptr ? ATK_ROLE_INVALID : atkRole(*node);
}

// Unpacks the bit set into a new AtkStateSet, which belongs to the caller, as ref_state_set
// requires.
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
  // The flags of the tree's root are not consulted: these states describe the window, even before
  // the app has sent a tree.
  uint64_t states = atkState(ATK_STATE_ENABLED) | atkState(ATK_STATE_SENSITIVE) |
                    atkState(ATK_STATE_VISIBLE) | atkState(ATK_STATE_SHOWING) |
                    atkState(ATK_STATE_RESIZABLE);
  if (bridge.active())
    states |= atkState(ATK_STATE_ACTIVE);
  return states;
}

uint64_t statesOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  // Defunct stands alone, since no other state can be told once the node is gone.
  if (node == nullptr)
    return atkState(ATK_STATE_DEFUNCT);
  return isFrame(object) ? frameStates(*self(object)->bridge) : atkStates(*node);
}

AtkStateSet* nodeStates(AtkObject* object) {
  return stateSet(statesOf(object));
}

AtkAttributeSet* addAttribute(AtkAttributeSet* set, const char* name, const char* value) {
  // The receiver frees the set together with its strings through GLib, so the entry and both
  // strings are GLib allocations. Copying also lets callers pass a temporary's c_str().
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup(name);
  attribute->value = g_strdup(value);
  // Appending to an empty list creates its head, so callers must keep the returned pointer.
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
  // An empty rectangle at the window's corner; componentExtents then skips its shifts as well if
  // the bridge is gone.
  if (node == nullptr)
    return {0, 0, 0, 0};
  return self(object)->bridge->inWindow(node->rect);
}

void componentExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coordinates) {
  // Starts from window coordinates and shifts them only for the other two systems. The frame keeps
  // window coordinates when asked relative to its parent, since the application has no rectangle.
  AtkBridge::DeviceRect rect = extentsOf(component);
  const AtkBridge* bridge = self(component)->bridge;
  if (bridge != nullptr && coordinates == ATK_XY_SCREEN) {
    const ScreenPoint origin = bridge->origin();
    rect.x += origin.x;
    rect.y += origin.y;
  } else if (bridge != nullptr && coordinates == ATK_XY_PARENT && !isFrame(component)) {
    if (AtkObject* parent = nodeParent(ATK_OBJECT(component)); parent != nullptr) {
      // Both rectangles are measured from the window, so the difference is the offset within the
      // parent: a child at 130 in a parent at 100 gives 30.
      const AtkBridge::DeviceRect from = extentsOf(parent);
      rect.x -= from.x;
      rect.y -= from.y;
    }
  }
  // Whole pixels covering the rectangle.
  const double right = rect.x + rect.width;
  const double bottom = rect.y + rect.height;
  // Rounding the edges and not the size keeps the far edge covered: x 10.6 with width 5 ends at
  // 15.6, so left is 10, right is 16 and the width is 6, where rounding 5 by itself would lose a
  // pixel.
  const auto left = static_cast<gint>(std::floor(rect.x));
  const auto top = static_cast<gint>(std::floor(rect.y));
  // Each output may be null when the caller wants only some of the values.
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
  // Undoes the shifts of componentExtents to get back to window pixels, which nodeAt expects: 30
  // within a parent at 100 becomes 130.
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
  // The search covers the whole tree; the component serves only to interpret the coordinates.
  // Where no deeper node is shown, nodeAt gives the root and so this returns the frame.
  AtkObject* found = bridge->object(bridge->nodeAt(px, py));
  return found == nullptr ? nullptr : static_cast<AtkObject*>(g_object_ref(found));
}

gboolean componentGrabFocus(AtkComponent* component) {
  const SemanticsNode* node = nodeOf(component);
  if (node == nullptr || isFrame(component) || !node->has(VL_SEM_FOCUSABLE) ||
      node->has(VL_SEM_DISABLED))
    return FALSE;
  // Only asks for the focus. TRUE means that the request was passed on, not that the focus has
  // moved.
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
  // The frame inherits the action interface from the node type, so it has to answer with an empty
  // list. The list is rebuilt on each call, and an index holds only while the node's role, flags
  // and accepted actions stay the same.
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
  // Needed because both entries may map to the same press, which would close an open menu when
  // asked to expand it. On an expanded node, "expand" compares true with true and stops here,
  // while "collapse" compares true with false and goes on to act.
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

std::string shownText(gpointer object) {
  // Makes an owned copy because the GLib calls below need a NUL-terminated string, which a
  // string_view does not promise.
  const SemanticsNode* node = nodeOf(object);
  return node == nullptr ? std::string() : std::string(textOf(*node));
}

// Characters from `start` to `end` (-1: the end), clamped.
gchar* substring(const std::string& text, gint start, gint end) {
  // ATK offsets count characters, not bytes: "añb" takes four bytes in UTF-8 but counts as three.
  const glong count = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
  const glong from = std::clamp<glong>(start, 0, count);
  // The lower bound is `from`, so a reversed range comes out empty: with five characters, start 4
  // and end 2 give 4 to 4. The result is newly allocated and the caller frees it.
  const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(text.c_str(), from, to);
}

gchar* textGet(AtkText* object, gint start, gint end) {
  return substring(shownText(object), start, end);
}

gint textCount(AtkText* object) {
  const std::string text = shownText(object);
  return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

gunichar textCharacter(AtkText* object, gint offset) {
  const std::string text = shownText(object);
  // g_utf8_offset_to_pointer does not check its bounds, so an offset at or past the end must be
  // turned away first.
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
  // In "abc", offset 1 gives the range 1 to 2, "b"; offset 3 gives 3 to 3, an empty string. For
  // longer units the offset is ignored and the range is 0 to 3.
  if (character) {
    from = std::clamp(offset, 0, count);
    to = std::min(from + 1, count);
  }
  if (start != nullptr)
    *start = from;
  if (end != nullptr)
    *end = to;
  return substring(shownText(object), from, to);
}

gchar* textAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                    gint* end) {
  // The older boundary call and the newer granularity call both come down to this one choice, so
  // they give the same ranges.
  return textPiece(object, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, start, end);
}

gchar* textStringAtOffset(AtkText* object, gint offset, AtkTextGranularity granularity, gint* start,
                          gint* end) {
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
  // Reads the bridge directly and not through nodeOf, which would take id 0 for the frame and
  // answer with the tree's root.
  const AtkBridge* bridge = self(object)->bridge;
  return bridge == nullptr ? "" : bridge->name().c_str();
}

gint applicationChildCount(AtkObject* object) {
  // The frame is there even while the tree is empty, so the count depends on the bridge alone.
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
  // The text node and frame types derive from the node type and inherit these callbacks, which is
  // why the callbacks themselves ask isFrame.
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
  // Derived types reuse both sizes, which works because none of them adds fields. GObject rejects
  // a type smaller than its parent.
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
  // Type names are unique within a process and can't be registered twice, so the registration runs
  // once, on first use, and every bridge shares the result.
  static const Types registered = [] {
    Types t{};
    t.application = registerType(ATK_TYPE_OBJECT, "VelistoAtkApplication", applicationClassInit);
    t.node = registerType(ATK_TYPE_OBJECT, "VelistoAtkNode", nodeClassInit);
    addInterface(t.node, ATK_TYPE_COMPONENT, componentInit);
    addInterface(t.node, ATK_TYPE_ACTION, actionInit);
    // Deriving from the node type brings the component and action interfaces along, so only the
    // text interface is added.
    t.textNode = registerType(t.node, "VelistoAtkTextNode", nullptr);
    addInterface(t.textNode, ATK_TYPE_TEXT, textInit);
    t.frame = registerType(t.node, "VelistoAtkFrame", nullptr);
    // AtkWindow consists of signals and has no methods to fill in, hence the empty initialiser.
    addInterface(t.frame, ATK_TYPE_WINDOW, [](gpointer, gpointer) {});
    return t;
  }();
  return registered;
}

GType typeFor(const SemanticsNode& node) {
  return hasText(node) ? types().textNode : types().node;
}

AtkObject* makeObject(GType type, AtkBridge& bridge, uint64_t id) {
  auto* object = static_cast<BridgeObject*>(g_object_new(type, nullptr));
  // A new instance is zeroed, so it counts as defunct until this is set. The caller receives the
  // initial reference.
  object->bridge = &bridge;
  object->id = id;
  return &object->parent;
}

}  // namespace

AtkObject* makeApplicationObject(AtkBridge& bridge) {
  return makeObject(types().application, bridge, 0);
}

AtkObject* makeFrameObject(AtkBridge& bridge) {
  return makeObject(types().frame, bridge, 0);
}

AtkObject* makeNodeObject(AtkBridge& bridge, const SemanticsNode& node) {
  return makeObject(typeFor(node), bridge, node.id);
}

bool objectFits(AtkObject* object, const SemanticsNode& node) {
  // An object's type is fixed when it is made, so a node that gains or loses text no longer fits
  // its old object: a button that gets a value moves from the plain type to the text type. The
  // frame's type never matches.
  return G_OBJECT_TYPE(object) == typeFor(node);
}

void detachObject(AtkObject* object) {
  // Drops no reference: the object lives on for as long as someone holds it, but can no longer
  // reach the bridge. This has to happen before the bridge is destroyed.
  self(object)->bridge = nullptr;
}

void installAtkUtil(AtkObject* (*root)()) {
  static AtkObject* (*current)() = nullptr;
  // Set on every call, so a later call replaces the root although the hooks go in just once. The
  // hooks are plain function pointers and can't capture, so they read this static.
  current = root;
  static const bool installed = [] {
    // The class reference is kept for good, so the class and the hooks written into it stay in
    // place.
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = [] { return current(); };
    util->get_toolkit_name = [] { return "Velisto"; };
    util->get_toolkit_version = [] { return "1"; };
    return true;
  }();
  (void)installed;
}

}  // namespace engine
