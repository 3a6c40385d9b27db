/*
 * Checks the semantics tree on its own, without an engine core: which node arrays build a tree,
 * how its nodes are reached, and which changes are reported between two trees. Tests write nodes
 * as Node values, `views` turns them into the ABI array, and SemanticsTree::build accepts or
 * refuses the array as a whole. The change tests vary one shared page, so each case shows the
 * effect of a single difference.
 */
#include "engine/src/semantics/semantics_tree.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/semantics/semantics_nodes.h"

namespace engine {
namespace {

using testing::Node;
using testing::views;

// For arrays that should be valid. A refused one fails the test but yields an empty tree, so the
// caller can go on without reading an empty optional. The array is gone on return, which works
// because the tree holds its own copy of the text.
SemanticsTree treeOf(const std::vector<Node>& nodes) {
  const std::vector<VlSemanticsNode> array = views(nodes);
  std::optional<SemanticsTree> tree = SemanticsTree::build(array);
  EXPECT_TRUE(tree.has_value());
  return tree.value_or(SemanticsTree());
}

// Turns a missing node into 0, an id that build refuses, so the tables can write 0 for none.
uint64_t idOf(const SemanticsNode* node) {
  return node == nullptr ? 0 : node->id;
}

// root 1: group 2 (buttons 3, 4, 5), text 6
const std::vector<Node> kPage = {
    {1, 0, VL_ROLE_GROUP},
    {2, 1, VL_ROLE_GROUP},
    {3, 2, VL_ROLE_BUTTON, 0, 0, "A"},
    {4, 2, VL_ROLE_BUTTON, 0, 0, "B"},
    {5, 2, VL_ROLE_BUTTON, 0, 0, "C"},
    {6, 1, VL_ROLE_TEXT, 0, 0, "Hello", "60"},
};

TEST(SemanticsTree, FindsParentChildrenAndSiblingsById) {
  const SemanticsTree tree = treeOf(kPage);
  ASSERT_EQ(tree.size(), 6u);
  EXPECT_EQ(idOf(tree.root()), 1u);
  struct Case {
    uint64_t id;
    uint64_t parent, first, last, next, previous;
  };
  // The columns follow Case: id, parent, first child, last child, next and previous sibling. Node
  // 2 has parent 1, children from 3 to 5 and next sibling 6, which lies four places further on in
  // the array, so finding it means passing over the whole subtree of 2.
  const Case kCases[] = {
      {1, 0, 2, 6, 0, 0},                      // the root has no parent or siblings
      {2, 1, 3, 5, 6, 0}, {3, 2, 0, 0, 4, 0},  // first child: no previous sibling
      {4, 2, 0, 0, 5, 3}, {5, 2, 0, 0, 0, 4},  // last child: no next sibling
      {6, 1, 0, 0, 0, 2},
  };
  for (const Case& c : kCases) {
    const SemanticsNode* node = tree.find(c.id);
    ASSERT_NE(node, nullptr) << c.id;
    EXPECT_EQ(idOf(tree.parent(*node)), c.parent) << c.id;
    EXPECT_EQ(idOf(tree.firstChild(*node)), c.first) << c.id;
    EXPECT_EQ(idOf(tree.lastChild(*node)), c.last) << c.id;
    EXPECT_EQ(idOf(tree.nextSibling(*node)), c.next) << c.id;
    EXPECT_EQ(idOf(tree.previousSibling(*node)), c.previous) << c.id;
  }
  EXPECT_EQ(tree.find(7), nullptr);
  EXPECT_EQ(tree.find(6)->value, "60");
  EXPECT_EQ(tree.childIds(*tree.find(2)), (std::vector<uint64_t>{3, 4, 5}));
}

TEST(SemanticsTree, CopiesTheTextItWasGiven) {
  std::vector<Node> nodes = {{1, 0}, {2, 1, VL_ROLE_TEXT, 0, 0, "name", "value"}};
  const std::vector<VlSemanticsNode> array = views(nodes);
  std::optional<SemanticsTree> tree = SemanticsTree::build(array);
  // The new texts are as long as the old ones and overwrite the same buffers the array points to.
  // A tree that kept those pointers would now read x and y.
  nodes[1].name.assign("xxxx");
  nodes[1].value.assign("yyyyy");
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->find(2)->name, "name");
  EXPECT_EQ(tree->find(2)->value, "value");
}

TEST(SemanticsTree, RefusesWhatIsNotATree) {
  struct Case {
    const char* why;
    std::vector<Node> nodes;
  };
  // Each case breaks the shape build asks for: ids are unique and not 0, the first node is the
  // only one with parent 0, and a parent comes before its children. The last rule makes {3, 2}
  // before {2, 1} invalid even though all the parents are present.
  const Case kCases[] = {
      {"an id of 0", {{1, 0}, {0, 1}}},
      {"an id seen twice", {{1, 0}, {2, 1}, {2, 1}}},
      {"a root id seen again", {{1, 0}, {1, 1}}},
      {"a first node with a parent", {{1, 5}, {5, 0}}},
      {"a second root", {{1, 0}, {2, 0}}},
      {"a parent sent after its child", {{1, 0}, {3, 2}, {2, 1}}},
      {"a parent that is not in the tree", {{1, 0}, {2, 9}}},
      {"a node its own parent", {{1, 0}, {2, 2}}},
  };
  for (const Case& c : kCases) {
    const std::vector<VlSemanticsNode> array = views(c.nodes);
    EXPECT_FALSE(SemanticsTree::build(array).has_value()) << c.why;
  }
  VlSemanticsNode nullName = Node{1, 0}.view();
  nullName.name = nullptr;
  // A length above 0 promises bytes that a null pointer can't give, so the node is refused instead
  // of read.
  nullName.nameLength = 3;
  EXPECT_FALSE(SemanticsTree::build(std::span(&nullName, 1)).has_value()) << "a null name";
  VlSemanticsNode nullValue = Node{1, 0}.view();
  nullValue.value = nullptr;
  nullValue.valueLength = 1;
  EXPECT_FALSE(SemanticsTree::build(std::span(&nullValue, 1)).has_value()) << "a null value";
  nullValue.valueLength = 0;
  EXPECT_TRUE(SemanticsTree::build(std::span(&nullValue, 1)).has_value())
      << "null text of no length is empty";
  EXPECT_TRUE(SemanticsTree::build({}).has_value()) << "no nodes: the empty tree";
}

TEST(SemanticsTree, FocusedIsTheNodeMarkedFocused) {
  EXPECT_EQ(treeOf(kPage).focused(), 0u);
  EXPECT_EQ(treeOf({{1, 0},
                    {2, 1, VL_ROLE_BUTTON, VL_SEM_FOCUSABLE},
                    {3, 1, VL_ROLE_BUTTON, VL_SEM_FOCUSABLE | VL_SEM_FOCUSED}})
                .focused(),
            3u);
}

// Turns `page` into another tree by changing one node.
std::vector<Node> with(std::vector<Node> page, uint64_t id, void (*change)(Node&)) {
  // `page` is a copy, so the shared pages stay as they are. An id that is not in the page changes
  // nothing and raises no error.
  for (Node& node : page) {
    if (node.id == id)
      change(node);
  }
  return page;
}

// Starts from an empty change set, so a case names only the fields it expects to be filled.
SemanticsChanges changed(void (*fill)(SemanticsChanges&)) {
  SemanticsChanges changes;
  fill(changes);
  return changes;
}

TEST(SemanticsChanges, SaysWhatAnAssistiveClientMustHearOf) {
  // These have to be constants: the lambdas that use them become plain function pointers and can't
  // capture, and a constexpr value can be read without a capture.
  constexpr uint32_t kLive = VL_SEM_LIVE_POLITE;
  constexpr uint32_t kCheckable = VL_SEM_CHECKABLE;
  // Starting pages that already carry a flag, so a case built on one shows the later change and
  // not the arrival of the flag itself.
  const std::vector<Node> live = with(kPage, 6, [](Node& n) { n.flags = kLive; });
  const std::vector<Node> checkable = with(kPage, 4, [](Node& n) { n.flags = kCheckable; });
  const std::vector<Node> focusOn3 = with(kPage, 3, [](Node& n) { n.flags = VL_SEM_FOCUSED; });
  struct Case {
    const char* why;
    std::vector<Node> before, after;
    SemanticsChanges expected;
  };
  const Case kCases[] = {
      {"the same tree again", kPage, kPage, {}},
      {"the first tree: everything is new", {}, kPage, changed([](SemanticsChanges& c) {
         // New nodes are listed only as added; they are not also reported for having gained
         // children.
         c.added = {1, 2, 3, 4, 5, 6};
       })},
      {"focus arrives", kPage, focusOn3, changed([](SemanticsChanges& c) {
         c.focusChanged = true;
         c.focus = 3;
       })},
      {"focus moves", focusOn3, with(kPage, 5, [](Node& n) { n.flags = VL_SEM_FOCUSED; }),
       changed([](SemanticsChanges& c) {
         c.focusChanged = true;
         c.focus = 5;
       })},
      {"focus leaves", focusOn3, kPage, changed([](SemanticsChanges& c) {
         c.focusChanged = true;
         c.focus = 0;
       })},
      {"focus stays while its node is renamed", focusOn3,
       with(focusOn3, 3, [](Node& n) { n.name = "A2"; }), changed([](SemanticsChanges& c) {
         // `focus` names the focused node even when the focus did not move; only focusChanged
         // tells whether it did.
         c.focus = 3;
         c.renamed = {3};
       })},
      {"a live region's value changes", live, with(live, 6, [](Node& n) { n.value = "59"; }),
       changed([](SemanticsChanges& c) { c.liveRegions = {6}; })},
      {"a live region's name changes", live, with(live, 6, [](Node& n) { n.name = "Bye"; }),
       changed([](SemanticsChanges& c) {
         // A new name in a live region is reported twice, as something to announce and as a
         // rename, while a new value gives only the first.
         c.liveRegions = {6};
         c.renamed = {6};
       })},
      {"a value changes outside any live region: nothing to announce",
       kPage,
       with(kPage, 6, [](Node& n) { n.value = "59"; }),
       {}},
      {"a check mark appears", checkable,
       with(checkable, 4, [](Node& n) { n.flags |= VL_SEM_CHECKED; }),
       changed([](SemanticsChanges& c) { c.toggled = {4}; })},
      {"a menu button opens", kPage,
       with(kPage, 5, [](Node& n) { n.flags = VL_SEM_EXPANDABLE | VL_SEM_EXPANDED; }),
       changed([](SemanticsChanges& c) { c.expanded = {5}; })},
      {"a node moves: nothing but its rectangle changed",
       kPage,
       with(kPage, 3, [](Node& n) { n.rect.x = 40; }),
       {}},
      {"a child is added at the end", kPage,
       [] {
         std::vector<Node> page = kPage;
         // Index 5 is just before node 6, so 7 follows 5 and becomes the last child of 2. Only its
         // parent is reported as having other children.
         page.insert(page.begin() + 5, Node{7, 2, VL_ROLE_BUTTON});
         return page;
       }(),
       changed([](SemanticsChanges& c) {
         c.added = {7};
         c.childrenChanged = {2};
       })},
      {"a subtree is removed",
       kPage,
       {{1, 0}, {6, 1, VL_ROLE_TEXT, 0, 0, "Hello", "60"}},
       changed([](SemanticsChanges& c) {
         // The whole subtree is listed as removed, but only node 1, which stays and lost a child,
         // has changed children; node 2 is gone itself.
         c.removed = {2, 3, 4, 5};
         c.childrenChanged = {1};
       })},
      {"children are reordered",
       kPage,
       {kPage[0], kPage[1], kPage[4], kPage[3], kPage[2], kPage[5]},
       changed([](SemanticsChanges& c) { c.childrenChanged = {2}; })},
      {"a node moves to another parent",
       kPage,
       {kPage[0], kPage[1], kPage[2], kPage[3], kPage[5], {5, 1, VL_ROLE_BUTTON, 0, 0, "C"}},
       changed([](SemanticsChanges& c) {
         // Node 5 leaves 2 for 1, so both parents are listed. It keeps its id and therefore counts
         // as neither added nor removed.
         c.childrenChanged = {1, 2};
       })},
      {"the tree goes", kPage, {}, changed([](SemanticsChanges& c) {
         c.removed = {1, 2, 3, 4, 5, 6};
       })},
  };
  for (const Case& c : kCases) {
    const SemanticsChanges changes = semanticsChanges(treeOf(c.before), treeOf(c.after));
    // Compared field by field, so a failure names the field along with the case.
    EXPECT_EQ(changes.focusChanged, c.expected.focusChanged) << c.why;
    EXPECT_EQ(changes.focus, c.expected.focus) << c.why;
    EXPECT_EQ(changes.liveRegions, c.expected.liveRegions) << c.why;
    EXPECT_EQ(changes.toggled, c.expected.toggled) << c.why;
    EXPECT_EQ(changes.expanded, c.expected.expanded) << c.why;
    EXPECT_EQ(changes.renamed, c.expected.renamed) << c.why;
    EXPECT_EQ(changes.added, c.expected.added) << c.why;
    EXPECT_EQ(changes.removed, c.expected.removed) << c.why;
    EXPECT_EQ(changes.childrenChanged, c.expected.childrenChanged) << c.why;
    EXPECT_EQ(changes.any(), c.expected.any()) << c.why;
  }
}

}  // namespace
}  // namespace engine
