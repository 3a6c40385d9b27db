#pragma once

#include <d2d1_1.h>
#include <d3d11.h>
#include <dxgi1_3.h>
#include <windows.h>

#include <memory>

#include "engine/src/system/com_ptr_windows.h"

namespace engine {

// A Direct2D device context drawing into a flip-model swap chain (two BGRA buffers) of one
// window. Where the system offers it, the swap chain's frame-latency waitable object (latency
// 1) tells when the next frame can start.
class SwapChainPresenter {
 public:
  // Null when no Direct3D device or swap chain can be made for the window.
  static std::unique_ptr<SwapChainPresenter> create(HWND window, UINT width, UINT height);
  ~SwapChainPresenter();
  SwapChainPresenter(const SwapChainPresenter&) = delete;
  SwapChainPresenter& operator=(const SwapChainPresenter&) = delete;

  // Between beginFrame and present the context draws into the back buffer; null when the
  // window has no area.
  ID2D1DeviceContext* beginFrame();
  void present();
  void resize(UINT width, UINT height);

  // Signalled when a frame may start; null without IDXGISwapChain2 (e.g. under Wine).
  HANDLE frameLatencyWaitable() const { return waitable_; }

  struct Token {
   private:
    Token() = default;
    friend class SwapChainPresenter;
  };
  explicit SwapChainPresenter(Token) {}

 private:
  bool bindTarget();

  ComPtr<ID3D11Device> device_;
  ComPtr<ID2D1Factory1> factory_;
  ComPtr<ID2D1Device> d2dDevice_;
  ComPtr<ID2D1DeviceContext> context_;
  ComPtr<IDXGISwapChain1> swapChain_;
  ComPtr<ID2D1Bitmap1> target_;
  UINT flags_ = 0;
  UINT width_ = 0;
  UINT height_ = 0;
  HANDLE waitable_ = nullptr;
};

}  // namespace engine
