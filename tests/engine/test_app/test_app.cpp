// An app for the engine's tests: draws every display-list command, animates a bar from the frame
// times, and reports what it sees on the channel "test" ({"method", "args"} calls the tests
// answer). Escape stops the animation, Enter resumes it, Space runs a task on the IO runner.
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app_abi.h"

#ifdef _WIN32
#define VELISTO_TEST_APP_EXPORT __declspec(dllexport)
#else
#define VELISTO_TEST_APP_EXPORT __attribute__((visibility("default")))
#endif

namespace {

constexpr const char* kChannel = "test";
constexpr int64_t kPeriodUs = 2'400'000;

VlCommand command(VlCommandKind kind) {
  VlCommand result{};
  result.kind = kind;
  return result;
}

VlCommand rrect(VlCommandKind kind, VlRect rect, VlRadii radii, uint32_t color) {
  VlCommand result = command(kind);
  result.rect = rect;
  result.radii = radii;
  result.color = color;
  return result;
}

class TestApp {
 public:
  explicit TestApp(const VelistoEngineServices& services) : services_(services) {}

  void metricsChanged(float width, float height, float devicePixelRatio) {
    width_ = width;
    height_ = height;
    send("metrics", {{"width", width},
                     {"height", height},
                     {"dpr", devicePixelRatio},
                     {"timingSource", services_.timingSource(services_.engine)},
                     {"nativeWindow", services_.nativeWindow(services_.engine)},
                     {"brightness", services_.platformBrightness(services_.engine)}});
    services_.requestFrame(services_.engine);
  }

  void brightnessChanged(uint32_t brightness) { send("brightness", {{"brightness", brightness}}); }

  void beginFrame(int64_t frameTimeUs) {
    ++frames_;
    buildFrame(frameTimeUs);
    services_.submitFrame(services_.engine, commands_.data(), commands_.size());
    send("frame", {{"time", frameTimeUs}, {"frames", frames_}});
    if (animating_)
      services_.requestFrame(services_.engine);
  }

  void displayChanged() { send("display", nlohmann::json::object()); }

  // An assistive client reads the view: the tree follows from the loop, never from this call.
  void semanticsEnabled(int enabled) {
    send("semantics", {{"enabled", enabled}});
    if (enabled != 0)
      services_.postToMain(
          services_.engine, [](void* self) { static_cast<TestApp*>(self)->sendSemantics(); }, this);
  }

  // The window's root and one focused button.
  void sendSemantics() {
    static constexpr char kRoot[] = "Engine test";
    static constexpr char kButton[] = "Stop";
    const VlSemanticsNode nodes[] = {
        {1, 0, VL_ROLE_GROUP, 0, 0, {0, 0, 360, 240}, kRoot, sizeof(kRoot) - 1, nullptr, 0},
        {2,
         1,
         VL_ROLE_BUTTON,
         VL_SEM_FOCUSABLE | VL_SEM_FOCUSED,
         VL_ACTION_INVOKE | VL_ACTION_FOCUS,
         {10, 10, 100, 30},
         kButton,
         sizeof(kButton) - 1,
         nullptr,
         0},
    };
    services_.updateSemantics(services_.engine, nodes, 2);
    send("semantics sent", {{"nodes", 2}});
  }

  void semanticsAction(uint64_t node, uint32_t action) {
    send("semantics action", {{"node", node}, {"action", action}});
  }

  void pointerEvent(const VlPointerEvent& event) {
    services_.setCursor(services_.engine, event.x < 100 ? VL_CURSOR_HAND : VL_CURSOR_ARROW);
    send("pointer", {{"kind", event.kind},
                     {"x", event.x},
                     {"y", event.y},
                     {"buttons", event.buttons},
                     {"wheelDy", event.wheelDy}});
  }

  void keyEvent(const VlKeyEvent& event) {
    send("key", {{"key", event.key}, {"down", event.down}, {"modifiers", event.modifiers}});
    if (!event.down)
      return;
    if (event.key == VL_KEY_ESCAPE)
      animating_ = false;
    if (event.key == VL_KEY_ENTER) {
      animating_ = true;
      services_.requestFrame(services_.engine);
    }
    if (event.key == VL_KEY_HOME) {
      static constexpr char kText[] = "Velisto \xE2\x80\x94 59.940 \xC2\xB1 0.002 Hz";
      send("clipboard",
           {{"put", services_.setClipboardText(services_.engine, kText, sizeof(kText) - 1)}});
    }
    if (event.key == VL_KEY_SPACE) {
      mainThread_ = std::this_thread::get_id();
      services_.postToIo(services_.engine, &TestApp::onIo, this);
    }
  }

  void reply(uint64_t replyId, const char* json, size_t length) {
    const auto sent = sentMethods_.find(replyId);
    if (sent == sentMethods_.end())
      return;
    const std::string method = sent->second;
    sentMethods_.erase(sent);
    // Each call that was answered is confirmed once, with the answer it got.
    if (method != "reply")
      send("reply",
           {{"method", method}, {"answer", nlohmann::json::parse(std::string(json, length))}});
  }

  void shutdown() {
    for (const uint64_t paragraph : paragraphs_)
      services_.releaseParagraph(services_.engine, paragraph);
    paragraphs_.clear();
  }

 private:
  static void onIo(void* data) {
    auto& app = *static_cast<TestApp*>(data);
    app.ioOffMain_ = std::this_thread::get_id() != app.mainThread_;
    app.services_.postToMain(app.services_.engine, &TestApp::onIoDone, data);
  }

  static void onIoDone(void* data) {
    auto& app = *static_cast<TestApp*>(data);
    app.send("io", {{"offMain", app.ioOffMain_.load()},
                    {"backOnMain", std::this_thread::get_id() == app.mainThread_}});
  }

  void send(const std::string& method, nlohmann::json args) {
    const std::string json = nlohmann::json{{"method", method}, {"args", std::move(args)}}.dump();
    const uint64_t replyId = nextReplyId_++;
    sentMethods_[replyId] = method;
    services_.sendPlatformMessage(services_.engine, kChannel, json.data(), json.size(), replyId);
  }

  uint64_t paragraph(const char* text, const char* families, float size, int weight, uint32_t color,
                     const char* language) {
    VlTextRun run{};
    run.text = text;
    run.textLength = std::strlen(text);
    run.families = families;
    run.size = size;
    run.weight = weight;
    run.color = color;
    run.language = language;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
    const uint64_t handle = services_.layoutParagraph(services_.engine, &desc, nullptr);
    paragraphs_.push_back(handle);
    return handle;
  }

  void buildFrame(int64_t frameTimeUs) {
    if (paragraphs_.empty()) {
      paragraph("Velisto 144 Hz", "Noto Sans, DejaVu Sans", 18, 700, 0xFF1A1B20, "en");
      paragraph("\xE5\x88\xB7\xE6\x96\xB0\xE7\x8E\x87", "Noto Sans CJK SC", 18, 400, 0xFF1A1B20,
                "zh");
      paragraph("\xEE\xA1\xBD", "Material Icons", 28, 400, 0xFFB3261E, nullptr);
    }
    const float w = width_;
    const float h = height_;
    const float phase = static_cast<float>(frameTimeUs % kPeriodUs) / kPeriodUs;
    commands_.clear();
    commands_.push_back(rrect(VL_FILL_RRECT, {0, 0, w, h}, {}, 0xFFFDFBFF));
    VlCommand layer = command(VL_BEGIN_LAYER);
    layer.rect = {8, 8, w - 16, h - 16};
    std::strcpy(layer.key, "screenshot-root");
    commands_.push_back(layer);

    VlCommand gradient = rrect(VL_FILL_GRADIENT, {16, 16, 150, 60}, {12, 12, 12, 12}, 0xFF3F51B5);
    gradient.color2 = 0xFFE91E63;
    gradient.x0 = 16;
    gradient.y0 = 16;
    gradient.x1 = 166;
    gradient.y1 = 76;
    commands_.push_back(gradient);
    VlCommand stroke = rrect(VL_STROKE_RRECT, {180, 16, 160, 60}, {8, 16, 24, 0}, 0xFF006A60);
    stroke.width = 3;
    commands_.push_back(stroke);

    commands_.push_back(command(VL_SAVE));
    commands_.push_back(rrect(VL_CLIP_RRECT, {16, 90, 120, 80}, {40, 40, 40, 40}, 0));
    commands_.push_back(rrect(VL_FILL_RRECT, {0, 80, 200, 100}, {}, 0xFF8BC34A));
    commands_.push_back(command(VL_RESTORE));

    VlCommand hairline = command(VL_LINE);
    hairline.x0 = 150;
    hairline.y0 = 100.3f;
    hairline.x1 = 340;
    hairline.y1 = 100.3f;
    hairline.width = 1;
    hairline.color = 0xFF000000;
    commands_.push_back(hairline);
    VlCommand vertical = hairline;
    vertical.x0 = vertical.x1 = 150.6f;
    vertical.y0 = 104;
    vertical.y1 = 170;
    vertical.width = 2;
    commands_.push_back(vertical);

    VlCommand arc = rrect(VL_ARC, {160, 110, 60, 60}, {}, 0xFF6750A4);
    arc.startAngle = -std::numbers::pi_v<float> / 2;
    arc.sweepAngle = 4.0f;
    arc.width = 4;
    commands_.push_back(arc);

    commands_.push_back(command(VL_SAVE));
    VlCommand translate = command(VL_TRANSLATE);
    translate.x0 = 230;
    translate.y0 = 110;
    commands_.push_back(translate);
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
      VlCommand text = command(VL_PARAGRAPH);
      text.paragraph = paragraphs_[i];
      text.y0 = static_cast<float>(i) * 30;
      commands_.push_back(text);
    }
    commands_.push_back(command(VL_RESTORE));

    commands_.push_back(
        rrect(VL_FILL_RRECT, {16 + phase * (w - 72), h - 40, 40, 16}, {8, 8, 8, 8}, 0xFF4A5C92));
    commands_.push_back(command(VL_END_LAYER));
  }

  VelistoEngineServices services_;
  float width_ = 0;
  float height_ = 0;
  int frames_ = 0;
  bool animating_ = true;
  std::vector<VlCommand> commands_;
  std::vector<uint64_t> paragraphs_;
  std::map<uint64_t, std::string> sentMethods_;
  uint64_t nextReplyId_ = 1;
  std::thread::id mainThread_;
  std::atomic<bool> ioOffMain_{false};
};

TestApp& app(void* data) {
  return *static_cast<TestApp*>(data);
}

std::unique_ptr<TestApp>& instance() {
  static std::unique_ptr<TestApp> app;
  return app;
}

}  // namespace

extern "C" VELISTO_TEST_APP_EXPORT int velisto_app_entry(const VelistoEngineServices* services,
                                                         VelistoAppCallbacks* callbacks) {
  if (services->abiVersion != VELISTO_APP_ABI_VERSION)
    return 1;
  instance() = std::make_unique<TestApp>(*services);
  callbacks->abiVersion = VELISTO_APP_ABI_VERSION;
  callbacks->app = instance().get();
  callbacks->beginFrame = [](void* data, int64_t time) { app(data).beginFrame(time); };
  callbacks->pointerEvent = [](void* data, const VlPointerEvent* event) {
    app(data).pointerEvent(*event);
  };
  callbacks->keyEvent = [](void* data, const VlKeyEvent* event) { app(data).keyEvent(*event); };
  callbacks->metricsChanged = [](void* data, float width, float height, float dpr) {
    app(data).metricsChanged(width, height, dpr);
  };
  callbacks->brightnessChanged = [](void* data, uint32_t brightness) {
    app(data).brightnessChanged(brightness);
  };
  callbacks->localeChanged = [](void*, const char*) {};
  callbacks->displayChanged = [](void* data) { app(data).displayChanged(); };
  callbacks->platformMessageReply = [](void* data, uint64_t id, const char* json, size_t length) {
    app(data).reply(id, json, length);
  };
  callbacks->setSemanticsEnabled = [](void* data, int enabled) {
    app(data).semanticsEnabled(enabled);
  };
  callbacks->semanticsAction = [](void* data, uint64_t node, uint32_t action) {
    app(data).semanticsAction(node, action);
  };
  callbacks->shutdown = [](void* data) {
    app(data).shutdown();
    instance().reset();
  };
  return 0;
}

// A second entry that refuses to start, for the engine's failure path.
extern "C" VELISTO_TEST_APP_EXPORT int velisto_app_entry_failing(const VelistoEngineServices*,
                                                                 VelistoAppCallbacks*) {
  return 1;
}
