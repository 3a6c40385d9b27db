/*
 * Gives tests a Direct2D context that draws into a Direct3D texture, reads the result back into
 * memory and compares it loosely with a golden PNG. A draw is opened by begin() or resume() and
 * closed by read(), which copies the texture through one the CPU can map. The PNG is decoded to
 * the same premultiplied BGRA layout, so both sides compare pixel by pixel. Failures in reading or
 * decoding come back as an image without a size.
 */
#include "tests/engine/support/offscreen_target_windows.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/src/system/executable_folder.h"
#include "engine/src/system/wide_text_windows.h"
#include "tests/engine/support/pixel_difference.h"

namespace engine::testing {
namespace {

// A channelDifference of 40 still matches, 41 doesn't.
constexpr int kChannelTolerance = 40;
constexpr double kDifferingShare = 0.01;

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  // Tries the graphics hardware first and falls back to WARP, the software rasteriser, so machines
  // without a usable GPU can run this too. Direct2D needs the BGRA flag to share the device.
  for (const D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    if (SUCCEEDED(D3D11CreateDevice(nullptr, type, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT,
                                    nullptr, 0, D3D11_SDK_VERSION, &device_, nullptr, &immediate_)))
      break;
  }
  if (device_ == nullptr)
    return;
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = static_cast<UINT>(width);
  desc.Height = static_cast<UINT>(height);
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  ComPtr<IDXGIDevice> dxgiDevice;
  ComPtr<IDXGISurface> surface;
  ComPtr<ID2D1Factory1> factory;
  ComPtr<ID2D1Device> d2dDevice;
  ComPtr<ID2D1DeviceContext> context;
  ComPtr<ID2D1Bitmap1> bitmap;
  D2D1_BITMAP_PROPERTIES1 properties{};
  properties.pixelFormat =
      D2D1_PIXEL_FORMAT{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
  // At 96 DPI one Direct2D unit is one pixel, so drawing coordinates are texture coordinates.
  properties.dpiX = 96;
  properties.dpiY = 96;
  properties.bitmapOptions = D2D1_BITMAP_OPTIONS_TARGET;
  D2D1_FACTORY_OPTIONS options{};
  // Each step uses what earlier ones produced, and the chain stops at the first failure. The
  // bitmap wraps the texture's own surface, so Direct2D draws straight into the texture that
  // read() copies.
  if (FAILED(device_->CreateTexture2D(&desc, nullptr, &texture_)) ||
      FAILED(device_.As(&dxgiDevice)) || FAILED(texture_.As(&surface)) ||
      FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory1), &options,
                               reinterpret_cast<void**>(factory.GetAddressOf()))) ||
      FAILED(factory->CreateDevice(dxgiDevice.Get(), &d2dDevice)) ||
      FAILED(d2dDevice->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &context)) ||
      FAILED(context->CreateBitmapFromDxgiSurface(surface.Get(), &properties, &bitmap)))
    return;
  context->SetTarget(bitmap.Get());
  context->SetDpi(96, 96);
  // Assigned last, so the member is set only when the whole setup succeeded.
  context_ = context;
}

ID2D1DeviceContext* OffscreenTarget::begin() {
  context_->BeginDraw();
  context_->Clear(D2D1_COLOR_F{1, 1, 1, 1});
  return context_.Get();
}

// Opens a further draw without clearing, so new commands land on top of what the texture already
// holds.
ID2D1DeviceContext* OffscreenTarget::resume() {
  context_->BeginDraw();
  return context_.Get();
}

RenderedImage OffscreenTarget::read() {
  RenderedImage image;
  // EndDraw submits the batched commands and reports their errors, so it has to come before the
  // copy.
  if (FAILED(context_->EndDraw()))
    return image;
  D3D11_TEXTURE2D_DESC desc{};
  texture_->GetDesc(&desc);
  // The CPU can't map a default-usage texture. The copy keeps the size and format but is a staging
  // texture, which may have no bind flags.
  desc.Usage = D3D11_USAGE_STAGING;
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ComPtr<ID3D11Texture2D> staging;
  if (FAILED(device_->CreateTexture2D(&desc, nullptr, &staging)))
    return image;
  immediate_->CopyResource(staging.Get(), texture_.Get());
  D3D11_MAPPED_SUBRESOURCE mapped{};
  if (FAILED(immediate_->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
    return image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // RowPitch may exceed width * 4, while the image's rows are packed, so each row is copied by
  // itself.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                static_cast<const unsigned char*>(mapped.pData) + y * mapped.RowPitch,
                static_cast<std::size_t>(width_) * 4);
  immediate_->Unmap(staging.Get(), 0);
  return image;
}

// Needs COM initialised on the calling thread. The size is filled in only after the pixels were
// copied, so a width of 0 tells the caller that loading failed.
RenderedImage loadPng(const std::wstring& path) {
  RenderedImage image;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  UINT width = 0;
  UINT height = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&width, &height)))
    return image;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(pixels.data()))))
    return image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return image;
}

::testing::AssertionResult resemblesGolden(const RenderedImage& image, const std::string& name) {
  const std::string path = executableFolder() + "\\engine_golden\\" + name + ".png";
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const RenderedImage golden = loadPng(widen(path));
  if (golden.width == 0)
    return ::testing::AssertionFailure() << "can't read " << path;
  if (golden.width != image.width || golden.height != image.height)
    return ::testing::AssertionFailure() << name << ": size " << image.width << "x" << image.height
                                         << ", golden " << golden.width << "x" << golden.height;
  int differing = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // A pixel matches if the golden has a close enough colour at the same place or at one of the
      // eight neighbours, so an edge drawn one pixel over still passes.
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          // At the borders the neighbour is clamped into the image: for x = 0 and dx = -1, column
          // 0 is read again.
          const int gx = std::clamp(x + dx, 0, image.width - 1);
          const int gy = std::clamp(y + dy, 0, image.height - 1);
          matched = channelDifference(golden.pixel(gx, gy), image.pixel(x, y)) <= kChannelTolerance;
        }
      }
      if (!matched)
        ++differing;
    }
  }
  // At 200 x 60 the limit is 120, so 121 unmatched pixels fail.
  if (differing > static_cast<int>(kDifferingShare * image.width * image.height)) {
    // Raw BGRA for a look, e.g. `convert -size WxH -depth 8 bgra:<file> out.png`.
    const std::filesystem::path actual =
        std::filesystem::temp_directory_path() / (name + ".actual.bgra");
    if (FILE* file = _wfopen(actual.c_str(), L"wb")) {
      // The file has no header, so a viewer must be given the size.
      std::fwrite(image.pixels.data(), 4, image.pixels.size(), file);
      std::fclose(file);
    }
    return ::testing::AssertionFailure()
           << name << ": " << differing << " of " << image.width * image.height
           << " pixels differ; got " << actual.string();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
