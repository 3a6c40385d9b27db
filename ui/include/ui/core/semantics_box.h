#pragma once

#include <cstdint>

#include "ui/core/render_box.h"
#include "ui/core/semantics_properties.h"

namespace ui {

// Marks a node of the semantics tree around its child: the node covers the box, and the nodes
// of the boxes below it are its children. Its id is the box's, so it stays while the component
// lives. Changing what it says neither lays out nor paints anything: the semantics owner
// compares the tree after every frame while a reader listens.
class SemanticsBox : public ConfiguredBox<SemanticsProperties, RenderProxyBox> {
 public:
  explicit SemanticsBox(SemanticsProperties properties);

  std::uint64_t semanticsId() const { return id_; }
  virtual std::uint32_t semanticsActions() const { return properties().actions(); }
  // Runs the handler of `action` (one action bit); false when the node does not take it.
  virtual bool performAction(std::uint32_t action);

  SemanticsBox* asSemantics() override { return this; }

 protected:
  void propertiesChanged(const SemanticsProperties& /*old*/) override {}

 private:
  std::uint64_t id_;
};

// A new semantics node id, unique in the process and never 0.
std::uint64_t newSemanticsId();

}  // namespace ui
