// The usual fixture of a test of recompiled game routines: a fake cartridge,
// attached as at power-on, and the game's routine table in use. A test's
// own SetUp puts the bytes it needs into `cart` and then calls this one.
// TearDown leaves the machine's hooks as the test found them; a fixture
// with a TearDown of its own calls this one at its end.
#pragma once

#include <gtest/gtest.h>

#include "runtime/core/bus.h"
#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/routine_table.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace kit {

class GameTest : public ::testing::Test {
 protected:
  FakeCart cart;
  void SetUp() override {
    reset_machine();
    cart.attach();
    const char* why = "";
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
  }
  void TearDown() override { put_back(); }
  // Once more after the derived fixture's members are gone: a scoped table
  // made in a SetUp puts back the game's table when it is destroyed.
  ~GameTest() override { put_back(); }

 private:
  // The table and bus tap as they were before the test, no double, and the
  // frame waits, the fatal path and the host's frame hook the defaults.
  void put_back() {
    m68k_use_table(found_table_, found_table_count_);
    bus_tap = found_tap_;
    m68k_clear_doubles();
    m68k_set_fatal_handler(nullptr);
    frame_set_wait_override(nullptr);
    game_set_platform_frame(nullptr);
  }

  // Taken when the fixture is made, so that a test that runs SetUp again
  // (one fresh machine per case) still puts back what it found.
  const M68kRoutine* found_table_ = orbt_functions;
  u32 found_table_count_ = orbt_function_count;
  const BusTap* found_tap_ = bus_tap;
};

}  // namespace kit
