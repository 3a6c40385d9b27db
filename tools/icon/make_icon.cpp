// Draws the application icon, the maker's logo badge: a rounded square with a diagonal gradient
// from the light theme's primary to its tertiary colour, and a bold white "M" in the middle.
// Writes it at every size the Windows executable carries into one .ico, or at one size as the
// PNG the Linux window shows.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ui/theme/color_scheme.h"

namespace {

// Both gradient colours are derived from this seed, so changing it recolours the badge.
constexpr std::uint32_t kSeed = 0xFF3D5AFE;
// The images are built in this order and the directory takes its sizes from the same index. No
// size may exceed 256, the largest an entry's single byte can express.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Splits 0xAARRGGBB into the 0 to 1 channels Cairo takes, with alpha going last instead of first.
void setColor(cairo_pattern_t* pattern, double offset, std::uint32_t argb) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0,
                                    ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                    ((argb >> 24) & 0xFF) / 255.0);
}

// Adds the outline to the path clockwise from the top right corner. Only the corners are drawn:
// Cairo joins each arc to the end of the one before with a straight line, which makes the sides.
// Starting a new sub-path first keeps such a line from leading into the first arc.
void roundedSquare(cairo_t* cr, double size, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, size - radius, radius, radius, -G_PI / 2, 0);
  cairo_arc(cr, size - radius, size - radius, radius, 0, G_PI / 2);
  cairo_arc(cr, radius, size - radius, radius, G_PI / 2, G_PI);
  cairo_arc(cr, radius, radius, radius, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
}

// Every measure is a fraction of the size, so the badge keeps its proportions: at 16 the corner
// radius is 4.48 and the letter's font size 9.92, at 256 they are 71.68 and 158.72.
Surface drawBadge(int size, const ui::ColorScheme& scheme) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  Context cr(cairo_create(surface.get()));
  const double s = size;

  roundedSquare(cr.get(), s, 0.28 * s);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, s, s);
  setColor(gradient, 0, scheme.primary);
  setColor(gradient, 1, scheme.tertiary);
  cairo_set_source(cr.get(), gradient);
  cairo_fill(cr.get());
  // The context holds its own reference to the pattern, so this one can be dropped after use.
  cairo_pattern_destroy(gradient);

  PangoLayout* layout = pango_cairo_create_layout(cr.get());
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans");
  pango_font_description_set_weight(font, static_cast<PangoWeight>(800));
  // An absolute size is in device units times PANGO_SCALE, so the font map's resolution does not
  // affect it.
  pango_font_description_set_absolute_size(font, 0.62 * s * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "M", -1);
  PangoRectangle ink{};
  pango_layout_get_extents(layout, &ink, nullptr);
  // Centre the letter's ink, not its line box, so it sits in the optical middle.
  const double x = (s - static_cast<double>(ink.width) / PANGO_SCALE) / 2 -
                   static_cast<double>(ink.x) / PANGO_SCALE;
  // The ink's offset within the layout is taken off the margin. With a size of 64 and ink 28 high
  // starting at 12, y is 18 - 12 = 6, and the ink runs from 18 to 46 with 18 left on both sides.
  const double y = (s - static_cast<double>(ink.height) / PANGO_SCALE) / 2 -
                   static_cast<double>(ink.y) / PANGO_SCALE;
  cairo_move_to(cr.get(), x, y);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  pango_cairo_show_layout(cr.get(), layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  // Cairo requires a flush before the pixels are read directly, as dibImage does.
  cairo_surface_flush(surface.get());
  return surface;
}

// Writes the low byte first, as the icon format wants, whatever the byte order of the machine:
// 0x0102 becomes 02 01.
void put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A 32-bit DIB as icons store it: bottom-up BGRA, not premultiplied, then an all-clear mask.
std::vector<unsigned char> dibImage(cairo_surface_t* surface, int size) {
  std::vector<unsigned char> out;
  // The header's own length: 16 bytes of fields written here and 24 bytes of zeros.
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(size));
  // The height is doubled because it counts the rows of the colour image and those of the mask
  // after it.
  put32(out, static_cast<std::uint32_t>(size * 2));
  put16(out, 1);
  put16(out, 32);
  // The remaining header fields; zero for the compression means plain pixels.
  for (int i = 0; i < 6; ++i)
    put32(out, 0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t pixel = 0;
      // Rows are found by the stride, which Cairo chooses. The pixel is read as one native 32-bit
      // word, so the shifts below hold on either byte order.
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      const unsigned alpha = pixel >> 24;
      // Undoes the premultiplication, with half the divisor added to round to nearest: 64 at alpha
      // 128 gives (16320 + 64) / 128 = 128. A premultiplied channel is at most alpha, so the
      // result stays within 255.
      const auto channel = [alpha](unsigned premultiplied) -> unsigned char {
        // A fully transparent pixel has no colour to recover, and dividing by its alpha would
        // fail.
        if (alpha == 0)
          return 0;
        return static_cast<unsigned char>((premultiplied * 255 + alpha / 2) / alpha);
      };
      out.push_back(channel(pixel & 0xFF));
      out.push_back(channel((pixel >> 8) & 0xFF));
      out.push_back(channel((pixel >> 16) & 0xFF));
      out.push_back(static_cast<unsigned char>(alpha));
    }
  }
  // The mask has one bit per pixel, with rows padded to 4 bytes: a width of 24 takes 4 bytes a
  // row, 48 takes 8.
  const int maskStride = ((size + 31) / 32) * 4;
  out.insert(out.end(), static_cast<std::size_t>(maskStride * size), 0);
  return out;
}

// Cairo hands over the PNG in several pieces, so each is added to the end of the vector passed as
// the closure.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Returns 2 for unusable arguments and 1 when the requested output cannot be written.
int main(int argc, char** argv) {
  const ui::ColorScheme scheme = ui::ColorScheme::fromSeed(kSeed, ui::Brightness::light);
  if (argc == 4 && std::string(argv[1]) == "--png") {
    // Text that is not a number becomes 0 and is turned down by the range check.
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: size %s is outside 16..1024\n", argv[0], argv[2]);
      return 2;
    }
    Surface badge = drawBadge(size, scheme);
    return cairo_surface_write_to_png(badge.get(), argv[3]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <out.ico> <preview-folder> | --png <size> <out.png>\n",
                 argv[0]);
    return 2;
  }
  std::printf("primary #%08X, tertiary #%08X\n", static_cast<unsigned>(scheme.primary),
              static_cast<unsigned>(scheme.tertiary));

  std::vector<std::vector<unsigned char>> images;
  for (const int size : kSizes) {
    Surface badge = drawBadge(size, scheme);
    const std::string preview = std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png";
    cairo_surface_write_to_png(badge.get(), preview.c_str());
    std::vector<unsigned char> image;
    // The largest image as PNG, as Windows expects it; the others as plain bitmaps.
    if (size == 256)
      cairo_surface_write_to_png_stream(badge.get(), appendPng, &image);
    else
      image = dibImage(badge.get(), size);
    images.push_back(std::move(image));
  }

  std::vector<unsigned char> ico;
  // The file header: a reserved zero, type 1 for an icon, and the number of images.
  put16(ico, 0);
  put16(ico, 1);
  put16(ico, static_cast<unsigned>(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image, so for seven images
  // at 6 + 112 = 118.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = kSizes[i];
    // Width and height have one byte each, and 0 stands for 256.
    ico.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));
    ico.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));
    ico.push_back(0);
    ico.push_back(0);
    put16(ico, 1);
    put16(ico, 32);
    put32(ico, static_cast<std::uint32_t>(images[i].size()));
    put32(ico, offset);
    // A 16 x 16 bitmap takes 40 + 1024 + 64 = 1128 bytes, so the image after it starts at 118 +
    // 1128 = 1246.
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  // The order must match the directory, whose offsets were summed up in it.
  for (const auto& image : images)
    ico.insert(ico.end(), image.begin(), image.end());

  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  return file ? 0 : 1;
}
