/*
 * Checks the table of Windows functions that the engine binds at run time. Each entry is compared
 * with the export of the module loaded from System32, and a planted DLL shows that the working
 * directory isn't searched. Loaders that yield nothing useful then show that unbound entries
 * report failure when called. The last tests put such a table into the shared systemLibraries()
 * and check how the view and the monitor DPI respond.
 */
#include "engine/src/system/system_libraries_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/embedding.h"

namespace engine {
namespace {

// Expected from unbound entries that return an HRESULT; commandLineToArgvW returns a pointer, so
// null is its failure.
const HRESULT kUnbound = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

// Brings function pointers of different types to one type, so an entry can be compared with what
// GetProcAddress returns.
template <typename Function>
void* address(Function function) {
  return reinterpret_cast<void*>(function);
}

// Windows paths ignore case and the two calls compared may spell the folder differently, so both
// sides are lowered.
std::wstring lowered(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(towlower(c));
  return text;
}

// A null module gives the folder of the running executable, which is how the planted DLL's source
// is found.
std::filesystem::path folderOf(HMODULE module) {
  wchar_t path[MAX_PATH]{};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, length)).parent_path();
}

std::wstring system32() {
  wchar_t path[MAX_PATH]{};
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  return lowered(std::wstring(path, length));
}

struct Entry {
  const wchar_t* library;
  const char* name;
  // Reads one entry from a given table; the lambdas below capture nothing, so they convert to this
  // plain function pointer.
  void* (*bound)(const SystemLibraries& libraries);
};

const Entry kEntries[] = {
    {L"d2d1.dll", "D2D1CreateFactory",
     [](const SystemLibraries& l) { return address(l.d2d1CreateFactory); }},
    {L"d3d11.dll", "D3D11CreateDevice",
     [](const SystemLibraries& l) { return address(l.d3d11CreateDevice); }},
    {L"DWrite.dll", "DWriteCreateFactory",
     [](const SystemLibraries& l) { return address(l.dwriteCreateFactory); }},
    {L"dxgi.dll", "CreateDXGIFactory1",
     [](const SystemLibraries& l) { return address(l.createDxgiFactory1); }},
    {L"dwmapi.dll", "DwmFlush", [](const SystemLibraries& l) { return address(l.dwmFlush); }},
    {L"dwmapi.dll", "DwmGetCompositionTimingInfo",
     [](const SystemLibraries& l) { return address(l.dwmGetCompositionTimingInfo); }},
    {L"dwmapi.dll", "DwmSetWindowAttribute",
     [](const SystemLibraries& l) { return address(l.dwmSetWindowAttribute); }},
    {L"shcore.dll", "GetDpiForMonitor",
     [](const SystemLibraries& l) { return address(l.getDpiForMonitor); }},
    {L"shell32.dll", "CommandLineToArgvW",
     [](const SystemLibraries& l) { return address(l.commandLineToArgvW); }},
};

TEST(SystemLibraries, EveryEntryPointIsTheExportOfTheLibraryInSystem32) {
  const SystemLibraries& libraries = systemLibraries();
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    // GetModuleHandleW loads nothing itself, so the library must already be in the process, which
    // is why systemLibraries() is called first.
    const HMODULE library = GetModuleHandleW(entry.library);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(lowered(folderOf(library).wstring()), system32());
    EXPECT_EQ(entry.bound(libraries), address(GetProcAddress(library, entry.name)));
  }
}

TEST(SystemLibraries, LibrariesAreNotLookedForInTheWorkingDirectory) {
  // A real DLL that only the working directory holds: the usual search finds it there.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "velisto-system-libraries-test";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(folderOf(nullptr) / "data" / "app.so",
                             folder / "velisto_planted_probe.dll",
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  // Goes before the ordinary search: a module already loaded under this name could be found again
  // without looking in any folder.
  const HMODULE fromSystem32 = loadFromSystem32(L"velisto_planted_probe.dll");
  const HMODULE fromSearch = LoadLibraryW(L"velisto_planted_probe.dll");
  // Windows won't delete a DLL that is still loaded or a folder that is the working directory, so
  // both are undone before remove_all().
  std::filesystem::current_path(previous);
  if (fromSystem32 != nullptr)
    FreeLibrary(fromSystem32);
  if (fromSearch != nullptr)
    FreeLibrary(fromSearch);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(fromSystem32, nullptr);
  EXPECT_NE(fromSearch, nullptr) << "the probe would not have caught a search of the folder";
}

struct Loader {
  const char* what;
  SystemLibraryLoader load;
};

// kernel32 is a real module without these exports, so with it the library is found and the lookup
// of each name fails.
const Loader kFailingLoaders[] = {
    {"no library at all", [](const wchar_t*) -> HMODULE { return nullptr; }},
    {"a library without these entry points",
     [](const wchar_t*) -> HMODULE { return GetModuleHandleW(L"kernel32.dll"); }},
};

TEST(SystemLibraries, AnEntryPointThatCannotBeBoundFailsWhenCalled) {
  for (const Loader& loader : kFailingLoaders) {
    SCOPED_TRACE(loader.what);
    const SystemLibraries libraries = bindSystemLibraries(loader.load);
    // The out parameters start at null or 7, so the checks further down can show that a failed
    // call leaves pointers null and numbers untouched.
    void* factory = nullptr;
    EXPECT_EQ(libraries.d2d1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED,
                                          __uuidof(ID2D1Factory1), nullptr, &factory),
              kUnbound);
    ID3D11Device* device = nullptr;
    EXPECT_EQ(libraries.d3d11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0,
                                          D3D11_SDK_VERSION, &device, nullptr, nullptr),
              kUnbound);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(libraries.dwriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                            &unknown),
              kUnbound);
    EXPECT_EQ(libraries.dwmFlush(), kUnbound);
    void* dxgiFactory = nullptr;
    EXPECT_EQ(libraries.createDxgiFactory1(__uuidof(IDXGIFactory1), &dxgiFactory), kUnbound);
    EXPECT_EQ(dxgiFactory, nullptr);
    DWM_TIMING_INFO timing{};
    timing.cbSize = sizeof(timing);
    EXPECT_EQ(libraries.dwmGetCompositionTimingInfo(nullptr, &timing), kUnbound);
    const BOOL dark = TRUE;
    EXPECT_EQ(libraries.dwmSetWindowAttribute(nullptr, 20, &dark, sizeof(dark)), kUnbound);
    UINT dpiX = 7;
    UINT dpiY = 7;
    EXPECT_EQ(libraries.getDpiForMonitor(nullptr, MDT_EFFECTIVE_DPI, &dpiX, &dpiY), kUnbound);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(dpiX, 7u);
    int count = 7;
    EXPECT_EQ(libraries.commandLineToArgvW(L"velisto.exe --flag", &count), nullptr);
    EXPECT_EQ(count, 7);
  }
}

// Puts unbound entry points in place for one test.
class WithoutSystemLibraries : public ::testing::Test {
 protected:
  // The assignment goes through a reference and changes the table for the whole process, so
  // TearDown() must put back the copy taken when the fixture was built.
  void SetUp() override { systemLibraries() = bindSystemLibraries(kFailingLoaders[0].load); }
  void TearDown() override { systemLibraries() = saved_; }

 private:
  SystemLibraries saved_ = systemLibraries();
};

TEST_F(WithoutSystemLibraries, TheViewIsRefusedWithTheMessageOnStandardError) {
  ::testing::internal::CaptureStderr();
  // With the entry points unbound, creation has to end in a null controller and exactly one line
  // of message, not in a crash.
  const auto controller =
      WindowsViewController::create(100, 80, EngineProject::fromBaseFolder("data"));
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(controller, nullptr);
  EXPECT_EQ(error, "Failed to create view controller.\n");
}

TEST_F(WithoutSystemLibraries, MonitorDpiIsNinetySix) {
  // The DPI query fails here, so the result has to fall back to 96, the Windows DPI at 100%
  // scaling.
  EXPECT_EQ(monitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)), 96u);
}

}  // namespace
}  // namespace engine
