#pragma once

#include <dwrite_1.h>

namespace engine {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // never deleted through the interface

// The COM side of a text renderer made on the stack for one IDWriteTextLayout::Draw call: it
// answers as a renderer and is never counted, so it goes when its scope ends.
class StackTextRenderer : public IDWriteTextRenderer {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == __uuidof(IUnknown) || id == __uuidof(IDWritePixelSnapping) ||
        id == __uuidof(IDWriteTextRenderer)) {
      *object = static_cast<IDWriteTextRenderer*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

 protected:
  StackTextRenderer() = default;
  ~StackTextRenderer() = default;
};

#pragma GCC diagnostic pop

}  // namespace engine
