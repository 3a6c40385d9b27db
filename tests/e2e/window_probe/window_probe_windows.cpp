// Asks the top-level window with a given title to take a given outer size, as a user dragging
// its border would, and prints the client size it ends up with:
//   velisto_window_probe.exe TITLE WIDTH HEIGHT   ->   "client W H"
// Exit code 2 when no such window exists.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: velisto_window_probe TITLE WIDTH HEIGHT\n", stderr);
    return 1;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  if (window == nullptr) {
    std::fputs("no such window\n", stderr);
    return 2;
  }
  const int width = std::wcstol(argv[2], nullptr, 10);
  const int height = std::wcstol(argv[3], nullptr, 10);
  // WM_WINDOWPOSCHANGING asks the window for its limits, as an interactive resize does.
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window, &client);
  std::printf("client %ld %ld\n", client.right - client.left, client.bottom - client.top);
  return 0;
}
