#include "engine/src/present/shm_presenter_linux.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would rename its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
namespace {

using Size = ShmPresenter::Size;

// An X server that reads a put image only when it gets round to it: the pixels it shows are
// those in the image at that moment, not at the put.
class FakeShmDisplay final : public ShmDisplay {
 public:
  class Image final : public ShmImage {
   public:
    Image(int w, int h) : width(w), height(h), data(size_t(w) * h * 4) {}
    unsigned char* pixels() override { return data.data(); }
    int stride() const override { return width * 4; }
    int width;
    int height;
    std::vector<unsigned char> data;
    int pending = 0;  // puts not read yet
  };

  struct Put {
    Image* image;
    std::vector<SDL_Rect> rects;
  };

  std::unique_ptr<ShmImage> createImage(int width, int height) override {
    auto image = std::make_unique<Image>(width, height);
    // A new segment holds nothing the window showed.
    std::memset(image->data.data(), 0x5a, image->data.size());
    screenWidth = width;
    screen.assign(size_t(width) * height * 4, 0);
    ++imagesMade;
    return image;
  }

  void put(ShmImage& image, std::span<const SDL_Rect> rects) override {
    auto& fake = static_cast<Image&>(image);
    ++fake.pending;
    ++puts;
    imagesPut.push_back(fake.data);
    queue.push_back(Put{&fake, {rects.begin(), rects.end()}});
  }

  void waitIdle(ShmImage& image) override {
    auto& fake = static_cast<Image&>(image);
    if (fake.pending == 0)
      return;
    ++stalls;
    while (fake.pending > 0)
      completeOldest();
  }

  // The server reads the oldest put now; what the window shows is kept.
  void completeOldest() {
    const Put put = queue.front();
    queue.pop_front();
    for (const SDL_Rect& rect : put.rects)
      for (int y = rect.y; y < rect.y + rect.h; ++y)
        std::memcpy(&screen[(size_t(y) * screenWidth + rect.x) * 4],
                    &put.image->data[(size_t(y) * put.image->width + rect.x) * 4],
                    size_t(rect.w) * 4);
    --put.image->pending;
    shown.push_back(screen);
  }
  // Leaves the newest `left` puts unread.
  void completeAllBut(size_t left) {
    while (queue.size() > left)
      completeOldest();
  }

  std::deque<Put> queue;
  std::vector<unsigned char> screen;
  int screenWidth = 0;
  std::vector<std::vector<unsigned char>> shown;  // the window after each put was read
  int stalls = 0;                                 // waits on an image still being read
  int imagesMade = 0;
  int puts = 0;
  std::vector<std::vector<unsigned char>> imagesPut;  // each whole image as it was put
};

// Frame k of a small scene: a background, a square that moves by 7 pixels a frame and one that
// changes colour, so each frame changes two rectangles.
void paintScene(cairo_t* cairo, int k) {
  cairo_set_source_rgb(cairo, 0.9, 0.9, 0.95);
  cairo_paint(cairo);
  cairo_set_source_rgb(cairo, 0.2, 0.3, 0.7);
  cairo_rectangle(cairo, 3 + 7 * k, 5, 10, 10);
  cairo_fill(cairo);
  cairo_set_source_rgb(cairo, (k % 5) / 4.0, 0.5, 1 - (k % 3) / 2.0);
  cairo_rectangle(cairo, 60, 20, 12, 8);
  cairo_fill(cairo);
}

FrameDamage sceneDamage(int k) {
  if (k == 0)
    return FrameDamage{};
  return FrameDamage{false, {{3 + 7 * (k - 1), 5, 17, 10}, {60, 20, 12, 8}}};
}

std::vector<unsigned char> reference(int k, Size size) {
  std::vector<unsigned char> pixels(size_t(size.width) * size.height * 4);
  CairoSurfacePtr surface(cairo_image_surface_create_for_data(
      pixels.data(), CAIRO_FORMAT_RGB24, size.width, size.height, size.width * 4));
  CairoPtr cairo(cairo_create(surface.get()));
  paintScene(cairo.get(), k);
  cairo_surface_flush(surface.get());
  // Cairo leaves RGB24's top byte undefined; the server ignores it.
  for (size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 0;
  return pixels;
}

bool sameColours(std::vector<unsigned char> shown, const std::vector<unsigned char>& expected) {
  for (size_t i = 3; i < shown.size(); i += 4)
    shown[i] = 0;
  return shown == expected;
}

// Draws frame k as the engine does: only the damage when the target holds the last frame, the
// damage cleared first as the rasteriser does.
void drawFrame(ShmPresenter& presenter, int k) {
  cairo_t* cairo = presenter.beginFrame();
  ASSERT_NE(cairo, nullptr);
  const FrameDamage damage = presenter.holdsLastFrame() ? sceneDamage(k) : FrameDamage{};
  cairo_save(cairo);
  if (!damage.full) {
    for (const DeviceRect& rect : damage.rects)
      cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cairo);
  }
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
  paintScene(cairo, k);
  cairo_restore(cairo);
  presenter.present(damage);
}

struct Presenting {
  explicit Presenting(Size initial = {96, 40}) : size(initial) {
    auto owned = std::make_unique<FakeShmDisplay>();
    display = owned.get();
    presenter = std::make_unique<ShmPresenter>(std::move(owned), [this] { return this->size; });
  }
  Size size;
  FakeShmDisplay* display;
  std::unique_ptr<ShmPresenter> presenter;
};

TEST(ShmPresenter, EveryFrameTheServerReadsEqualsAFullRepaintHoweverLateItReads) {
  struct Case {
    const char* why;
    size_t unread;  // puts the server has not read when the next frame begins
  };
  const Case kCases[] = {
      {"a server that keeps up", 0},
      {"a server a frame behind: the other image is drawn meanwhile", 1},
      {"a server two frames behind: the presenter waits for the older image", 2},
      {"a server that reads only when waited for", 1000},
  };
  constexpr int kFrames = 9;
  for (const Case& c : kCases) {
    Presenting p;
    for (int k = 0; k < kFrames; ++k) {
      drawFrame(*p.presenter, k);
      p.display->completeAllBut(c.unread);
    }
    p.display->completeAllBut(0);
    ASSERT_EQ(p.display->shown.size(), size_t{kFrames}) << c.why;
    ASSERT_EQ(p.display->imagesPut.size(), size_t{kFrames}) << c.why;
    for (int k = 0; k < kFrames; ++k) {
      EXPECT_TRUE(sameColours(p.display->shown[k], reference(k, p.size)))
          << c.why << ": frame " << k;
      // Whole, so the window can be given it again when uncovered.
      EXPECT_TRUE(sameColours(p.display->imagesPut[k], reference(k, p.size)))
          << c.why << ": the image of frame " << k;
    }
  }
}

// The reason for two images: a frame never waits for the server's copy of the frame before.
TEST(ShmPresenter, AServerOneFrameBehindNeverStallsAFrame) {
  Presenting p;
  for (int k = 0; k < 20; ++k) {
    drawFrame(*p.presenter, k);
    p.display->completeAllBut(1);
  }
  EXPECT_EQ(p.display->stalls, 0);
  EXPECT_EQ(p.display->imagesMade, 2);
}

TEST(ShmPresenter, ANewWindowSizeIsDrawnInFullOnNewImages) {
  Presenting p;
  for (int k = 0; k < 3; ++k) {
    drawFrame(*p.presenter, k);
    p.display->completeAllBut(1);
  }
  p.size = Size{120, 50};
  drawFrame(*p.presenter, 3);
  EXPECT_EQ(p.display->imagesMade, 4);
  // The images of the old size were read to the end before they went.
  ASSERT_EQ(p.display->queue.size(), 1u);
  p.display->shown.clear();
  for (int k = 4; k < 6; ++k)
    drawFrame(*p.presenter, k);
  p.display->completeAllBut(0);
  ASSERT_EQ(p.display->shown.size(), 3u);
  for (int k = 3; k < 6; ++k)
    EXPECT_TRUE(sameColours(p.display->shown[k - 3], reference(k, p.size))) << "frame " << k;
}

TEST(ShmPresenter, ANothingChangedFrameSendsNothingAndTheNextStillCarriesTheLastChange) {
  Presenting p;
  drawFrame(*p.presenter, 0);
  drawFrame(*p.presenter, 1);
  ASSERT_NE(p.presenter->beginFrame(), nullptr);
  p.presenter->present(FrameDamage{false, {}});
  EXPECT_EQ(p.display->puts, 2);
  drawFrame(*p.presenter, 2);
  p.display->completeAllBut(0);
  EXPECT_TRUE(sameColours(p.display->shown.back(), reference(2, p.size)));
}

TEST(ShmPresenter, AnUncoveredWindowGetsTheLastFrameWhole) {
  Presenting p;
  p.presenter->presentAgain();  // before any frame: nothing to show
  EXPECT_TRUE(p.display->queue.empty());
  for (int k = 0; k < 4; ++k)
    drawFrame(*p.presenter, k);
  p.display->completeAllBut(0);
  p.display->screen.assign(p.display->screen.size(), 0);  // the window lost its pixels
  p.presenter->presentAgain();
  p.display->completeAllBut(0);
  EXPECT_TRUE(sameColours(p.display->shown.back(), reference(3, p.size)));
}

TEST(ShmPresenter, AWindowWithNoPixelsHasNothingToDrawOn) {
  Presenting p(Size{0, 0});
  EXPECT_EQ(p.presenter->beginFrame(), nullptr);
  p.presenter->present(FrameDamage{});
  p.presenter->presentAgain();
  EXPECT_TRUE(p.display->queue.empty());
}

// How often each pixel of a small grid is covered by a set of rectangles.
std::vector<int> coverage(const std::vector<SDL_Rect>& rects) {
  constexpr int kSide = 32;
  std::vector<int> grid(kSide * kSide, 0);
  for (const SDL_Rect& rect : rects)
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.h, kSide); ++y)
      for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, kSide); ++x)
        ++grid[size_t(y) * kSide + x];
  return grid;
}

TEST(SubtractRects, LeavesExactlyThePixelsOfTheFirstSetOutsideTheSecondOnce) {
  struct Case {
    const char* why;
    std::vector<SDL_Rect> from;
    std::vector<SDL_Rect> minus;
  };
  const Case kCases[] = {
      {"nothing taken", {{2, 2, 5, 5}}, {}},
      {"apart", {{2, 2, 5, 5}}, {{10, 10, 3, 3}}},
      {"a hole in the middle", {{0, 0, 12, 12}}, {{4, 4, 3, 3}}},
      {"an overlap at a corner", {{0, 0, 8, 8}}, {{5, 6, 10, 10}}},
      {"covered whole", {{3, 3, 4, 4}}, {{0, 0, 20, 20}}},
      {"several cuts through several pieces",
       {{0, 0, 10, 6}, {12, 0, 6, 18}},
       {{2, 1, 14, 2}, {0, 4, 20, 1}, {13, 10, 2, 20}}},
  };
  for (const Case& c : kCases) {
    std::vector<SDL_Rect> out;
    std::vector<SDL_Rect> scratch;
    subtractRects(c.from, c.minus, out, scratch);
    std::vector<int> expected = coverage(c.from);
    const std::vector<int> cut = coverage(c.minus);
    for (size_t i = 0; i < expected.size(); ++i)
      expected[i] = expected[i] > 0 && cut[i] == 0 ? 1 : 0;
    EXPECT_EQ(coverage(out), expected) << c.why;
  }
}

TEST(ShmPixelsAreCairos, OnlyThirtyTwoBitXrgbInThisMachinesOrder) {
  struct Case {
    const char* why;
    int depth;
    int bitsPerPixel;
    unsigned long red, green, blue;
    bool leastSignificantFirst;
    bool expected;
  };
  const Case kCases[] = {
      {"24-bit TrueColor in 32-bit words", 24, 32, 0xff0000, 0xff00, 0xff, true, true},
      {"the other byte order", 24, 32, 0xff0000, 0xff00, 0xff, false, false},
      {"BGR", 24, 32, 0xff, 0xff00, 0xff0000, true, false},
      {"packed 24-bit pixels", 24, 24, 0xff0000, 0xff00, 0xff, true, false},
      {"16-bit colour", 16, 16, 0xf800, 0x7e0, 0x1f, true, false},
      {"an alpha visual: Cairo's RGB24 leaves its top byte undefined", 32, 32, 0xff0000, 0xff00,
       0xff, true, false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(shmPixelsAreCairos(c.depth, c.bitsPerPixel, c.red, c.green, c.blue,
                                 c.leastSignificantFirst),
              c.expected)
        << c.why;
}

// The real server: what the presenter put is what the window holds.
TEST(ShmPresenter, OnARealServerTheWindowShowsThePresentedPixels) {
  if (std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "needs an X display (e.g. Xvfb)";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("shm", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::unique_ptr<ShmPresenter> presenter = ShmPresenter::create(window);
  ASSERT_NE(presenter, nullptr) << "a local server shares memory";
  for (const double green : {0.0, 1.0}) {
    cairo_t* cairo = presenter->beginFrame();
    ASSERT_NE(cairo, nullptr);
    cairo_set_source_rgb(cairo, 1, green, 0);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 1);
    cairo_rectangle(cairo, 10, 20, 5, 5);
    cairo_fill(cairo);
    presenter->present(FrameDamage{});
  }
  presenter.reset();  // waits until the server has read both images

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  XImage* image =
      XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, 64, 48, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(XGetPixel(image, 0, 0) & 0xffffff, 0xffff00u);
  EXPECT_EQ(XGetPixel(image, 12, 22) & 0xffffff, 0x0000ffu);
  XDestroyImage(image);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
