// The recording bus double used by routine tests.
#include <gtest/gtest.h>

#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/kit/recording_bus.h"

namespace {

TEST(RecordingBus, LogsAccessesInOrderAndAnswersScriptedReads) {
  kit::FakeCart cart;
  cart.attach();
  kit::RecordingBus bus;
  wr16(0xC00004, 0x8F02);  // VDP register 15
  wr8(0xA11100, 0x01);
  wr32(0xC00000, 0x11223344);
  m68k_ram[0x10] = 5;      // RAM: not the bus
  bus.answer(0xA10003, 0x5A);
  EXPECT_EQ(rd8(0xA10003), 0x5A);
  const std::vector<kit::BusEvent> want = {
      {'w', 0xC00004, 2, 0x8F02}, {'w', 0xA11100, 1, 0x01}, {'w', 0xC00000, 2, 0x1122},
      {'w', 0xC00002, 2, 0x3344}, {'r', 0xA10003, 1, 0x5A},
  };
  EXPECT_EQ(bus.events, want);
  EXPECT_EQ(bus.writes(0xC00000, 0xC0001F).size(), 3u);
  EXPECT_EQ(vdp.reg[15], 0x02);  // writes still reached the VDP
}

TEST(RecordingBus, CanKeepWritesFromTheDevices) {
  kit::FakeCart cart;
  cart.attach();
  {
    kit::RecordingBus bus(false);
    wr16(0xC00004, 0x8F04);
    EXPECT_EQ(bus.events.size(), 1u);
  }
  EXPECT_NE(vdp.reg[15], 0x04);
  EXPECT_EQ(bus_tap, nullptr);
}

}  // namespace
