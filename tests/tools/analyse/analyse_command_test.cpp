/*
 * Runs the whole analyse command on logs held in memory and checks its exit code, output and error
 * text. A test first stores its logs in files_, then calls run, whose callback serves paths from
 * that map, so nothing is read from disk. Readable logs end with exit code 0 here, while a
 * malformed file, a path not in the map and bad arguments end with 2 and the reason in err.
 */
#include "tools/analyse/analyse_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools::analyse {
namespace {

class AnalyseCommand : public ::testing::Test {
 protected:
  CommandResult run(const std::vector<std::string>& args) {
    return runAnalyse(args, [this](const std::string& path) -> std::optional<std::string> {
      const auto it = files_.find(path);
      // An unknown path gives nullopt, which the command turns into the "cannot be read" error
      // that absent.csv expects.
      if (it == files_.end())
        return std::nullopt;
      return it->second;
    });
  }
  std::map<std::string, std::string> files_;
};

// The 300 rows span 299 intervals of 16'667 us, 4'983'433 us in all, which comes out as 60 fps.
// The refreshes field is left empty and the source is timer, hence the "timer" verdict.
std::string timerLog() {
  std::string text = "timestamp_us,refreshes,source\n";
  for (int i = 0; i < 300; ++i)
    text += std::to_string(5000000 + i * 16667) + ",,timer\n";
  return text;
}

TEST_F(AnalyseCommand, PrintsOneJsonObjectForTheLog) {
  files_["frames.csv"] = timerLog();
  const auto result = run({"--json", "--expected", "60", "frames.csv"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // One newline means the object is printed on a single line; the assert stops the test before
  // parsing anything else.
  ASSERT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
  const auto out = nlohmann::json::parse(result.out);
  EXPECT_EQ(out.size(), 13u);
  EXPECT_EQ(out["source"], "velisto");
  EXPECT_EQ(out["verdict"], "timer");
  EXPECT_EQ(out["frames"].get<int>(), 300);
  EXPECT_EQ(out["expectedHz"].get<double>(), 60.0);
  EXPECT_EQ(out["fps"].get<int>(), 60);
}

TEST_F(AnalyseCommand, SumsUpForAPersonWithoutJson) {
  files_["frames.csv"] = timerLog();
  const auto result = run({"frames.csv"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("velisto log: 300 frames"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("timer"), std::string::npos) << result.out;
}

TEST_F(AnalyseCommand, ABadFileGivesExitTwoAndOneLineNamingFileLineAndFault) {
  files_["bad.csv"] = "timestamp_us\n100\n200\n150\n";
  const auto result = run({"--json", "bad.csv"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "bad.csv:4: timestamp_us goes back: 150 after 200\n");

  const auto missing = run({"absent.csv"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "absent.csv: cannot be read\n");
}

TEST_F(AnalyseCommand, RefusesBadArgumentsWithExitTwo) {
  files_["a.csv"] = timerLog();
  files_["b.csv"] = timerLog();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--json"},
      {"--expected"},
      {"--expected", "sixty", "a.csv"},
      {"--expected", "0", "a.csv"},
      {"--expected", "nan", "a.csv"},
      {"--process"},
      {"--verbose", "a.csv"},
      {"a.csv", "b.csv"},
  };
  for (const auto& args : cases) {
    const auto result = run(args);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(args);
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(result.err.rfind("velisto-analyse: ", 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(AnalyseCommand, ProcessChoosesTheSwapChain) {
  files_["pm.csv"] =
      "Application,ProcessID,SwapChainAddress,Dropped,TimeInSeconds,msUntilDisplayed\n"
      "a.exe,1,0x1,0,1.00,1\na.exe,1,0x1,0,1.01,1\na.exe,1,0x1,0,1.02,1\n"
      "b.exe,2,0x2,0,1.00,1\nb.exe,2,0x2,0,1.05,1\n";
  // Without --process the swap chain with more shown frames wins: a.exe has three, b.exe two.
  EXPECT_EQ(nlohmann::json::parse(run({"--json", "pm.csv"}).out)["frames"].get<int>(), 3);
  const auto b = run({"--json", "--process", "B.EXE", "pm.csv"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const auto out = nlohmann::json::parse(b.out);
  EXPECT_EQ(out["source"], "presentmon");
  EXPECT_EQ(out["frames"].get<int>(), 2);
  // Both b.exe frames are shown 1 ms after their present, so the gap stays 1.05 - 1.00 s = 50 ms.
  EXPECT_DOUBLE_EQ(out["worstFrameMs"].get<double>(), 50.0);
}

}  // namespace
}  // namespace tools::analyse
