#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/product/logic/timing_source.h"
#include "state/task_runner.h"

namespace app::product {

// The times the measurement uses, as CSV for later analysis:
//
//   timestamp_us,refreshes,source,own
//   10016667,1,display,0
//   10033334,,timer,1
//
// one line per time, integer µs on the frames' clock, `refreshes` empty when the source did not
// count them, `own` 1 when the interval ending there was the program's own doing (a frame the
// engine or the app marked), else 0. The estimate leaves such a frame out where the source does
// not count the refreshes; the log keeps it so a reader can tell the program's stutter from the
// display's. Lines collect in a buffer on the main thread; a full buffer is written by the IO
// runner, the rest when the log goes (at exit, after the IO runner has done its work). A path
// that cannot be opened writes nothing.
class FrameLog {
 public:
  FrameLog(const std::string& path, state::TaskRunner& io);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool isOpen() const { return sink_ != nullptr; }
  void add(std::int64_t timeUs, std::uint32_t refreshes, TimingSource source, bool own = false);

 private:
  struct Sink;
  // Hands the buffered lines to the IO runner and starts a fresh buffer.
  void handOver();

  std::shared_ptr<Sink> sink_;
  state::TaskRunner& io_;
  std::string buffer_;
};

}  // namespace app::product
