// Paths as the user is shown them: no "." or ".." components.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "runtime/core/path_text.h"

namespace {

TEST(PathShown, DotsAndRepeatedSeparatorsAreRemovedByTheTextAlone) {
  struct Case {
    const char* in;
    const char* shown;
  };
  const Case cases[] = {
      {"/work/build/runtime/../../rom/orbt.bin", "/work/rom/orbt.bin"},
      {"/work/build/runtime/../../", "/work/"},
      {"/work/build/runtime/../..", "/work"},
      {"/work/./saves/orbt.srm", "/work/saves/orbt.srm"},
      {"/work//saves///orbt.srm", "/work/saves/orbt.srm"},
      {"/work/a/b/../../c/./d/..", "/work/c"},
      {"/work/missing/../x.bin", "/work/x.bin"},  // no look-up: "missing" need not exist
      {"/../x.bin", "/x.bin"},                    // nothing lies above the root
      {"/", "/"},
      {"/.", "/"},
      {"cart.bin", "cart.bin"},
      {"./cart.bin", "cart.bin"},
      {"rom/../cart.bin", "cart.bin"},
      {"./sub/../cart.bin", "cart.bin"},
      {"rom/./orbt.bin", "rom/orbt.bin"},
      {"saves/", "saves/"},
      {"a/b/../", "a/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(path_shown(c.in), c.shown) << c.in;
}

TEST(PathShown, ARelativePathAboveTheWorkingFolderIsMadeAbsolute) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  std::string here = path_shown(std::string(cwd));
  std::string parent = here.substr(0, here.rfind('/'));
  if (parent.empty()) parent = "/";
  std::string join = parent == "/" ? "/" : parent + "/";
  struct Case {
    std::string in;
    std::string shown;
  };
  const Case cases[] = {
      {".", here},
      {"./", here == "/" ? "/" : here + "/"},
      {"a/..", here},
      {"..", parent},
      {"../x.bin", join + "x.bin"},
      {"a/../../x.bin", join + "x.bin"},
  };
  for (const Case& c : cases) {
    std::string shown = path_shown(c.in);
    EXPECT_EQ(shown, c.shown) << c.in;
    EXPECT_EQ(shown.find("/./"), std::string::npos) << c.in;
    EXPECT_EQ(shown.find("/../"), std::string::npos) << c.in;
  }
}

}  // namespace
