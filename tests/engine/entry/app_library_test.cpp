/*
 * Checks that AppLibrary::open() loads a library by path and finds its entry function, giving null
 * when either is absent. An empty entry name selects the default one.
 */
#include "engine/src/entry/app_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/src/system/executable_folder.h"

namespace engine {
namespace {

// Runs a test from another working directory and goes back afterwards.
class OtherWorkingDirectory {
 public:
  // previous_ is initialised before the body changes the directory, so it holds the folder to
  // return to.
  explicit OtherWorkingDirectory(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~OtherWorkingDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

std::string testApp() {
  return resolveAgainst(executableFolder(), "data/app.so");
}

TEST(AppLibrary, LoadsFromTheExecutablesFolderWhateverTheWorkingDirectory) {
  OtherWorkingDirectory elsewhere(std::filesystem::temp_directory_path());
  const auto library = AppLibrary::open(testApp(), "");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->entry(), nullptr);
}

TEST(AppLibrary, NamedEntryIsLookedUpInsteadOfTheDefault) {
  const auto library = AppLibrary::open(testApp(), "velisto_app_entry_failing");
  ASSERT_NE(library, nullptr);
  // The return value 1 shows that the named function was picked, which a mere null check could
  // not.
  EXPECT_EQ(library->entry()(nullptr, nullptr), 1);
}

TEST(AppLibrary, MissingLibraryOrEntryGivesNothing) {
  EXPECT_EQ(AppLibrary::open(testApp() + ".missing", ""), nullptr);
  EXPECT_EQ(AppLibrary::open(testApp(), "no_such_entry"), nullptr);
}

}  // namespace
}  // namespace engine
