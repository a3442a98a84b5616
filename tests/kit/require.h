// Tests that need a tool or file from outside the project (xvfb-run, a
// system font). On a developer's machine without it such a test is
// skipped with the package to install; under CI (CI set in the
// environment) a missing tool is a failure, so a green run has run every
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace kit {
inline bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string_view(ci) != "0" && std::string_view(ci) != "false";
}
}  // namespace kit

#define ORBT_REQUIRE(present, what)                                       \
  do {                                                                    \
    if (!(present)) {                                                     \
      if (kit::under_ci()) FAIL() << what << " is missing under CI";      \
      GTEST_SKIP() << what << " is missing";                              \
    }                                                                     \
  } while (0)
