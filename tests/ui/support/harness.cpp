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

void Harness::pointer(PointerAction action, float x, float y, float dy) {
  runner.pointerEvent({.action = action,
                       .position = {x, y},
                       .wheel = {0, dy},
                       .buttons = pressed_ ? 1 : 0,
                       .timeUs = now_});
}

void Harness::move(float x, float y) {
  pointer(PointerAction::move, x, y);
}

void Harness::down(float x, float y) {
  pressed_ = true;
  pointer(PointerAction::down, x, y);
}

void Harness::up(float x, float y) {
  pressed_ = false;
  pointer(PointerAction::up, x, y);
}

void Harness::tap(float x, float y) {
  down(x, y);
  up(x, y);
  frame();
}

void Harness::leave() {
  pointer(PointerAction::leave, 0, 0);
}

void Harness::wheel(float x, float y, float dy) {
  pointer(PointerAction::wheel, x, y, dy);
}

void Harness::key(Key k, KeyModifiers modifiers) {
  keyDown(k, modifiers);
  runner.keyEvent({.key = k, .down = false, .modifiers = modifiers});
}

void Harness::keyDown(Key k, KeyModifiers modifiers, bool repeat) {
  runner.keyEvent({.key = k, .down = true, .repeat = repeat, .modifiers = modifiers});
}

Rect Harness::rect(const std::string& probe) const {
  RenderBox* box = probes.find(probe);
  if (box == nullptr)
    throw std::runtime_error("no probe named " + probe);
  return box->globalRect();
}

}  // namespace ui::testing
