/*
 * Compares a rendered image with a PNG kept on disk, or rewrites that PNG when the environment
 * asks for it. Cairo does the reading and writing of files, with surfaceOf turning the engine's
 * pixels into a surface for it. A comparison first needs a readable golden, then equal sizes, then
 * few enough differing pixels; failing any of these saves the actual image in the temporary folder
 * and names it in the message.
 */
#include "tests/engine/support/golden_image.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tests/engine/support/pixel_difference.h"

namespace engine::testing {
namespace {

// A pixel differs when a channel is off by more than this; the image differs when more than
// kDifferingShare of its pixels do.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.002;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface surfaceOf(const RenderedImage& image) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Copied row by row because cairo chooses the stride, which may be wider than four bytes per
  // pixel.
  for (int row = 0; row < image.height; ++row)
    std::memcpy(data + row * stride, &image.pixels[static_cast<std::size_t>(row * image.width)],
                static_cast<std::size_t>(image.width) * 4);
  // Cairo has to be told when pixels were written directly and not through its drawing calls.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

bool writePng(const RenderedImage& image, const std::string& path) {
  return cairo_surface_write_to_png(surfaceOf(image).get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

::testing::AssertionResult matchesGolden(const RenderedImage& image, const std::string& name) {
  // A name with a folder is a golden outside the engine's own folder.
  const bool hasFolder = name.find('/') != std::string::npos;
  const std::string golden =
      hasFolder ? name + ".png" : std::string(VELISTO_ENGINE_GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("VELISTO_UPDATE_GOLDENS");
  // Only the exact value 1 updates. This returns before any comparison, so an update passes
  // whatever the image shows.
  if (update != nullptr && std::string(update) == "1") {
    if (!writePng(image, golden))
      return ::testing::AssertionFailure() << "could not write " << golden;
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  const std::string actual = (std::filesystem::temp_directory_path() /
                              (std::filesystem::path(name).filename().string() + ".actual.png"))
                                 .string();
  Surface expected(cairo_image_surface_create_from_png(golden.c_str()));
  // Cairo reports a missing or broken file through the surface's status and never returns null.
  if (cairo_surface_status(expected.get()) != CAIRO_STATUS_SUCCESS) {
    writePng(image, actual);
    return ::testing::AssertionFailure()
           << "no golden " << golden << " (refresh with scripts/refresh-goldens); got " << actual;
  }
  const int width = cairo_image_surface_get_width(expected.get());
  const int height = cairo_image_surface_get_height(expected.get());
  // Sizes must match exactly, since the loop below reads the image with the golden's bounds.
  if (width != image.width || height != image.height) {
    writePng(image, actual);
    return ::testing::AssertionFailure()
           << name << ": size " << image.width << "x" << image.height << ", golden " << width << "x"
           << height << "; got " << actual;
  }
  const unsigned char* data = cairo_image_surface_get_data(expected.get());
  const int stride = cairo_image_surface_get_stride(expected.get());
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t want = 0;
      std::memcpy(&want, data + y * stride + x * 4, 4);
      if (channelDifference(want, image.pixel(x, y)) > kChannelTolerance)
        ++differing;
    }
  }
  // The limit is rounded down: at 320 x 160 it is 102.4, so 102 differing pixels pass and 103
  // fail.
  if (differing > static_cast<int>(kDifferingShare * width * height)) {
    writePng(image, actual);
    return ::testing::AssertionFailure() << name << ": " << differing << " of " << width * height
                                         << " pixels differ; got " << actual;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
