/*
 * Declares constants, enumerations and COM interfaces only; nothing here runs by itself. A client
 * names a pattern or property by its number, the provider hands back an object, and the caller
 * reaches its methods through one of the interface GUIDs and then by vtable slot. The numbers, the
 * GUIDs and the order of the virtual methods therefore form a binary contract, in which a wrong
 * value or a moved method still compiles but calls the wrong thing.
 */
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

// The parts of UI Automation's provider interface that mingw-w64's headers leave out (or, in
// uiautomationcoreapi.h, declare in a way C++ can't read): the pattern providers the bridge
// implements, their enumerations and the identifiers it uses, as uiautomationcore.dll and its
// clients define them.
namespace engine::uia {

// These literals exceed a signed 32-bit HRESULT, hence the explicit casts. The set top bit makes
// each one negative, which is what FAILED tests.
inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);
// Goes first in a runtime id array, ahead of the provider's own numbers. The array holds 32-bit
// ints, so a 64-bit node id needs two of them to stay unique.
inline constexpr int kAppendRuntimeId = 3;  // UiaAppendRuntimeId
// Negative, so a WM_GETOBJECT lparam is best narrowed to LONG before comparing: in a 64-bit
// process its upper half may not be sign-extended.
inline constexpr LONG kRootObjectId = -25;  // UiaRootObjectId

// Control types.
inline constexpr CONTROLTYPEID kButton = 50000;
inline constexpr CONTROLTYPEID kHyperlink = 50005;
inline constexpr CONTROLTYPEID kMenu = 50009;
inline constexpr CONTROLTYPEID kMenuItem = 50011;
inline constexpr CONTROLTYPEID kText = 50020;
inline constexpr CONTROLTYPEID kGroup = 50026;
inline constexpr CONTROLTYPEID kWindow = 50032;
inline constexpr CONTROLTYPEID kPane = 50033;

// Events.
inline constexpr EVENTID kStructureChangedEvent = 20002;
inline constexpr EVENTID kFocusChangedEvent = 20005;
inline constexpr EVENTID kLiveRegionChangedEvent = 20024;

// Properties.
inline constexpr PROPERTYID kRuntimeIdProperty = 30000;
inline constexpr PROPERTYID kBoundingRectangleProperty = 30001;
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kIsEnabledProperty = 30010;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
inline constexpr PROPERTYID kIsControlElementProperty = 30016;
inline constexpr PROPERTYID kIsContentElementProperty = 30017;
inline constexpr PROPERTYID kIsOffscreenProperty = 30022;
inline constexpr PROPERTYID kFrameworkIdProperty = 30024;
inline constexpr PROPERTYID kValueProperty = 30045;
inline constexpr PROPERTYID kExpandCollapseStateProperty = 30070;
inline constexpr PROPERTYID kToggleStateProperty = 30086;
inline constexpr PROPERTYID kLiveSettingProperty = 30135;
inline constexpr PROPERTYID kIsDialogProperty = 30174;

// Patterns.
inline constexpr PATTERNID kInvokePattern = 10000;
inline constexpr PATTERNID kValuePattern = 10002;
inline constexpr PATTERNID kScrollPattern = 10004;
inline constexpr PATTERNID kExpandCollapsePattern = 10005;
inline constexpr PATTERNID kTogglePattern = 10015;

enum ToggleState { kToggleOff = 0, kToggleOn = 1, kToggleIndeterminate = 2 };
// kLeafNode is for an element with nothing to expand, as distinct from one that is merely
// collapsed.
enum ExpandCollapseState { kCollapsed = 0, kExpanded = 1, kPartiallyExpanded = 2, kLeafNode = 3 };
// Zero is a large step back, not rest: an axis that must stay still needs kNoAmount.
enum ScrollAmount {
  kLargeDecrement = 0,
  kSmallDecrement = 1,
  kNoAmount = 2,
  kLargeIncrement = 3,
  kSmallIncrement = 4
};
// Stands in for a percentage, which otherwise runs from 0 to 100: passed to SetScrollPercent it
// leaves that axis alone, and returned as a position it says the axis can't scroll.
inline constexpr double kNoScroll = -1;  // UIA_ScrollPatternNoScroll

enum LiveSetting { kLiveOff = 0, kLivePolite = 1, kLiveAssertive = 2 };
enum StructureChangeType {
  kChildAdded = 0,
  kChildRemoved = 1,
  kChildrenInvalidated = 2,
  kChildrenBulkAdded = 3,
  kChildrenBulkRemoved = 4,
  kChildrenReordered = 5
};

// The interfaces below carry no uuid of their own, so __uuidof can't find these; QueryInterface
// has to compare against them by name.
inline constexpr GUID kInvokeProviderId = {
    0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
inline constexpr GUID kToggleProviderId = {
    0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
inline constexpr GUID kExpandCollapseProviderId = {
    0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
inline constexpr GUID kScrollProviderId = {
    0xb38b8077, 0x1fc3, 0x42a5, {0x8c, 0xae, 0xd4, 0x0c, 0x22, 0x15, 0x05, 0x5a}};
inline constexpr GUID kValueProviderId = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};

// COM objects go through Release, never through a base pointer's destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

struct InvokeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

struct ToggleProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* state) = 0;
};

struct ExpandCollapseProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* state) = 0;
};

struct ValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  // The callee allocates the string with SysAllocString or its kin, and the caller frees it.
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  // A BOOL, whose TRUE is 1, unlike the VARIANT_BOOL of a property value, whose true is -1.
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

// Positions are percentages of the scrollable distance, view sizes of the whole content: 200
// pixels shown of 800, scrolled by 300, give a position of 300 / 600 = 50 and a view size of 25.
struct ScrollProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Scroll(ScrollAmount horizontal, ScrollAmount vertical) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScrollPercent(double horizontal, double vertical) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* scrollable) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* scrollable) = 0;
};

#pragma GCC diagnostic pop

}  // namespace engine::uia
