#pragma once

#include <cstdint>
#include <string>

#include "tests/ui/support/fake_engine.h"
#include "tests/ui/support/probe.h"
#include "ui/core/runner.h"

namespace ui::testing {

// A runner on a fake engine with a window of a given size, frames at 60 Hz from t = 1 s on, and
// pointer helpers.
class Harness {
 public:
  explicit Harness(Size window = {800, 600});

  void show(AnyView root);
  // One frame, 1/60 s after the previous one (or at `timeUs`).
  void frame();
  void frameAt(std::int64_t timeUs);
  // Frames until `durationUs` has passed.
  void advance(std::int64_t durationUs);
  std::int64_t now() const { return now_; }

  void move(float x, float y);
  void down(float x, float y);
  void up(float x, float y);
  // Press and release at one place, then a frame.
  void tap(float x, float y);
  void leave();
  void wheel(float x, float y, float dy);
  // A press and release, with the modifiers held.
  void key(Key key, KeyModifiers modifiers = KeyModifiers::none);
  // One press alone, as the platform sends it, also its repeat of a held key.
  void keyDown(Key key, KeyModifiers modifiers = KeyModifiers::none, bool repeat = false);

  Rect rect(const std::string& probe) const;
  bool has(const std::string& probe) const { return probes.find(probe) != nullptr; }

  FakeEngine engine;
  ProbeRegistry probes;  // before the runner: the tree's probes leave it on the way out
  Runner runner;

 private:
  void pointer(PointerAction action, float x, float y, float dy = 0);
  std::int64_t now_ = 1'000'000;
  bool pressed_ = false;
};

}  // namespace ui::testing
