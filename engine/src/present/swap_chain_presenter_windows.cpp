#include "engine/src/present/swap_chain_presenter_windows.h"

#include <algorithm>
#include <utility>

#include "engine/src/pacing/performance_counter_windows.h"
#include "engine/src/system/system_libraries_windows.h"

namespace engine {
namespace {

constexpr UINT kBufferCount = 2;
// Past this many rectangles a buffer lacks, it takes their bounding box instead.
constexpr std::size_t kMaxStaleRects = 32;

RECT toRect(const DeviceRect& r) {
  return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

// `r` inside a target of `width` x `height`; empty when it lies outside.
DeviceRect clipped(const DeviceRect& r, UINT width, UINT height) {
  const DeviceRect on = clippedTo(r, static_cast<int>(width), static_cast<int>(height));
  return on.width > 0 && on.height > 0 ? on : DeviceRect{};
}

DeviceRect boundingBox(std::span<const DeviceRect> rects) {
  int left = rects.front().x;
  int top = rects.front().y;
  int right = rects.front().x + rects.front().width;
  int bottom = rects.front().y + rects.front().height;
  for (const DeviceRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  return DeviceRect{left, top, right - left, bottom - top};
}

ComPtr<ID3D11Device> createDevice() {
  ComPtr<ID3D11Device> device;
  // Direct2D needs BGRA support; WARP stands in where there is no hardware device.
  for (const D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    if (SUCCEEDED(systemLibraries().d3d11CreateDevice(
            nullptr, type, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0, D3D11_SDK_VERSION,
            &device, nullptr, nullptr)))
      return device;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SwapChainPresenter> SwapChainPresenter::create(HWND window, UINT width,
                                                               UINT height) {
  auto presenter = std::make_unique<SwapChainPresenter>(Token{}, performanceCounterFrequency());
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
  desc.BufferCount = kBufferCount;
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
  if (FAILED(systemLibraries().d2d1CreateFactory(
          D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory1), &options,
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
  holdsLastFrame_ = false;
  forgetBuffers();
  ComPtr<IDXGISurface> surface;
  if (FAILED(swapChain_->GetBuffer(0, IID_PPV_ARGS(&surface))))
    return false;
  D2D1_BITMAP_PROPERTIES1 properties = D2D1::BitmapProperties1(
      D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW,
      D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
  if (FAILED(context_->CreateBitmapFromDxgiSurface(surface.Get(), &properties, &backBuffer_)))
    return false;
  properties.bitmapOptions = D2D1_BITMAP_OPTIONS_TARGET;
  if (FAILED(context_->CreateBitmap(D2D1_SIZE_U{width_, height_}, nullptr, 0, &properties,
                                    &target_))) {
    backBuffer_.Reset();
    return false;
  }
  context_->SetTarget(target_.Get());
  // The target is in device pixels; the rasteriser scales.
  context_->SetDpi(96, 96);
  return true;
}

void SwapChainPresenter::forgetBuffers() {
  stale_.assign(kBufferCount, std::vector<DeviceRect>{DeviceRect{0, 0, static_cast<int>(width_),
                                                                 static_cast<int>(height_)}});
  nextBuffer_ = 0;
}

ID2D1DeviceContext* SwapChainPresenter::beginFrame() {
  if (target_ == nullptr)
    return nullptr;
  context_->BeginDraw();
  context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  return context_.Get();
}

void SwapChainPresenter::copyToBackBuffer(bool full, std::span<const DeviceRect> damage) {
  const DeviceRect whole{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  std::vector<DeviceRect> changed;
  if (full)
    changed.push_back(whole);
  else
    for (const DeviceRect& r : damage)
      if (const DeviceRect c = clipped(r, width_, height_); c.width > 0)
        changed.push_back(c);
  // Every other buffer now lacks this frame's changes too.
  for (std::size_t i = 0; i < stale_.size(); ++i) {
    if (i == nextBuffer_)
      continue;
    std::vector<DeviceRect>& lacks = stale_[i];
    lacks.insert(lacks.end(), changed.begin(), changed.end());
    if (lacks.size() > kMaxStaleRects)
      lacks.assign(1, boundingBox(lacks));
  }
  std::vector<DeviceRect>& lacks = stale_[nextBuffer_];
  lacks.insert(lacks.end(), changed.begin(), changed.end());
  for (const DeviceRect& r : lacks) {
    const D2D1_POINT_2U to{static_cast<UINT32>(r.x), static_cast<UINT32>(r.y)};
    const D2D1_RECT_U from{static_cast<UINT32>(r.x), static_cast<UINT32>(r.y),
                           static_cast<UINT32>(r.x + r.width), static_cast<UINT32>(r.y + r.height)};
    backBuffer_->CopyFromBitmap(&to, target_.Get(), &from);
  }
  lacks.clear();
  nextBuffer_ = (nextBuffer_ + 1) % stale_.size();
}

void SwapChainPresenter::present(bool full, std::span<const DeviceRect> damage) {
  if (context_->EndDraw() == static_cast<HRESULT>(D2DERR_RECREATE_TARGET)) {
    // The device is gone with everything on it; the next frame is painted anew.
    context_->SetTarget(nullptr);
    target_.Reset();
    backBuffer_.Reset();
    bindTarget();
    timing_.lost();
    return;
  }
  full = full || !holdsLastFrame_;
  copyToBackBuffer(full, damage);
  std::vector<RECT> dirty;
  if (!full) {
    for (const DeviceRect& r : damage)
      if (const DeviceRect c = clipped(r, width_, height_); c.width > 0)
        dirty.push_back(toRect(c));
    // No rectangles would mean the whole buffer; one unchanged pixel says nothing changed.
    if (dirty.empty())
      dirty.push_back(RECT{0, 0, 1, 1});
  }
  DXGI_PRESENT_PARAMETERS parameters{static_cast<UINT>(dirty.size()),
                                     dirty.empty() ? nullptr : dirty.data(), nullptr, nullptr};
  const HRESULT presented = swapChain_->Present1(1, 0, &parameters);
  // A failed present leaves the buffers' content unknown.
  if (FAILED(presented)) {
    forgetBuffers();
    timing_.lost();
  } else {
    readFrameStatistics();
  }
  holdsLastFrame_ = true;
}

void SwapChainPresenter::readFrameStatistics() {
  if (!statisticsKept_ || !timing_.worthReading())
    return;
  DXGI_FRAME_STATISTICS stats{};
  const HRESULT read = swapChain_->GetFrameStatistics(&stats);
  if (read == E_NOTIMPL) {
    // Never kept by this system (Wine): asked no more.
    statisticsKept_ = false;
    return;
  }
  if (FAILED(read)) {
    // DXGI_ERROR_FRAME_STATISTICS_DISJOINT (a mode change, another owner of the output) and
    // the like: the counts start over.
    timing_.lost();
    return;
  }
  timing_.read(PresentStatistics{stats.PresentCount, stats.PresentRefreshCount,
                                 stats.SyncRefreshCount, stats.SyncQPCTime.QuadPart},
               shown_);
}

void SwapChainPresenter::takeFramesShown(std::vector<VlFrameShown>& shown) {
  shown.insert(shown.end(), shown_.begin(), shown_.end());
  shown_.clear();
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
  backBuffer_.Reset();
  if (SUCCEEDED(swapChain_->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, flags_)))
    bindTarget();
}

}  // namespace engine
