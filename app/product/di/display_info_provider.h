#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/product/logic/display_info.h"
#include "state/container.h"
#include "ui/core/native_window.h"

namespace app::product {

// Counts the changes of display mode that the platform reported during the run.
class DisplayChanges : public state::Notifier<int> {
 public:
  int build() override { return 0; }
  void changed() { setState(state() + 1); }
};

extern const state::NotifierProvider<DisplayChanges> displayChangesProvider;

// The native window (HWND, X11 Window) at the moment it is asked; none for none.
using NativeWindowQuery = std::function<ui::NativeWindow()>;

// The window the engine shows; none without a running binding or before the engine has a
// window. A fake in tests.
extern const state::Provider<NativeWindowQuery> nativeWindowProvider;

using DisplayQuery = std::function<std::optional<DisplayInfo>()>;

// How the display is read: queryDisplayInfo of the monitor that holds the window, asked anew at
// each query so the section follows the window to another monitor; or a fake in tests.
extern const state::Provider<DisplayQuery> displayQueryProvider;

// The display query, run when first watched and again after each reported change of display
// mode, so the panel never shows a mode that is gone; nullopt when the display could not be read.
extern const state::FutureProvider<std::optional<DisplayInfo>> displayInfoProvider;

}  // namespace app::product
