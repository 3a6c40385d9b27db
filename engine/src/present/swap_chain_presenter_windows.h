#pragma once

// Implements: a retained Direct2D target on a flip-model swap chain: each back buffer brought up
//   with only what it lacks, Present1 with the damage as dirty rectangles, the frame-latency
//   waitable where the system has one, and the frames' screen times from the frame statistics.
// Lacks: the Linux Presenter interface (the Win32 engine calls it directly), presenting the last
//   frame again (a WM_PAINT repaints it), and vertical blanks (vblank_output_windows.h).

#include <d2d1_1.h>
#include <d3d11.h>
#include <dxgi1_3.h>
#include <windows.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"
#include "engine/src/pacing/present_timing.h"
#include "engine/src/system/com_ptr_windows.h"

namespace engine {

// A Direct2D device context drawing into a flip-model swap chain (two BGRA buffers) of one
// window. Where the system offers it, the swap chain's frame-latency waitable object (latency
// 1) tells when the next frame can start.
//
// Frames are painted on a retained target that keeps its pixels from frame to frame, so a frame
// repaints only what changed. Presenting copies to the back buffer just the rectangles it lacks:
// what changed since that buffer was last shown (each buffer of the flip chain holds an older
// frame), and hands the frame's damage to Present1 as its dirty rectangles.
//
// After each present the swap chain's frame statistics tell which present reached the screen
// at which refresh, and when; where the system keeps none (a disjoint reading, Wine) the frames
// are simply not timed.
class SwapChainPresenter {
 public:
  // Null when no Direct3D device or swap chain can be made for the window.
  static std::unique_ptr<SwapChainPresenter> create(HWND window, UINT width, UINT height);
  ~SwapChainPresenter();
  SwapChainPresenter(const SwapChainPresenter&) = delete;
  SwapChainPresenter& operator=(const SwapChainPresenter&) = delete;

  // Between beginFrame and present the context draws into the retained target; null when the
  // window has no area.
  ID2D1DeviceContext* beginFrame();
  // False when the retained target does not hold the frame presented last (none yet, a new
  // size, a lost device): the next frame is then painted and presented in full.
  bool holdsLastFrame() const { return holdsLastFrame_; }
  // Ends the frame and shows it: `damage` are the device rectangles that changed since the frame
  // before, ignored when `full`.
  void present(bool full, std::span<const DeviceRect> damage);
  void resize(UINT width, UINT height);
  UINT width() const { return width_; }
  UINT height() const { return height_; }

  // Signalled when a frame may start; null without IDXGISwapChain2 (e.g. under Wine).
  HANDLE frameLatencyWaitable() const { return waitable_; }

  // Whether the frame statistics now tell when each frame reached the screen.
  bool displayTimed() const { return timing_.delivering(); }
  // Appends the frames the display timed onto the screen since the last call, oldest first.
  void takeFramesShown(std::vector<VlFrameShown>& shown);

  struct Token {
   private:
    Token() = default;
    friend class SwapChainPresenter;
  };
  SwapChainPresenter(Token, int64_t counterFrequency) : timing_(counterFrequency) {}

 private:
  bool bindTarget();
  // Brings the next back buffer up to the retained frame: copies what it lacks, this frame's
  // changes included.
  void copyToBackBuffer(bool full, std::span<const DeviceRect> damage);
  void forgetBuffers();
  void readFrameStatistics();

  ComPtr<ID3D11Device> device_;
  ComPtr<ID2D1Factory1> factory_;
  ComPtr<ID2D1Device> d2dDevice_;
  ComPtr<ID2D1DeviceContext> context_;
  ComPtr<IDXGISwapChain1> swapChain_;
  ComPtr<ID2D1Bitmap1> target_;      // the retained frame
  ComPtr<ID2D1Bitmap1> backBuffer_;  // buffer 0: always the one to present next
  // Per buffer of the chain, in the order they come up: what it lacks of the retained frame.
  std::vector<std::vector<DeviceRect>> stale_;
  std::size_t nextBuffer_ = 0;
  bool holdsLastFrame_ = false;
  UINT flags_ = 0;
  UINT width_ = 0;
  UINT height_ = 0;
  HANDLE waitable_ = nullptr;
  PresentTiming timing_;  // on the performance counter, the engine's monotonic clock
  bool statisticsKept_ = true;
  std::vector<VlFrameShown> shown_;
};

}  // namespace engine
