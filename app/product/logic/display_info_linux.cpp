/*
 * Answers the exact display query on Linux through XRandR. queryRandr binds the X functions, opens
 * a display connection and passes the modes that readOutput collects to exactDisplayInfoFromRandr.
 * Any step that finds nothing ends in nullopt, and exceptions are turned into the same result at
 * the public function.
 */
#include <unordered_map>

#include "app/product/logic/display_info.h"
#include "app/product/logic/randr_modes.h"
#include "app/product/logic/randr_session_linux.h"

namespace app::product {
namespace {

namespace native = app::core::native;
using randr::XFunctions;
using randr::XOwned;

std::optional<RandrOutputModes> readOutput(const XFunctions& x, Display* display,
                                           std::uint64_t window) {
  const auto target = randr::findTarget(x, display, window);
  if (!target)
    return std::nullopt;
  const XRRScreenResources& resources = *target->resources;
  const XRROutputInfo& output = *target->outputInfo;
  const XRRCrtcInfo& crtc = *target->crtc;

  // The CRTC and the output refer to modes by id only, so the details are looked up in this table.
  std::unordered_map<RRMode, RandrModeLine> lines;
  for (int i = 0; i < resources.nmode; ++i) {
    lines.emplace(resources.modes[i].id, randr::lineOf(resources.modes[i]));
  }
  const auto current = lines.find(crtc.mode);
  // A CRTC that is switched off has no mode, and its id then matches nothing in the table.
  if (current == lines.end())
    return std::nullopt;

  RandrOutputModes result;
  result.current = current->second;
  // A quarter turn swaps width and height on the desktop but not in the mode lines, so the flag
  // travels with them. A half turn keeps the size and is not counted.
  result.rotated = (crtc.rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
  for (int i = 0; i < output.nmode; ++i) {
    if (auto line = lines.find(output.modes[i]); line != lines.end()) {
      result.modes.push_back(line->second);
    }
  }
  return result;
}

std::optional<ExactDisplayInfo> queryRandr(native::Loader& loader, std::uint64_t window) {
  // Locals are destroyed in reverse order, so the bound functions must come first: closing the
  // display still needs them.
  const XFunctions x = randr::bindX(loader);
  // Declared before the display so errors raised while it closes are still caught.
  const randr::ErrorHandlerScope errors(x);
  // A null name makes Xlib use the DISPLAY environment variable.
  const XOwned<Display> display(x.openDisplay(nullptr), x.closeDisplay);
  if (!display)
    return std::nullopt;
  const auto output = readOutput(x, display.get(), window);
  if (!output)
    return std::nullopt;
  return exactDisplayInfoFromRandr(*output);
}

}  // namespace

std::optional<ExactDisplayInfo> queryExactDisplayInfo(std::uint64_t window,
                                                      native::Loader& loader) {
  try {
    return queryRandr(loader, window);
  } catch (...) {
    // No X libraries, no display or no memory: the display stays undetected.
    return std::nullopt;
  }
}

}  // namespace app::product
