// The log hands each line to its sink whole, however long: a line naming a
// long path is never cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace {

std::vector<std::string> lines;

TEST(Log, EachLineReachesTheSinkWhole) {
  orbt_set_log_sink([](const char* line) { lines.emplace_back(line); });
  // The line is the path and 9 bytes: 1,023 bytes (the longest formatted
  // in the fixed buffer), one and two beyond, and far beyond.
  for (size_t length : {0u, 1014u, 1015u, 1016u, 5000u}) {
    SCOPED_TRACE(length);
    lines.clear();
    std::string path(length, 'p');
    orbt_log("rom: %s (%d)", path.c_str(), 7);
    EXPECT_EQ(lines, std::vector<std::string>{"rom: " + path + " (7)"});
  }
  orbt_set_log_sink(nullptr);
}

}  // namespace
