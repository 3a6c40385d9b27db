/*
 * Checks how a web address is opened through ShellExecuteW, using a fake library loader in place
 * of the system. The fake function records its arguments and then returns a set result or throws.
 * A test opens an address and compares the returned future with the recorded calls and library
 * loads. After each test the fixture also checks that native memory and the library were released,
 * so the failure tests cover cleanup without saying so.
 */
#include "app/core/app/open_url.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/platform/native/native_memory.h"
#include "state/task_runner.h"
#include "tests/support/fake_native_library.h"

namespace app::core {
namespace {

using ShellExecuteW = void*(void*, const char16_t*, const char16_t*, const char16_t*,
                            const char16_t*, std::int32_t);

// One recorded call. The texts are copied, because the pointers passed in need not outlive the
// call; for the optional pointers the fact that they are null is all that matters.
struct Call {
  bool windowIsNull;
  std::u16string operation;
  std::u16string file;
  bool parametersAreNull;
  bool directoryIsNull;
  std::int32_t showCommand;
};

std::string errorMessage(const state::Future<>& future) {
  try {
    // The future holds an exception pointer, and throwing it again is the way to reach its
    // message.
    std::rethrow_exception(future.error());
  } catch (const std::exception& error) {
    return error.what();
  }
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The baseline is taken before the test allocates anything, so TearDown can compare counts
    // without expecting zero.
    blocksBefore_ = native::liveNativeBlocks();
    loader_.library("shell32.dll")
        .function<ShellExecuteW>(
            "ShellExecuteW",
            [this](void* window, const char16_t* operation, const char16_t* file,
                   const char16_t* parameters, const char16_t* directory,
                   std::int32_t show) -> void* {
              // Recorded before a possible throw, so a call that fails still counts as made.
              calls_.push_back({window == nullptr, operation, file, parameters == nullptr,
                                directory == nullptr, show});
              if (throwFromCall_)
                throw std::runtime_error("native call failed");
              // ShellExecuteW returns a status number in the form of a pointer, hence the cast
              // from an integer.
              return reinterpret_cast<void*>(result_);
            });
  }

  void TearDown() override {
    // Runs after every test of this fixture, including those in which the call throws or an
    // allocation fails.
    EXPECT_EQ(native::liveNativeBlocks(), blocksBefore_);
    EXPECT_EQ(loader_.openLibraries(), 0);
  }

  state::Future<> open(const std::string& address) { return openUrl(address, runner_, loader_); }

  state::ManualTaskRunner runner_;
  native::testing::FakeLoader loader_;
  std::vector<Call> calls_;
  // Above 32, so the call succeeds unless a test sets another result.
  std::intptr_t result_ = 42;
  bool throwFromCall_ = false;
  std::size_t blocksBefore_ = 0;
};

TEST_F(OpenUrlTest, ResultAbove32Succeeds) {
  // 33 is the smallest result that counts as success; the next test takes 32 as the largest
  // failure.
  for (const std::intptr_t result : {33, 42}) {
    result_ = result;
    const auto future = open("https://mirzol.app/feedback/");
    ASSERT_TRUE(future.isDone());
    EXPECT_FALSE(future.hasError()) << result;
  }
}

TEST_F(OpenUrlTest, Result32OrLessFailsWithTheAddressAndCode) {
  struct Case {
    std::intptr_t result;
    std::string message;
  };
  const Case kCases[] = {
      {2, "ShellExecuteW failed for \"https://mirzol.app/?a=1&b=2\" (code 2)"},
      {0, "ShellExecuteW failed for \"https://mirzol.app/?a=1&b=2\" (code 0)"},
      {32, "ShellExecuteW failed for \"https://mirzol.app/?a=1&b=2\" (code 32)"},
  };
  for (const auto& c : kCases) {
    result_ = c.result;
    const auto future = open("https://mirzol.app/?a=1&b=2");
    ASSERT_TRUE(future.hasError()) << c.result;
    EXPECT_EQ(errorMessage(future), c.message);
  }
}

TEST_F(OpenUrlTest, PassesExactlyTheDocumentedArguments) {
  // The non-ASCII letters show that the UTF-8 address reaches the system correctly converted to
  // UTF-16.
  const std::string address = "https://mirzol.app/de/feedback/?utm_source=velisto&x=Größe";
  EXPECT_FALSE(open(address).hasError());
  ASSERT_EQ(calls_.size(), 1u);
  const Call& call = calls_[0];
  EXPECT_TRUE(call.windowIsNull);
  EXPECT_EQ(call.operation, u"open");
  EXPECT_EQ(call.file, u"https://mirzol.app/de/feedback/?utm_source=velisto&x=Größe");
  EXPECT_TRUE(call.parametersAreNull);
  EXPECT_TRUE(call.directoryIsNull);
  EXPECT_EQ(call.showCommand, 1);
  EXPECT_EQ(loader_.loads(), std::vector<std::string>{"shell32.dll"});
  EXPECT_EQ(loader_.lookups(), std::vector<std::string>{"ShellExecuteW"});
}

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheSystem) {
  struct Case {
    std::string address;
    bool opened;
  };
  const Case kCases[] = {
      {"https://mirzol.app", true},
      {"http://mirzol.app", true},
      {"HTTPS://MIRZOL.APP", true},
      {"HtTp://x", true},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"calc.exe", false},
      {"mailto:someone@mirzol.app", false},
      {"javascript:alert(1)", false},
      {"ms-settings:display", false},
      {"\\\\server\\share\\setup.exe", false},
      {" https://mirzol.app", false},
      {"https:/mirzol.app", false},
      {"https", false},
      {"", false},
  };
  for (const auto& c : kCases) {
    // Starts the count afresh, so that the size checked below belongs to this row alone.
    calls_.clear();
    const auto future = open(c.address);
    ASSERT_TRUE(future.isDone()) << c.address;
    EXPECT_EQ(future.hasError(), !c.opened) << c.address;
    EXPECT_EQ(calls_.size(), c.opened ? 1u : 0u) << c.address;
    if (!c.opened) {
      EXPECT_THROW(std::rethrow_exception(future.error()), std::invalid_argument) << c.address;
    }
  }
  // Four rows are opened and each loads the library once. Refused addresses add no load, so they
  // are turned away before the library is touched.
  EXPECT_EQ(loader_.loads().size(), 4u);
}

TEST_F(OpenUrlTest, UnreachableFunctionFailsTheCompletion) {
  // The two steps fail at different points: first the library loads but lacks the function, then
  // the library itself cannot be loaded.
  loader_.library("shell32.dll").remove("ShellExecuteW");
  EXPECT_THROW(std::rethrow_exception(open("https://mirzol.app").error()), native::NativeError);
  loader_.makeMissing("shell32.dll");
  EXPECT_THROW(std::rethrow_exception(open("https://mirzol.app").error()), native::NativeError);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(OpenUrlTest, CallThatThrowsFailsTheCompletionAndReleasesBothTexts) {
  // The release of the texts is checked by the block count in TearDown, not in this body.
  throwFromCall_ = true;
  const auto future = open("https://mirzol.app");
  ASSERT_TRUE(future.hasError());
  EXPECT_EQ(errorMessage(future), "native call failed");
}

TEST_F(OpenUrlTest, FailedAllocationFailsTheCompletion) {
  // The call needs two native texts, the operation and the address. With 0 allowed the first
  // allocation fails; with 1 the second fails, and the first text must still be released.
  for (std::size_t allowed = 0; allowed < 2; ++allowed) {
    native::ScopedAllocationFailure failure(allowed);
    EXPECT_THROW(std::rethrow_exception(open("https://mirzol.app").error()), std::bad_alloc);
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(OpenUrlTest, CompletionRunsContinuationsOnTheMainRunner) {
  // A result of 2 makes the opening fail, so the flag can turn true only through the continuation.
  result_ = 2;
  bool failed = false;
  open("https://mirzol.app").onComplete([&](const state::Outcome<void>& outcome) {
    failed = !outcome.ok();
  });
  // The future is already complete here, yet the continuation waits for the runner instead of
  // running inside onComplete.
  EXPECT_FALSE(failed);
  runner_.runUntilIdle();
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace app::core
