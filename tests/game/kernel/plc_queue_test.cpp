// The pattern-load queue: filling it from a cue's list, the share of tiles
// each call decodes, the VRAM addresses, the RAM form and its hand-back.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/memory_map.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"
#include "tests/kit/recording_bus.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kCueTable = 0x120000;

std::vector<u8> some_tiles(u32 count, u32 seed) {
  std::vector<u8> t(count * 32);
  u32 x = seed;
  for (u8& b : t) {
    x = x * 1664525u + 1013904223u;
    // Mostly long stretches of one colour, so runs cross tile ends.
    b = (x >> 28) < 3 ? (u8)(x >> 8) : (u8)(((x >> 30) + 1) * 0x11);
  }
  return t;
}

class PlcQueue : public kit::GameTest {
 protected:
  u32 next_art = 0x130000;

  u32 put_art(const std::vector<u8>& stream) {
    u32 a = next_art;
    cart.data(a, stream);
    next_art += ((u32)stream.size() + 1) & ~1u;
    return a;
  }
  // List `cue` of the cue table: its word offset, then the count word and
  // the art addresses.
  void put_list(u32 cue, const std::vector<u32>& arts, u16 count_word) {
    u32 list = kCueTable + 0x100 + 0x40 * cue;
    cart.w(kCueTable + 2 * cue, (u16)(list - kCueTable));
    cart.w(list, count_word);
    for (size_t i = 0; i < arts.size(); i++) cart.l(list + 2 + 4 * (u32)i, arts[i]);
  }
  void put_list(u32 cue, const std::vector<u32>& arts) {
    put_list(cue, arts, (u16)(arts.size() - 1));
  }
  void load(u32 cue, u32 vram) {
    m68k.D[0] = cue;
    m68k.A[1] = kCueTable;
    m68k.D[1] = vram;
    kit::call_routine(F_041880);
  }
  // One battle frame's step: start the head if it waits, decode a share.
  void step_vram() {
    kit::call_routine(F_0418C8);
    kit::call_routine(F_041974);
  }
  void step_ram() {
    kit::call_routine(F_04191E);
    kit::call_routine(F_041A0A);
  }
  std::vector<u8> vram_read(u32 addr, u32 n) {
    return std::vector<u8>(vdp.vram + addr, vdp.vram + addr + n);
  }
};

TEST_F(PlcQueue, LoadPlcPlacesEachArtAfterTheOneBefore) {
  u32 a = put_art(kit::nemesis_encode(some_tiles(10, 1)));
  u32 b = put_art(kit::nemesis_encode(some_tiles(4, 2), {.xor_mode = true}));
  u32 c = put_art(kit::nemesis_encode(some_tiles(7, 3)));
  put_list(0, {c});
  put_list(2, {a, b, c});
  for (u32 i = 0; i < 0x88; i++) wr8(PLC_Queue + i, 0x5A);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x0D0D0000u + (u32)i;
  for (int i = 0; i < 7; i++) m68k.A[i] = 0x00A0A000u + (u32)i;
  m68k.D[0] = 0x12340002;
  m68k.A[1] = kCueTable;
  m68k.D[1] = 0x56789B80;
  M68kState before = m68k;
  kit::call_routine(F_041880);
  kit::expect_regs_kept(before, "");
  struct Entry {
    u32 art;
    u16 vram;
  } want[] = {{a, 0x9B80}, {b, 0x9CC0}, {c, 0x9D40}};  // + 10 x 32, + 4 x 32
  for (u32 i = 0; i < 3; i++) {
    EXPECT_EQ(rd32(PLC_Queue + 6 * i), want[i].art) << i;
    EXPECT_EQ(rd16(PLC_Queue + 6 * i + 4), want[i].vram) << i;
  }
  for (u32 i = 18; i < 0x80; i++) EXPECT_EQ(rd8(PLC_Queue + i), 0) << std::hex << PLC_Queue + i;
  for (u32 i = 0x80; i < 0x88; i++) EXPECT_EQ(rd8(PLC_Queue + i), 0x5A) << "RAM form cells stay";
}

TEST_F(PlcQueue, AListWordWithBit15SetEmptiesTheQueue) {
  u32 a = put_art(kit::nemesis_encode(some_tiles(20, 4)));
  put_list(0, {a});
  put_list(1, {}, 0xFFFF);
  wr16(PLC_Budget, 8);
  load(0, 0x2000);
  step_vram();
  ASSERT_EQ(rd16(PLC_TilesLeft), 12) << "an art in progress";
  load(1, 0x2000);
  for (u32 i = 0; i < 0x80; i++) EXPECT_EQ(rd8(PLC_Queue + i), 0) << std::hex << PLC_Queue + i;
  kit::RecordingBus bus;
  step_vram();
  EXPECT_TRUE(bus.events.empty());
}

TEST_F(PlcQueue, EachCallDecodesTheBudgetAndMovesTheVramAddressOn) {
  std::vector<u8> tiles_a = some_tiles(20, 5), tiles_b = some_tiles(3, 6);
  // XOR mode carries the last row across calls, and runs cross the tile
  // ends at which the calls stop.
  u32 a = put_art(kit::nemesis_encode(tiles_a, {.xor_mode = true, .max_codes = 6}));
  u32 b = put_art(kit::nemesis_encode(tiles_b));
  put_list(1, {a, b});
  wr16(PLC_Budget, 8);
  load(1, 0x9B80);
  struct Call {
    u16 command_high, command_low;  // the VRAM write command of the share
    u32 words;                      // data-port words written
    u16 tiles_left;                 // in the head after the call
    u32 head;                       // the head's stream after, 0 = empty
    u16 head_vram;                  // the head's VRAM address after
  } calls[] = {
      {0x5B80, 0x0002, 128, 12, 0, 0x9C80},  // 0x9B80, 8 tiles
      {0x5C80, 0x0002, 128, 4, 0, 0x9D80},   // 0x9C80 (+ 256)
      {0x5D80, 0x0002, 64, 0, b, 0x9E00},    // 0x9D80: the last 4; the head goes
      {0x5E00, 0x0002, 48, 0, 0, 0},         // B starts only now, at 0x9E00
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.command_high);
    kit::RecordingBus bus;
    step_vram();
    auto control = bus.writes(0xC00004, 0xC00007);
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(control[0].value, c.command_high);
    EXPECT_EQ(control[1].value, c.command_low);
    EXPECT_EQ(bus.writes(0xC00000, 0xC00003).size(), c.words);
    EXPECT_EQ(rd16(PLC_TilesLeft), c.tiles_left);
    if (!c.tiles_left) {
      EXPECT_EQ(rd32(PLC_Queue), c.head);
    }
    EXPECT_EQ(rd16(PLC_Queue + 4), c.head_vram);
  }
  EXPECT_EQ(vram_read(0x9B80, 20 * 32), tiles_a);
  EXPECT_EQ(vram_read(0x9E00, 3 * 32), tiles_b);
  kit::RecordingBus bus;
  step_vram();
  EXPECT_TRUE(bus.events.empty()) << "an empty queue writes nothing";
}

TEST_F(PlcQueue, RegistersTheQueueRoutinesKeep) {
  u32 a = put_art(kit::nemesis_encode(some_tiles(5, 10)));
  put_list(0, {a});
  wr16(PLC_Budget, 2);
  load(0, 0x4000);
  wr32(PLC_RamPointer, 0xFF6000);
  struct Call {
    m68k_func* routine;
    const char* changed;
  } calls[] = {
      {F_0418C8, "d0 d1 d2 d5 d6 d7 a0 a1 a3"},
      {F_041974, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a3 a4 a5"},
      {F_04191E, "d0 d1 d2 d5 d6 d7 a0 a1 a3"},  // waits: the head is in progress
      {F_041A0A, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a3 a4 a5"},
  };
  for (const Call& c : calls) {
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x0D0D0000u + (u32)i;
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x00A0A000u + (u32)i;
    M68kState before = m68k;
    kit::call_routine(c.routine);
    kit::expect_regs_kept(before, c.changed);
  }
  EXPECT_EQ(rd16(PLC_TilesLeft), 1);
}

TEST_F(PlcQueue, StartingDoesNothingUnlessTheQueueWaits) {
  u32 a = put_art(kit::nemesis_encode(some_tiles(3, 7)));
  put_list(0, {a});
  wr16(PLC_Budget, 1);
  // Empty, then decoding: no change at all but the stack.
  for (int state = 0; state < 2; state++) {
    if (state == 1) {
      load(0, 0);
      step_vram();
      ASSERT_EQ(rd16(PLC_TilesLeft), 2);
    }
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(F_0418C8);
    kit::call_routine(F_04191E);
    EXPECT_TRUE(ram.changed_only_within(before.A[7] - 16, before.A[7])) << state;
    kit::expect_regs_kept(before, "");
  }
}

TEST_F(PlcQueue, RamFormWritesAtThePointerAndHandsBackWhenEmpty) {
  std::vector<u8> tiles_a = some_tiles(6, 8), tiles_b = some_tiles(2, 9);
  u32 a = put_art(kit::nemesis_encode(tiles_a, {.xor_mode = true}));
  u32 b = put_art(kit::nemesis_encode(tiles_b));
  put_list(3, {a, b});
  wr8(Battle_NemQueueHold, 0xFF);
  load(3, 0);
  wr32(PLC_RamPointer, 0xFF6000);
  wr16(PLC_Budget, 4);

  step_ram();  // 4 tiles of A; the pointer moves on
  EXPECT_EQ(rd32(PLC_RamPointer), 0xFF6080u);
  EXPECT_EQ(rd16(PLC_Queue + 4), 0x0080) << "the VRAM word moves on too";
  step_ram();  // A's last 2 tiles; the head goes and the pointer stays
  EXPECT_EQ(kit::ram_read(0xFF6000, 6 * 32), tiles_a);
  EXPECT_EQ(rd32(PLC_RamPointer), 0xFF6080u);
  EXPECT_EQ(rd32(PLC_Queue), b);
  step_ram();  // B from the stored pointer, over A's last tiles
  EXPECT_EQ(kit::ram_read(0xFF6000, 4 * 32),
            std::vector<u8>(tiles_a.begin(), tiles_a.begin() + 4 * 32));
  EXPECT_EQ(kit::ram_read(0xFF6080, 2 * 32), tiles_b);
  EXPECT_EQ(rd32(PLC_Queue), 0u);
  EXPECT_EQ(rd8(Battle_NemQueueHold), 0xFF) << "handed back only by a call that finds nothing";

  M68kState before = m68k;
  kit::RamSnapshot ram;
  step_ram();
  EXPECT_EQ(rd8(Battle_NemQueueHold), 0);
  for (u32 addr : ram.changed()) {
    bool stack = addr >= before.A[7] - 16 && addr < before.A[7];
    EXPECT_TRUE(addr == Battle_NemQueueHold || stack) << std::hex << addr;
  }
}

}  // namespace
