#include "app/product/logic/frame_log.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace app::product {
namespace {

// About a minute of lines at 60 Hz: the IO runner is woken rarely.
constexpr std::size_t kBufferBytes = 64 * 1024;
// The longest line: two numbers, the longest source name and the own mark.
constexpr std::size_t kLineBytes = 20 + 1 + 10 + 1 + 9 + 1 + 1 + 1;

std::string_view nameOf(TimingSource source) {
  switch (source) {
    case TimingSource::vblank:
      return "vblank";
    case TimingSource::display:
      return "display";
    case TimingSource::swapChain:
      return "swapchain";
    case TimingSource::timer:
      break;
  }
  return "timer";
}

}  // namespace

struct FrameLog::Sink {
  std::FILE* file = nullptr;
  // Buffers handed to the IO runner and not yet written.
  std::atomic<int> pending{0};

  ~Sink() { std::fclose(file); }
  void write(const std::string& text) const { std::fwrite(text.data(), 1, text.size(), file); }
};

FrameLog::FrameLog(const std::string& path, state::TaskRunner& io) : io_(io) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return;
  sink_ = std::make_shared<Sink>();
  sink_->file = file;
  buffer_.reserve(kBufferBytes);
  buffer_ = "timestamp_us,refreshes,source,own\n";
}

FrameLog::~FrameLog() {
  if (!sink_)
    return;
  if (sink_->pending.load() > 0) {
    // The IO runner still writes earlier lines: these follow them there.
    handOver();
    return;
  }
  sink_->write(buffer_);
  std::fflush(sink_->file);
}

void FrameLog::add(std::int64_t timeUs, std::uint32_t refreshes, TimingSource source, bool own) {
  if (!sink_)
    return;
  // Appended in place: the buffer's capacity holds a line more than it is ever let fill.
  const auto number = [this](auto value) {
    char digits[24];
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  number(timeUs);
  buffer_ += ',';
  if (refreshes > 0)
    number(refreshes);
  buffer_ += ',';
  buffer_ += nameOf(source);
  buffer_ += own ? ",1\n" : ",0\n";
  if (buffer_.size() + kLineBytes > kBufferBytes)
    handOver();
}

void FrameLog::handOver() {
  ++sink_->pending;
  io_.post([sink = sink_, text = std::move(buffer_)] {
    sink->write(text);
    std::fflush(sink->file);
    --sink->pending;
  });
  buffer_ = std::string();
  buffer_.reserve(kBufferBytes);
}

}  // namespace app::product
