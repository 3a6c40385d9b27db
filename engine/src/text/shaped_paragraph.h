#pragma once

#include "engine/app_abi.h"

namespace engine {

// A laid-out paragraph, ready to draw; what it holds depends on the text backend.
class ShapedParagraph {
 public:
  virtual ~ShapedParagraph() = default;
  virtual const VlParagraphMetrics& metrics() const = 0;
};

}  // namespace engine
