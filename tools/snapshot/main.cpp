// velisto-snapshot: renders the product's home screen headless to a PNG, with a fake display
// query and frames fed at a fixed rate, for golden images and the README's screenshots.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/snapshot/snapshot.h"

namespace {

bool writePng(const engine::RenderedImage& image, const std::string& path) {
  // The pixels are premultiplied ARGB32 rows without padding, which Cairo takes as they are.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
  if (stride != image.width * 4 || image.pixels.empty())
    return false;
  std::vector<std::uint32_t> pixels = image.pixels;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                          CAIRO_FORMAT_ARGB32, image.width, image.height, stride);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tools::snapshot::parseSnapshotOptions(args, error);
  if (!options) {
    std::fprintf(stderr,
                 "velisto-snapshot: %s\n"
                 "usage: velisto-snapshot --out FILE [--size WxH] [--scale S] [--locale CODE]\n"
                 "       [--theme system|light|dark] [--brightness light|dark] [--hz H]\n"
                 "       [--intervals MS,MS,...] [--timing display|swapchain|timer]\n"
                 "       [--timestamps FRAME_LOG.csv]\n"
                 "       [--elapsed-us N] [--display \"WxH@HZ:R1,R2,...\"|none|error|loading]\n"
                 "       [--contrast high|night-sky|desert|aquatic|dusk] [--text-scale F]\n",
                 error.c_str());
    return 2;
  }
  try {
    const engine::RenderedImage image = tools::snapshot::renderSnapshot(*options);
    if (!writePng(image, options->out)) {
      std::fprintf(stderr, "velisto-snapshot: could not write %s\n", options->out.c_str());
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velisto-snapshot: %s\n", e.what());
    return 1;
  }
}
