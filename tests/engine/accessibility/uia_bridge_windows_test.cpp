/*
 * Drives the UI Automation bridge through its COM providers, the way a screen reader would, over a
 * hidden window and an engine core with no real backend. A test sends a list of nodes through the
 * fake app, asks the bridge for providers by node id, and checks what they answer. Actions travel
 * the other way: a provider call queues work, and the app records it once the core runs its
 * pending tasks. Most calls are made directly on the view's thread; the tests with a client thread
 * must keep that thread serving messages, or the client would wait forever.
 */
#include "engine/src/accessibility/uia_bridge_windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/src/core/engine_core.h"
#include "engine/src/system/system_libraries_windows.h"
#include "engine/src/system/wide_text_windows.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/semantics/semantics_app.h"

namespace engine {
namespace {

using testing::NoBackend;
using testing::Node;
using testing::SemanticsApp;

// What a provider returns once its node has left the tree or its window is gone.
constexpr HRESULT kGone = uia::kElementNotAvailable;

// A popup window standing in for the view: it answers UI Automation through `bridge`.
class TestWindow {
 public:
  TestWindow() {
    // A window class can be registered once per process under one name, while each test creates a
    // fresh window. The static local registers it on first use and keeps the result for later
    // windows.
    static const bool registered = [] {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof(windowClass);
      windowClass.lpfnWndProc = &procedure;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"VelistoUiaBridgeTest";
      return RegisterClassExW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    // A popup has no frame, so its client area is the full 400 by 300 pixels, the size the fixture
    // gives the core at scale 1. It is never made visible.
    window_ = CreateWindowExW(0, L"VelistoUiaBridgeTest", L"semantics", WS_POPUP, 120, 80, 400, 300,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(window_, nullptr);
  }
  ~TestWindow() {
    // Cleared first because DestroyWindow sends messages to the procedure, which must not reach a
    // bridge any more.
    bridge = nullptr;
    DestroyWindow(window_);
  }
  HWND window() const { return window_; }
  POINT origin() const {
    POINT point{0, 0};
    ClientToScreen(window_, &point);
    return point;
  }

  // Static because the window procedure is a plain function with no link to the test object. It
  // also means one bridge at a time.
  static inline UiaBridge* bridge = nullptr;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // An empty answer means the request was not for the bridge's root, and the message goes on to
    // the default handling.
    if (bridge != nullptr && message == WM_GETOBJECT) {
      if (const std::optional<LRESULT> answer = bridge->getObject(wparam, lparam))
        return *answer;
    }
    // A call made on another thread arrives here as a message and runs on the window's thread. It
    // is handled without looking at the bridge pointer, since the message itself carries the call.
    if (message == kAccessibilityCallMessage)
      return UiaBridge::runCall(lparam);
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND window_ = nullptr;
};

template <typename Interface>
ComPtr<Interface> as(IUnknown* object, REFIID iid) {
  // Null in, or an interface the object does not have, gives null out. The result owns the
  // reference that QueryInterface added.
  ComPtr<Interface> result;
  if (object != nullptr)
    object->QueryInterface(iid, reinterpret_cast<void**>(result.GetAddressOf()));
  return result;
}

ComPtr<IRawElementProviderFragment> fragment(IUnknown* object) {
  return as<IRawElementProviderFragment>(object, IID_IRawElementProviderFragment);
}

// A property as text: a BSTR as it is, numbers and truth values in decimal, "" for none.
std::string property(IUnknown* object, PROPERTYID id) {
  ComPtr<IRawElementProviderSimple> simple =
      as<IRawElementProviderSimple>(object, IID_IRawElementProviderSimple);
  // The two error words differ from the empty string, which stands for a successful call with no
  // value. A failed expectation then shows whether the object, the call or the value was at fault.
  if (simple == nullptr)
    return "no provider";
  VARIANT value;
  VariantInit(&value);
  if (FAILED(simple->GetPropertyValue(id, &value)))
    return "failed";
  std::string text;
  // The length comes from the BSTR itself, and a null BSTR counts as empty. The text is copied out
  // before VariantClear frees the string.
  if (value.vt == VT_BSTR)
    text = narrow(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)));
  else if (value.vt == VT_I4)
    text = std::to_string(value.lVal);
  else if (value.vt == VT_BOOL)
    text = value.boolVal == VARIANT_TRUE ? "true" : "false";
  VariantClear(&value);
  return text;
}

// Runs `client` on a thread of its own, as a screen reader in another process would, while this
// (the view's) thread serves messages until it is done.
void runAsClient(HWND window, const std::function<void()>& client) {
  std::atomic<bool> done = false;
  std::thread thread([&] {
    client();
    // The flag has to be set before the message is posted. The other way round, the loop could
    // wake, find the flag still false and then block in GetMessage with nothing left to wake it.
    done = true;
    PostMessageW(window, WM_NULL, 0, 0);  // wakes the loop below
  });
  MSG message;
  // GetMessage also delivers messages sent from other threads while it waits, which is how the
  // client's calls get served. Joining afterwards makes the client's writes visible to the caller.
  while (!done && GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  thread.join();
}

// The node a provider stands for, by its automation id; "root" for the fragment root.
std::string nodeOf(IUnknown* object) {
  if (object == nullptr)
    return "none";
  // Asked before the automation id, so the root reads as "root" and not as a node number. Only the
  // root is expected to have this interface.
  if (as<IRawElementProviderFragmentRoot>(object, IID_IRawElementProviderFragmentRoot))
    return "root";
  return property(object, uia::kAutomationIdProperty);
}

// Tells a failed call, "failed", from one that succeeds but finds nobody in that direction,
// "none".
std::string navigate(IUnknown* from, NavigateDirection direction) {
  ComPtr<IRawElementProviderFragment> start = fragment(from);
  ComPtr<IRawElementProviderFragment> next;
  if (start == nullptr || FAILED(start->Navigate(direction, next.GetAddressOf())))
    return "failed";
  return nodeOf(next.Get());
}

// The tests rely on this shape: node 1 is the root with children 2, 5 and 6; node 2 holds buttons
// 3 and 4; node 5 is the live figure; dialog 6 holds button 7. They stand in id order, so nodes[3]
// is node 4.
std::vector<Node> page() {
  return testing::samplePage("Frames per second", "144");
}

class UiaBridgeTest : public ::testing::Test {
 protected:
  UiaBridgeTest() {
    // The app is made current before the core starts, because start receives just the entry
    // function and no app object. The bridge is handed to the window procedure last, when
    // everything it uses is ready.
    SemanticsApp::current = &app;
    EXPECT_TRUE(core.start(&SemanticsApp::entry));
    core.metricsChanged(400, 300, 1);
    TestWindow::bridge = &bridge;
  }
  // Runs before the members are destroyed, so a message that arrives while they go no longer finds
  // the bridge.
  ~UiaBridgeTest() override { TestWindow::bridge = nullptr; }

  ComPtr<IRawElementProviderSimple> node(uint64_t id) { return bridge.provider(id); }

  // The order of the members matters: the core refers to the backend and the paragraph cache, and
  // the bridge to the window and the core. Destruction runs in reverse, so the bridge ends before
  // what it refers to.
  SemanticsApp app;
  NoBackend backend;
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  EngineCore core{backend, paragraphs, PlatformInfo{}, [] {}};
  TestWindow window;
  UiaBridge bridge{window.window(), core};
};

TEST_F(UiaBridgeTest, TheRootAnswersWmGetObjectAndEnablesSemanticsOnce) {
  EXPECT_EQ(SendMessageW(window.window(), WM_GETOBJECT, 0, OBJID_CLIENT),
            DefWindowProcW(window.window(), WM_GETOBJECT, 0, OBJID_CLIENT))
      << "other objects are the default handling's";
  // Asking for some other object must not count as a client arriving. After the two root requests
  // the list holds a single 1, so the second request did not enable semantics again.
  EXPECT_TRUE(app.enabled.empty());
  SendMessageW(window.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId));
  SendMessageW(window.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId));
  EXPECT_EQ(app.enabled, (std::vector<int>{1}));
  EXPECT_TRUE(core.semanticsEnabled());

  ProviderOptions options{};
  ASSERT_EQ(bridge.root()->get_ProviderOptions(&options), S_OK);
  // COM threading asks UI Automation to bring calls to the thread that owns the provider, which is
  // the view's thread.
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  ComPtr<IRawElementProviderSimple> host;
  EXPECT_EQ(bridge.root()->get_HostRawElementProvider(host.GetAddressOf()), S_OK);
  EXPECT_NE(host, nullptr) << "the window's own provider hosts the root";
}

TEST_F(UiaBridgeTest, FragmentsNavigateTheTree) {
  app.send(page());
  IRawElementProviderSimple* root = bridge.root();
  struct Case {
    uint64_t from;  // 0: the fragment root
    NavigateDirection direction;
    const char* to;
  };
  const Case kCases[] = {
      {0, NavigateDirection_FirstChild, "2"},
      {0, NavigateDirection_LastChild, "6"},
      {0, NavigateDirection_Parent, "none"},
      {0, NavigateDirection_NextSibling, "none"},
      {2, NavigateDirection_Parent, "root"},
      {2, NavigateDirection_NextSibling, "5"},
      {2, NavigateDirection_PreviousSibling, "none"},
      {2, NavigateDirection_FirstChild, "3"},
      {2, NavigateDirection_LastChild, "4"},
      {4, NavigateDirection_PreviousSibling, "3"},
      {4, NavigateDirection_Parent, "2"},
      {5, NavigateDirection_FirstChild, "none"},
      {6, NavigateDirection_PreviousSibling, "5"},
      {7, NavigateDirection_Parent, "6"},
  };
  for (const Case& c : kCases) {
    ComPtr<IRawElementProviderSimple> from = c.from == 0 ? root : node(c.from);
    EXPECT_EQ(navigate(from.Get(), c.direction), c.to) << c.from << " " << c.direction;
  }
  // Providers are compared by address: the same node must give the same object, and an unknown id
  // gives null.
  EXPECT_EQ(node(1).Get(), root) << "the tree's root is the window's fragment root";
  EXPECT_EQ(node(3).Get(), node(3).Get()) << "one provider per node";
  EXPECT_EQ(node(99), nullptr);

  ComPtr<IRawElementProviderFragmentRoot> rootOf;
  ASSERT_EQ(fragment(node(7).Get())->get_FragmentRoot(rootOf.GetAddressOf()), S_OK);
  EXPECT_EQ(nodeOf(rootOf.Get()), "root");

  SAFEARRAY* runtimeId = nullptr;
  ASSERT_EQ(fragment(node(7).Get())->GetRuntimeId(&runtimeId), S_OK);
  ASSERT_NE(runtimeId, nullptr);
  // The id has three parts and starts with the append marker, which tells UI Automation to make it
  // unique by adding the window's own id. The caller owns the array and destroys it.
  std::vector<int> ids(3);
  for (LONG i = 0; i < 3; ++i)
    SafeArrayGetElement(runtimeId, &i, &ids[i]);
  SafeArrayDestroy(runtimeId);
  EXPECT_EQ(ids, (std::vector<int>{uia::kAppendRuntimeId, 7, 0}));
}

TEST_F(UiaBridgeTest, PropertiesSayWhatEachNodeIs) {
  std::vector<Node> nodes = page();
  nodes.push_back({8, 1, VL_ROLE_MENU, 0, 0, "Languages"});
  nodes.push_back(
      {9, 8, VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE | VL_SEM_CHECKED, VL_ACTION_INVOKE, "Deutsch"});
  nodes.push_back({10, 1, VL_ROLE_LINK, VL_SEM_OFFSCREEN, VL_ACTION_INVOKE, "Feedback"});
  nodes.push_back({11, 1, VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_DOWN, "Details"});
  nodes.push_back({12, 1, VL_ROLE_BUTTON, VL_SEM_DISABLED, VL_ACTION_INVOKE, "Reset"});
  app.send(nodes);
  struct Case {
    uint64_t id;
    PROPERTYID property;
    std::string expected;
  };
  const std::string button = std::to_string(uia::kButton);
  // Expected values are compared as text, so numeric constants are turned into decimals first.
  // Node 9 has only the checkable and checked flags, which is enough for the toggle state to read
  // on. Node 4 is expandable but not expanded and reads as collapsed. Both the root and the scroll
  // area are panes.
  const Case kCases[] = {
      {1, uia::kControlTypeProperty, std::to_string(uia::kPane)},
      {2, uia::kControlTypeProperty, std::to_string(uia::kGroup)},
      {3, uia::kControlTypeProperty, button},
      {5, uia::kControlTypeProperty, std::to_string(uia::kText)},
      {6, uia::kControlTypeProperty, std::to_string(uia::kWindow)},
      {7, uia::kControlTypeProperty, button},
      {8, uia::kControlTypeProperty, std::to_string(uia::kMenu)},
      {9, uia::kControlTypeProperty, std::to_string(uia::kMenuItem)},
      {10, uia::kControlTypeProperty, std::to_string(uia::kHyperlink)},
      {11, uia::kControlTypeProperty, std::to_string(uia::kPane)},
      {3, uia::kNameProperty, "Theme"},
      {2, uia::kNameProperty, ""},
      {5, uia::kValueProperty, "144"},
      {4, uia::kHasKeyboardFocusProperty, "true"},
      {3, uia::kHasKeyboardFocusProperty, "false"},
      {3, uia::kIsKeyboardFocusableProperty, "true"},
      {5, uia::kIsKeyboardFocusableProperty, "false"},
      {10, uia::kIsOffscreenProperty, "true"},
      {9, uia::kIsOffscreenProperty, "false"},
      {12, uia::kIsEnabledProperty, "false"},
      {7, uia::kIsEnabledProperty, "true"},
      {5, uia::kLiveSettingProperty, std::to_string(uia::kLivePolite)},
      {7, uia::kLiveSettingProperty, std::to_string(uia::kLiveOff)},
      {6, uia::kIsDialogProperty, "true"},
      {7, uia::kIsDialogProperty, "false"},
      {2, uia::kIsControlElementProperty, "false"},  // a nameless group only lays out
      {2, uia::kIsContentElementProperty, "false"},
      {1, uia::kIsControlElementProperty, "true"},
      {3, uia::kIsControlElementProperty, "true"},
      {9, uia::kToggleStateProperty, std::to_string(uia::kToggleOn)},
      {4, uia::kExpandCollapseStateProperty, std::to_string(uia::kCollapsed)},
      {7, uia::kAutomationIdProperty, "7"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(property(node(c.id).Get(), c.property), c.expected)
        << "node " << c.id << ", property " << c.property;
}

TEST_F(UiaBridgeTest, PatternsAreOfferedWhereANodeTakesThem) {
  std::vector<Node> nodes = page();
  nodes.push_back({9, 1, VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE, VL_ACTION_INVOKE, "Dark"});
  nodes.push_back({11, 1, VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_DOWN, "Details"});
  app.send(nodes);
  struct Case {
    uint64_t id;
    PATTERNID pattern;
    bool offered;
  };
  // Invoke and toggle exclude each other here: the checkable item takes invoke as its action, yet
  // offers toggle and not invoke. The value pattern follows from having a value, so the figure has
  // it and button 3 does not.
  const Case kCases[] = {
      {7, uia::kInvokePattern, true},         {7, uia::kTogglePattern, false},
      {9, uia::kTogglePattern, true},         {9, uia::kInvokePattern, false},
      {3, uia::kExpandCollapsePattern, true}, {7, uia::kExpandCollapsePattern, false},
      {5, uia::kValuePattern, true},          {5, uia::kInvokePattern, false},
      {3, uia::kValuePattern, false},         {11, uia::kScrollPattern, true},
      {7, uia::kScrollPattern, false},
  };
  for (const Case& c : kCases) {
    ComPtr<IUnknown> pattern;
    // A pattern the node does not offer is still a successful call, with null as the result. The
    // failure code is kept for other cases, so both the code and the pointer are checked.
    ASSERT_EQ(node(c.id)->GetPatternProvider(c.pattern, pattern.GetAddressOf()), S_OK);
    EXPECT_EQ(pattern != nullptr, c.offered) << "node " << c.id << ", pattern " << c.pattern;
  }
}

TEST_F(UiaBridgeTest, PatternsActThroughTheAppFromTheLoop) {
  std::vector<Node> nodes = page();
  nodes.push_back(
      {9, 1, VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE | VL_SEM_CHECKED, VL_ACTION_INVOKE, "Dark"});
  nodes.push_back({10, 1, VL_ROLE_MENU_ITEM, VL_SEM_CHECKABLE, VL_ACTION_TOGGLE, "Light"});
  nodes.push_back({12, 1, VL_ROLE_BUTTON, VL_SEM_DISABLED, VL_ACTION_INVOKE, "Reset"});
  app.send(nodes);
  auto pattern = [&](uint64_t id, PATTERNID which) {
    ComPtr<IUnknown> found;
    node(id)->GetPatternProvider(which, found.GetAddressOf());
    return found;
  };
  auto invoke = [](const ComPtr<IUnknown>& found) {
    // The cast holds because a pattern provider is handed out as the IUnknown base of that very
    // pattern interface. Asking for one pattern and casting to another would be undefined.
    return static_cast<uia::InvokeProvider*>(found.Get())->Invoke();
  };
  // S_OK means the action was accepted, not that it has happened. The disabled button is refused
  // at once, so just node 7 appears after the pending tasks have run.
  EXPECT_EQ(invoke(pattern(7, uia::kInvokePattern)), S_OK);
  EXPECT_EQ(invoke(pattern(12, uia::kInvokePattern)), uia::kElementNotEnabled);
  EXPECT_TRUE(app.actions.empty()) << "the app acts from the loop, not inside the call";
  core.runPendingTasks();
  EXPECT_EQ(app.actions, (std::vector<std::pair<uint64_t, uint32_t>>{{7, VL_ACTION_INVOKE}}));

  app.actions.clear();
  // Node 9 is checked and takes only invoke, node 10 is unchecked and takes toggle. Both are
  // toggled by the same call, and the bridge picks the action each of them takes.
  auto* dark = static_cast<uia::ToggleProvider*>(pattern(9, uia::kTogglePattern).Get());
  auto* light = static_cast<uia::ToggleProvider*>(pattern(10, uia::kTogglePattern).Get());
  uia::ToggleState state = uia::kToggleIndeterminate;
  ASSERT_EQ(dark->get_ToggleState(&state), S_OK);
  EXPECT_EQ(state, uia::kToggleOn);
  ASSERT_EQ(light->get_ToggleState(&state), S_OK);
  EXPECT_EQ(state, uia::kToggleOff);
  EXPECT_EQ(dark->Toggle(), S_OK);   // takes only invoke
  EXPECT_EQ(light->Toggle(), S_OK);  // takes toggle
  core.runPendingTasks();
  EXPECT_EQ(app.actions, (std::vector<std::pair<uint64_t, uint32_t>>{{9, VL_ACTION_INVOKE},
                                                                     {10, VL_ACTION_TOGGLE}}));

  app.actions.clear();
  auto* theme =
      static_cast<uia::ExpandCollapseProvider*>(pattern(3, uia::kExpandCollapsePattern).Get());
  auto* language =
      static_cast<uia::ExpandCollapseProvider*>(pattern(4, uia::kExpandCollapsePattern).Get());
  uia::ExpandCollapseState expanded = uia::kLeafNode;
  ASSERT_EQ(theme->get_ExpandCollapseState(&expanded), S_OK);
  EXPECT_EQ(expanded, uia::kCollapsed);
  // The state is judged by the last tree the app sent. Expand has only queued a press, so node 3
  // still counts as closed and the Collapse that follows succeeds without queueing anything. Four
  // calls therefore give three actions.
  EXPECT_EQ(theme->Expand(), S_OK);     // opens on a press
  EXPECT_EQ(theme->Collapse(), S_OK);   // already closed: nothing to do
  EXPECT_EQ(language->Expand(), S_OK);  // takes expand itself
  EXPECT_EQ(fragment(node(3).Get())->SetFocus(), S_OK);
  core.runPendingTasks();
  EXPECT_EQ(app.actions, (std::vector<std::pair<uint64_t, uint32_t>>{
                             {3, VL_ACTION_INVOKE}, {4, VL_ACTION_EXPAND}, {3, VL_ACTION_FOCUS}}));
  // Index 2 is node 3. Once the new tree is sent, the provider obtained earlier reports the new
  // state, so a client need not fetch it again.
  nodes[2].flags |= VL_SEM_EXPANDED;
  app.send(nodes);
  ASSERT_EQ(theme->get_ExpandCollapseState(&expanded), S_OK);
  EXPECT_EQ(expanded, uia::kExpanded);

  app.actions.clear();
  nodes.push_back(
      {11, 1, VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_UP | VL_ACTION_SCROLL_DOWN, "Details"});
  nodes.push_back({13, 1, VL_ROLE_SCROLL_AREA, 0, VL_ACTION_SCROLL_UP, "At its end"});
  app.send(nodes);
  auto* details = static_cast<uia::ScrollProvider*>(pattern(11, uia::kScrollPattern).Get());
  auto* atEnd = static_cast<uia::ScrollProvider*>(pattern(13, uia::kScrollPattern).Get());
  // The sign picks the direction and the step size does not matter: a small increment becomes
  // scroll down and a large decrement scroll up.
  EXPECT_EQ(details->Scroll(uia::kNoAmount, uia::kSmallIncrement), S_OK);
  EXPECT_EQ(details->Scroll(uia::kNoAmount, uia::kLargeDecrement), S_OK);
  EXPECT_EQ(details->Scroll(uia::kSmallIncrement, uia::kNoAmount), uia::kInvalidOperation)
      << "nothing scrolls sideways";
  EXPECT_EQ(atEnd->Scroll(uia::kNoAmount, uia::kSmallIncrement), uia::kInvalidOperation);
  double percent = 0;
  ASSERT_EQ(atEnd->get_VerticalScrollPercent(&percent), S_OK);
  // The position is derived from the actions: a node that can scroll up but not down must be at
  // its end, so it reports 100 percent. For the same reason its increment above is refused and
  // queues nothing.
  EXPECT_EQ(percent, 100.0);
  BOOL scrollable = FALSE;
  ASSERT_EQ(details->get_VerticallyScrollable(&scrollable), S_OK);
  EXPECT_TRUE(scrollable);
  core.runPendingTasks();
  EXPECT_EQ(app.actions, (std::vector<std::pair<uint64_t, uint32_t>>{{11, VL_ACTION_SCROLL_DOWN},
                                                                     {11, VL_ACTION_SCROLL_UP}}));

  auto* figure = static_cast<uia::ValueProvider*>(pattern(5, uia::kValuePattern).Get());
  BSTR value = nullptr;
  ASSERT_EQ(figure->get_Value(&value), S_OK);
  EXPECT_EQ(std::wstring(value), L"144");
  // The caller owns the returned string and has to free it.
  SysFreeString(value);
  BOOL readOnly = FALSE;
  ASSERT_EQ(figure->get_IsReadOnly(&readOnly), S_OK);
  EXPECT_TRUE(readOnly);
}

TEST_F(UiaBridgeTest, BoundingRectanglesAreScreenPixelsAtTheViewsScale) {
  app.send(page());
  const POINT origin = window.origin();
  struct Case {
    float ratio;
    uint64_t id;
    UiaRect expected;  // relative to the client area's origin
  };
  // Node rectangles are in logical units and are multiplied by the ratio. For node 7, {60, 160,
  // 60, 30} times 1.5 gives {90, 240, 90, 45}. Node 4's left edge at 510 lies beyond the 400 pixel
  // client area, so rectangles are not clipped to the window.
  const Case kCases[] = {
      {1.0f, 7, {60, 160, 60, 30}},
      {1.0f, 3, {300, 4, 32, 32}},
      {1.5f, 7, {90, 240, 90, 45}},
      {1.5f, 4, {510, 6, 48, 48}},
  };
  for (const Case& c : kCases) {
    // The window keeps its 400 by 300 pixels, so the logical size shrinks as the ratio grows. Both
    // ratios are exact in binary, which lets the results be compared as doubles.
    core.metricsChanged(400 / c.ratio, 300 / c.ratio, c.ratio);
    UiaRect rect{};
    ASSERT_EQ(fragment(node(c.id).Get())->get_BoundingRectangle(&rect), S_OK);
    EXPECT_DOUBLE_EQ(rect.left, origin.x + c.expected.left) << c.ratio << " " << c.id;
    EXPECT_DOUBLE_EQ(rect.top, origin.y + c.expected.top) << c.ratio << " " << c.id;
    EXPECT_DOUBLE_EQ(rect.width, c.expected.width) << c.ratio << " " << c.id;
    EXPECT_DOUBLE_EQ(rect.height, c.expected.height) << c.ratio << " " << c.id;
  }

  core.metricsChanged(400 / 1.5f, 300 / 1.5f, 1.5f);
  // Takes client pixels and adds the window's origin, since hit testing works in screen
  // coordinates. The point (91, 241) is one pixel inside button 7, whose corner at this scale is
  // (90, 240). A point that no node covers gives the root, not null.
  auto hit = [&](double x, double y) {
    ComPtr<IRawElementProviderFragmentRoot> root =
        as<IRawElementProviderFragmentRoot>(bridge.root(), IID_IRawElementProviderFragmentRoot);
    ComPtr<IRawElementProviderFragment> found;
    EXPECT_EQ(root->ElementProviderFromPoint(origin.x + x, origin.y + y, found.GetAddressOf()),
              S_OK);
    return nodeOf(found.Get());
  };
  EXPECT_EQ(hit(91, 241), "7") << "inside the dialog's button";
  EXPECT_EQ(hit(20 * 1.5, 65 * 1.5), "5") << "the figure";
  EXPECT_EQ(hit(80 * 1.5, 100 * 1.5), "6") << "the dialog, drawn over the figure";
  EXPECT_EQ(hit(390 * 1.5, 290 * 1.5), "root");
}

TEST_F(UiaBridgeTest, FocusIsTheNodeMarkedFocused) {
  app.send(page());
  ComPtr<IRawElementProviderFragmentRoot> root =
      as<IRawElementProviderFragmentRoot>(bridge.root(), IID_IRawElementProviderFragmentRoot);
  ComPtr<IRawElementProviderFragment> focused;
  ASSERT_EQ(root->GetFocus(focused.GetAddressOf()), S_OK);
  EXPECT_EQ(nodeOf(focused.Get()), "4");
  std::vector<Node> nodes = page();
  nodes[3].flags &= ~static_cast<uint32_t>(VL_SEM_FOCUSED);
  app.send(nodes);
  // GetAddressOf does not release what the pointer holds, so it is emptied first. Otherwise the
  // old node could remain and hide that the second call found nobody.
  focused.Reset();
  ASSERT_EQ(root->GetFocus(focused.GetAddressOf()), S_OK);
  EXPECT_EQ(focused, nullptr);
}

TEST_F(UiaBridgeTest, AProviderWhoseNodeLeftAnswersThatItIsGone) {
  app.send(page());
  // Both pointers hold references, so the COM objects outlive their node. This is the position of
  // a client that kept an element from an earlier tree.
  ComPtr<IRawElementProviderSimple> close = node(7);
  ComPtr<IUnknown> invoke;
  ASSERT_EQ(close->GetPatternProvider(uia::kInvokePattern, invoke.GetAddressOf()), S_OK);
  std::vector<Node> nodes = page();
  nodes.pop_back();  // the dialog's button
  nodes.pop_back();  // the dialog
  app.send(nodes);

  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(close->GetPropertyValue(uia::kNameProperty, &value), kGone);
  ComPtr<IRawElementProviderFragment> next;
  EXPECT_EQ(fragment(close.Get())->Navigate(NavigateDirection_Parent, next.GetAddressOf()), kGone);
  UiaRect rect{};
  EXPECT_EQ(fragment(close.Get())->get_BoundingRectangle(&rect), kGone);
  // The call itself reports that the node is gone, and the empty list after the pending tasks
  // shows that nothing was queued for it.
  EXPECT_EQ(static_cast<uia::InvokeProvider*>(invoke.Get())->Invoke(), kGone);
  core.runPendingTasks();
  EXPECT_TRUE(app.actions.empty());
  EXPECT_EQ(navigate(bridge.root(), NavigateDirection_LastChild), "5");

  bridge.disconnect();
  // Disconnecting leaves the root object alive but makes it answer like a node that left. Node 5
  // was still in the tree, yet the bridge no longer gives out a provider for it.
  EXPECT_EQ(bridge.root()->GetPropertyValue(uia::kNameProperty, &value), kGone)
      << "a window that went takes its root with it";
  EXPECT_EQ(fragment(node(5).Get()), nullptr);
}

TEST_F(UiaBridgeTest, ACallFromAnotherThreadIsAnsweredOnTheViewsThread) {
  app.send(page());
  // The provider is obtained on the view's thread and then used from the client's. The name is
  // read after the client thread has been joined, so the plain string needs no lock.
  ComPtr<IRawElementProviderSimple> theme = node(3);
  std::string name;
  runAsClient(window.window(), [&] { name = property(theme.Get(), uia::kNameProperty); });
  EXPECT_EQ(name, "Theme");
}

// Records what the bridge raises instead of telling UI Automation.
struct RaisedEvents {
  // Static because these functions replace plain function pointers, which carry no object. It must
  // be set before the bridge raises anything.
  static inline std::vector<std::string>* log = nullptr;

  static std::string nodeName(IRawElementProviderSimple* provider) { return nodeOf(provider); }
  static HRESULT WINAPI event(IRawElementProviderSimple* provider, EVENTID id) {
    log->push_back("event " + std::to_string(id) + " " + nodeName(provider));
    return S_OK;
  }
  static HRESULT WINAPI propertyChanged(IRawElementProviderSimple* provider, PROPERTYID id, VARIANT,
                                        VARIANT after) {
    // The new value is logged as a decimal or as text, and as nothing for other types. The old
    // value is ignored. The variants are not cleared, as they belong to the caller.
    std::string now = after.vt == VT_I4 ? std::to_string(after.lVal) : "";
    if (after.vt == VT_BSTR)
      now = narrow(after.bstrVal);
    log->push_back("property " + std::to_string(id) + " " + nodeName(provider) + " " + now);
    return S_OK;
  }
  static HRESULT WINAPI structureChanged(IRawElementProviderSimple* provider, int change, int*,
                                         int) {
    log->push_back("structure " + std::to_string(change) + " " + nodeName(provider));
    return S_OK;
  }
  // Pretends that a client listens, so that a bridge asking first does not skip its events.
  static BOOL WINAPI listening() { return TRUE; }
};

TEST_F(UiaBridgeTest, EachUpdateRaisesTheEventsOfWhatChanged) {
  AutomationLibraries& libraries = automationLibraries();
  // The table of system functions is shared by the process, so it is copied here and put back at
  // the end. Checks that return early would skip that and leave later tests calling into this
  // one's log, so the ones below let the test go on.
  const AutomationLibraries saved = libraries;
  std::vector<std::string> log;
  RaisedEvents::log = &log;
  libraries.uiaRaiseAutomationEvent = &RaisedEvents::event;
  libraries.uiaRaiseAutomationPropertyChangedEvent = &RaisedEvents::propertyChanged;
  libraries.uiaRaiseStructureChangedEvent = &RaisedEvents::structureChanged;
  libraries.uiaClientsAreListening = &RaisedEvents::listening;

  app.send(page());
  EXPECT_TRUE(log.empty()) << "nothing is raised before a client asked";
  SendMessageW(window.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId));
  std::vector<Node> nodes = page();
  nodes[3].flags = VL_SEM_FOCUSABLE | VL_SEM_EXPANDABLE | VL_SEM_EXPANDED;  // language opens
  nodes[2].flags |= VL_SEM_FOCUSED;                                         // theme focused
  nodes[4].value = "143";
  nodes[6].name = "Schließen";
  // Removes node 7, so its new name raises nothing. One child leaving and another arriving under
  // node 6 give a single structure event on the parent.
  nodes.pop_back();
  nodes.push_back({8, 6, VL_ROLE_BUTTON, 0, VL_ACTION_INVOKE, "Licenses"});
  app.send(nodes);
  const std::string expanded = std::to_string(uia::kExpandCollapseStateProperty);
  // The order is part of the check: structure first, then properties, live regions and focus. The
  // figure's new value is announced as a live region change, with no property event. Focus moving
  // from node 4 to node 3 raises one event, for the node that gained it.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "structure " + std::to_string(uia::kChildrenInvalidated) + " 6",
                     "property " + expanded + " 4 " + std::to_string(uia::kExpanded),
                     "event " + std::to_string(uia::kLiveRegionChangedEvent) + " 5",
                     "event " + std::to_string(uia::kFocusChangedEvent) + " 3",
                 }));

  log.clear();
  // Index 5 is still node 6. Becoming checkable while unchecked raises nothing, and the log below
  // covers both updates: its two entries come from the second one, the name before the toggle
  // state.
  nodes[5].flags = VL_SEM_CHECKABLE;
  app.send(nodes);
  nodes[5].flags = VL_SEM_CHECKABLE | VL_SEM_CHECKED;
  nodes[5].name = "Über";
  app.send(nodes);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "property " + std::to_string(uia::kNameProperty) + " 6 Über",
                     "property " + std::to_string(uia::kToggleStateProperty) + " 6 " +
                         std::to_string(uia::kToggleOn),
                 }));

  libraries = saved;
  RaisedEvents::log = nullptr;
}

// Through Wine's (or Windows') own UI Automation client, as a screen reader reads the window.
TEST_F(UiaBridgeTest, TheSystemsClientReadsTheTree) {
  using NodeFromHandle = HRESULT(WINAPI*)(HWND, HANDLE*);
  using GetPropertyValue = HRESULT(WINAPI*)(HANDLE, PROPERTYID, VARIANT*);
  using NodeRelease = BOOL(WINAPI*)(HANDLE);
  // The client functions are looked up at run time and called through the types declared above,
  // whose signatures and calling convention must match the library's.
  const HMODULE core32 = loadFromSystem32(L"uiautomationcore.dll");
  ASSERT_NE(core32, nullptr);
  const auto fromHandle = reinterpret_cast<NodeFromHandle>(
      reinterpret_cast<void*>(GetProcAddress(core32, "UiaNodeFromHandle")));
  const auto getProperty = reinterpret_cast<GetPropertyValue>(
      reinterpret_cast<void*>(GetProcAddress(core32, "UiaGetPropertyValue")));
  const auto release = reinterpret_cast<NodeRelease>(
      reinterpret_cast<void*>(GetProcAddress(core32, "UiaNodeRelease")));
  ASSERT_TRUE(fromHandle != nullptr && getProperty != nullptr && release != nullptr);

  // As the host does: UI Automation's COM calls reach providers on the view's thread.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  std::vector<Node> nodes = page();
  nodes[0].name = "Velisto";
  nodes[2].name = "Thème";
  app.send(nodes);

  // The client runs apart from the view's thread, as a screen reader does, while the view's
  // thread serves messages.
  struct Read {
    // Starting from a failure code means that a step the client never reached shows up as a
    // failure in the checks below. They are made on the test's thread once the client has
    // finished.
    HRESULT fromHandle = E_FAIL;
    HRESULT name = E_FAIL;
    std::wstring text;
  } read;
  runAsClient(window.window(), [&] {
    // COM is set up per thread, and each successful setup is paired with a CoUninitialize on the
    // same thread. This thread owns no window and serves no messages, so it joins the
    // multithreaded apartment.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HANDLE node = nullptr;
    read.fromHandle = fromHandle(window.window(), &node);
    if (SUCCEEDED(read.fromHandle)) {
      VARIANT value;
      VariantInit(&value);
      read.name = getProperty(node, uia::kNameProperty, &value);
      if (SUCCEEDED(read.name) && value.vt == VT_BSTR)
        read.text = value.bstrVal;
      VariantClear(&value);
      // The node handle belongs to the client and is released while COM is still running on this
      // thread.
      release(node);
    }
    CoUninitialize();
  });
  CoUninitialize();

  EXPECT_EQ(read.fromHandle, S_OK);
  EXPECT_EQ(app.enabled, (std::vector<int>{1})) << "the client's WM_GETOBJECT enabled semantics";
  EXPECT_EQ(read.name, S_OK);
  // Index 0 is the root, so its name is what the client gets for the window itself.
  EXPECT_EQ(read.text, L"Velisto");
}

}  // namespace
}  // namespace engine
