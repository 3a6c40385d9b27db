#include "ui/core/paragraph_service.h"

namespace ui {

std::uint64_t ParagraphService::layout(const ParagraphDesc& desc, ParagraphMetrics& metrics) {
  metrics = ParagraphMetrics{};
  if (services_->layoutParagraph == nullptr)
    return 0;
  return services_->layoutParagraph(services_->engine, &desc, &metrics);
}

void ParagraphService::release(std::uint64_t handle) {
  if (handle != 0)
    pending_.push_back(handle);
}

void ParagraphService::flush() {
  if (services_->releaseParagraph != nullptr) {
    for (std::uint64_t handle : pending_)
      services_->releaseParagraph(services_->engine, handle);
  }
  pending_.clear();
}

}  // namespace ui
