// The battle's art cues: queue entries from the two cue tables, the art
// reaching VRAM a share a frame through the queue step, and the two
// whole-screen fades around the vehicle's loss, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle/battle_kit.h"
#include "tests/kit/recording_bus.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kArtA = 0x130000, kArtB = 0x131000;

class ArtCues : public bkit::BattleTest {
 protected:
  // Cue `cue` of the table: its list (count word, then art addresses),
  // placed after the table's offsets.
  void put_list(u32 table, u32 cue, u16 count_word, std::vector<u32> arts) {
    u32 list = table + 0x100 + 0x20 * cue;
    cart.w(table + 2 * cue, (u16)(list - table));
    cart.w(list, count_word);
    for (size_t i = 0; i < arts.size(); i++) cart.l(list + 2 + 4 * (u32)i, arts[i]);
  }
  struct Entry {
    u32 art, vram;
    bool operator==(const Entry& o) const { return art == o.art && vram == o.vram; }
  };
  static std::vector<Entry> queue() {
    std::vector<Entry> out;
    for (u32 e = PLC_Queue; rd32(e) != 0; e += 6) out.push_back({rd32(e), rd16(e + 4)});
    return out;
  }
};

TEST_F(ArtCues, EachCueTableFillsTheQueueFromItsList) {
  struct Case {
    m68k_func* load;
    u32 table;
  } cases[] = {{F_00B78E, Battle_PLCLists1}, {F_00B7A0, Battle_PLCLists2}};
  cart.w(kArtA, 0x0005).w(kArtB, 0x8003);  // 5 tiles; 3 tiles in the XOR mode
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    put_list(c.table, 7, 2, {kArtA, kArtB, kArtA});
    cart.attach();
    wr32(PLC_Queue + 0x30, 0x11111111);  // an entry beyond, dropped with the rest
    wr16(PLC_TilesLeft, 9);              // an art half decoded
    wr16(PLC_Budget, 8);
    D0 = 0xABCD0007;
    D1 = 0x55552000;
    D2 = 0x12345678;
    A1 = 0x00C0FFEE;
    M68kState before = m68k;
    kit::call_routine(c.load);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(queue(), (std::vector<Entry>{{kArtA, 0x2000}, {kArtB, 0x20A0}, {kArtA, 0x2100}}));
    EXPECT_EQ(rd16(PLC_TilesLeft), 0);
    EXPECT_EQ(rd16(PLC_Budget), 8);
  }
}

TEST_F(ArtCues, ACueWithANegativeCountLeavesTheQueueEmpty) {
  put_list(Battle_PLCLists1, 3, 0xFFFF, {kArtA});
  cart.w(kArtA, 4);
  cart.attach();
  wr32(PLC_Queue, kArtB);
  D0 = 3;
  kit::call_routine(F_00B78E);
  EXPECT_TRUE(queue().empty());
}

// A cue's art arrives in VRAM PLC_Budget tiles per step, each art after the
// one before, and the step keeps every register.
TEST_F(ArtCues, TheQueueStepDecodesAShareOfTheCueIntoVram) {
  std::vector<u8> tiles_a = kit::nemesis_sample_tiles(11, 3);
  std::vector<u8> tiles_b = kit::nemesis_sample_tiles(2, 8);
  cart.data(kArtA, kit::nemesis_encode(tiles_a));
  cart.data(kArtB, kit::nemesis_encode(tiles_b));
  put_list(Battle_PLCLists1, 0, 1, {kArtA, kArtB});
  cart.attach();
  wr16(PLC_Budget, 8);
  D0 = 0;
  D1 = 0x4000;
  kit::call_routine(F_00B78E);
  auto vram_is = [](u32 at, const std::vector<u8>& bytes, u32 from, u32 count) {
    for (u32 i = 0; i < count; i++)
      if (vdp.vram[at + i] != bytes[from + i]) return false;
    return true;
  };

  for (int step = 0; step < 3; step++) {
    SCOPED_TRACE(step);
    for (int r = 0; r < 8; r++) m68k.D[r] = 0x1000u * (r + 1);
    for (int r = 0; r < 7; r++) m68k.A[r] = 0xFF0000u + 0x100u * r;
    M68kState before = m68k;
    kit::call_routine(F_00B7B2);
    kit::expect_regs_kept(before, "");
    if (step == 0) {
      EXPECT_TRUE(vram_is(0x4000, tiles_a, 0, 8 * 32));
      EXPECT_EQ(vdp.vram[0x4000 + 8 * 32], 0);  // the rest waits
    }
  }
  EXPECT_TRUE(vram_is(0x4000, tiles_a, 0, 11 * 32));
  EXPECT_TRUE(vram_is(0x4000 + 11 * 32, tiles_b, 0, 2 * 32));
  EXPECT_EQ(rd32(PLC_Queue), 0u);
}

// The battle frame steps the queue only while nothing holds it: an object
// that decodes a cue into RAM itself sets Battle_NemQueueHold.
TEST_F(ArtCues, TheBattleFrameDoesNotStepTheQueueWhileItIsHeld) {
  std::vector<u8> tiles = kit::nemesis_sample_tiles(4, 5);
  cart.data(kArtA, kit::nemesis_encode(tiles));
  put_list(Battle_PLCLists2, 2, 0, {kArtA});
  cart.attach();
  for (u8 hold : {0xFF, 0x01, 0x00}) {
    SCOPED_TRACE(hold);
    // Everything of the frame but the queue step records and returns.
    bkit::trace<0x0074A2, 0x00528E, 0x0358BE, 0x0009B6, 0x000AE2, 0x0452EC, 0x036676,
                0x04168A, 0x000AC8, 0x04204C>();
    std::memset(vdp.vram + 0x6000, 0, 4 * 32);
    wr16(PLC_Budget, 8);
    D0 = 2;
    D1 = 0x6000;
    kit::call_routine(F_00B7A0);
    wr8(Battle_NemQueueHold, hold);
    kit::call_routine(F_00093A);
    bool decoded = std::memcmp(vdp.vram + 0x6000, tiles.data(), 4 * 32) == 0;
    EXPECT_EQ(decoded, hold == 0);
    EXPECT_EQ(rd32(PLC_Queue) == 0, hold == 0);
  }
}

// ---- the fades ---------------------------------------------------------------------

class Fades : public bkit::BattleTest {
 protected:
  // The palette a frame saw: Palette_Buf at each wait.
  std::vector<std::vector<u16>> run(m68k_func* fade) {
    static std::vector<std::vector<u16>>* seen;
    std::vector<std::vector<u16>> frames;
    seen = &frames;
    kit::FrameStepper stepper;
    stepper.budget(100);
    stepper.run(fade, [](int) {
      std::vector<u16> p;
      for (u32 i = 0; i < 64; i++) p.push_back(rd16(Palette_Buf + 2 * i));
      seen->push_back(p);
      wr8(VInt_Pending, 0);  // the frame's vertical interrupt
      return true;
    });
    return frames;
  }
  static void palette(std::initializer_list<u16> first, u16 rest, u32 at = Palette_Buf) {
    u32 i = 0;
    for (u16 c : first) wr16(at + 2 * i++, c);
    for (; i < 64; i++) wr16(at + 2 * i, rest);
  }
};

TEST_F(Fades, ToWhiteStepsEveryEighthFrameAndEndsWithTheDisplayOff) {
  palette({0x0000, 0x0ECA, 0x0C0C, 0x0EEE, 0x0246}, 0x0808);
  wr16(VDP_Reg1_Mirror, 0x8174);
  kit::RecordingBus bus;
  auto frames = run(F_00B7DE);
  ASSERT_EQ(frames.size(), 64u);
  EXPECT_EQ(rd16(Palette_Target + 2), 0x0ECA);  // the colours to come back to
  EXPECT_EQ(rd16(Palette_Target + 126), 0x0808);
  // Steps are made in frames 8, 16, ... 64 (before each frame's wait).
  EXPECT_EQ(frames[6][1], 0x0ECA);
  EXPECT_EQ(frames[7][1], 0x0EEC);
  EXPECT_EQ(frames[7][2], 0x0E2E);
  EXPECT_EQ(frames[14][2], 0x0E2E);
  EXPECT_EQ(frames[15][2], 0x0E4E);
  // Black is white after the seventh step, in frame 56, and stays.
  EXPECT_EQ(frames[47][0], 0x0CCC);
  EXPECT_EQ(frames[55][0], 0x0EEE);
  for (u16 c : frames[63]) EXPECT_EQ(c, 0x0EEE);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8134);
  ASSERT_FALSE(bus.writes().empty());
  EXPECT_EQ(bus.writes().back().addr, VDP_Control);
  EXPECT_EQ(bus.writes().back().value, 0x8134u);
}

TEST_F(Fades, BackDownWaitsAFrameThenReachesTheTargetWithinSevenSteps) {
  palette({}, 0x0EEE);
  palette({0x0000, 0x0EEE, 0x0462, 0x0E0C}, 0x0ACE, Palette_Target);
  wr16(VDP_Reg1_Mirror, 0x8134);
  auto frames = run(F_00B838);
  ASSERT_EQ(frames.size(), 65u);
  // The first wait is the display switch's; then steps in every eighth.
  EXPECT_EQ(frames[0][0], 0x0EEE);
  EXPECT_EQ(frames[7][0], 0x0EEE);
  EXPECT_EQ(frames[8][0], 0x0CCC);
  EXPECT_EQ(frames[8][1], 0x0EEE);  // equal to its target: never changed
  EXPECT_EQ(frames[8][2], 0x0CCC);
  EXPECT_EQ(frames[48][0], 0x0222);
  EXPECT_EQ(frames[56][0], 0x0000);  // the seventh step
  for (u32 i = 0; i < 64; i++) EXPECT_EQ(frames[56][i], rd16(Palette_Target + 2 * i)) << i;
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8174);
}

}  // namespace
