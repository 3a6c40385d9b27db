#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/app_abi.h"
#include "engine/src/text/shaped_paragraph.h"

namespace engine {

// Laid-out paragraphs by content: a description equal to a live one gets the same handle and
// is not shaped again. Handles are counted per layout call; the last release frees the layout.
class ParagraphCache {
 public:
  using Shaper = std::function<std::unique_ptr<ShapedParagraph>(const VlParagraphDesc&)>;

  explicit ParagraphCache(Shaper shaper) : shaper_(std::move(shaper)) {}

  // 0 when the shaper fails; `metrics` is filled either way (zeros on failure).
  uint64_t layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics);
  void release(uint64_t handle);
  // Null for an unknown or released handle.
  const ShapedParagraph* find(uint64_t handle) const;
  // Drops every layout, e.g. when the fonts changed; handles held by the app become unknown.
  void clear();

  std::size_t size() const { return byHandle_.size(); }
  int shapeCount() const { return shapeCount_; }

 private:
  struct Entry {
    uint64_t handle = 0;
    int references = 0;
    std::unique_ptr<ShapedParagraph> paragraph;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  Shaper shaper_;
  Entries byKey_;
  // Nodes, not iterators: a rehash moves neither nodes nor their addresses.
  std::unordered_map<uint64_t, Entries::value_type*> byHandle_;
  std::string scratchKey_;  // reused so a cache hit allocates nothing
  uint64_t nextHandle_ = 1;
  int shapeCount_ = 0;
};

}  // namespace engine
