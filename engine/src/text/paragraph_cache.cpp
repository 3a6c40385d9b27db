#include "engine/src/text/paragraph_cache.h"

#include "engine/src/text/paragraph_key.h"

namespace engine {

uint64_t ParagraphCache::layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) {
  writeParagraphKey(desc, scratchKey_);
  auto found = byKey_.find(std::string_view(scratchKey_));
  if (found == byKey_.end()) {
    ++shapeCount_;
    std::unique_ptr<ShapedParagraph> paragraph = shaper_(desc);
    if (paragraph == nullptr) {
      if (metrics != nullptr)
        *metrics = VlParagraphMetrics{};
      return 0;
    }
    found = byKey_.emplace(scratchKey_, Entry{nextHandle_++, 0, std::move(paragraph)}).first;
    byHandle_.emplace(found->second.handle, &*found);
  }
  Entry& entry = found->second;
  ++entry.references;
  if (metrics != nullptr)
    *metrics = entry.paragraph->metrics();
  return entry.handle;
}

void ParagraphCache::release(uint64_t handle) {
  const auto found = byHandle_.find(handle);
  if (found == byHandle_.end())
    return;
  Entries::value_type* entry = found->second;
  if (--entry->second.references > 0)
    return;
  byHandle_.erase(found);
  byKey_.erase(byKey_.find(std::string_view(entry->first)));
}

const ShapedParagraph* ParagraphCache::find(uint64_t handle) const {
  const auto found = byHandle_.find(handle);
  return found == byHandle_.end() ? nullptr : found->second->second.paragraph.get();
}

void ParagraphCache::clear() {
  byHandle_.clear();
  byKey_.clear();
}

}  // namespace engine
