#include "ui/core/semantics_box.h"

#include <atomic>
#include <functional>

namespace ui {

std::uint64_t newSemanticsId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

SemanticsBox::SemanticsBox(SemanticsProperties properties)
    : ConfiguredBox(std::move(properties)), id_(newSemanticsId()) {}

bool SemanticsBox::performAction(std::uint32_t action) {
  const std::function<void()>* handler = properties().handler(action);
  if (handler == nullptr)
    return false;
  // The handler may rebuild this very node; it runs from a copy.
  const std::function<void()> run = *handler;
  run();
  return true;
}

}  // namespace ui
