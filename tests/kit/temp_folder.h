// Folders of a test's own under the system's temporary folder. Each is made
// by mkdtemp, so runs side by side never share one, and its path ends in a
// separator.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder, left for the caller to remove.
inline std::string make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbt-test-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back(0);
  if (!mkdtemp(buf.data())) std::abort();
  return std::string(buf.data()) + "/";
}

// A fresh folder, removed with its contents at the end of the test.
struct temp_folder {
  std::string path = make_temp_folder();
  ~temp_folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + name; }
};
