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

// When to read again for the blank after `reading`: a little after it is due, in counts.
int64_t nextReadingCounts(const CompositorReading& reading);

}  // namespace engine
