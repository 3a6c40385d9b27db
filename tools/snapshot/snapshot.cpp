#include "tools/snapshot/snapshot.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/product/di/display_info_provider.h"
#include "engine/app_abi.h"
#include "tools/snapshot/headless_product.h"

namespace tools::snapshot {

namespace {

namespace fs = std::filesystem;

// Turns the requested display state into a provider override: still loading, failed, or a finished
// result, which may be an empty optional.
state::Override displayOverride(const FakeDisplay& display) {
  using Result = std::optional<DisplayInfo>;
  if (std::holds_alternative<DisplayLoading>(display)) {
    return app::product::displayInfoProvider.overrideWith([](state::Ref&) {
      // Nothing completes the promise, so the query stays pending. The runner is static to remain
      // valid after this lambda has returned.
      static state::ManualTaskRunner never;
      return state::Promise<Result>(never).future();
    });
  }
  if (std::holds_alternative<DisplayError>(display)) {
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    return app::product::displayInfoProvider.overrideWith([](state::Ref&) -> state::Future<Result> {
      throw std::runtime_error("display query failed");
    });
  }
  return app::product::displayInfoProvider.overrideWithValue(std::get<Result>(display));
}

// The rate the fake display runs at: its exact rate, else its whole-hertz rate, else the pace.
double refreshHzOf(const SnapshotOptions& options) {
  if (const auto* display = std::get_if<std::optional<DisplayInfo>>(&options.display);
      display != nullptr && display->has_value()) {
    if ((*display)->exactRate)
      return (*display)->exactRate->hz();
    if ((*display)->frequency > 1)
      return static_cast<double>((*display)->frequency);
  }
  return options.hz;
}

// A private settings folder, removed on the way out: the real one is never touched.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "velisto-snapshot-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X's in place, so the path is
    // taken from the pattern afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw.
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other is still in use.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Sets an environment variable (or removes it) until destroyed.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied, since the pointer from getenv may not survive the change below. The
    // name is kept as a bare pointer and must outlive this object, as a literal does.
    if (const char* old = std::getenv(name))
      old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Lets the assets be found beside the executable, whatever folder it is run from; the current
// folder serves only if the link cannot be read.
fs::path executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

// Frames at the rate or intervals asked for; with the display's own timing each is also shown,
// as many refreshes after the one before as it took.
void driveSchedule(engine::HeadlessEngine& engine, const SnapshotOptions& options,
                   std::uint32_t timing, std::int64_t baseUs) {
  const std::vector<std::int64_t> schedule =
      options.intervalsMs.empty() ? frameSchedule(options.hz, options.elapsedUs)
                                  : frameScheduleOf(options.intervalsMs, options.elapsedUs);
  const double refreshUs = 1e6 / refreshHzOf(options);
  std::optional<std::int64_t> previous;
  for (std::int64_t elapsed : schedule) {
    engine.beginFrame(baseUs + elapsed);
    if (timing != VL_TIMING_DISPLAY)
      continue;
    // Shown at the frame's own time, as many refreshes after the one before as it took.
    const double refreshes =
        previous ? std::round(static_cast<double>(elapsed - *previous) / refreshUs) : 1;
    engine.frameShown({baseUs + elapsed, static_cast<std::uint32_t>(std::max(1.0, refreshes))});
    previous = elapsed;
  }
  // One more round of tasks and a frame at the same time, so the last frame shown is counted.
  if (timing == VL_TIMING_DISPLAY && !schedule.empty())
    engine.beginFrame(baseUs + schedule.back());
}

}  // namespace

engine::RenderedImage renderSnapshot(const SnapshotOptions& options) {
  ScratchFolder scratch;
  const ScopedVariable dataDir("MIRZOL_DATA_DIR", scratch.path().string());
  const ScopedVariable locale("MIRZOL_LOCALE", options.locale);
  if (options.theme) {
    fs::create_directories(scratch.path() / "velisto");
    std::ofstream(scratch.path() / "velisto" / "settings.json")
        << "{\n  \"themeMode\": \"" << *options.theme << "\"\n}\n";
  }

  engine::HeadlessEngine engine((executableFolder() / "data" / "assets").string(),
                                options.darkPlatform ? VL_BRIGHTNESS_DARK : VL_BRIGHTNESS_LIGHT);
  engine.setContrast(options.contrast);
  engine.setTextScale(static_cast<float>(options.textScale));
  startHeadlessProduct(engine, {displayOverride(options.display)},
                       static_cast<float>(options.width), static_cast<float>(options.height),
                       static_cast<float>(options.scale));

  // The first frame builds the screen; the motion area's ticker starts with the frame after it.
  constexpr std::int64_t kBaseUs = 10'000'000;
  engine.beginFrame(kBaseUs - 1'000);
  for (int i = 0; i < options.tabs; ++i) {
    VlKeyEvent tab{};
    tab.key = VL_KEY_TAB;
    tab.down = 1;
    engine.keyEvent(tab);
    tab.down = 0;
    engine.keyEvent(tab);
  }
  const std::uint32_t timing = options.timing == "timer"       ? VL_TIMING_TIMER
                               : options.timing == "swapchain" ? VL_TIMING_SWAPCHAIN
                               : options.timing == "vblank"    ? VL_TIMING_VBLANK
                                                               : VL_TIMING_DISPLAY;
  engine.setTimingSource(timing);
  if (!options.timestamps.empty()) {
    // The log's times from its first on, each a frame, flagged as the engine's own where the log
    // says so; those the display timed are also shown.
    const std::int64_t firstUs = options.timestamps.front().timeUs;
    for (const FrameLogEntry& entry : options.timestamps) {
      const std::int64_t at = kBaseUs + (entry.timeUs - firstUs);
      if (entry.own)
        engine.markOwnFrame();
      engine.beginFrame(at);
      if (entry.source == "display")
        engine.frameShown({at, entry.refreshes});
    }
    engine.beginFrame(kBaseUs + (options.timestamps.back().timeUs - firstUs));
  } else {
    driveSchedule(engine, options, timing, kBaseUs);
  }

  engine::RenderOptions render;
  render.width = options.width;
  render.height = options.height;
  render.scale = options.scale;
  render.layerKey = "screenshot-root";
  return engine.render(engine.lastFrame(), render);
}

}  // namespace tools::snapshot
