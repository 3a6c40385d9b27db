/*
 * Tests the lookup of the installer's language in the registry without touching a real one. A fake
 * loader supplies RegGetValueW as a lambda that logs each call in calls_ and replies with the
 * Answer stored in answers_ for that root key. Tests fill answers_, run the lookup through
 * loader_, then check both the result and the calls made. After each test the fixture compares the
 * number of live native blocks with the count taken before it, so a leak on any path fails that
 * test.
 */
#include "app/core/platform/installer_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/platform/native/native_memory.h"
#include "tests/support/fake_native_library.h"

namespace app::core {
namespace {

using namespace std::string_view_literals;

using RegGetValueW = std::int32_t(void*, const char16_t*, const char16_t*, std::uint32_t,
                                  std::uint32_t*, void*, std::uint32_t*);

constexpr std::int32_t kErrorFileNotFound = 2;
constexpr std::int32_t kErrorMoreData = 234;
// The predefined root keys are 32-bit values sign-extended to 64 bits, hence the leading F digits.
// They are also the keys of answers_, so a zero-extended handle would find no answer.
constexpr std::uintptr_t kCurrentUserHandle = 0xFFFFFFFF80000001u;
constexpr std::uintptr_t kLocalMachineHandle = 0xFFFFFFFF80000002u;

// What the fake RegGetValueW answers for one root key. `bytes` is copied into the data buffer
// as given and `size` is what it leaves in the size cell.
struct Answer {
  std::int32_t status = 0;
  std::u16string_view bytes;
  // Counted in bytes, while `bytes` holds 2-byte units. The two are independent so that a test can
  // make them disagree.
  std::uint32_t size = 0;
};

// A REG_SZ value as the system delivers it: `withNul` ends in the NUL and the size counts it.
Answer text(std::u16string_view withNul) {
  // For example, u"de\0"sv has 3 units and gives size 6.
  return {0, withNul, static_cast<std::uint32_t>(withNul.size() * 2)};
}

Answer missing() {
  // Size 128 is what the cell already holds on entry, so only the status says that nothing was
  // found.
  return {kErrorFileNotFound, u"", 128};
}

struct Call {
  std::uintptr_t root;
  std::u16string subKey;
  std::u16string valueName;
  std::uint32_t flags;
  bool typeIsNull;
  std::uint32_t sizeOnEntry;
  bool dataZeroOnEntry;
};

class InstallerLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blocksBefore_ = native::liveNativeBlocks();
    loader_.library("advapi32.dll")
        .function<RegGetValueW>(
            "RegGetValueW",
            [this](void* key, const char16_t* subKey, const char16_t* valueName,
                   std::uint32_t flags, std::uint32_t* type, void* data, std::uint32_t* size) {
              auto* bytes = static_cast<std::uint8_t*>(data);
              bool zero = true;
              // Reads the whole buffer at the size the caller claims, before anything is written
              // to it.
              for (std::uint32_t i = 0; i < *size; ++i)
                zero = zero && bytes[i] == 0;
              const auto root = reinterpret_cast<std::uintptr_t>(key);
              // Logged before the possible throw, so calls that throw are counted too.
              calls_.push_back({root, subKey, valueName, flags, type == nullptr, *size, zero});
              if (throwFromCall_)
                throw std::runtime_error("native call failed");
              auto it = answers_.find(root);
              const Answer answer = it == answers_.end() ? missing() : it->second;
              // Copies the full text whatever `size` says, so an answer must fit the caller's 128
              // bytes; the longest one here, 63 characters and a NUL, fills them exactly.
              std::memcpy(data, answer.bytes.data(), answer.bytes.size() * 2);
              *size = answer.size;
              return answer.status;
            });
  }

  void TearDown() override { EXPECT_EQ(native::liveNativeBlocks(), blocksBefore_); }

  std::optional<std::string> read() { return readInstallerLanguageFrom("velisto", loader_); }

  native::testing::FakeLoader loader_;
  std::map<std::uintptr_t, Answer> answers_;
  std::vector<Call> calls_;
  bool throwFromCall_ = false;
  std::size_t blocksBefore_ = 0;
};

TEST_F(InstallerLanguageTest, CurrentUserValueIsUsedWithoutAskingLocalMachine) {
  answers_[kCurrentUserHandle] = text(u"russian\0"sv);
  answers_[kLocalMachineHandle] = text(u"de\0"sv);
  EXPECT_EQ(read(), "russian");
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].root, kCurrentUserHandle);
}

TEST_F(InstallerLanguageTest, LocalMachineIsAskedWhenCurrentUserHasNothing) {
  answers_[kLocalMachineHandle] = text(u"pt-BR\0"sv);
  EXPECT_EQ(read(), "pt-BR");
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].root, kCurrentUserHandle);
  EXPECT_EQ(calls_[1].root, kLocalMachineHandle);
}

// An empty string is a found value and differs from nullopt: it stops the search, so the "de"
// under the local machine must stay unread.
TEST_F(InstallerLanguageTest, BlankCurrentUserValueEndsTheSearch) {
  for (const std::u16string_view blank : {u"\0"sv, u"   \0"sv, u"\t\r\n\0"sv}) {
    calls_.clear();
    answers_[kCurrentUserHandle] = text(blank);
    answers_[kLocalMachineHandle] = text(u"de\0"sv);
    EXPECT_EQ(read(), "");
    EXPECT_EQ(calls_.size(), 1u);
  }
}

TEST_F(InstallerLanguageTest, NothingAnywhereGivesNothing) {
  EXPECT_EQ(read(), std::nullopt);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(InstallerLanguageTest, ReadsTextUpToItsFirstNulAndTrimsIt) {
  struct Case {
    const char* what;
    Answer answer;
    std::string expected;
  };
  // Keeps the characters alive for the view below and for the Answer that points to them.
  const std::u16string longest = std::u16string(63, u'x') + u'\0';
  const std::u16string_view kLongest = longest;
  // The size limits the text first, then the first NUL, then trimming. Size 5 holds two whole
  // units and gives "ko"; size 6 cuts "english" to "eng"; " en " before its NUL becomes "en".
  // Trimming also covers U+00A0 and U+3000.
  const Case kCases[] = {
      {"plain", text(u"de\0"sv), "de"},
      {"white space around", text(u" \t pt-BR \r\n\0"sv), "pt-BR"},
      {"no-break spaces around", text(u"\u00A0ru\u3000\0"sv), "ru"},
      {"NUL inside", {0, u"ru\0junk\0"sv, 16}, "ru"},
      {"blank before NUL", {0, u" en \0 x"sv, 14}, "en"},
      {"no NUL at all", {0, u"ja", 4}, "ja"},
      {"odd size reads whole units only", {0, u"ko\0"sv, 5}, "ko"},
      {"size shorter than the text", {0, u"english\0"sv, 6}, "eng"},
      {"non-ASCII", text(u"Русский\0"sv), "Русский"},
      {"63 characters", text(kLongest), std::string(63, 'x')},
  };
  for (const auto& c : kCases) {
    calls_.clear();
    answers_[kCurrentUserHandle] = c.answer;
    EXPECT_EQ(read(), c.expected) << c.what;
    EXPECT_EQ(calls_.size(), 1u) << c.what;
  }
}

TEST_F(InstallerLanguageTest, FailedOrShortAnswersCountAsNothing) {
  struct Case {
    const char* what;
    Answer answer;
  };
  // Status is decisive even when data arrived, as in the row with error 5. With status 0 the size
  // must still hold at least one 2-byte unit and not exceed the 128-byte buffer.
  const Case kCases[] = {
      {"file not found", {kErrorFileNotFound, u"", 0}},
      {"too long for the buffer", {kErrorMoreData, u"", 200}},
      {"wrong type", {13, u"", 4}},
      {"error despite data", {5, u"de\0"sv, 6}},
      {"size 0", {0, u"", 0}},
      {"size 1", {0, u"d\0"sv, 1}},
      {"size beyond the buffer", {0, u"de\0"sv, 200}},
  };
  for (const auto& c : kCases) {
    // Calls the reader for a single root, so a nullopt can't be confused with the outcome of the
    // second lookup.
    EXPECT_EQ(_readRegistryValue(kHkeyCurrentUser, "Software\\Mirzol\\velisto", loader_),
              std::nullopt)
        << c.what;
    answers_[kCurrentUserHandle] = c.answer;
    EXPECT_EQ(_readRegistryValue(kHkeyCurrentUser, "Software\\Mirzol\\velisto", loader_),
              std::nullopt)
        << c.what;
  }
}

TEST_F(InstallerLanguageTest, PassesExactlyTheDocumentedArguments) {
  answers_[kLocalMachineHandle] = text(u"de\0"sv);
  EXPECT_EQ(readInstallerLanguageFrom("my-product", loader_), "de");
  ASSERT_EQ(calls_.size(), 2u);
  const std::uintptr_t roots[] = {kCurrentUserHandle, kLocalMachineHandle};
  for (std::size_t i = 0; i < 2; ++i) {
    const Call& call = calls_[i];
    EXPECT_EQ(call.root, roots[i]);
    EXPECT_EQ(call.subKey, u"Software\\Mirzol\\my-product");
    EXPECT_EQ(call.valueName, u"InstallerLanguage");
    // 2 is RRF_RT_REG_SZ, which makes the system refuse values of other types.
    EXPECT_EQ(call.flags, 2u);
    EXPECT_TRUE(call.typeIsNull);
    // 128 bytes are 64 UTF-16 units: 63 characters and the NUL.
    EXPECT_EQ(call.sizeOnEntry, 128u);
    EXPECT_TRUE(call.dataZeroOnEntry);
  }
  // The library is loaded and the function looked up anew for each root, and every load is closed
  // again.
  EXPECT_EQ(loader_.loads(), (std::vector<std::string>{"advapi32.dll", "advapi32.dll"}));
  EXPECT_EQ(loader_.lookups(), (std::vector<std::string>{"RegGetValueW", "RegGetValueW"}));
  EXPECT_EQ(loader_.openLibraries(), 0);
}

TEST_F(InstallerLanguageTest, UnreachableFunctionGivesNothing) {
  // The function goes first, while its library still loads; with the library missing, the lookup
  // by name could not be reached.
  loader_.library("advapi32.dll").remove("RegGetValueW");
  EXPECT_EQ(read(), std::nullopt);
  loader_.makeMissing("advapi32.dll");
  EXPECT_EQ(read(), std::nullopt);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(loader_.openLibraries(), 0);
}

TEST_F(InstallerLanguageTest, CallThatThrowsGivesNothing) {
  answers_[kCurrentUserHandle] = text(u"de\0"sv);
  throwFromCall_ = true;
  EXPECT_EQ(read(), std::nullopt);
  // An exception counts as nothing for that root only, so the second root is still asked.
  EXPECT_EQ(calls_.size(), 2u);
}

// Each of the four buffers failing to allocate, in turn: nothing, and no memory left behind
// (checked in TearDown).
TEST_F(InstallerLanguageTest, FailedAllocationGivesNothing) {
  answers_[kCurrentUserHandle] = text(u"de\0"sv);
  // `allowed` is how many allocations succeed before one fails: 0 fails the first buffer, 3 the
  // fourth.
  for (std::size_t allowed = 0; allowed < 4; ++allowed) {
    calls_.clear();
    {
      native::ScopedAllocationFailure failure(allowed);
      EXPECT_EQ(_readRegistryValue(kHkeyCurrentUser, "Software\\Mirzol\\velisto", loader_),
                std::nullopt)
          << allowed;
    }
    // All buffers are allocated before the native call, so a failure must keep it from happening.
    EXPECT_TRUE(calls_.empty()) << allowed;
  }
  // The same call succeeds once the failure scope has ended, which shows that the failed
  // allocations alone caused the nullopt results.
  EXPECT_EQ(_readRegistryValue(kHkeyCurrentUser, "Software\\Mirzol\\velisto", loader_), "de");
}

}  // namespace
}  // namespace app::core
