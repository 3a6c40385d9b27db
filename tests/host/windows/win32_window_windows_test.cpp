#include "host/windows/win32_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "host/windows/window_class_keeper.h"
#include "host/windows/window_system_calls.h"

namespace host {
namespace {

constexpr const wchar_t* kClassName = L"VELISTO_WINDOW";
constexpr DWORD kUseImmersiveDarkMode = 20;

bool ClassRegistered() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &info) != 0;
}

// Stands in for the system's DPI and records the title-bar attribute, for as long as it lives.
class FakeSystemCalls {
 public:
  struct Attribute {
    HWND window;
    DWORD attribute;
    BOOL value;
  };

  FakeSystemCalls() : saved_(CurrentWindowSystemCalls()) {
    current_ = this;
    CurrentWindowSystemCalls() = WindowSystemCalls{&Dpi, &SetAttribute, &Info};
  }
  ~FakeSystemCalls() {
    CurrentWindowSystemCalls() = saved_;
    current_ = nullptr;
  }
  FakeSystemCalls(const FakeSystemCalls&) = delete;
  FakeSystemCalls& operator=(const FakeSystemCalls&) = delete;

  unsigned int dpi = 96;
  RECT workArea{0, 0, 8000, 6000};
  std::vector<Attribute> attributes;

 private:
  static unsigned int Dpi(HMONITOR) { return current_->dpi; }
  static BOOL Info(HMONITOR, MONITORINFO* info) {
    info->rcMonitor = current_->workArea;
    info->rcWork = current_->workArea;
    return TRUE;
  }
  static HRESULT SetAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    EXPECT_EQ(size, sizeof(BOOL));
    current_->attributes.push_back({window, attribute, *static_cast<const BOOL*>(value)});
    return S_OK;
  }

  static inline FakeSystemCalls* current_ = nullptr;
  WindowSystemCalls saved_;
};

// Sets or removes the user's "AppsUseLightTheme" for a test and puts the old state back.
class AppThemeSetting {
 public:
  AppThemeSetting() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS)
      saved_ = value;
  }
  ~AppThemeSetting() {
    if (saved_.has_value())
      set(*saved_);
    else
      remove();
  }
  AppThemeSetting(const AppThemeSetting&) = delete;
  AppThemeSetting& operator=(const AppThemeSetting&) = delete;

  void set(DWORD value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &value, sizeof(value)),
              ERROR_SUCCESS);
  }
  void remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); }

 private:
  static constexpr const wchar_t* kKey =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  static constexpr const wchar_t* kValue = L"AppsUseLightTheme";
  std::optional<DWORD> saved_;
};

class TestWindow : public Win32Window {
 public:
  bool afterOpenResult = true;
  int afterOpenCalls = 0;
  int beforeTeardownCalls = 0;

 protected:
  bool AfterOpen() override {
    ++afterOpenCalls;
    return afterOpenResult;
  }
  void BeforeTeardown() override { ++beforeTeardownCalls; }
};

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST(Win32Window, OpensAtTheOriginAndSizeScaledToTheMonitorsDpi) {
  struct Case {
    unsigned int dpi;
    RECT expected;  // left, top, right, bottom
  };
  const Case cases[] = {
      {96, {10, 10, 10 + 1280, 10 + 720}},
      {120, {12, 12, 12 + 1600, 12 + 900}},
      {144, {15, 15, 15 + 1920, 15 + 1080}},
  };
  // Windows keeps a new window within the largest tracking size, which follows the screen.
  const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK);
  const int maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  for (const Case& c : cases) {
    FakeSystemCalls calls;
    calls.dpi = c.dpi;
    TestWindow window;
    ASSERT_TRUE(window.Open(L"velisto", 10, 10, 1280, 720)) << c.dpi;
    const RECT rect = WindowRect(window.window());
    EXPECT_EQ(rect.left, c.expected.left) << c.dpi;
    EXPECT_EQ(rect.top, c.expected.top) << c.dpi;
    EXPECT_EQ(rect.right - rect.left, std::min<LONG>(c.expected.right - c.expected.left, maxWidth))
        << c.dpi;
    EXPECT_EQ(rect.bottom - rect.top, std::min<LONG>(c.expected.bottom - c.expected.top, maxHeight))
        << c.dpi;
    EXPECT_FALSE(IsWindowVisible(window.window())) << "hidden until revealed";
    EXPECT_EQ(GetWindowLongPtrW(window.window(), GWL_STYLE) & WS_OVERLAPPEDWINDOW,
              WS_OVERLAPPEDWINDOW);
  }
}

TEST(Win32Window, StaysWithinTheWorkAreaOfItsMonitor) {
  struct Case {
    const char* why;
    unsigned int dpi;
    RECT workArea;
    SIZE expected;
  };
  const Case cases[] = {
      {"150 % on 1920 x 1080 with a task bar", 144, {0, 0, 1920, 1040}, {1905, 1025}},
      {"100 % on 1280 x 720 with a task bar", 96, {0, 0, 1280, 680}, {1270, 670}},
      {"room to spare", 96, {0, 0, 1920, 1040}, {1280, 720}},
  };
  const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK);
  const int maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  for (const Case& c : cases) {
    FakeSystemCalls calls;
    calls.dpi = c.dpi;
    calls.workArea = c.workArea;
    TestWindow window;
    ASSERT_TRUE(window.Open(L"velisto", 10, 10, 1280, 720)) << c.why;
    const RECT rect = WindowRect(window.window());
    EXPECT_EQ(rect.right - rect.left, std::min<LONG>(c.expected.cx, maxWidth)) << c.why;
    EXPECT_EQ(rect.bottom - rect.top, std::min<LONG>(c.expected.cy, maxHeight)) << c.why;
  }
}

TEST(Win32Window, RevealShowsTheWindowInItsNormalState) {
  FakeSystemCalls calls;
  TestWindow window;
  ASSERT_TRUE(window.Open(L"velisto", 10, 10, 320, 200));
  EXPECT_FALSE(window.Reveal()) << "was hidden before";
  EXPECT_TRUE(IsWindowVisible(window.window()));
  EXPECT_FALSE(IsIconic(window.window()));
  EXPECT_FALSE(IsZoomed(window.window()));
}

TEST(Win32Window, TitleBarFollowsTheUsersAppTheme) {
  struct Case {
    std::optional<DWORD> appsUseLightTheme;
    std::optional<BOOL> dark;  // nothing: the attribute is not set
  };
  const Case cases[] = {{0, TRUE}, {1, FALSE}, {2, FALSE}, {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    AppThemeSetting setting;
    if (c.appsUseLightTheme.has_value())
      setting.set(*c.appsUseLightTheme);
    else
      setting.remove();
    FakeSystemCalls calls;
    TestWindow window;
    ASSERT_TRUE(window.Open(L"velisto", 10, 10, 320, 200));
    if (!c.dark.has_value()) {
      EXPECT_TRUE(calls.attributes.empty());
      continue;
    }
    ASSERT_EQ(calls.attributes.size(), 1u);
    EXPECT_EQ(calls.attributes[0].window, window.window());
    EXPECT_EQ(calls.attributes[0].attribute, kUseImmersiveDarkMode);
    EXPECT_EQ(calls.attributes[0].value, *c.dark);
  }
}

TEST(Win32Window, ThemeChangeWhileOpenRecoloursTheTitleBar) {
  AppThemeSetting setting;
  setting.set(1);
  FakeSystemCalls calls;
  TestWindow window;
  ASSERT_TRUE(window.Open(L"velisto", 10, 10, 320, 200));
  setting.set(0);
  SendMessageW(window.window(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  ASSERT_EQ(calls.attributes.size(), 2u);
  EXPECT_EQ(calls.attributes[0].value, FALSE);
  EXPECT_EQ(calls.attributes[1].value, TRUE);
}

TEST(Win32Window, ClassIsRegisteredOnceAndUnregisteredWithTheLastWindowObject) {
  FakeSystemCalls calls;
  ASSERT_FALSE(ClassRegistered());
  auto first = std::make_unique<TestWindow>();
  auto second = std::make_unique<TestWindow>();
  ASSERT_TRUE(first->Open(L"one", 10, 10, 320, 200));
  EXPECT_TRUE(ClassRegistered());
  EXPECT_TRUE(WindowClassKeeper::Instance().registered());
  ASSERT_TRUE(second->Open(L"two", 20, 20, 320, 200));

  first.reset();
  EXPECT_TRUE(ClassRegistered()) << "another window object is still alive";
  EXPECT_TRUE(IsWindow(second->window()));
  second.reset();
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(WindowClassKeeper::Instance().registered());

  TestWindow later;
  ASSERT_TRUE(later.Open(L"later", 10, 10, 320, 200));
  EXPECT_TRUE(ClassRegistered());
}

TEST(Win32Window, ClosingKeepsTheClassUntilTheObjectIsGone) {
  FakeSystemCalls calls;
  auto window = std::make_unique<TestWindow>();
  ASSERT_TRUE(window->Open(L"velisto", 10, 10, 320, 200));
  window->SetExitOnClose(true);
  SendMessageW(window->window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window->window(), nullptr);
  EXPECT_EQ(window->beforeTeardownCalls, 2) << "once at Open, once at WM_DESTROY";
  EXPECT_TRUE(ClassRegistered());
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
  window.reset();
  EXPECT_FALSE(ClassRegistered());
}

TEST(Win32Window, DestroyingWithoutExitOnClosePostsNoQuit) {
  FakeSystemCalls calls;
  TestWindow window;
  ASSERT_TRUE(window.Open(L"velisto", 10, 10, 320, 200));
  DestroyWindow(window.window());
  EXPECT_EQ(window.window(), nullptr);
  MSG quit{};
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Win32Window, FailedAfterOpenFailsOpenAndTheWindowStaysHidden) {
  FakeSystemCalls calls;
  TestWindow window;
  window.afterOpenResult = false;
  EXPECT_FALSE(window.Open(L"velisto", 10, 10, 320, 200));
  EXPECT_EQ(window.afterOpenCalls, 1);
  ASSERT_NE(window.window(), nullptr);
  EXPECT_FALSE(IsWindowVisible(window.window()));
}

TEST(Win32Window, ContentFillsTheClientAreaThroughResizes) {
  FakeSystemCalls calls;
  TestWindow window;
  ASSERT_TRUE(window.Open(L"velisto", 10, 10, 640, 400));
  const HWND content = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(content, nullptr);
  window.EmbedContent(content);
  EXPECT_EQ(GetAncestor(content, GA_PARENT), window.window());

  const auto expectFilled = [&](const char* when) {
    const RECT client = window.ClientBounds();
    RECT inner{};
    GetWindowRect(content, &inner);
    EXPECT_EQ(inner.right - inner.left, client.right - client.left) << when;
    EXPECT_EQ(inner.bottom - inner.top, client.bottom - client.top) << when;
  };
  expectFilled("after embedding");
  SetWindowPos(window.window(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
  expectFilled("after a resize");
}

TEST(Win32Window, DpiChangeTakesTheSuggestedRectangle) {
  FakeSystemCalls calls;
  TestWindow window;
  ASSERT_TRUE(window.Open(L"velisto", 10, 10, 640, 400));
  RECT suggested{40, 50, 40 + 960, 50 + 600};
  SendMessageW(window.window(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  const RECT rect = WindowRect(window.window());
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right - rect.left, 960);
  EXPECT_EQ(rect.bottom - rect.top, 600);
}

}  // namespace
}  // namespace host
