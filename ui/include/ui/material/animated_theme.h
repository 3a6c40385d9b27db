#pragma once

#include <cstdint>

#include "ui/core/stateful_view.h"
#include "ui/material/theme_data.h"

namespace ui {

// Provides a theme like Theme, and when it is handed a different one, blends from the theme it
// shows to the new one over `durationUs`, frame by frame.
class AnimatedTheme : public StatefulView {
 public:
  AnimatedTheme(ThemeData data, std::int64_t durationUs, AnyView child)
      : data_(std::move(data)), durationUs_(durationUs), child_(std::move(child)) {}

  const ThemeData& data() const { return data_; }
  std::int64_t durationUs() const { return durationUs_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

 private:
  ThemeData data_;
  std::int64_t durationUs_;
  AnyView child_;
};

}  // namespace ui
