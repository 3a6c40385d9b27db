#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/product/product_spec.h"
#include "engine/app_abi.h"

namespace {

// A stand-in until the UI toolkit draws the real home screen: the product's name on a
// background and one bar gliding with the motion test's period, driven by the frame times.
class PlaceholderApp {
 public:
  explicit PlaceholderApp(const VelistoEngineServices& services) : services_(services) {
    const auto& spec = velisto::velistoAppSpec();
    title_ = spec.name + " " + spec.version;
  }

  void metricsChanged(float width, float height) {
    width_ = width;
    height_ = height;
    services_.requestFrame(services_.engine);
  }

  void beginFrame(int64_t frameTimeUs) {
    if (startUs_ < 0)
      startUs_ = frameTimeUs;
    constexpr int64_t kPeriodUs = 2'400'000;
    const float phase = static_cast<float>((frameTimeUs - startUs_) % kPeriodUs) / kPeriodUs;
    const float travel = phase < 0.5f ? phase * 2 : (1 - phase) * 2;
    constexpr float kBar = 96;

    std::array<VlCommand, 3> commands{};
    commands[0].kind = VL_FILL_RRECT;
    commands[0].color = 0xFFF7F9FF;
    commands[0].rect = VlRect{0, 0, width_, height_};
    commands[1].kind = VL_PARAGRAPH;
    commands[1].paragraph = titleParagraph();
    commands[1].x0 = 32;
    commands[1].y0 = 32;
    commands[2].kind = VL_FILL_RRECT;
    commands[2].color = 0xFF4A5C92;
    commands[2].rect = VlRect{travel * (width_ - kBar), height_ / 2 - 24, kBar, 48};
    commands[2].radii = VlRadii{12, 12, 12, 12};
    services_.submitFrame(services_.engine, commands.data(), commands.size());
    services_.requestFrame(services_.engine);
  }

  void shutdown() {
    if (titleParagraph_ != 0)
      services_.releaseParagraph(services_.engine, titleParagraph_);
  }

 private:
  uint64_t titleParagraph() {
    if (titleParagraph_ != 0)
      return titleParagraph_;
    VlTextRun run{};
    run.text = title_.data();
    run.textLength = title_.size();
    run.size = 32;
    run.weight = 700;
    run.color = 0xFF1A1B20;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
    titleParagraph_ = services_.layoutParagraph(services_.engine, &desc, nullptr);
    return titleParagraph_;
  }

  VelistoEngineServices services_;
  std::string title_;
  uint64_t titleParagraph_ = 0;
  float width_ = 0;
  float height_ = 0;
  int64_t startUs_ = -1;
};

PlaceholderApp& app(void* data) {
  return *static_cast<PlaceholderApp*>(data);
}

// One app per loaded library; the engine ends it with the shutdown callback.
std::unique_ptr<PlaceholderApp>& instance() {
  static std::unique_ptr<PlaceholderApp> app;
  return app;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int velisto_app_entry(
    const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
  if (services == nullptr || callbacks == nullptr ||
      services->abiVersion != VELISTO_APP_ABI_VERSION)
    return 1;
  callbacks->abiVersion = VELISTO_APP_ABI_VERSION;
  instance() = std::make_unique<PlaceholderApp>(*services);
  callbacks->app = instance().get();
  callbacks->beginFrame = [](void* data, int64_t frameTimeUs) {
    app(data).beginFrame(frameTimeUs);
  };
  callbacks->pointerEvent = [](void*, const VlPointerEvent*) {};
  callbacks->keyEvent = [](void*, const VlKeyEvent*) {};
  callbacks->metricsChanged = [](void* data, float width, float height, float) {
    app(data).metricsChanged(width, height);
  };
  callbacks->brightnessChanged = [](void*, uint32_t) {};
  callbacks->localeChanged = [](void*, const char*) {};
  callbacks->platformMessageReply = [](void*, uint64_t, const char*, size_t) {};
  callbacks->shutdown = [](void* data) {
    app(data).shutdown();
    instance().reset();
  };
  return 0;
}
