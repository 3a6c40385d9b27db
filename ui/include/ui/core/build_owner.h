#pragma once

#include <memory>
#include <vector>

namespace ui {

class Element;

// Keeps the elements that need a rebuild and rebuilds them, parents first. Elements removed
// from the tree during a frame are kept until the frame is done, so nothing the frame still
// refers to is freed under it.
class BuildOwner {
 public:
  BuildOwner() = default;
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;
  ~BuildOwner();

  void markDirty(Element& element) { dirty_.push_back(&element); }
  void forget(Element& element);
  bool hasDirtyElements() const { return !dirty_.empty(); }
  void buildDirtyElements();

  void beginFrame() { inFrame_ = true; }
  // Frees what was retired during the frame.
  void endFrame();
  void retire(std::unique_ptr<Element> element);

 private:
  std::vector<Element*> dirty_;
  std::vector<Element*> building_;
  std::vector<std::unique_ptr<Element>> retired_;
  bool inFrame_ = false;
};

}  // namespace ui
