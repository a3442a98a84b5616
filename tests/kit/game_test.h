// The usual fixture of a test of recompiled game routines: a fake cartridge,
// attached as at power-on, and the game's routine table in use. A test's
// own SetUp puts the bytes it needs into `cart` and then calls this one.
#pragma once

#include <gtest/gtest.h>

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
};

}  // namespace kit
