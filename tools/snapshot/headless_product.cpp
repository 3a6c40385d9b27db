#include "tools/snapshot/headless_product.h"

#include <stdexcept>
#include <utility>

#include "app/product/app_entry.h"
#include "engine/app_abi.h"
#include "ui/core/engine_binding.h"

namespace tools::snapshot {

namespace {

// The engine calls the entry with its services alone; the overrides wait here for it.
std::vector<state::Override>& pendingOverrides() {
  static std::vector<state::Override> overrides;
  return overrides;
}

int entryWithOverrides(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
  std::vector<state::Override> overrides = std::move(pendingOverrides());
  pendingOverrides().clear();
  return ui::enterApp(services, callbacks,
                      [&overrides] { app::product::main(std::move(overrides)); });
}

}  // namespace

void startHeadlessProduct(engine::HeadlessEngine& engine, std::vector<state::Override> overrides,
                          float width, float height, float scale) {
  pendingOverrides() = std::move(overrides);
  if (!engine.startApp(&entryWithOverrides)) {
    pendingOverrides().clear();
    throw std::runtime_error("the app did not start");
  }
  engine.setMetrics(width, height, scale);
  // Start-up takes a few hops on the main queue (window preparation, settings) before the root
  // is in place; each hop may post the next.
  for (int i = 0; i < 200; ++i)
    engine.runPendingTasks();
}

}  // namespace tools::snapshot
