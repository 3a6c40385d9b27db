#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/engine_binding.h"

namespace ui {

// The engine's paragraph layout. Releases wait until the next frame has been submitted, so the
// frame on screen never refers to a freed paragraph and a text laid out again meanwhile is
// served from the engine's cache.
class ParagraphService {
 public:
  explicit ParagraphService(const EngineServices& services) : services_(&services) {}
  ~ParagraphService() { flush(); }
  ParagraphService(const ParagraphService&) = delete;
  ParagraphService& operator=(const ParagraphService&) = delete;

  // 0 when the engine could not lay the text out.
  std::uint64_t layout(const ParagraphDesc& desc, ParagraphMetrics& metrics);
  void release(std::uint64_t handle);
  // Frees what was released before the frame just submitted.
  void flush();

 private:
  const EngineServices* services_;
  std::vector<std::uint64_t> pending_;
};

}  // namespace ui
