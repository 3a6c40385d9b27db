#include <windows.h>

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/pacing_time.h"
#include "engine/src/pacing/performance_counter_windows.h"

namespace engine {
namespace {

int64_t counterTo(int64_t counts, int64_t unitsPerSecond) {
  static const int64_t frequency = performanceCounterFrequency();
  return countsTo(counts, frequency, unitsPerSecond);
}

int64_t counterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Windows 10 1803 on; older headers lack the name.
constexpr DWORD kHighResolutionTimer = 0x00000002;

}  // namespace

int64_t performanceCounterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

int64_t monotonicNowNs() {
  return counterTo(counterNow(), kNanosecondsPerSecond);
}

int64_t monotonicNowUs() {
  return counterTo(counterNow(), 1'000'000);
}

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

}  // namespace engine
