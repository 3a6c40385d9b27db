/*
 * A minimal app and backend for tests that drive the engine core's semantics. Starting the core
 * runs `entry`, which stores the engine's services and fills in the callbacks; after that the
 * engine's calls are recorded in the app, and `send` passes trees the other way.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/core/engine_core.h"
#include "tests/engine/semantics/semantics_nodes.h"

namespace engine::testing {

// Lets a core be built without a window: a presented frame reports no painted area.
class NoBackend final : public EngineBackend {
 public:
  std::optional<PaintedArea> presentFrame(const FrameToPresent&,
                                          std::vector<VlFrameShown>&) override {
    return std::nullopt;
  }
  void setCursor(uint32_t) override {}
  bool vsyncSimulated() const override { return true; }
};

// The app's side of semantics: what the engine asked of it, and the service to send trees.
struct SemanticsApp {
  static inline SemanticsApp* current = nullptr;  // the app the next entry call fills in

  // Null until `entry` has run, and `send` uses it unchecked, so the core must be started first.
  const VelistoEngineServices* services = nullptr;
  bool withSemantics = true;  // false: the two callbacks are null
  std::vector<int> enabled;
  std::vector<std::pair<uint64_t, uint32_t>> actions;

  static int entry(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
    current->services = services;
    callbacks->abiVersion = VELISTO_APP_ABI_VERSION;
    // Comes back as the first argument of the callbacks, which capture nothing and reach their app
    // through it.
    callbacks->app = current;
    callbacks->beginFrame = [](void*, int64_t) {};
    callbacks->pointerEvent = [](void*, const VlPointerEvent*) {};
    callbacks->keyEvent = [](void*, const VlKeyEvent*) {};
    callbacks->metricsChanged = [](void*, float, float, float) {};
    callbacks->brightnessChanged = [](void*, uint32_t) {};
    callbacks->localeChanged = [](void*, const char*) {};
    callbacks->displayChanged = [](void*) {};
    callbacks->platformMessageReply = [](void*, uint64_t, const char*, size_t) {};
    callbacks->shutdown = [](void*) {};
    // Read once, at start, so a test must change the flag before it starts the core.
    if (current->withSemantics) {
      callbacks->setSemanticsEnabled = [](void* app, int on) {
        static_cast<SemanticsApp*>(app)->enabled.push_back(on);
      };
      callbacks->semanticsAction = [](void* app, uint64_t node, uint32_t action) {
        static_cast<SemanticsApp*>(app)->actions.emplace_back(node, action);
      };
    }
    return 0;
  }

  // The array dies on return and its entries point into the strings of `nodes`, so the receiver
  // has to copy what it wants to keep.
  void send(const std::vector<Node>& nodes) const {
    const std::vector<VlSemanticsNode> array = views(nodes);
    services->updateSemantics(services->engine, array.data(), array.size());
  }
};

}  // namespace engine::testing
