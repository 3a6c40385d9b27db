#include "tests/ui/support/probe.h"

namespace ui::testing {
namespace {

class ProbeBox : public RenderProxyBox {
 public:
  ProbeBox(ProbeRegistry& registry, std::string name)
      : registry_(&registry), name_(std::move(name)) {
    registry_->add(name_, *this);
  }
  ~ProbeBox() override { registry_->remove(name_, *this); }

 private:
  ProbeRegistry* registry_;
  std::string name_;
};

}  // namespace

std::unique_ptr<RenderBox> Probe::createRenderBox(BuildContext&) const {
  return std::make_unique<ProbeBox>(*registry_, name_);
}

void Probe::updateRenderBox(BuildContext&, RenderBox&) const {}

}  // namespace ui::testing
