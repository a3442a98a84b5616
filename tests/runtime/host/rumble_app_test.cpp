// Rumble end to end: the program's --test-rumble option on its virtual test
// gamepad, whose rumble requests the log records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_runner.h"

namespace {

TEST(RumbleApp, TheTestOptionRumblesTheTestPadUntilThePulseEnds) {
  app_run app;
  ASSERT_EQ(app.run("--rom cart.bin --play --no-dialogs --test-rumble 3 --capture 45"), 0)
      << app.text("out.txt");
  std::vector<std::string> rumbles;
  for (const std::string& line : app.lines("orbt.log"))
    if (line.rfind("rumble: test pad", 0) == 0) rumbles.push_back(line);
  ASSERT_GE(rumbles.size(), 2u) << app.text("orbt.log");
  // The test pulse (0.8 and 0.6) at the normal level (0.75), in steps of
  // 1,024 of the motors' 65,535; then, once it has faded, the motors off.
  EXPECT_EQ(rumbles.front(), "rumble: test pad 38912 28672 at frame 3");
  EXPECT_EQ(rumbles.back().rfind("rumble: test pad     0     0 at frame ", 0), 0u)
      << rumbles.back();
}

}  // namespace
