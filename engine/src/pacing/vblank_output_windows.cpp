/*
 * Waits for a monitor's vertical blanks by one of three means, tried in order: the DXGI output's
 * own wait, the kernel's wait, and the compositor's timing. A means is built only when its turn
 * comes, and one that fails its first wait is dropped for the next. The first that delivers a wake
 * is kept from then on, and its later failures go straight to the caller. The first two block and
 * then read the clock, while the compositor's sleeps until a blank is due and compares two
 * readings. No lock guards this state, so waits must not overlap.
 */
#include "engine/src/pacing/vblank_output_windows.h"

#include <dwmapi.h>
#include <dxgi.h>

#include <functional>
#include <vector>

#include "engine/src/pacing/compositor_timing.h"
#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/pacing_time.h"
#include "engine/src/pacing/performance_counter_windows.h"
#include "engine/src/system/com_ptr_windows.h"
#include "engine/src/system/system_libraries_windows.h"

namespace engine {
namespace {

class DxgiOutput final : public VblankOutput {
 public:
  // Leaves output_ null when the factory fails or no output matches the monitor; wait() then fails
  // at once, which is how the caller learns of it.
  explicit DxgiOutput(HMONITOR monitor) {
    ComPtr<IDXGIFactory1> factory;
    if (FAILED(systemLibraries().createDxgiFactory1(
            __uuidof(IDXGIFactory1), reinterpret_cast<void**>(factory.ReleaseAndGetAddressOf()))))
      return;
    ComPtr<IDXGIAdapter1> adapter;
    for (UINT a = 0; factory->EnumAdapters1(a, adapter.ReleaseAndGetAddressOf()) == S_OK; ++a) {
      ComPtr<IDXGIOutput> output;
      for (UINT o = 0; adapter->EnumOutputs(o, output.ReleaseAndGetAddressOf()) == S_OK; ++o) {
        DXGI_OUTPUT_DESC desc{};
        if (SUCCEEDED(output->GetDesc(&desc)) && desc.Monitor == monitor) {
          output_ = output;
          return;
        }
      }
    }
  }
  std::optional<VblankWake> wait() override {
    if (output_.Get() == nullptr || FAILED(output_->WaitForVBlank()))
      return std::nullopt;
    return VblankWake{monotonicNowUs(), 0};
  }

 private:
  ComPtr<IDXGIOutput> output_;
};

// The kernel's thunks and the device context they are opened from, bound from gdi32 in System32
// at run time: older headers lack the thunks, a system without them (Wine exports no wait)
// simply skips this means, and the program imports nothing from gdi32.
struct KmtOpenAdapterFromHdc {
  // Set before the call; adapter and source are read back after it.
  HDC dc;
  UINT adapter;
  LUID luid;
  UINT source;
};
struct KmtWaitForVerticalBlank {
  UINT adapter;
  UINT device;
  UINT source;
};
struct KmtCloseAdapter {
  UINT adapter;
};
using KmtOpen = LONG(APIENTRY*)(KmtOpenAdapterFromHdc*);
using KmtWait = LONG(APIENTRY*)(const KmtWaitForVerticalBlank*);
using KmtClose = LONG(APIENTRY*)(const KmtCloseAdapter*);
using CreateDc = HDC(WINAPI*)(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode);
using DeleteDc = BOOL(WINAPI*)(HDC dc);

// Null when the library or the entry is missing, so callers check before use. The library handle
// is looked up once per Function type and kept for the life of the process.
template <typename Function>
Function gdiEntry(const char* name) {
  static const HMODULE gdi = loadFromSystem32(L"gdi32.dll");
  const FARPROC address = gdi == nullptr ? nullptr : GetProcAddress(gdi, name);
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

class KernelOutput final : public VblankOutput {
 public:
  explicit KernelOutput(HMONITOR monitor)
      : wait_(gdiEntry<KmtWait>("D3DKMTWaitForVerticalBlankEvent")),
        close_(gdiEntry<KmtClose>("D3DKMTCloseAdapter")) {
    const auto open = gdiEntry<KmtOpen>("D3DKMTOpenAdapterFromHdc");
    const auto createDc = gdiEntry<CreateDc>("CreateDCW");
    const auto deleteDc = gdiEntry<DeleteDc>("DeleteDC");
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (open == nullptr || wait_ == nullptr || createDc == nullptr || deleteDc == nullptr ||
        !GetMonitorInfoW(monitor, &info))
      return;
    const HDC dc = createDc(nullptr, info.szDevice, nullptr, nullptr);
    if (dc == nullptr)
      return;
    KmtOpenAdapterFromHdc opened{};
    opened.dc = dc;
    // Zero is success. Only then is there an adapter handle for the destructor to close.
    if (open(&opened) == 0) {
      blank_ = KmtWaitForVerticalBlank{opened.adapter, 0, opened.source};
      opened_ = true;
    }
    // Needed only to open the adapter; the wait uses the adapter and source numbers copied into
    // blank_.
    deleteDc(dc);
  }
  ~KernelOutput() override {
    if (opened_ && close_ != nullptr) {
      const KmtCloseAdapter adapter{blank_.adapter};
      close_(&adapter);
    }
  }
  std::optional<VblankWake> wait() override {
    if (!opened_ || wait_(&blank_) != 0)
      return std::nullopt;
    return VblankWake{monotonicNowUs(), 0};
  }

 private:
  KmtWait wait_;
  KmtClose close_;
  KmtWaitForVerticalBlank blank_{};
  bool opened_ = false;
};

class CompositorOutput final : public VblankOutput {
 public:
  CompositorOutput() : frequency_(performanceCounterFrequency()) {}
  std::optional<VblankWake> wait() override {
    // The first call has nothing to compare with, so it takes a reference reading before it
    // sleeps.
    if (!last_) {
      last_ = read();
      if (!last_)
        return std::nullopt;
    }
    // Read once the next blank is due; a compositor a little behind gets a few more chances.
    for (int attempt = 0; attempt < 4; ++attempt) {
      // Each retry comes a quarter period later: with a period of 10000 counts, the four readings
      // fall 0, 2500, 5000 and 7500 counts after the first due time.
      const int64_t dueCounts = nextReadingCounts(*last_) + attempt * (last_->periodCounts / 4);
      sleepUntilNs(countsTo(dueCounts, frequency_, kNanosecondsPerSecond));
      const std::optional<CompositorReading> now = read();
      if (!now)
        return std::nullopt;
      // The same blank as before means the compositor has not moved on yet.
      if (now->vblankCounts == last_->vblankCounts)
        continue;
      const std::optional<VblankWake> wake = compositorWake(*last_, *now, frequency_);
      // Moves on even when no wake came of the pair, so the next wait measures from the newest
      // reading.
      last_ = now;
      return wake;
    }
    return std::nullopt;
  }

 private:
  std::optional<CompositorReading> read() const {
    DWM_TIMING_INFO info{};
    info.cbSize = sizeof(info);
    // A zero period counts as no answer, since wait() spaces its retries by it.
    if (FAILED(systemLibraries().dwmGetCompositionTimingInfo(nullptr, &info)) ||
        info.qpcRefreshPeriod == 0)
      return std::nullopt;
    return CompositorReading{info.cRefresh, static_cast<int64_t>(info.qpcVBlank),
                             static_cast<int64_t>(info.qpcRefreshPeriod)};
  }

  int64_t frequency_;
  std::optional<CompositorReading> last_;
};

class FirstThatAnswers final : public VblankOutput {
 public:
  explicit FirstThatAnswers(HMONITOR monitor) {
    means_.push_back([monitor] { return std::make_unique<DxgiOutput>(monitor); });
    means_.push_back([monitor] { return std::make_unique<KernelOutput>(monitor); });
    means_.push_back([] { return std::make_unique<CompositorOutput>(); });
  }
  std::optional<VblankWake> wait() override {
    for (;;) {
      if (!current_) {
        if (next_ >= means_.size())
          return std::nullopt;
        // Advancing next_ here means a dropped means is never tried again; once the list runs out,
        // every wait returns nullopt.
        current_ = means_[next_++]();
      }
      std::optional<VblankWake> wake = current_->wait();
      // Before the first wake a failure means trying the next means; after it, a failure is
      // returned and current_ stays.
      if (wake || answered_) {
        answered_ = answered_ || wake.has_value();
        return wake;
      }
      current_.reset();
    }
  }

 private:
  std::vector<std::function<std::unique_ptr<VblankOutput>()>> means_;
  size_t next_ = 0;
  std::unique_ptr<VblankOutput> current_;
  bool answered_ = false;
};

}  // namespace

// Opens nothing yet: the first means is built inside the first wait(), on the thread that calls
// it.
std::unique_ptr<VblankOutput> monitorVblankOutput(HMONITOR monitor) {
  return std::make_unique<FirstThatAnswers>(monitor);
}

}  // namespace engine
