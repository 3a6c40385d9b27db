/*
 * Checks how the bridge shows the app's semantics tree to assistive technology through ATK. The
 * app sends a whole list of nodes, the bridge turns it into ATK objects, and the tests read those
 * objects with the plain ATK calls a client would use. Requests go the other way: an action or
 * focus call is queued on the core and reaches the app once pending tasks run. A recorder of
 * signals covers changes between two trees, and the closing tests hold references to objects whose
 * node or bridge has gone.
 */
#include "engine/src/accessibility/atk_bridge_linux.h"

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/src/core/engine_core.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/semantics/semantics_app.h"

namespace engine {
namespace {

using testing::NoBackend;
using testing::Node;
using testing::SemanticsApp;
using Actions = std::vector<std::pair<uint64_t, uint32_t>>;

// Nodes sit in the list in order of id, so nodes[4] is node 5. The root 1 holds the panel 2 with
// buttons 3 and 4, the figures 5, and the dialog 6 with its button 7.
std::vector<Node> page() {
  return testing::samplePage("Measured", "144 FPS");
}

// A missing object reads "none" and an object without a name reads "", so a test can tell the two
// apart.
std::string nameOf(AtkObject* object) {
  if (object == nullptr)
    return "none";
  const char* name = atk_object_get_name(object);
  return name == nullptr ? "" : name;
}

// The name of `object`'s child `index`; "none" when it has none there.
std::string childName(AtkObject* object, int index) {
  AtkObject* child = atk_object_ref_accessible_child(object, index);
  const std::string name = nameOf(child);
  // The call above handed over a reference of its own, so it is dropped here, after the name has
  // been copied.
  if (child != nullptr)
    g_object_unref(child);
  return name;
}

bool hasState(AtkObject* object, AtkStateType state) {
  AtkStateSet* states = atk_object_ref_state_set(object);
  const bool has = atk_state_set_contains_state(states, state) != FALSE;
  // The state set also comes with a reference that the caller has to drop.
  g_object_unref(states);
  return has;
}

std::string attribute(AtkObject* object, const char* name) {
  AtkAttributeSet* attributes = atk_object_get_attributes(object);
  // Stays "none" when the object lacks the attribute, which differs from an attribute with an
  // empty value.
  std::string value = "none";
  for (GSList* item = attributes; item != nullptr; item = item->next) {
    const auto* a = static_cast<const AtkAttribute*>(item->data);
    if (std::string(a->name) == name)
      value = a->value;
  }
  // Frees the strings along with the list, which is why the value was copied into a std::string
  // first.
  atk_attribute_set_free(attributes);
  return value;
}

// An end of -1 asks for the text up to its end. ATK returns a fresh copy, freed here once it has
// been copied.
std::string text(AtkObject* object, int start = 0, int end = -1) {
  gchar* got = atk_text_get_text(ATK_TEXT(object), start, end);
  std::string result = got == nullptr ? "null" : got;
  g_free(got);
  return result;
}

// Every ATK signal the bridge sends on the objects it was told to watch, as one line each, each
// object by the name it had when the watch began (a defunct one has none any more).
class Signals {
 public:
  void watch(AtkObject* object) {
    // Taken before any signal can arrive, so that later lines keep this label even when the object
    // is renamed or loses its name.
    labels_[object] = nameOf(object);
    g_signal_connect(object, "state-change", G_CALLBACK(&Signals::onState), this);
    g_signal_connect(object, "property-change", G_CALLBACK(&Signals::onProperty), this);
    g_signal_connect(object, "children-changed::add", G_CALLBACK(&Signals::onAdded), this);
    g_signal_connect(object, "children-changed::remove", G_CALLBACK(&Signals::onRemoved), this);
    // Only windows have these signals, and only text objects the two further down; connecting to a
    // signal the type lacks makes GLib warn.
    if (ATK_IS_WINDOW(object)) {
      g_signal_connect(object, "activate", G_CALLBACK(&Signals::onActivate), this);
      g_signal_connect(object, "deactivate", G_CALLBACK(&Signals::onDeactivate), this);
    }
    if (ATK_IS_TEXT(object)) {
      g_signal_connect(object, "text-insert", G_CALLBACK(&Signals::onInsert), this);
      g_signal_connect(object, "text-remove", G_CALLBACK(&Signals::onRemove), this);
    }
  }
  // Hands the lines over and leaves the list empty, so each expectation covers just what was sent
  // since the previous call.
  std::vector<std::string> take() { return std::exchange(lines_, {}); }

 private:
  // An object that was not watched, such as a newly added child, goes by its present name.
  std::string label(AtkObject* object) const {
    const auto found = labels_.find(object);
    return found != labels_.end() ? found->second : nameOf(object);
  }
  void add(AtkObject* object, const std::string& line) {
    lines_.push_back(label(object) + ": " + line);
  }
  // GLib calls these handlers as plain C functions and passes the pointer given at connection
  // last, hence static functions with `self` at the end.
  static void onState(AtkObject* object, const char* state, gboolean on, Signals* self) {
    self->add(object, std::string(state) + (on ? " on" : " off"));
  }
  static void onProperty(AtkObject* object, AtkPropertyValues* values, Signals* self) {
    // Records which property changed, not its new value.
    self->add(object, std::string("property ") + values->property_name);
  }
  static void onAdded(AtkObject* object, guint index, AtkObject* child, Signals* self) {
    self->add(object, "added " + std::to_string(index) + " " + self->label(child));
  }
  static void onRemoved(AtkObject* object, guint index, AtkObject* child, Signals* self) {
    self->add(object, "removed " + std::to_string(index) + " " + self->label(child));
  }
  static void onActivate(AtkObject* object, Signals* self) { self->add(object, "activate"); }
  static void onDeactivate(AtkObject* object, Signals* self) { self->add(object, "deactivate"); }
  static void onInsert(AtkObject* object, gint at, gint length, const char* inserted,
                       Signals* self) {
    // Written as offset+length and then the text, so "insert 0+7 120 FPS" is seven characters put
    // in at the start.
    self->add(object,
              "insert " + std::to_string(at) + "+" + std::to_string(length) + " " + inserted);
  }
  static void onRemove(AtkObject* object, gint at, gint length, const char* removed,
                       Signals* self) {
    self->add(object,
              "remove " + std::to_string(at) + "+" + std::to_string(length) + " " + removed);
  }

  std::map<AtkObject*, std::string> labels_;
  std::vector<std::string> lines_;
};

// Sets up an app, a core without a real backend and a bridge over them. The members build on one
// another in the order of declaration, and destruction in reverse takes the bridge down before the
// core it was given.
class AtkBridgeTest : public ::testing::Test {
 protected:
  AtkBridgeTest() {
    // The core is handed only a plain function, with no pointer to this fixture's app, so the app
    // is made current before the start.
    SemanticsApp::current = &app;
    EXPECT_TRUE(core.start(&SemanticsApp::entry));
    core.metricsChanged(400, 300, 1);
  }

  // Gives the object without a reference for the caller; a test that needs it beyond the next tree
  // takes its own.
  AtkObject* node(uint64_t id) { return bridge.object(id); }

  SemanticsApp app;
  NoBackend backend;
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  EngineCore core{backend, paragraphs, PlatformInfo{}, [] {}};
  ScreenPoint origin{100, 50};
  // The position is read from `origin` whenever the bridge calls the function, not copied when the
  // bridge is made.
  AtkBridge bridge{core, "Velisto", [this] { return origin; }};
};

TEST_F(AtkBridgeTest, TheApplicationHoldsTheFrameWhichStandsForTheRoot) {
  EXPECT_TRUE(app.enabled.empty()) << "the app builds no tree before the bus is up";
  EXPECT_EQ(atk_get_root(), bridge.application());
  EXPECT_STREQ(atk_get_toolkit_name(), "Velisto");
  AtkObject* application = bridge.application();
  EXPECT_EQ(atk_object_get_role(application), ATK_ROLE_APPLICATION);
  EXPECT_EQ(nameOf(application), "Velisto");
  ASSERT_EQ(atk_object_get_n_accessible_children(application), 1);
  AtkObject* frame = atk_object_ref_accessible_child(application, 0);
  // The same object is expected, not merely an equal one, as clients tell objects apart by
  // address.
  EXPECT_EQ(frame, bridge.window());
  g_object_unref(frame);
  EXPECT_EQ(atk_object_get_role(bridge.window()), ATK_ROLE_FRAME);
  EXPECT_TRUE(ATK_IS_WINDOW(bridge.window()));
  EXPECT_EQ(atk_object_get_parent(bridge.window()), application);
  EXPECT_EQ(atk_object_get_n_accessible_children(bridge.window()), 0) << "no tree yet";

  app.send(page());
  // Node 1 gets no object of its own, so its children are the frame's direct children.
  EXPECT_EQ(node(1), bridge.window()) << "the tree's root is the frame";
  EXPECT_EQ(nameOf(bridge.window()), "Velisto") << "a nameless root takes the window's name";
  struct Case {
    uint64_t parent;  // 0: the frame
    std::vector<std::string> children;
  };
  const Case kCases[] = {
      {0, {"", "Measured", "About"}},
      {2, {"Theme", "Language"}},
      {6, {"Close"}},
      {7, {}},
  };
  for (const Case& c : kCases) {
    AtkObject* parent = c.parent == 0 ? bridge.window() : node(c.parent);
    ASSERT_EQ(atk_object_get_n_accessible_children(parent), static_cast<int>(c.children.size()))
        << c.parent;
    for (std::size_t i = 0; i < c.children.size(); ++i)
      EXPECT_EQ(childName(parent, static_cast<int>(i)), c.children[i]) << c.parent;
    // One past the last child has to give no object, which `childName` turns into "none".
    EXPECT_EQ(childName(parent, static_cast<int>(c.children.size())), "none");
  }
  EXPECT_EQ(atk_object_get_parent(node(4)), node(2));
  EXPECT_EQ(atk_object_get_parent(node(2)), bridge.window());
  // Node 4 comes second under the panel, so its index is 1; the dialog comes third under the
  // frame, so its index is 2.
  EXPECT_EQ(atk_object_get_index_in_parent(node(4)), 1);
  EXPECT_EQ(atk_object_get_index_in_parent(node(6)), 2);
  EXPECT_EQ(atk_object_get_index_in_parent(bridge.window()), 0);
  EXPECT_EQ(node(3), node(3)) << "one object per node";
  EXPECT_EQ(node(99), nullptr);
}

TEST_F(AtkBridgeTest, NodesSayWhatTheyAre) {
  std::vector<Node> nodes = page();
  // Added to the sample page as the one node that is scrolled out of view.
  nodes.push_back({8, 1, VL_ROLE_LINK, VL_SEM_OFFSCREEN, VL_ACTION_INVOKE, "Feedback"});
  app.send(nodes);
  struct Case {
    uint64_t id;
    AtkRole role;
    std::string name;
    std::string description;
    std::string live;
  };
  // The value of the figures comes out as their description, beside the name. They are also the
  // one case here announced as a live region.
  const Case kCases[] = {
      {2, ATK_ROLE_PANEL, "", "", "none"},
      {3, ATK_ROLE_PUSH_BUTTON, "Theme", "", "none"},
      {5, ATK_ROLE_STATUSBAR, "Measured", "144 FPS", "polite"},
      {6, ATK_ROLE_DIALOG, "About", "", "none"},
      {8, ATK_ROLE_LINK, "Feedback", "", "none"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(atk_object_get_role(node(c.id)), c.role);
    EXPECT_EQ(nameOf(node(c.id)), c.name);
    EXPECT_STREQ(atk_object_get_description(node(c.id)), c.description.c_str());
    EXPECT_EQ(attribute(node(c.id), "container-live"), c.live);
    EXPECT_EQ(attribute(node(c.id), "id"), std::to_string(c.id));
  }
  EXPECT_TRUE(hasState(node(4), ATK_STATE_FOCUSED));
  EXPECT_TRUE(hasState(node(3), ATK_STATE_FOCUSABLE));
  EXPECT_FALSE(hasState(node(3), ATK_STATE_FOCUSED));
  EXPECT_TRUE(hasState(node(6), ATK_STATE_MODAL));
  EXPECT_FALSE(hasState(node(8), ATK_STATE_SHOWING)) << "scrolled out of view";
  EXPECT_TRUE(hasState(bridge.window(), ATK_STATE_SHOWING));
  EXPECT_FALSE(hasState(bridge.window(), ATK_STATE_ACTIVE)) << "not until the window has the focus";

  EXPECT_TRUE(ATK_IS_TEXT(node(5))) << "the figures are text";
  EXPECT_FALSE(ATK_IS_TEXT(node(3))) << "a button is read by its name";
  EXPECT_TRUE(ATK_IS_ACTION(node(3)));
  EXPECT_TRUE(ATK_IS_COMPONENT(node(3)));
}

TEST_F(AtkBridgeTest, TextReadsByCharacter) {
  std::vector<Node> nodes = page();
  // Eight characters but ten bytes in UTF-8, as ö and ß take two bytes each; a count or an offset
  // in bytes would show up at once.
  nodes[4].value = "Größe 60";
  app.send(nodes);
  AtkObject* figures = node(5);
  EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(figures)), 8);
  EXPECT_EQ(text(figures), "Größe 60");
  EXPECT_EQ(text(figures, 2, 4), "öß") << "offsets count characters, not bytes";
  // An end beyond the text is cut back to its length.
  EXPECT_EQ(text(figures, 6, 99), "60");
  EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(figures), 3), gunichar{0xDF});
  // Starting from -1 shows whether the call really fills in both offsets.
  gint start = -1;
  gint end = -1;
  gchar* character =
      atk_text_get_string_at_offset(ATK_TEXT(figures), 2, ATK_TEXT_GRANULARITY_CHAR, &start, &end);
  EXPECT_STREQ(character, "ö");
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 3);
  g_free(character);
  // The whole text is one line, so asking at offset 2 gives the range 0 to 8.
  gchar* line =
      atk_text_get_string_at_offset(ATK_TEXT(figures), 2, ATK_TEXT_GRANULARITY_LINE, &start, &end);
  EXPECT_STREQ(line, "Größe 60");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 8);
  g_free(line);
}

TEST_F(AtkBridgeTest, ActionsActThroughTheAppFromTheLoop) {
  std::vector<Node> nodes = page();
  nodes.push_back(
      {9, 1, VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE | VL_SEM_CHECKED, VL_ACTION_INVOKE, "Dark"});
  nodes.push_back({10, 1, VL_ROLE_BUTTON, VL_SEM_DISABLED, VL_ACTION_INVOKE, "Reset"});
  nodes[3].flags |= VL_SEM_EXPANDED;  // the language menu is open
  app.send(nodes);
  // Looks an action up by name, so the cases below do not depend on its index. A missing action
  // fails the test instead of passing for a refused one.
  auto act = [&](uint64_t id, const char* name) {
    AtkAction* action = ATK_ACTION(node(id));
    for (int i = 0; i < atk_action_get_n_actions(action); ++i) {
      if (std::string(atk_action_get_name(action, i)) == name)
        return atk_action_do_action(action, i) != FALSE;
    }
    ADD_FAILURE() << "node " << id << " has no action " << name;
    return false;
  };
  // True means that the request was accepted, not that the app has acted on it yet.
  EXPECT_TRUE(act(7, "click"));
  EXPECT_FALSE(act(10, "click")) << "disabled";
  EXPECT_TRUE(app.actions.empty()) << "the app acts from the loop, not inside the call";
  // Runs the queue. Only the accepted click is in it; the disabled button's was refused before it
  // got there.
  core.runPendingTasks();
  EXPECT_EQ(app.actions, (Actions{{7, VL_ACTION_INVOKE}}));

  app.actions.clear();
  // All five calls succeed, but two ask for a state the node already has and send nothing. No new
  // tree arrives in between, so node 3 still counts as closed after "expand", and node 4 as open
  // after "collapse".
  EXPECT_TRUE(act(9, "toggle"));
  EXPECT_TRUE(act(3, "expand"));    // opens on a press
  EXPECT_TRUE(act(3, "collapse"));  // closed already: nothing to do
  EXPECT_TRUE(act(4, "collapse"));  // takes collapse itself
  EXPECT_TRUE(act(4, "expand"));    // open already
  EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(node(3))));
  EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(node(5)))) << "not focusable";
  core.runPendingTasks();
  // Node 3 opens by an ordinary invoke, while node 4 gets the collapse action it declares. The
  // refused focus request for node 5 leaves no entry.
  EXPECT_EQ(app.actions, (Actions{{9, VL_ACTION_INVOKE},
                                  {3, VL_ACTION_INVOKE},
                                  {4, VL_ACTION_COLLAPSE},
                                  {3, VL_ACTION_FOCUS}}));
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(node(5))), 0);
}

TEST_F(AtkBridgeTest, ExtentsAreDevicePixelsOnTheScreen) {
  core.metricsChanged(200, 150, 2);
  app.send(page());
  struct Case {
    uint64_t id;  // 0: the frame
    AtkCoordType coordinates;
    AtkRectangle expected;
  };
  // Screen coordinates add the window's origin of 100, 50 to window coordinates: node 3 at 600, 8
  // in the window is at 700, 58 on the screen.
  const Case kCases[] = {
      {0, ATK_XY_SCREEN, {100, 50, 800, 600}}, {0, ATK_XY_WINDOW, {0, 0, 800, 600}},
      {3, ATK_XY_WINDOW, {600, 8, 64, 64}},    {3, ATK_XY_SCREEN, {700, 58, 64, 64}},
      {7, ATK_XY_PARENT, {20, 220, 120, 60}},  // from the dialog at 100, 100
      {2, ATK_XY_PARENT, {0, 0, 800, 80}},
  };
  for (const Case& c : kCases) {
    // No expected rectangle has a negative value, so a call that wrote nothing cannot match.
    AtkRectangle got{-1, -1, -1, -1};
    atk_component_get_extents(ATK_COMPONENT(c.id == 0 ? bridge.window() : node(c.id)), &got.x,
                              &got.y, &got.width, &got.height, c.coordinates);
    EXPECT_EQ(std::vector<int>({got.x, got.y, got.width, got.height}),
              std::vector<int>({c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
        << "node " << c.id << ", coordinates " << c.coordinates;
  }
  struct Point {
    int x, y;
    AtkCoordType coordinates;
    const char* found;
  };
  // The first two entries are the same point in the two coordinate systems: 710 - 100 = 610 and 68
  // - 50 = 18.
  const Point kPoints[] = {
      {700 + 10, 58 + 10, ATK_XY_SCREEN, "Theme"},
      {610, 18, ATK_XY_WINDOW, "Theme"},
      {150, 330, ATK_XY_WINDOW, "Close"},    // the dialog is drawn over the figures
      {790, 590, ATK_XY_WINDOW, "Velisto"},  // nothing there but the window
  };
  for (const Point& p : kPoints) {
    AtkObject* found = atk_component_ref_accessible_at_point(ATK_COMPONENT(bridge.window()), p.x,
                                                             p.y, p.coordinates);
    EXPECT_EQ(nameOf(found), p.found) << p.x << ", " << p.y;
    // A hit comes with a reference of its own, which is dropped after the name has been read.
    if (found != nullptr)
      g_object_unref(found);
  }
}

TEST_F(AtkBridgeTest, ChangesReachWhoeverHoldsTheObjects) {
  std::vector<Node> nodes = page();
  app.send(nodes);
  Signals signals;
  // Watched while the first tree stands, so the labels are the old names. Node 7 is left out, so
  // its going adds no line of its own.
  for (const uint64_t id : {0, 2, 3, 4, 5, 6})
    signals.watch(id == 0 ? bridge.window() : node(id));

  nodes[2].name = "Thema";                      // renamed
  nodes[2].flags |= VL_SEM_EXPANDED;            // opened
  nodes[3].flags &= ~uint32_t{VL_SEM_FOCUSED};  // the focus moves to the theme button
  nodes[2].flags |= VL_SEM_FOCUSED;
  nodes[4].value = "120 FPS";                             // the figures change
  // Takes out nodes 6 and 7 together, the dialog and its button.
  nodes.erase(nodes.begin() + 5, nodes.end());            // the dialog closes
  nodes.push_back({8, 1, VL_ROLE_MENU, 0, 0, "Themes"});  // a menu opens
  app.send(nodes);
  // The order counts as well: the parent reports the removal before the dialog turns defunct, the
  // old text goes before the new one comes, and focus leaves one button before it reaches the
  // other. The renamed button keeps its label "Theme". The menu comes in at index 2, the place the
  // dialog left.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{
                                "Velisto: removed 2 About",
                                "About: defunct on",
                                "Theme: property accessible-name",
                                "Theme: expanded on",
                                "Velisto: added 2 Themes",
                                "Measured: remove 0+7 144 FPS",
                                "Measured: insert 0+7 120 FPS",
                                "Measured: property accessible-description",
                                "Language: focused off",
                                "Theme: focused on",
                            }));

  bridge.windowActivated(true);
  bridge.windowActivated(true);  // told once
  bridge.windowActivated(false);
  // Activation also repeats which node has the focus, after the window's own signals. The second
  // identical call adds no line, and deactivation does not report the focus as lost.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"Velisto: active on", "Velisto: activate",
                                                      "Theme: focused on", "Velisto: active off",
                                                      "Velisto: deactivate"}));
}

TEST_F(AtkBridgeTest, AnObjectWhoseNodeLeftIsDefunct) {
  app.send(page());
  AtkObject* close = node(7);
  g_object_ref(close);  // a client holds it
  AtkObject* figures = node(5);
  // The reference also keeps the old object's address in use, so the replacement cannot be created
  // there and the comparison of pointers below means something.
  g_object_ref(figures);
  std::vector<Node> nodes = page();
  nodes.pop_back();        // the close button goes
  nodes[4].value.clear();  // the figures keep their text (the name)
  nodes[4].role = VL_ROLE_BUTTON;
  // Without a value, and as a button, node 5 no longer offers text. The same id therefore gets a
  // new object, and the old one turns defunct although its node is still in the tree.
  nodes[4].flags = 0;  // and stop being text: a new object stands for the node
  app.send(nodes);
  // A defunct object still has to answer: no name, no parent, no children, and a refusal for any
  // action.
  EXPECT_TRUE(hasState(close, ATK_STATE_DEFUNCT));
  EXPECT_EQ(nameOf(close), "");
  EXPECT_EQ(atk_object_get_parent(close), nullptr);
  EXPECT_EQ(atk_object_get_n_accessible_children(close), 0);
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(close), 0));
  EXPECT_TRUE(hasState(figures, ATK_STATE_DEFUNCT));
  EXPECT_NE(node(5), figures);
  EXPECT_FALSE(ATK_IS_TEXT(node(5)));
  EXPECT_EQ(nameOf(node(5)), "Measured");
  g_object_unref(close);
  g_object_unref(figures);
}

TEST(AtkBridge, ObjectsOutlivingTheBridgeAreDefunct) {
  SemanticsApp app;
  SemanticsApp::current = &app;
  NoBackend backend;
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  EngineCore core{backend, paragraphs, PlatformInfo{}, [] {}};
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  AtkObject* button = nullptr;
  AtkObject* frame = nullptr;
  {
    AtkBridge bridge(core, "Velisto", [] { return ScreenPoint{}; });
    app.send(page());
    // These references keep both objects alive past the bridge, as a client on the bus might.
    button = static_cast<AtkObject*>(g_object_ref(bridge.object(7)));
    frame = static_cast<AtkObject*>(g_object_ref(bridge.window()));
  }
  EXPECT_TRUE(hasState(button, ATK_STATE_DEFUNCT));
  EXPECT_TRUE(hasState(frame, ATK_STATE_DEFUNCT));
  // The bridge's application object must no longer be the root that ATK hands out.
  EXPECT_EQ(atk_get_root(), nullptr);
  // A tree sent now must not reach the destroyed bridge or the two objects still held.
  app.send(page());  // nobody listens any more
  g_object_unref(button);
  g_object_unref(frame);
}

}  // namespace
}  // namespace engine
