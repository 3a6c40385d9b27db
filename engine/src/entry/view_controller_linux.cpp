#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/src/entry/app_library.h"
#include "engine/src/entry/sdl_engine_linux.h"
#include "engine/src/pacing/gl_vsync_probe.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/present/gl_presenter_linux.h"
#include "engine/src/present/shm_presenter_linux.h"
#include "engine/src/present/surface_presenter_linux.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/system/xft_dpi.h"
#include "engine/src/window/sdl_video_linux.h"
#include "engine/src/window/sdl_window_linux.h"
#include "engine/view_controller.h"

namespace engine {
namespace {

class SdlViewController final : public ViewController {
 public:
  explicit SdlViewController(std::unique_ptr<AppLibrary> library) : library_(std::move(library)) {}

  // Opens the window and starts the app in it; false when any step fails.
  bool open(const EngineProject& project, const ViewOptions& options, const std::string& folder);

  Engine& engine() override { return *engine_; }
  View& view() override { return *window_; }
  void forceRedraw() override { engine_->forceRedraw(); }

 private:
  // Destroyed bottom-up: the engine lets the app go before its library is unloaded, and SDL
  // stays up until the window is gone.
  SdlVideo video_;
  std::unique_ptr<AppLibrary> library_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlEngine> engine_;
};

bool SdlViewController::open(const EngineProject& project, const ViewOptions& options,
                             const std::string& folder) {
  if (!video_.valid())
    return false;
  const double scale = xftDpiScale();
  int width = static_cast<int>(std::lround(options.width * scale));
  int height = static_cast<int>(std::lround(options.height * scale));
  // The window appears with the first frame, maybe before the app sizes it, and opens centred
  // on the primary display: it must not reach past that display's usable area.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  window_ = std::make_unique<SdlWindow>(options.title, width, height);
  if (!window_->valid())
    return false;
  if (!options.iconPath.empty())
    window_->setIcon(resolveAgainst(folder, options.iconPath));

  SdlEngineOptions engineOptions;
  engineOptions.devicePixelRatio = static_cast<float>(scale);
  engineOptions.assetFolder = resolveAgainst(folder, project.assetFolder);
  engineOptions.rate = displayPacingRate(window_->window());
  std::unique_ptr<Presenter> presenter;
  if (glVsyncHolds())
    presenter = GlPresenter::create(window_->window(), true);
  engineOptions.realVsync = presenter != nullptr;
  // Without GL's vsync: our own shared-memory puts, which never wait for the server's copy;
  // SDL's window surface where the server can't share memory with us.
  if (presenter == nullptr)
    presenter = ShmPresenter::create(window_->window());
  if (presenter == nullptr)
    presenter = std::make_unique<SurfacePresenter>(window_->window());

  engine_ = std::make_unique<SdlEngine>(*window_, std::move(presenter), engineOptions);
  return engine_->start(library_->entry(), width, height);
}

}  // namespace

std::unique_ptr<ViewController> ViewController::create(const EngineProject& project,
                                                       const ViewOptions& options) {
  const std::string folder = executableFolder();
  std::unique_ptr<AppLibrary> library =
      AppLibrary::open(resolveAgainst(folder, project.applicationLibrary), project.entryPointName);
  if (library != nullptr) {
    auto controller = std::make_unique<SdlViewController>(std::move(library));
    if (controller->open(project, options, folder))
      return controller;
  }
  std::fputs("Failed to create view controller.\n", stderr);
  return nullptr;
}

}  // namespace engine
