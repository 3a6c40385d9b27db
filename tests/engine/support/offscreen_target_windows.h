#pragma once

#include <d2d1_1.h>
#include <d3d11.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/headless_engine.h"
#include "engine/src/system/com_ptr_windows.h"

namespace engine::testing {

// A white BGRA texture with a Direct2D device context on it, read back to memory: what the
// view's swap chain does, without a window.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);

  bool valid() const { return context_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Drawing happens between BeginDraw and EndDraw, which read() ends.
  ID2D1DeviceContext* begin();
  // As begin(), keeping the pixels drawn before.
  ID2D1DeviceContext* resume();
  // Premultiplied ARGB32 pixels, the layout of RenderedImage.
  RenderedImage read();

 private:
  int width_;
  int height_;
  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> immediate_;
  ComPtr<ID3D11Texture2D> texture_;
  ComPtr<ID2D1DeviceContext> context_;
};

// Loads a PNG with WIC as premultiplied ARGB32; an empty image when it can't be read.
RenderedImage loadPng(const std::wstring& path);

// Whether `image` shows the same shapes at the same places as the Linux golden `name`: every
// pixel must match the golden's pixel or one of its neighbours within a channel tolerance, so
// different anti-aliasing passes but a shape moved or missing does not.
::testing::AssertionResult resemblesGolden(const RenderedImage& image, const std::string& name);

}  // namespace engine::testing
