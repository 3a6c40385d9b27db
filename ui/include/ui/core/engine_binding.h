#pragma once

// The toolkit's one view of the engine's C boundary (engine/app_abi.h). Everything above the
// toolkit speaks the toolkit's own types: roles, keys, pointer input, the timing source and the
// display's reports, the native window. The display list, the text descriptions and the
// semantics nodes keep the engine's layout, under the toolkit's names here, since copying them
// would cost at every frame. The conversions below are the only ones between the two.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/app_abi.h"
#include "ui/core/frame_timing.h"
#include "ui/core/key_event.h"
#include "ui/core/media.h"
#include "ui/core/native_window.h"
#include "ui/core/pointer_event.h"
#include "ui/core/semantics_properties.h"
#include "ui/theme/brightness.h"

namespace ui {

// The engine's service table and the app's callback table.
using EngineServices = VelistoEngineServices;
using EngineCallbacks = VelistoAppCallbacks;

// A display-list command, built by PaintContext and sent to the engine as it is.
using DrawCommand = VlCommand;
using DrawCommandKind = VlCommandKind;
// A paragraph's text runs and layout as the engine takes them, and the metrics it gives back.
using TextRun = VlTextRun;
using ParagraphDesc = VlParagraphDesc;
using ParagraphMetrics = VlParagraphMetrics;
// One node of the semantics tree as the engine takes it.
using SemanticsNode = VlSemanticsNode;

// From the engine. Values the toolkit does not know become the plainest one it has: an unknown
// key is Key::other, an unknown role a group, an unknown timing source a timer (so nothing is
// judged by it); a pointer event of an unknown kind is none at all.
KeyEvent keyEventFromEngine(const VlKeyEvent& event);
std::optional<PointerInput> pointerInputFromEngine(const VlPointerEvent& event);
SemanticsRole semanticsRoleFromEngine(std::uint32_t role);
TimingSource timingSourceFromEngine(std::uint32_t source);
Brightness brightnessFromEngine(std::uint32_t brightness);
// The platform's contrast setting; its system colours only where it is high and carries them.
Contrast contrastFromEngine(const VlContrast& contrast);
FrameShown frameShownFromEngine(const VlFrameShown& frame);
DisplayRefresh displayRefreshFromEngine(const VlRefresh& refresh);
// Whether the frame's flags say the interval ending at it is the engine's own doing.
bool enginesOwnFrame(std::uint32_t frameFlags);

// To the engine.
std::uint32_t toEngine(SemanticsRole role);
std::uint32_t toEngine(MouseCursor cursor);
VlKeyEvent toEngine(const KeyEvent& event);
VlPointerEvent toEngine(const PointerInput& input);

// The app library's side of the engine's entry: binds the toolkit to `services`, fills
// `callbacks` and runs `start`, the app's own start. Returns 0, or 1 (filling nothing) for a
// missing table, another boundary version or a run already under way, and 1 (the binding
// stopped again) when `start` throws; nothing escapes as an exception.
int enterApp(const EngineServices* services, EngineCallbacks* callbacks,
             const std::function<void()>& start) noexcept;

}  // namespace ui

#if defined(_WIN32)
#define VELISTO_UI_APP_EXPORT __declspec(dllexport)
#else
#define VELISTO_UI_APP_EXPORT __attribute__((visibility("default")))
#endif

// Defines the entry the engine looks up in the app library (VELISTO_APP_ENTRY_SYMBOL); it runs
// `start` (a function taking nothing) once the toolkit is bound. Use once, at namespace scope.
#define VELISTO_UI_APP_ENTRY(start)                                                             \
  extern "C" VELISTO_UI_APP_EXPORT int velisto_app_entry(const VelistoEngineServices* services, \
                                                         VelistoAppCallbacks* callbacks) {      \
    return ::ui::enterApp(services, callbacks, [] { start(); });                                \
  }
