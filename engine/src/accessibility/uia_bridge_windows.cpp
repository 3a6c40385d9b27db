/*
 * Serves the window's semantics tree to UI Automation clients. getObject() answers a client's
 * first request with the root provider and turns semantics on; from there clients navigate to
 * further providers, which element() makes on demand and keeps by node id. A provider call is
 * carried to the view's thread, where it looks its node up in the present tree and answers from
 * it, while actions are posted to the main queue. Tree updates arrive in semanticsUpdated(), which
 * drops providers of removed nodes and raises events. After disconnect() the shared Link is empty,
 * and providers still held by clients answer that they are not available.
 */
#include "engine/src/accessibility/uia_bridge_windows.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/src/core/engine_core.h"
#include "engine/src/system/system_libraries_windows.h"
#include "engine/src/system/wide_text_windows.h"

namespace engine {

// What a provider holds of the bridge: cleared on the view's thread when the bridge goes, read
// only there.
struct UiaBridge::Link {
  // Null once disconnect() has run. Clients can keep a provider longer than the bridge lives, so
  // providers share this Link instead of holding the bridge itself.
  UiaBridge* bridge = nullptr;
  // Window and thread are set in the bridge's constructor and not changed here afterwards, so
  // onMain() reads them from whichever thread it is called on.
  HWND window = nullptr;
  DWORD thread = 0;
};

namespace {

// Calls waiting for the view's thread, by number: the message carries the number, never an
// address, so another process sending the message runs nothing.
class WaitingCalls {
 public:
  // One table for the whole process, so numbers stay distinct across windows.
  static WaitingCalls& instance() {
    static WaitingCalls calls;
    return calls;
  }
  // Keeps the pointer, not a copy: the function lives in the frame of onMain(), which must take
  // the number out before it returns. Numbers start at 1.
  uint64_t add(std::function<void()>* call) {
    std::lock_guard lock(mutex_);
    calls_.emplace(++last_, call);
    return last_;
  }
  // Finding and erasing under one lock gives each call out at most once; an unknown or used number
  // yields null. The lock is released before the caller runs the function, so that may add calls
  // of its own.
  std::function<void()>* take(uint64_t number) {
    std::lock_guard lock(mutex_);
    const auto found = calls_.find(number);
    if (found == calls_.end())
      return nullptr;
    std::function<void()>* call = found->second;
    calls_.erase(found);
    return call;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<uint64_t, std::function<void()>*> calls_;
  uint64_t last_ = 0;
};

AutomationLibraries& automation() {
  return automationLibraries();
}

// The caller owns the result. Made by length, so empty text gives an empty BSTR that is not null;
// null means the allocation failed.
BSTR makeText(std::string_view utf8) {
  const std::wstring wide = widen(utf8);
  return automation().sysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// VariantInit's work, without importing oleaut32.dll for it.
void setEmpty(VARIANT* out) {
  *out = VARIANT{};
  out->vt = VT_EMPTY;
}

void setBool(VARIANT* out, bool value) {
  // VARIANT_TRUE is -1, not 1, so the bool is mapped rather than assigned.
  out->vt = VT_BOOL;
  out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void setInt(VARIANT* out, int value) {
  out->vt = VT_I4;
  out->lVal = value;
}

// Leaves `out` as it was when the allocation fails, so callers pass one already set to VT_EMPTY.
void setText(VARIANT* out, std::string_view utf8) {
  if (BSTR text = makeText(utf8)) {
    out->vt = VT_BSTR;
    out->bstrVal = text;
  }
}

CONTROLTYPEID controlType(const SemanticsNode& node) {
  switch (node.role) {
    case VL_ROLE_TEXT:
      return uia::kText;
    case VL_ROLE_BUTTON:
    case VL_ROLE_MENU_BUTTON:  // a button with expand/collapse
      return uia::kButton;
    case VL_ROLE_MENU:
      return uia::kMenu;
    case VL_ROLE_MENU_ITEM:
      return uia::kMenuItem;
    case VL_ROLE_LINK:
      return uia::kHyperlink;
    // Told as a window; kIsDialogProperty in describe() marks it as a dialog.
    case VL_ROLE_DIALOG:
      return uia::kWindow;
    case VL_ROLE_SCROLL_AREA:
      return uia::kPane;
    default:
      return uia::kGroup;
  }
}

// A menu button counts as expandable even without the flag.
bool expandable(const SemanticsNode& node) {
  return node.role == VL_ROLE_MENU_BUTTON || node.has(VL_SEM_EXPANDABLE);
}

// Decides which patterns a node has. GetPatternProvider() offers by it, and toggling, invoking and
// scrolling check it again, since the node may have changed after the client got the pattern.
bool supports(const SemanticsNode& node, PATTERNID pattern) {
  switch (pattern) {
    case uia::kInvokePattern:
      // A checkable node is toggled, not invoked.
      return node.takes(VL_ACTION_INVOKE) && !node.has(VL_SEM_CHECKABLE);
    case uia::kTogglePattern:
      return node.has(VL_SEM_CHECKABLE);
    case uia::kExpandCollapsePattern:
      return expandable(node);
    case uia::kValuePattern:
      return !node.value.empty();
    case uia::kScrollPattern:
      return node.takes(VL_ACTION_SCROLL_UP) || node.takes(VL_ACTION_SCROLL_DOWN);
    default:
      return false;
  }
}

// A plain container without a name only lays things out; clients skip it.
bool structural(const SemanticsNode& node) {
  return node.role == VL_ROLE_GROUP && node.name.empty();
}

// Left and top edges belong to the rectangle, right and bottom do not, so neighbours never both
// claim a point: x 10 with width 20 holds 10 but not 30.
bool contains(const VlRect& rect, float x, float y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // destroyed by Release, see the interfaces

// One node's provider, or the window's fragment root (id 0), which stands for the tree's root.
// Every interface goes through call(), which reaches the bridge on the view's thread.
class UiaBridge::Element final : public IRawElementProviderSimple,
                                 public IRawElementProviderFragment,
                                 public IRawElementProviderFragmentRoot,
                                 public uia::InvokeProvider,
                                 public uia::ToggleProvider,
                                 public uia::ExpandCollapseProvider,
                                 public uia::ValueProvider,
                                 public uia::ScrollProvider {
 public:
  Element(std::shared_ptr<Link> link, uint64_t id) : link_(std::move(link)), id_(id) {}

  IRawElementProviderSimple* simple() { return this; }
  uint64_t id() const { return id_; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    // IUnknown is a base several times over, so the cast has to choose one; COM expects the same
    // pointer for it each time. Only id 0 is a fragment root. Pattern interfaces are given out
    // whatever the node is; choosing by node is the work of GetPatternProvider().
    if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple)
      *out = static_cast<IRawElementProviderSimple*>(this);
    else if (iid == IID_IRawElementProviderFragment)
      *out = static_cast<IRawElementProviderFragment*>(this);
    else if (iid == IID_IRawElementProviderFragmentRoot && id_ == 0)
      *out = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (iid == uia::kInvokeProviderId)
      *out = static_cast<uia::InvokeProvider*>(this);
    else if (iid == uia::kToggleProviderId)
      *out = static_cast<uia::ToggleProvider*>(this);
    else if (iid == uia::kExpandCollapseProviderId)
      *out = static_cast<uia::ExpandCollapseProvider*>(this);
    else if (iid == uia::kValueProviderId)
      *out = static_cast<uia::ValueProvider*>(this);
    else if (iid == uia::kScrollProviderId)
      *out = static_cast<uia::ScrollProvider*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object may be deleted before the return.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
    // UseComThreading asks UI Automation to respect COM's threading rules; onMain() still moves a
    // call that comes in on another thread.
    if (out == nullptr)
      return E_POINTER;
    *out = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                        ProviderOptions_UseComThreading);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    // A pattern the node lacks is not an error: the answer is S_OK with null. One it has is this
    // same object under another interface.
    return call([&](UiaBridge&, const SemanticsNode& node) {
      if (!supports(node, pattern))
        return S_OK;
      switch (pattern) {
        case uia::kInvokePattern:
          *out = static_cast<uia::InvokeProvider*>(this);
          break;
        case uia::kTogglePattern:
          *out = static_cast<uia::ToggleProvider*>(this);
          break;
        case uia::kExpandCollapsePattern:
          *out = static_cast<uia::ExpandCollapseProvider*>(this);
          break;
        case uia::kScrollPattern:
          *out = static_cast<uia::ScrollProvider*>(this);
          break;
        // Only the value pattern gets here, as supports() has turned down every pattern without a
        // case.
        default:
          *out = static_cast<uia::ValueProvider*>(this);
          break;
      }
      // The reference that goes with the pointer handed to the client.
      AddRef();
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    if (out == nullptr)
      return E_POINTER;
    // Set before the call, so a failed call or a property describe() does not fill leaves a valid
    // empty VARIANT.
    setEmpty(out);
    return call([&](UiaBridge&, const SemanticsNode& node) {
      describe(node, property, out);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    // Only the root stands for a window; null tells UI Automation that a node has no host of its
    // own.
    if (id_ != 0)
      return S_OK;
    return onMain([&](UiaBridge& bridge) {
      return automation().uiaHostProviderFromHwnd(bridge.window_, out);
    });
  }

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                     IRawElementProviderFragment** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return call([&](UiaBridge& bridge, const SemanticsNode& node) {
      const SemanticsTree& tree = bridge.core_.semantics();
      // Without a tree, call() passes the root a stand-alone empty node, which the tree's own
      // navigation does not know.
      if (tree.empty())
        return S_OK;
      const SemanticsNode* next = nullptr;
      // The root has no parent or siblings inside the fragment; UI Automation finds those through
      // the host window's provider.
      const bool root = id_ == 0;
      switch (direction) {
        case NavigateDirection_Parent:
          next = root ? nullptr : tree.parent(node);
          break;
        case NavigateDirection_NextSibling:
          next = root ? nullptr : tree.nextSibling(node);
          break;
        case NavigateDirection_PreviousSibling:
          next = root ? nullptr : tree.previousSibling(node);
          break;
        case NavigateDirection_FirstChild:
          next = tree.firstChild(node);
          break;
        case NavigateDirection_LastChild:
          next = tree.lastChild(node);
          break;
        default:
          return E_INVALIDARG;
      }
      if (next != nullptr) {
        // element() answers the tree's root with the window's root provider, so going up from a
        // top node ends at the fragment root. Detach hands the ComPtr's reference to the client.
        if (ComPtr<Element> element = bridge.element(next->id))
          *out = static_cast<IRawElementProviderFragment*>(element.Detach());
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return call([&](UiaBridge&, const SemanticsNode&) -> HRESULT {
      // The window's host provider gives the root its id.
      if (id_ == 0)
        return S_OK;
      int ids[3];
      runtimeId(ids);
      SAFEARRAY* array = automation().safeArrayCreateVector(VT_I4, 0, 3);
      if (array == nullptr)
        return E_OUTOFMEMORY;
      for (LONG i = 0; i < 3; ++i)
        automation().safeArrayPutElement(array, &i, &ids[i]);
      *out = array;
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = UiaRect{};
    return call([&](UiaBridge& bridge, const SemanticsNode& node) {
      // The root covers the client area, already in screen pixels, so no ratio applies.
      // GetClientRect puts left and top at 0, which makes right and bottom the width and height.
      if (id_ == 0) {
        RECT client{};
        GetClientRect(bridge.window_, &client);
        POINT origin{0, 0};
        ClientToScreen(bridge.window_, &origin);
        *out = UiaRect{static_cast<double>(origin.x), static_cast<double>(origin.y),
                       static_cast<double>(client.right), static_cast<double>(client.bottom)};
      } else {
        *out = bridge.toScreen(node.rect);
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return S_OK;
  }

  // Names no pattern, so act() does not check for one; on the root it does nothing and succeeds.
  HRESULT STDMETHODCALLTYPE SetFocus() override { return act(VL_ACTION_FOCUS); }

  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return onMain([&](UiaBridge& bridge) {
      // root_ keeps its own reference, and the plain cast adds none for the client.
      bridge.root_->AddRef();
      *out = static_cast<IRawElementProviderFragmentRoot*>(bridge.root_.Get());
      return S_OK;
    });
  }

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                     IRawElementProviderFragment** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return onMain([&](UiaBridge& bridge) {
      // Without a tree nodeAt() gives 0, for which element() returns the window's root.
      if (ComPtr<Element> element = bridge.element(bridge.nodeAt(x, y)))
        *out = static_cast<IRawElementProviderFragment*>(element.Detach());
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return onMain([&](UiaBridge& bridge) {
      const SemanticsTree& tree = bridge.core_.semantics();
      const uint64_t focused = tree.focused();
      // The root itself having focus is the window having it: nothing inside.
      if (focused == 0 || focused == tree.root()->id)
        return S_OK;
      if (ComPtr<Element> element = bridge.element(focused))
        *out = static_cast<IRawElementProviderFragment*>(element.Detach());
      return S_OK;
    });
  }

  // InvokeProvider
  HRESULT STDMETHODCALLTYPE Invoke() override { return act(VL_ACTION_INVOKE, uia::kInvokePattern); }

  // ToggleProvider
  HRESULT STDMETHODCALLTYPE Toggle() override {
    return call([&](UiaBridge& bridge, const SemanticsNode& node) -> HRESULT {
      if (!supports(node, uia::kTogglePattern))
        return uia::kInvalidOperation;
      if (node.has(VL_SEM_DISABLED))
        return uia::kElementNotEnabled;
      // A checkable node may take only a press. supports() withholds the invoke pattern from it,
      // so the press is sent from here.
      bridge.act(node.id, node.takes(VL_ACTION_TOGGLE) ? VL_ACTION_TOGGLE : VL_ACTION_INVOKE);
      return S_OK;
    });
  }
  // Two states only: there is no flag for an indeterminate one.
  HRESULT STDMETHODCALLTYPE get_ToggleState(uia::ToggleState* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = uia::kToggleOff;
    return call([&](UiaBridge&, const SemanticsNode& node) {
      *out = node.has(VL_SEM_CHECKED) ? uia::kToggleOn : uia::kToggleOff;
      return S_OK;
    });
  }

  // ExpandCollapseProvider
  HRESULT STDMETHODCALLTYPE Expand() override { return expandOrCollapse(true); }
  HRESULT STDMETHODCALLTYPE Collapse() override { return expandOrCollapse(false); }
  HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(uia::ExpandCollapseState* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = uia::kLeafNode;
    return call([&](UiaBridge&, const SemanticsNode& node) {
      *out = node.has(VL_SEM_EXPANDED) ? uia::kExpanded : uia::kCollapsed;
      return S_OK;
    });
  }

  // ValueProvider: what the app shows, not an edit field.
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR) override { return E_ACCESSDENIED; }
  // An empty value still makes a BSTR that is not null, so null here means out of memory.
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    return call([&](UiaBridge&, const SemanticsNode& node) {
      *out = makeText(node.value);
      return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    });
  }
  // A constant, so it needs no trip to the view's thread.
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = TRUE;
    return S_OK;
  }

  // ScrollProvider: the app says which ways a node scrolls, not how far it is; the position
  // told is the start, the end or, where both ways are open, between them.
  HRESULT STDMETHODCALLTYPE Scroll(uia::ScrollAmount horizontal,
                                   uia::ScrollAmount vertical) override {
    return call([&](UiaBridge& bridge, const SemanticsNode& node) -> HRESULT {
      // Any horizontal amount is refused, even together with a vertical one.
      if (!supports(node, uia::kScrollPattern) || horizontal != uia::kNoAmount)
        return uia::kInvalidOperation;
      if (vertical == uia::kNoAmount)
        return S_OK;
      // Large and small steps are not told apart: either decrement sends one scroll up, and any
      // other amount one scroll down.
      const bool up = vertical == uia::kLargeDecrement || vertical == uia::kSmallDecrement;
      const uint32_t action = up ? VL_ACTION_SCROLL_UP : VL_ACTION_SCROLL_DOWN;
      if (!node.takes(action))
        return uia::kInvalidOperation;  // already at that end
      bridge.act(node.id, action);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE SetScrollPercent(double, double) override {
    // Only steps can be sent to the app, so no position can be set.
    return uia::kInvalidOperation;
  }
  HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = uia::kNoScroll;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = uia::kNoScroll;
    return call([&](UiaBridge&, const SemanticsNode& node) {
      const bool up = node.takes(VL_ACTION_SCROLL_UP);
      const bool down = node.takes(VL_ACTION_SCROLL_DOWN);
      // Only up open means the end, 100; only down means the start, 0; both give 50. With neither,
      // kNoScroll stays.
      if (up || down)
        *out = up && down ? 50.0 : (up ? 100.0 : 0.0);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = 100;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = 100;
    // Stays at 100, all in view, for a node that does not scroll.
    return call([&](UiaBridge&, const SemanticsNode& node) {
      if (supports(node, uia::kScrollPattern))
        *out = 50;  // part of the content shows; how much is the app's to know
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = FALSE;
    return call([&](UiaBridge&, const SemanticsNode& node) {
      *out = supports(node, uia::kScrollPattern) ? TRUE : FALSE;
      return S_OK;
    });
  }

  // Splits the 64-bit id over two ints behind the marker that has UI Automation add the window's
  // part. Id 0x100000002 gives 2, then 1.
  void runtimeId(int (&ids)[3]) const {
    ids[0] = uia::kAppendRuntimeId;
    ids[1] = static_cast<int>(static_cast<uint32_t>(id_));
    ids[2] = static_cast<int>(static_cast<uint32_t>(id_ >> 32));
  }

 private:
  // Private, so that an element ends through Release() and cannot be made on the stack.
  ~Element() = default;

  // Runs `work` with the bridge on the view's thread.
  template <typename Work>
  HRESULT onMain(Work&& work) {
    // Already on the view's thread, the work runs directly; this is also the thread on which the
    // bridge pointer may be read.
    if (GetCurrentThreadId() == link_->thread)
      return link_->bridge == nullptr ? uia::kElementNotAvailable : work(*link_->bridge);
    // Stays the answer when the message is never handled or the bridge has gone by the time it is.
    HRESULT result = uia::kElementNotAvailable;
    // Refers to locals of this frame, which works because SendMessageW blocks until the view's
    // thread has handled the message.
    std::function<void()> run = [&] {
      if (link_->bridge != nullptr)
        result = work(*link_->bridge);
    };
    // Returns once the view's thread ran it, or at once when the window is gone.
    const uint64_t number = WaitingCalls::instance().add(&run);
    SendMessageW(link_->window, kAccessibilityCallMessage, 0, static_cast<LPARAM>(number));
    // Normally runCall() has taken the number already. If the window was gone, this removes the
    // entry, which would otherwise point into a finished frame.
    WaitingCalls::instance().take(number);
    return result;
  }

  // Runs `work` with this element's node, or answers that it is gone.
  template <typename Work>
  HRESULT call(Work&& work) {
    return onMain([&](UiaBridge& bridge) -> HRESULT {
      const SemanticsTree& tree = bridge.core_.semantics();
      // Id 0 means whichever node is the root now, so the root provider carries on when a new tree
      // replaces the old one.
      const SemanticsNode* node = id_ == 0 ? tree.root() : tree.find(id_);
      if (node == nullptr) {
        // The window's root stays while the window does, with or without a tree.
        if (id_ != 0)
          return uia::kElementNotAvailable;
        // With no tree the root answers from a default-made node; static, because the work
        // receives a reference to it.
        static const SemanticsNode kNoTree;
        return work(bridge, kNoTree);
      }
      return work(bridge, *node);
    });
  }

  // Pattern 0 means no pattern is required. S_OK says the action was queued, not that the app has
  // carried it out.
  HRESULT act(uint32_t action, PATTERNID pattern = 0) {
    return call([&](UiaBridge& bridge, const SemanticsNode& node) -> HRESULT {
      if (id_ == 0)
        return S_OK;
      if (pattern != 0 && !supports(node, pattern))
        return uia::kInvalidOperation;
      if (node.has(VL_SEM_DISABLED))
        return uia::kElementNotEnabled;
      bridge.act(node.id, action);
      return S_OK;
    });
  }

  HRESULT expandOrCollapse(bool expand) {
    return call([&](UiaBridge& bridge, const SemanticsNode& node) -> HRESULT {
      if (!expandable(node))
        return uia::kInvalidOperation;
      if (node.has(VL_SEM_DISABLED))
        return uia::kElementNotEnabled;
      // Needed for more than saving work: where the fallback below is a press, asking an open menu
      // button to expand would close it.
      if (node.has(VL_SEM_EXPANDED) == expand)
        return S_OK;
      const uint32_t action = expand ? VL_ACTION_EXPAND : VL_ACTION_COLLAPSE;
      // A menu button that only opens and closes on a press.
      bridge.act(node.id, node.takes(action) ? action : static_cast<uint32_t>(VL_ACTION_INVOKE));
      return S_OK;
    });
  }

  // Fills `out` only where the property applies to the node; otherwise the VT_EMPTY set by
  // GetPropertyValue() stays.
  void describe(const SemanticsNode& node, PROPERTYID property, VARIANT* out) const {
    // The root is always a pane, has no automation id, is never skipped as structural and is never
    // a dialog, whatever the tree's root node says.
    const bool root = id_ == 0;
    switch (property) {
      case uia::kControlTypeProperty:
        setInt(out, root ? uia::kPane : controlType(node));
        break;
      case uia::kNameProperty:
        if (!node.name.empty())
          setText(out, node.name);
        break;
      case uia::kHasKeyboardFocusProperty:
        setBool(out, node.has(VL_SEM_FOCUSED));
        break;
      case uia::kIsKeyboardFocusableProperty:
        setBool(out, node.has(VL_SEM_FOCUSABLE));
        break;
      case uia::kIsEnabledProperty:
        setBool(out, !node.has(VL_SEM_DISABLED));
        break;
      case uia::kIsOffscreenProperty:
        setBool(out, node.has(VL_SEM_OFFSCREEN));
        break;
      case uia::kAutomationIdProperty:
        // The node's id in decimal: node 42 answers "42".
        if (!root)
          setText(out, std::to_string(node.id));
        break;
      case uia::kIsControlElementProperty:
      case uia::kIsContentElementProperty:
        // Both properties share the answer, so an unnamed group drops out of the control view and
        // the content view alike.
        setBool(out, root || !structural(node));
        break;
      case uia::kLiveSettingProperty:
        setInt(out, node.has(VL_SEM_LIVE_POLITE) ? uia::kLivePolite : uia::kLiveOff);
        break;
      case uia::kIsDialogProperty:
        setBool(out, !root && node.role == VL_ROLE_DIALOG);
        break;
      case uia::kValueProperty:
        if (!node.value.empty())
          setText(out, node.value);
        break;
      case uia::kToggleStateProperty:
        // Told only where the pattern is offered, so the property and GetPatternProvider() agree.
        if (supports(node, uia::kTogglePattern))
          setInt(out, node.has(VL_SEM_CHECKED) ? uia::kToggleOn : uia::kToggleOff);
        break;
      case uia::kExpandCollapseStateProperty:
        if (expandable(node))
          setInt(out, node.has(VL_SEM_EXPANDED) ? uia::kExpanded : uia::kCollapsed);
        break;
      default:
        break;  // VT_EMPTY: UI Automation asks the host or takes its default
    }
  }

  // Shared with the bridge, so it can still be read after the bridge is destroyed.
  std::shared_ptr<Link> link_;
  // The node is looked up by id on each call and never kept as a pointer, so replacing the tree
  // leaves nothing dangling.
  const uint64_t id_;
  // Starts at 1 for whoever made it. A ComPtr must therefore take it with Attach; plain assignment
  // would add a second reference and the element would never be deleted.
  LONG references_ = 1;
};

#pragma GCC diagnostic pop

UiaBridge::UiaBridge(HWND window, EngineCore& core)
    : window_(window),
      core_(core),
      link_(std::make_shared<Link>(Link{this, window, GetWindowThreadProcessId(window, nullptr)})) {
  // Made with one reference, which the ComPtr adopts.
  root_.Attach(new Element(link_, 0));
  // Listening does not turn semantics on; getObject() does that when a client first asks.
  core_.setSemanticsListener(this);
}

UiaBridge::~UiaBridge() {
  // Does nothing if disconnect() was already called.
  disconnect();
}

std::optional<LRESULT> UiaBridge::getObject(WPARAM wparam, LPARAM lparam) {
  // Compared as 32 bits because the id is negative and may reach lparam with or without sign
  // extension. nullopt leaves the message to the caller.
  if (static_cast<DWORD>(lparam) != static_cast<DWORD>(uia::kRootObjectId) ||
      link_->bridge == nullptr)
    return std::nullopt;
  core_.enableSemantics(true);
  // Until this is set, semanticsUpdated() raises no events and disconnect() has no window
  // registration to release.
  answered_ = true;
  return automation().uiaReturnRawElementProvider(window_, wparam, lparam, root_->simple());
}

// The view's thread runs a waiting call here. A number that is unknown or already used does
// nothing. The call's outcome goes back through the variables it captured, not through the return
// value.
LRESULT UiaBridge::runCall(LPARAM lparam) {
  if (std::function<void()>* call = WaitingCalls::instance().take(static_cast<uint64_t>(lparam)))
    (*call)();
  return 0;
}

void UiaBridge::disconnect() {
  if (link_->bridge == nullptr)
    return;
  // Cleared before the providers are disconnected, so a client call that comes in meanwhile is
  // told the element is not available. It also marks the work as done for a second disconnect().
  link_->bridge = nullptr;
  core_.setSemanticsListener(nullptr);
  // Passing no provider tells UI Automation to let go of what it holds for this window.
  if (answered_)
    automation().uiaReturnRawElementProvider(window_, 0, 0, nullptr);
  for (auto& [id, element] : elements_)
    automation().uiaDisconnectProvider(element->simple());
  // The root is not in elements_, so it needs a call of its own.
  automation().uiaDisconnectProvider(root_->simple());
  elements_.clear();
}

// Borrowed: no reference is added for the caller.
IRawElementProviderSimple* UiaBridge::root() const {
  return root_->simple();
}

// Empty when the node is not in the tree or the bridge is disconnected.
ComPtr<IRawElementProviderSimple> UiaBridge::provider(uint64_t id) {
  ComPtr<IRawElementProviderSimple> simple;
  if (ComPtr<Element> found = element(id))
    simple = found->simple();
  return simple;
}

// Gives the one provider per node, so navigation, hit tests and events all speak of the same
// object.
ComPtr<UiaBridge::Element> UiaBridge::element(uint64_t id) {
  const SemanticsTree& tree = core_.semantics();
  // Keeps elements_ from filling again after disconnect() has cleared it.
  if (link_->bridge == nullptr)
    return nullptr;
  // Both 0 and the tree root's id lead to root_, so that node never has two providers.
  if (id == 0 || (tree.root() != nullptr && tree.root()->id == id))
    return root_;
  if (tree.find(id) == nullptr)
    return nullptr;
  // Indexing creates the slot, which is why the id is looked up in the tree first: unknown ids
  // leave no empty entries.
  ComPtr<Element>& slot = elements_[id];
  if (slot == nullptr)
    slot.Attach(new Element(link_, id));
  return slot;
}

// Goes from the tree's units to screen pixels. With the client area at (100, 50) and a ratio of
// 1.5, a rect at (10, 20) sized 200 by 40 becomes (115, 80), 300 by 60.
UiaRect UiaBridge::toScreen(const VlRect& rect) const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  const double ratio = core_.devicePixelRatio();
  return UiaRect{origin.x + rect.x * ratio, origin.y + rect.y * ratio, rect.width * ratio,
                 rect.height * ratio};
}

// Turns the screen point back into the tree's units, the reverse of toScreen(), then looks for the
// deepest node there. The tree's root is the answer when no child holds the point, and 0 when
// there is no tree.
uint64_t UiaBridge::nodeAt(double x, double y) const {
  const SemanticsTree& tree = core_.semantics();
  const SemanticsNode* node = tree.root();
  if (node == nullptr)
    return 0;
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  const double ratio = core_.devicePixelRatio();
  const auto lx = static_cast<float>((x - origin.x) / ratio);
  const auto ly = static_cast<float>((y - origin.y) / ratio);
  // What comes later in reading order is drawn over what came before (menus, dialogs).
  for (bool deeper = true; deeper;) {
    deeper = false;
    // Goes down one level per pass, into the last child that is on screen and holds the point. A
    // child is tested only after its parent matched, so the parent's rectangle limits where it can
    // be found.
    for (const SemanticsNode* child = tree.lastChild(*node); child != nullptr;
         child = tree.previousSibling(*child)) {
      if (!child->has(VL_SEM_OFFSCREEN) && contains(child->rect, lx, ly)) {
        node = child;
        deeper = true;
        break;
      }
    }
  }
  return node->id;
}

void UiaBridge::act(uint64_t id, uint32_t action) {
  // From the loop: the app may send a new tree in answer, which raises events of its own.
  EngineCore& core = core_;
  core_.mainQueue().post([&core, id, action] { core.semanticsAction(id, action); });
}

// Tells clients to read this node's children again instead of listing what changed. Id 0 sends it
// from the window's root.
void UiaBridge::raiseStructureChanged(uint64_t id) {
  ComPtr<Element> sender = element(id);
  if (sender == nullptr)
    return;
  int ids[3];
  sender->runtimeId(ids);
  automation().uiaRaiseStructureChangedEvent(sender->simple(), uia::kChildrenInvalidated, ids, 3);
}

void UiaBridge::semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) {
  // Providers of nodes that left: a client still holding one hears that it is gone.
  for (const uint64_t id : changes.removed) {
    // Done before the test for listeners, so elements_ sheds removed nodes even when nobody
    // follows events. Only nodes a provider was made for have an entry.
    const auto found = elements_.find(id);
    if (found == elements_.end())
      continue;
    automation().uiaDisconnectProvider(found->second->simple());
    elements_.erase(found);
  }
  // Spares making providers and texts for events nobody would receive.
  if (!answered_ || !automation().uiaClientsAreListening())
    return;
  const uint64_t rootId = tree.root() != nullptr ? tree.root()->id : 0;
  // A new root is recognised by standing first among the added nodes. That, or a tree that has
  // emptied, is reported on the window's root, whose provider stays the same.
  const bool newRoot = rootId != 0 && !changes.added.empty() && changes.added.front() == rootId;
  if (newRoot || (tree.empty() && !changes.removed.empty()))
    raiseStructureChanged(0);
  for (const uint64_t id : changes.childrenChanged)
    raiseStructureChanged(id);
  for (const uint64_t id : changes.renamed) {
    // element() gives null for a node that is not in the tree, so the name is read only for one
    // that is.
    if (ComPtr<Element> element = this->element(id)) {
      VARIANT before;
      // The old name is not kept, so it is told as empty.
      setEmpty(&before);
      VARIANT after;
      setEmpty(&after);
      setText(&after, tree.find(id)->name);
      automation().uiaRaiseAutomationPropertyChangedEvent(element->simple(), uia::kNameProperty,
                                                          before, after);
      // Frees the BSTR made by setText(); the empty `before` owns nothing.
      automation().variantClear(&after);
    }
  }
  // The lists name only nodes whose flag has just changed, so the old value must be the opposite
  // of the present one: a box now checked goes from kToggleOff to kToggleOn. Integers own no
  // memory, so neither VARIANT is cleared.
  auto raiseState = [&](const std::vector<uint64_t>& ids, PROPERTYID property, uint32_t flag,
                        int on, int off) {
    for (const uint64_t id : ids) {
      ComPtr<Element> element = this->element(id);
      if (element == nullptr)
        continue;
      const bool now = tree.find(id)->has(flag);
      VARIANT before;
      setInt(&before, now ? off : on);
      VARIANT after;
      setInt(&after, now ? on : off);
      automation().uiaRaiseAutomationPropertyChangedEvent(element->simple(), property, before,
                                                          after);
    }
  };
  raiseState(changes.toggled, uia::kToggleStateProperty, VL_SEM_CHECKED, uia::kToggleOn,
             uia::kToggleOff);
  raiseState(changes.expanded, uia::kExpandCollapseStateProperty, VL_SEM_EXPANDED, uia::kExpanded,
             uia::kCollapsed);
  for (const uint64_t id : changes.liveRegions) {
    // The event carries no text; the client asks the provider for it.
    if (ComPtr<Element> element = this->element(id))
      automation().uiaRaiseAutomationEvent(element->simple(), uia::kLiveRegionChangedEvent);
  }
  // Last: the focused node's name and state are told before it is announced.
  if (changes.focusChanged && changes.focus != 0 && changes.focus != rootId) {
    // Focus on the tree's root is left out, matching GetFocus(), which reports nothing focused
    // inside the window then.
    if (ComPtr<Element> element = this->element(changes.focus))
      automation().uiaRaiseAutomationEvent(element->simple(), uia::kFocusChangedEvent);
  }
}

}  // namespace engine
