#include "tests/support/fake_native_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace app::core::native {
namespace {

using testing::FakeLoader;

using Unary = std::int32_t(std::int32_t);

TEST(FakeLoader, ExportsCallablesAsFunctionPointers) {
  FakeLoader loader;
  int calls = 0;
  loader.library("user32.dll").function<Unary>("Twice", [&](std::int32_t v) {
    ++calls;
    return 2 * v;
  });
  auto library = loader.load("user32.dll");
  Unary* twice = library->function<Unary>("Twice");
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(calls, 1);
}

TEST(FakeLoader, KeepsFunctionsOfTheSameSignatureApart) {
  FakeLoader loader;
  loader.library("a.dll").function<Unary>("F", [](std::int32_t v) { return v + 1; });
  loader.library("b.dll").function<Unary>("F", [](std::int32_t v) { return v + 2; });
  auto a = loader.load("a.dll");
  auto b = loader.load("b.dll");
  EXPECT_EQ(a->function<Unary>("F")(0), 1);
  EXPECT_EQ(b->function<Unary>("F")(0), 2);
}

TEST(FakeLoader, FailsForMissingLibrariesAndFunctions) {
  FakeLoader loader;
  loader.library("user32.dll").function<Unary>("F", [](std::int32_t v) { return v; });
  EXPECT_EQ(loader.tryLoad("never-made.dll"), nullptr);

  auto library = loader.load("user32.dll");
  loader.library("user32.dll").remove("F");
  EXPECT_THROW(library->function<Unary>("F"), NativeError);

  loader.makeMissing("user32.dll");
  EXPECT_THROW(loader.load("user32.dll"), NativeError);
  EXPECT_EQ(loader.loads(),
            (std::vector<std::string>{"never-made.dll", "user32.dll", "user32.dll"}));
  EXPECT_EQ(loader.lookups(), (std::vector<std::string>{"F"}));
}

TEST(FakeLoader, CountsLibrariesUntilReleased) {
  FakeLoader loader;
  loader.library("user32.dll");
  {
    auto first = loader.load("user32.dll");
    auto second = loader.load("user32.dll");
    EXPECT_EQ(loader.openLibraries(), 2);
  }
  EXPECT_EQ(loader.openLibraries(), 0);
}

TEST(FakeLoader, FreesItsFunctionSlotsWhenDestroyed) {
  // Far more fakes than slots over the run, one loader at a time.
  for (int round = 0; round < 40; ++round) {
    FakeLoader loader;
    loader.library("x.dll").function<Unary>("F", [round](std::int32_t) { return round; });
    EXPECT_EQ(loader.load("x.dll")->function<Unary>("F")(0), round);
  }
}

}  // namespace
}  // namespace app::core::native
