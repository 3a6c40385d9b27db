#include "tests/ui/support/harness.h"

#include <stdexcept>

namespace ui::testing {

namespace {
constexpr std::int64_t kFrameUs = 16'667;
}

Harness::Harness(Size window) : runner(engine.services()) {
  runner.metricsChanged(window.width, window.height, 1.0f);
}

void Harness::show(AnyView root) {
  runner.setRoot(std::move(root));
  frameAt(now_);
}

void Harness::frame() {
  frameAt(now_ + kFrameUs);
}

void Harness::frameAt(std::int64_t timeUs) {
  now_ = timeUs;
  runner.beginFrame(timeUs);
}

void Harness::advance(std::int64_t durationUs) {
  const std::int64_t end = now_ + durationUs;
  while (now_ + kFrameUs <= end)
    frame();
  if (now_ < end)
    frameAt(end);
}

void Harness::pointer(VlPointerKind kind, float x, float y, float dy) {
  VlPointerEvent e{};
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.wheelDy = dy;
  e.buttons = pressed_ ? 1 : 0;
  e.timeUs = now_;
  runner.pointerEvent(e);
}

void Harness::move(float x, float y) {
  pointer(VL_POINTER_MOVE, x, y);
}

void Harness::down(float x, float y) {
  pressed_ = true;
  pointer(VL_POINTER_DOWN, x, y);
}

void Harness::up(float x, float y) {
  pressed_ = false;
  pointer(VL_POINTER_UP, x, y);
}

void Harness::tap(float x, float y) {
  down(x, y);
  up(x, y);
  frame();
}

void Harness::leave() {
  pointer(VL_POINTER_LEAVE, 0, 0);
}

void Harness::wheel(float x, float y, float dy) {
  pointer(VL_POINTER_WHEEL, x, y, dy);
}

void Harness::key(VlKey k, std::uint32_t modifiers) {
  keyDown(k, modifiers);
  VlKeyEvent e{};
  e.key = k;
  e.down = 0;
  e.modifiers = modifiers;
  runner.keyEvent(e);
}

void Harness::keyDown(VlKey k, std::uint32_t modifiers, bool repeat) {
  VlKeyEvent e{};
  e.key = k;
  e.down = 1;
  e.repeat = repeat ? 1 : 0;
  e.modifiers = modifiers;
  runner.keyEvent(e);
}

Rect Harness::rect(const std::string& probe) const {
  RenderBox* box = probes.find(probe);
  if (box == nullptr)
    throw std::runtime_error("no probe named " + probe);
  return box->globalRect();
}

}  // namespace ui::testing
