/*
 * Feeds log texts to parseFrameLog and checks the format it recognises and the times, counts and
 * sources it extracts, for the product's own CSV, PresentMon and MangoHud. Good input goes through
 * parsed, which unwraps the result variant, and often through timesOf, which leaves only the
 * microsecond times to compare. One test writes a file with the product's logger and reads it
 * back, so writer and reader have to agree on the columns. The closing table takes the variant's
 * other side and checks the line and wording of each LogError.
 */
#include "tools/analyse/frame_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/product/logic/frame_log.h"
#include "state/task_runner.h"

namespace tools::analyse {
namespace {

using app::product::TimingSource;

// Unwraps a result that should be a log. A LogError is recorded as a test failure with its line
// and text, and an empty log is returned, so the caller runs on and its own checks fail too.
FrameLog parsed(const std::string& text, const std::string& process = "") {
  auto result = parseFrameLog(text, {process});
  if (const auto* bad = std::get_if<LogError>(&result)) {
    ADD_FAILURE() << "line " << bad->line << ": " << bad->what;
    return {};
  }
  return std::get<FrameLog>(result);
}

std::vector<std::int64_t> timesOf(const FrameLog& log) {
  std::vector<std::int64_t> times;
  for (const auto& t : log.times)
    times.push_back(t.timeUs);
  return times;
}

// Columns are found by header name, so their order is free and the unknown "extra" is ignored. The
// input also has CRLF line ends, a quoted comma that must not split its field and a blank line to
// skip. An empty refreshes field reads as 0.
TEST(FrameLog, ReadsTheProductsLogWithCountsSourcesAndColumnsInAnyOrder) {
  const auto log = parsed(
      "source,extra,timestamp_us,refreshes\r\n"
      "vblank,x,1000,\r\n"
      "vblank,\"a, b\",17667,1\r\n"
      "\r\n"
      "display,y,50999,2\r\n");
  EXPECT_EQ(log.format, LogFormat::velisto);
  EXPECT_EQ(log.times, (std::vector<LoggedTime>{{1000, 0, TimingSource::vblank},
                                                {17667, 1, TimingSource::vblank},
                                                {50999, 2, TimingSource::display}}));
}

// The product writes the log and the tool reads it back: each time, its count, its source and
// whether the interval ending there was the program's own.
TEST(FrameLog, ReadsBackWhatTheProductWroteTheProgramsOwnFramesMarked) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("velisto-analyse-round-trip-" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".csv");
  // Each entry is time, refreshes, source and own. The set mixes zero and nonzero counts, two
  // sources and both values of own, so a column lost on either side shows up in the comparison.
  const std::vector<LoggedTime> written = {{1'000'000, 0, TimingSource::timer, false},
                                           {1'016'667, 0, TimingSource::timer, false},
                                           {1'216'667, 0, TimingSource::timer, true},
                                           {1'233'334, 1, TimingSource::display, false},
                                           {1'266'668, 2, TimingSource::display, true}};
  {
    // The runner is declared before the log and so is destroyed after it. The block ends the lives
    // of both before the file is opened for reading.
    state::ManualTaskRunner io;
    // This is the product's writer, a different type from the FrameLog that parseFrameLog returns.
    app::product::FrameLog log(path.string(), io);
    for (const LoggedTime& t : written)
      log.add(t.timeUs, t.refreshes, t.source, t.own);
  }
  std::stringstream text;
  {
    std::ifstream in(path, std::ios::binary);
    text << in.rdbuf();
  }  // closed before it goes: Windows keeps an open file
  std::filesystem::remove(path);
  EXPECT_EQ(parsed(text.str()).times, written);
}

// A refreshes column with a count in it marks the frames as timed by the display; with timestamps
// alone the source falls back to swapChain and the count to 0.
TEST(FrameLog, WithoutASourceColumnTheCountsSayWhetherTheDisplayTimedTheFrames) {
  const auto counted = parsed("timestamp_us,refreshes\n0,\n16667,1\n");
  EXPECT_EQ(counted.times.back().source, TimingSource::display);
  const auto bare = parsed("timestamp_us\n0\n16667\n");
  EXPECT_EQ(bare.times.back().source, TimingSource::swapChain);
  EXPECT_EQ(bare.times.back().refreshes, 0u);
}

// PresentMon 1.x: the frame was shown msUntilDisplayed after the present's TimeInSeconds;
// dropped presents were never shown.
TEST(FrameLog, ReadsPresentMonOneShownFramesOfTheBusiestSwapChain) {
  const auto log = parsed(
      "Application,ProcessID,SwapChainAddress,Runtime,SyncInterval,PresentFlags,AllowsTearing,"
      "PresentMode,Dropped,TimeInSeconds,msBetweenPresents,msBetweenDisplayChange,msInPresentAPI,"
      "msUntilRenderComplete,msUntilDisplayed\n"
      "game.exe,10,0x1A,DXGI,1,0,0,Hardware: Legacy Flip,0,1.000000,16.667,16.667,0.1,1.0,2.000\n"
      "other.exe,11,0x2B,DXGI,1,0,0,Composed: Flip,0,1.005000,16.667,16.667,0.1,1.0,3.000\n"
      "game.exe,10,0x1A,DXGI,1,0,0,Hardware: Legacy Flip,1,1.016667,16.667,0.000,0.1,1.0,0.000\n"
      "game.exe,10,0x1A,DXGI,1,0,0,Hardware: Legacy Flip,0,1.033333,16.667,33.333,0.1,1.0,2.001\n");
  EXPECT_EQ(log.format, LogFormat::presentmon);
  // Times start from the first present at 1.000000 s. The first frame is shown at 0 + 2'000 us,
  // the last at 33'333 + 2'001 = 35'334 us. The dropped present between them leaves no entry, and
  // other.exe loses with one shown frame against two.
  EXPECT_EQ(timesOf(log), (std::vector<std::int64_t>{2000, 35334}));
  EXPECT_EQ(log.times.front().source, TimingSource::display);
}

// PresentMon 2.x with --qpc_time: times in ticks of a rate the file does not state; the
// milliseconds beside them tell it. NA marks a present that was not shown.
TEST(FrameLog, ReadsPresentMonTwoQpcTimesAtTheTickRateTheFileImplies) {
  std::string text =
      "Application,ProcessID,SwapChainAddress,PresentRuntime,SyncInterval,PresentFlags,"
      "AllowsTearing,PresentMode,FrameType,TimeInQPC,MsBetweenSimulationStart,MsBetweenPresents,"
      "MsBetweenDisplayChange,MsInPresentAPI,MsRenderPresentLatency,MsUntilDisplayed\n";
  // 3.579545 MHz, an old QPC rate, at 100 Hz; one present not shown; one whose
  // MsBetweenPresents is wrong must not bend the rate.
  const double rate = 3579545;
  for (int i = 0; i < 50; ++i) {
    // 10 ms is 35'795.45 ticks at this rate, cut to whole ticks, so a time can be off by a
    // fraction of a microsecond; the last check therefore allows 1 us.
    const long long qpc = 1000000000LL + static_cast<long long>(i * rate / 100);
    // Row 7 claims 55 ms for a 10 ms step. A plain average over the rows would be pulled off by
    // it, and the later times would miss their expected values.
    const std::string between = i == 7 ? "55.000" : "10.0000";
    const std::string until = i == 3 ? "NA" : "1.5000";
    text += "app.exe,4,0x0000020F,DXGI,1,0,0,Hardware: Independent Flip,Application," +
            std::to_string(qpc) + ",NA," + between + ",10.0,0.2,1.0," + until + "\n";
  }
  const auto log = parsed(text);
  ASSERT_EQ(log.times.size(), 49u);
  // The first present is time zero, so only its 1.5 ms until display remains. Row 3 is not shown,
  // which moves row 4 to index 3: 4 * 10'000 + 1'500 = 41'500 us.
  EXPECT_EQ(log.times[0].timeUs, 1500);
  EXPECT_EQ(log.times[3].timeUs, 41500);  // the fifth present
  EXPECT_NEAR(static_cast<double>(log.times.back().timeUs), 49 * 10000 + 1500, 1);
}

// Two interleaved swap chains with start times in ticks. 166'667 ticks against 16.6667 ms, and
// 80'000 against 8 ms, both give 10'000 ticks per millisecond. The last Big Game row has no
// display latency and counts as not shown.
constexpr const char* kTwoSwapChains =
    "Application,ProcessID,SwapChainAddress,PresentRuntime,MsBetweenPresents,CPUStartQPC,"
    "MsCPUBusy,DisplayLatency\n"
    "\"Big Game.exe\",7,0xA,DXGI,16.6667,10000000,1.0,5.0\n"
    "dwm.exe,1,0xB,DXGI,8.0000,10010000,1.0,2.0\n"
    "\"Big Game.exe\",7,0xA,DXGI,16.6667,10166667,1.0,5.0\n"
    "dwm.exe,1,0xB,DXGI,8.0000,10090000,1.0,2.0\n"
    "\"Big Game.exe\",7,0xA,DXGI,16.6667,10333333,1.0,5.0\n"
    "\"Big Game.exe\",7,0xA,DXGI,16.6667,10500000,1.0,NA\n";

TEST(FrameLog, ReadsPresentMonTwoCpuStartTimesOfTheSwapChainWithTheMostShownFrames) {
  const auto log = parsed(kTwoSwapChains);
  // 10 MHz from the file; Big Game shows three frames, dwm two.
  EXPECT_EQ(timesOf(log), (std::vector<std::int64_t>{5000, 21667, 38333}));
}

TEST(FrameLog, ProcessPicksTheApplicationByNameIgnoringCaseAndItsExtension) {
  // Time zero is the chosen application's own first row, not the file's: dwm starts 1 ms after Big
  // Game, yet its first frame is at 0 + 2'000 us rather than 3'000. The second follows 80'000
  // ticks, or 8 ms, later.
  for (const std::string name : {"dwm.exe", "DWM", "Dwm.Exe"})
    EXPECT_EQ(timesOf(parsed(kTwoSwapChains, name)), (std::vector<std::int64_t>{2000, 10000}))
        << name;
  EXPECT_EQ(parsed(kTwoSwapChains, "big game").times.size(), 3u);
}

TEST(FrameLog, ReadsMangoHudFrameTimesAfterItsSystemLines) {
  const auto log = parsed(
      "os,cpu,gpu,ram,kernel,driver,cpuscheduler\n"
      "Debian GNU/Linux 12,AMD Ryzen 5,\"Radeon, RX 6600\",16 GB,6.1.0,Mesa 22.3.6,\n"
      "fps,frametime,cpu_load,gpu_load,cpu_temp,gpu_temp,elapsed\n"
      "60.0,16.667,10,20,40,50,16667000\n"
      "59.9,16.700,10,20,40,50,33367000\n"
      "30.0,33.333,10,20,40,50,66700000\n");
  EXPECT_EQ(log.format, LogFormat::mangohud);
  // Times are the running sum of frametime in microseconds: 16'667, then + 16'700 = 33'367, then +
  // 33'333 = 66'700. The elapsed column, divided by 1000, shows the same values.
  EXPECT_EQ(timesOf(log), (std::vector<std::int64_t>{16667, 33367, 66700}));
}

TEST(FrameLog, RefusesBadInputNamingTheLineAndWhatIsWrong) {
  // line counts from 1 with the header included, and what is only a part of the expected message,
  // so the wording around it may change freely.
  struct Case {
    const char* why;
    std::string text;
    std::string process;
    int line;
    const char* what;
  };
  const std::vector<Case> cases = {
      {"empty", "", "", 1, "empty"},
      {"only blank lines", "\n \r\n\n", "", 1, "empty"},
      {"no header", "1000\n2000\n", "", 1, "no header"},
      {"binary junk",
       std::string("\x7f"
                   "ELF\x02\x01\0\0,\xff\xfe\n\x01\x02",
                   14),
       "", 1, "no header"},
      {"header only", "timestamp_us,refreshes\n\n", "", 1, "no frames"},
      {"row without the column", "refreshes,timestamp_us\n1,100\n1\n", "", 3, "no timestamp_us"},
      {"time not an integer", "timestamp_us\n100\n1.5e3\n", "", 3, "not an integer: '1.5e3'"},
      {"time goes back", "timestamp_us\n100\n200\n150\n", "", 4, "goes back"},
      {"bad count", "timestamp_us,refreshes\n100,1\n200,-1\n", "", 3, "refreshes"},
      {"unknown source", "timestamp_us,source\n100,vsync\n", "", 2, "unknown source 'vsync'"},
      {"own neither 0 nor 1", "timestamp_us,own\n100,0\n200,yes\n", "", 3,
       "own is not 0 or 1: 'yes'"},
      {"long junk value is cut", "timestamp_us\n" + std::string(200, 'x') + "\n", "", 2, "xxx...'"},
      {"PresentMon without display times", "Application,TimeInSeconds\na,1.0\n", "", 1,
       "MsUntilDisplayed"},
      {"PresentMon time not a number",
       "Application,TimeInSeconds,msUntilDisplayed\na,1.0,2\na,soon,2\n", "", 3,
       "not a number: 'soon'"},
      {"PresentMon nothing shown",
       "Application,TimeInSeconds,MsUntilDisplayed\na,1.0,NA\na,1.1,NA\n", "", 1,
       "no displayed frames"},
      {"PresentMon QPC without the milliseconds",
       "Application,TimeInQPC,MsUntilDisplayed\na,100,1\n", "", 1, "MsBetweenPresents"},
      {"PresentMon QPC with no usable pair",
       "Application,TimeInQPC,MsBetweenPresents,MsUntilDisplayed\na,100,NA,1\na,100,5,1\n", "", 1,
       "tick rate"},
      {"PresentMon no such application", kTwoSwapChains, "notepad", 1, "'notepad'"},
      {"PresentMon time beyond any capture",
       "Application,TimeInSeconds,MsUntilDisplayed\na,0,1\na,1e300,1\n", "", 3, "out of range"},
      {"MangoHud frametime not a number", "fps,frametime\n60,16.6\n60,-\n", "", 3, "frametime"},
      {"MangoHud negative frametime", "fps,frametime\n60,-16.6\n", "", 2, "negative"},
      {"MangoHud infinite frametime", "fps,frametime\n60,inf\n", "", 2, "not a number"},
  };
  for (const auto& c : cases) {
    const auto result = parseFrameLog(c.text, {c.process});
    const auto* bad = std::get_if<LogError>(&result);
    // bad is dereferenced below, so input that parses after all must end the test here.
    ASSERT_NE(bad, nullptr) << c.why;
    EXPECT_EQ(bad->line, c.line) << c.why << ": " << bad->what;
    EXPECT_NE(bad->what.find(c.what), std::string::npos) << c.why << ": " << bad->what;
    // The command prints file, line and fault as one line, so the fault must not contain a line
    // break, even when it quotes the input.
    EXPECT_EQ(bad->what.find('\n'), std::string::npos) << c.why;
  }
}

}  // namespace
}  // namespace tools::analyse
