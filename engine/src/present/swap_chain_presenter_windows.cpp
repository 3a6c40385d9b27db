#include "engine/src/present/swap_chain_presenter_windows.h"

#include <algorithm>

namespace engine {
namespace {

ComPtr<ID3D11Device> createDevice() {
  ComPtr<ID3D11Device> device;
  // Direct2D needs BGRA support; WARP stands in where there is no hardware device.
  for (const D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    if (SUCCEEDED(D3D11CreateDevice(nullptr, type, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT,
                                    nullptr, 0, D3D11_SDK_VERSION, &device, nullptr, nullptr)))
      return device;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SwapChainPresenter> SwapChainPresenter::create(HWND window, UINT width,
                                                               UINT height) {
  auto presenter = std::make_unique<SwapChainPresenter>(Token{});
  SwapChainPresenter& p = *presenter;
  p.width_ = std::max(1u, width);
  p.height_ = std::max(1u, height);
  p.device_ = createDevice();
  if (p.device_ == nullptr)
    return nullptr;
  ComPtr<IDXGIDevice> dxgiDevice;
  ComPtr<IDXGIAdapter> adapter;
  ComPtr<IDXGIFactory2> dxgiFactory;
  if (FAILED(p.device_.As(&dxgiDevice)) || FAILED(dxgiDevice->GetAdapter(&adapter)) ||
      FAILED(adapter->GetParent(IID_PPV_ARGS(&dxgiFactory))))
    return nullptr;

  DXGI_SWAP_CHAIN_DESC1 desc{};
  desc.Width = p.width_;
  desc.Height = p.height_;
  desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.BufferCount = 2;
  desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
  desc.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
  desc.Flags = DXGI_SWAP_CHAIN_FLAG_FRAME_LATENCY_WAITABLE_OBJECT;
  if (FAILED(dxgiFactory->CreateSwapChainForHwnd(p.device_.Get(), window, &desc, nullptr, nullptr,
                                                 &p.swapChain_))) {
    // Systems before Windows 8.1 refuse the flag.
    desc.Flags = 0;
    if (FAILED(dxgiFactory->CreateSwapChainForHwnd(p.device_.Get(), window, &desc, nullptr, nullptr,
                                                   &p.swapChain_)))
      return nullptr;
  }
  p.flags_ = desc.Flags;
  // The window's own Alt+Enter handling is the app's business, not DXGI's.
  dxgiFactory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);

  ComPtr<IDXGISwapChain2> swapChain2;
  if (p.flags_ != 0 && SUCCEEDED(p.swapChain_.As(&swapChain2))) {
    swapChain2->SetMaximumFrameLatency(1);
    p.waitable_ = swapChain2->GetFrameLatencyWaitableObject();
  }

  D2D1_FACTORY_OPTIONS options{};
  if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory1), &options,
                               reinterpret_cast<void**>(p.factory_.GetAddressOf()))) ||
      FAILED(p.factory_->CreateDevice(dxgiDevice.Get(), &p.d2dDevice_)) ||
      FAILED(p.d2dDevice_->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &p.context_)) ||
      !p.bindTarget())
    return nullptr;
  return presenter;
}

SwapChainPresenter::~SwapChainPresenter() {
  if (waitable_ != nullptr)
    CloseHandle(waitable_);
}

bool SwapChainPresenter::bindTarget() {
  ComPtr<IDXGISurface> surface;
  if (FAILED(swapChain_->GetBuffer(0, IID_PPV_ARGS(&surface))))
    return false;
  D2D1_BITMAP_PROPERTIES1 properties{};
  properties.pixelFormat = D2D1_PIXEL_FORMAT{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE};
  properties.dpiX = 96;
  properties.dpiY = 96;
  properties.bitmapOptions = D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW;
  if (FAILED(context_->CreateBitmapFromDxgiSurface(surface.Get(), &properties, &target_)))
    return false;
  context_->SetTarget(target_.Get());
  // The target is in device pixels; the rasteriser scales.
  context_->SetDpi(96, 96);
  return true;
}

ID2D1DeviceContext* SwapChainPresenter::beginFrame() {
  if (target_ == nullptr)
    return nullptr;
  context_->BeginDraw();
  context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  context_->Clear(D2D1_COLOR_F{0, 0, 0, 1});
  return context_.Get();
}

void SwapChainPresenter::present() {
  context_->EndDraw();
  swapChain_->Present(1, 0);
}

void SwapChainPresenter::resize(UINT width, UINT height) {
  width = std::max(1u, width);
  height = std::max(1u, height);
  if (width == width_ && height == height_)
    return;
  width_ = width;
  height_ = height;
  context_->SetTarget(nullptr);
  target_.Reset();
  if (SUCCEEDED(swapChain_->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, flags_)))
    bindTarget();
}

}  // namespace engine
