// Linked into every test program that runs the machine: before the first
// test, the layers above the core are wired into it as the program's
// start-up wires them, so the machine runs there as in the program.
#include <gtest/gtest.h>

#include "runtime/host/core_wiring.h"

namespace {

class WiredCore : public testing::Environment {
 public:
  void SetUp() override { host_wire_core(); }
};

[[maybe_unused]] testing::Environment* const wired = testing::AddGlobalTestEnvironment(new WiredCore);

}  // namespace
