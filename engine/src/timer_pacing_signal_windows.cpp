#include <windows.h>

#include "engine/src/monotonic_clock.h"
#include "engine/src/pacing_time.h"
#include "engine/src/timer_pacing_signal.h"

namespace engine {
namespace {

// Windows 10 1803 on; older headers lack the name.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// A high-resolution waitable timer where the system has one (Windows 10 1803 on), else a plain
// one; each wait sleeps until an absolute deadline on the performance counter's clock.
void sleepUntilNs(int64_t deadlineNs) {
  struct TimerHandle {
    HANDLE handle;
    ~TimerHandle() {
      if (handle != nullptr)
        CloseHandle(handle);
    }
  };
  thread_local TimerHandle timer{[] {
    HANDLE handle =
        CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    return handle != nullptr ? handle : CreateWaitableTimerW(nullptr, TRUE, nullptr);
  }()};
  for (;;) {
    const int64_t remainingNs = deadlineNs - monotonicNowNs();
    if (remainingNs <= 0)
      return;
    if (timer.handle == nullptr) {
      Sleep(static_cast<DWORD>(remainingNs / 1'000'000 + 1));
      continue;
    }
    // Negative: relative, in units of 100 ns.
    LARGE_INTEGER due{};
    due.QuadPart = -((remainingNs + 99) / 100);
    if (!SetWaitableTimer(timer.handle, &due, 0, nullptr, nullptr, FALSE)) {
      Sleep(static_cast<DWORD>(remainingNs / 1'000'000 + 1));
      continue;
    }
    WaitForSingleObject(timer.handle, INFINITE);
  }
}

}  // namespace

TimerPacingSignal::TimerPacingSignal(int64_t millihertz)
    : millihertz_(millihertz), originNs_(monotonicNowNs()) {}

std::optional<int64_t> TimerPacingSignal::wait() {
  if (interrupted_.load())
    return std::nullopt;
  index_ = nextDeadlineIndex(originNs_, index_, monotonicNowNs(), millihertz_);
  lastDeadlineNs_ = deadlineNs(originNs_, index_, millihertz_);
  // An interrupt is noticed at the latest one period later, when the sleep ends.
  sleepUntilNs(lastDeadlineNs_);
  if (interrupted_.load())
    return std::nullopt;
  return monotonicNowUs();
}

void TimerPacingSignal::interrupt() {
  interrupted_.store(true);
}

}  // namespace engine
