#pragma once

#include <cstdint>
#include <optional>

#include "engine/src/pacing/vblank_watch.h"

namespace engine {

// One reading of the compositor's timing (DwmGetCompositionTimingInfo on Windows).
struct CompositorReading {
  uint64_t refreshCount = 0;  // cRefresh: refreshes since the compositor started
  int64_t vblankCounts = 0;   // qpcVBlank: the last vertical blank, in counter counts
  int64_t periodCounts = 0;   // qpcRefreshPeriod
};

// The vertical blank a new reading tells of against the one before: its time on the engine's
// microsecond clock and the refreshes between. Nullopt when no new blank came yet, and when
// the blank moved on but the refresh count did not: a compositor that counts no refreshes
// (Wine's answers from a 60 Hz grid of its own, cRefresh always 0) times no display.
std::optional<VblankWake> compositorWake(const CompositorReading& before,
                                         const CompositorReading& now, int64_t countsPerSecond);

// The blank a wait for the next media stream counter (GLX's glXWaitForMscOML, DRM's vblank
// sequence) came back with: `ustUs` on the engine's clock, the refreshes since `beforeMsc`.
// Nullopt when the counter did not move on: the wait returned without a new refresh.
std::optional<VblankWake> counterWake(std::optional<int64_t> beforeMsc, int64_t msc, int64_t ustUs);

// When to read again for the blank after `reading`: a little after it is due, in counts.
int64_t nextReadingCounts(const CompositorReading& reading);

}  // namespace engine
