/*
 * Gives tests real files to work on: a folder that lives exactly as long as the object owning it,
 * plus helpers that carry UTF-8 strings into and out of paths and whole byte strings into and out
 * of files. The byte helpers open their streams in binary mode, so line endings arrive as they
 * were written.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace app::core::testing {

// A fresh, empty folder under the system's temporary folder (or `base`), removed with everything
// in it.
class TemporaryFolder {
 public:
  TemporaryFolder() : TemporaryFolder(std::filesystem::temp_directory_path()) {}
  explicit TemporaryFolder(const std::filesystem::path& base) {
    std::random_device random;
    // create_directories accepts a folder that already exists, so freshness rests on the two
    // random numbers in the name.
    const auto name = "velisto-settings-" + std::to_string(random()) + std::to_string(random());
    path_ = base / name;
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    // With an error_code, a failed removal is not thrown out of the destructor, which would
    // terminate the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace app::core::testing
