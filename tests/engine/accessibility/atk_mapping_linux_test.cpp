/*
 * Checks how a semantics node is translated for ATK, the Linux accessibility toolkit: its role,
 * its states, its actions and its text. Each test is a table of nodes with expected answers, built
 * with one helper and run through the mapping functions in a loop. The rows share nothing and need
 * no window or bus, because the functions take a node and return a value. States come back as a
 * bit set, which is turned into words before comparing, so that a mismatch can be read.
 */
#include "engine/src/accessibility/atk_mapping_linux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Builds a node from the fields the mapping tests vary. The id is fixed at 7 because no
// expectation here depends on it, and the defaults mean no flags, no actions and no text, so a row
// spells out just what matters to it.
SemanticsNode node(uint32_t role, uint32_t flags = 0, uint32_t actions = 0, std::string name = {},
                   std::string value = {}) {
  SemanticsNode n;
  n.id = 7;
  n.role = role;
  n.flags = flags;
  n.actions = actions;
  n.name = std::move(name);
  n.value = std::move(value);
  return n;
}

std::string stateNames(uint64_t states) {
  std::string names;
  // Walks the states in the order of the ATK enum, so the words come out in that order whatever
  // order the mapping set the bits in. Expected strings must follow it: a checked entry reads
  // "checked enabled sensitive showing visible checkable", with "checked" first and "checkable"
  // near the end.
  for (int state = 0; state < ATK_STATE_LAST_DEFINED; ++state) {
    if ((states & atkState(static_cast<AtkStateType>(state))) == 0)
      continue;
    if (!names.empty())
      names += ' ';
    names += atk_state_type_get_name(static_cast<AtkStateType>(state));
  }
  return names;
}

TEST(AtkMapping, EveryRoleReadsAsItsAtkRole) {
  struct Case {
    SemanticsNode node;
    AtkRole role;
    const char* why;
  };
  // The rows also fix which rule wins when several could apply. The third node has a name and is
  // checkable, and the check box beats the grouping its name alone would give. The same flag turns
  // a button into a toggle button and a menu item into a check menu item. The last row shows the
  // fallback: 99 reads as a panel.
  const Case kCases[] = {
      {node(VL_ROLE_GROUP), ATK_ROLE_PANEL, "a nameless group only lays out"},
      {node(VL_ROLE_GROUP, 0, 0, "Display"), ATK_ROLE_GROUPING, "a named group is a section"},
      {node(VL_ROLE_GROUP, VL_SEM_CHECKABLE, VL_ACTION_TOGGLE, "Dark"), ATK_ROLE_CHECK_BOX,
       "a checkable plain node is a check box"},
      {node(VL_ROLE_TEXT, 0, 0, "Measured"), ATK_ROLE_LABEL, "text"},
      {node(VL_ROLE_TEXT, VL_SEM_LIVE_POLITE, 0, "Measured", "60 FPS"), ATK_ROLE_STATUSBAR,
       "polite live text is a status line"},
      {node(VL_ROLE_BUTTON, 0, VL_ACTION_INVOKE, "Reset meter"), ATK_ROLE_PUSH_BUTTON, "button"},
      {node(VL_ROLE_BUTTON, VL_SEM_CHECKABLE, VL_ACTION_TOGGLE), ATK_ROLE_TOGGLE_BUTTON,
       "a checkable button toggles"},
      {node(VL_ROLE_MENU_BUTTON, VL_SEM_EXPANDABLE), ATK_ROLE_PUSH_BUTTON,
       "a menu button is a button with a popup"},
      {node(VL_ROLE_MENU), ATK_ROLE_MENU, "menu"},
      {node(VL_ROLE_MENU_ITEM), ATK_ROLE_MENU_ITEM, "menu item"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE), ATK_ROLE_CHECK_MENU_ITEM, "checkable entry"},
      {node(VL_ROLE_LINK), ATK_ROLE_LINK, "link"},
      {node(VL_ROLE_DIALOG, VL_SEM_MODAL), ATK_ROLE_DIALOG, "dialog"},
      {node(VL_ROLE_SCROLL_AREA), ATK_ROLE_SCROLL_PANE, "scroll area"},
      {node(99), ATK_ROLE_PANEL, "a role this engine does not know yet"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(atkRole(c.node), c.role) << c.why;
}

TEST(AtkMapping, FlagsReadAsStates) {
  struct Case {
    SemanticsNode node;
    std::string states;
    const char* why;
  };
  // Each string lists the full set, so a state too many fails a row just as a missing one does.
  // Flags can take away as well as add: a plain node has four states, a disabled one loses
  // "enabled" and "sensitive", and an offscreen one loses "showing" and "visible". A menu button
  // gets "expandable" and "has-popup" from its role alone, without the expandable flag.
  const Case kCases[] = {
      {node(VL_ROLE_GROUP), "enabled sensitive showing visible", "a plain node"},
      {node(VL_ROLE_BUTTON, VL_SEM_FOCUSABLE | VL_SEM_FOCUSED, VL_ACTION_INVOKE),
       "enabled focusable focused sensitive showing visible", "the focused button"},
      {node(VL_ROLE_BUTTON, VL_SEM_DISABLED | VL_SEM_FOCUSABLE, VL_ACTION_INVOKE),
       "focusable showing visible", "disabled: neither enabled nor sensitive"},
      {node(VL_ROLE_LINK, VL_SEM_OFFSCREEN), "enabled sensitive",
       "scrolled out of view: neither showing nor visible"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE), "enabled sensitive showing visible checkable",
       "checkable, not checked"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE | VL_SEM_CHECKED),
       "checked enabled sensitive showing visible checkable", "checked"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKED), "enabled sensitive showing visible",
       "checked without being checkable says nothing"},
      {node(VL_ROLE_MENU_BUTTON), "enabled expandable sensitive showing visible has-popup",
       "a menu button opens, closed"},
      {node(VL_ROLE_MENU_BUTTON, VL_SEM_EXPANDED),
       "enabled expandable expanded sensitive showing visible has-popup", "open"},
      {node(VL_ROLE_GROUP, VL_SEM_EXPANDABLE | VL_SEM_EXPANDED),
       "enabled expandable expanded sensitive showing visible", "an expanded section"},
      {node(VL_ROLE_DIALOG, VL_SEM_MODAL), "enabled modal sensitive showing visible",
       "a modal dialog"},
      {node(VL_ROLE_TEXT, VL_SEM_LIVE_POLITE, 0, "Measured", "60 FPS"),
       "enabled sensitive showing visible read-only", "text is read-only"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(stateNames(atkStates(c.node)), c.states) << c.why;
}

TEST(AtkMapping, ActionsAreWhatTheNodeTakes) {
  using Actions = std::vector<AtkNodeAction>;
  struct Case {
    SemanticsNode node;
    Actions actions;
    const char* why;
  };
  // Vectors compare by length and order too, and order matters because ATK clients pick an action
  // by its index. Each entry pairs the name shown to the client with the engine action to send.
  // The two can differ: with only invoke available, "expand" and "collapse" both send invoke,
  // while a node that takes toggle and invoke lists just "toggle".
  const Case kCases[] = {
      {node(VL_ROLE_TEXT), {}, "text does nothing"},
      {node(VL_ROLE_BUTTON, 0, VL_ACTION_INVOKE | VL_ACTION_FOCUS),
       {{"click", VL_ACTION_INVOKE}},
       "a button is clicked; focus goes through the component"},
      {node(VL_ROLE_BUTTON, VL_SEM_DISABLED, VL_ACTION_INVOKE),
       {{"click", VL_ACTION_INVOKE}},
       "a disabled button lists its action, and refuses it"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE, VL_ACTION_INVOKE),
       {{"toggle", VL_ACTION_INVOKE}},
       "a checkable entry toggles on a press"},
      {node(VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE, VL_ACTION_TOGGLE | VL_ACTION_INVOKE),
       {{"toggle", VL_ACTION_TOGGLE}},
       "or on its own toggle"},
      {node(VL_ROLE_MENU_BUTTON, 0, VL_ACTION_INVOKE),
       {{"click", VL_ACTION_INVOKE}, {"expand", VL_ACTION_INVOKE}, {"collapse", VL_ACTION_INVOKE}},
       "a menu button that only opens and closes on a press"},
      {node(VL_ROLE_MENU_BUTTON, 0, VL_ACTION_INVOKE | VL_ACTION_EXPAND | VL_ACTION_COLLAPSE),
       {{"click", VL_ACTION_INVOKE},
        {"expand", VL_ACTION_EXPAND},
        {"collapse", VL_ACTION_COLLAPSE}},
       "one that takes expand and collapse itself"},
      {node(VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_UP | VL_ACTION_SCROLL_DOWN),
       {{"scroll up", VL_ACTION_SCROLL_UP}, {"scroll down", VL_ACTION_SCROLL_DOWN}},
       "a scroll area scrolls the ways it can"},
      {node(VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_UP),
       {{"scroll up", VL_ACTION_SCROLL_UP}},
       "at its end, only back"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(atkActions(c.node), c.actions) << c.why;
}

TEST(AtkMapping, TextIsTheValueElseTheName) {
  struct Case {
    SemanticsNode node;
    bool hasText;
    std::string text;
    const char* why;
  };
  // The two answers are separate: the button row has text "Reset meter" from textOf although
  // hasText says false. The group rows show what makes hasText true for a node that is not text: a
  // value such as "3 rates", or the live flag while the value is still empty.
  const Case kCases[] = {
      {node(VL_ROLE_TEXT, 0, 0, "Display"), true, "Display", "text reads its name"},
      {node(VL_ROLE_TEXT, 0, 0, "Measured", "60 FPS"), true, "60 FPS", "a value comes first"},
      {node(VL_ROLE_GROUP, 0, 0, "Results", "3 rates"), true, "3 rates", "any node with a value"},
      {node(VL_ROLE_GROUP, VL_SEM_LIVE_POLITE, 0, "Results"), true, "Results",
       "a live region, before it has a value"},
      {node(VL_ROLE_BUTTON, 0, VL_ACTION_INVOKE, "Reset meter"), false, "Reset meter",
       "a button is read by its name"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(hasText(c.node), c.hasText) << c.why;
    EXPECT_EQ(textOf(c.node), c.text) << c.why;
  }
}

}  // namespace
}  // namespace engine
