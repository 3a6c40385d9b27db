#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui::testing {

// "c0", "c1", ...: the probe names of a row of children. Appended rather than concatenated,
// which trips a false warning of GCC 12 at -O3.
inline std::string childName(std::size_t index) {
  std::string name = "c";
  name += std::to_string(index);
  return name;
}

// Where the probes of a test are found by name.
class ProbeRegistry {
 public:
  void add(const std::string& name, RenderBox& box) { boxes_[name] = &box; }
  void remove(const std::string& name, const RenderBox& box) {
    auto it = boxes_.find(name);
    if (it != boxes_.end() && it->second == &box)
      boxes_.erase(it);
  }
  RenderBox* find(const std::string& name) const {
    auto it = boxes_.find(name);
    return it != boxes_.end() ? it->second : nullptr;
  }

 private:
  std::map<std::string, RenderBox*> boxes_;
};

// Marks a place in a tree so a test can read its geometry: a box that takes its child's size
// and registers itself under a name.
class Probe : public SingleChildRenderView {
 public:
  Probe(ProbeRegistry& registry, std::string name, AnyView child = nullptr)
      : SingleChildRenderView(std::move(child)), registry_(&registry), name_(std::move(name)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  ProbeRegistry* registry_;
  std::string name_;
};

}  // namespace ui::testing
