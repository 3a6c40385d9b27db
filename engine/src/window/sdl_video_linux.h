#pragma once

namespace engine {

// SDL's video subsystem, initialised while an instance lives (counted by SDL itself).
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool valid() const { return valid_; }

 private:
  bool valid_ = false;
};

}  // namespace engine
