// The change into battle: frames and palette steps of the four screen
// transitions, the wipes' cells, the raster stretch's per-line scroll as
// the horizontal interrupt sends it, the terrain background on map 0, what
// is left for the battle and the reload; the tone steps and the small
// helpers.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

constexpr u32 kWait = 0x04204C, kPlaneA = 0x041682, kChunk = 0x045A52;

struct Seen {
  int waits = 0, plane_a = 0;
  std::vector<u8> sounds;  // Sound_Queue at each frame end
  std::vector<std::vector<u16>> raster;  // per frame: plane A's scroll of lines 1-223
  bool raster_lines = false;
  u8 chunk = 0;
  int chunk_calls = 0;
};
Seen seen;

// A frame as the vertical interrupt makes it: the counter, the sound
// request taken; with a raster handler installed the line table is
// prepared and every line's horizontal interrupt runs.
void frame_end() {
  seen.sounds.push_back(rd8(Sound_Queue));
  wr8(Sound_Queue, 0);
  wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  if (!seen.raster_lines || rd32(HInt_Target) == 0x000758) return;
  M68kState saved = m68k;
  PUSH32(0x00ABCD00);
  F_00063E();
  wr16(Raster_LineIndex, 0);
  kit::RecordingBus bus;
  for (int line = 0; line < 224; line++) {
    m68k.IPL = 0;
    m68k_interrupt(4, 0x042076);
  }
  std::vector<u16> a;
  std::vector<kit::BusEvent> data = bus.writes(VDP_Data, VDP_Data + 1);
  for (size_t i = 2; i < data.size(); i += 2) a.push_back((u16)data[i].value);  // lines 1-223
  seen.raster.push_back(a);
  m68k = saved;
}

u32 wait_double() {
  seen.waits++;
  frame_end();
  return RTS();
}
u32 plane_a_double() {
  seen.plane_a++;
  frame_end();
  return RTS();
}
u32 chunk_double() {
  seen.chunk_calls++;
  EXPECT_EQ(A4, 0xFFFFC000u);
  EXPECT_EQ(D0, 0u);
  EXPECT_EQ(D1, 0u);
  setb(D7, seen.chunk);
  return RTS();
}

// Steps of brightening a colour got: red component / 2.
int steps_from_black(u16 c) { return (c & 0xE) >> 1; }

class BattleTransition : public ft::FieldTest {
 protected:
  void SetUp() override {
    cart.vector(28, HInt_Jump);
    cart.b(Field_TerrainBGTable + 5, {0}).b(Field_TerrainBGTable + 6, {1});
    cart.b(Field_TerrainBGTable + 7, {4});
    ft::FieldTest::SetUp();
    seen = Seen{};
    m68k_set_double(kWait, wait_double);
    m68k_set_double(kPlaneA, plane_a_double);
    m68k_set_double(kChunk, chunk_double);
    wr16(HInt_Jump, 0x4EF9);
    wr32(HInt_Target, 0x000758);
    wr16(Field_MapNumber, 4);
    wr16(Field_PrevMapNumber, 4);
    wr8(Field_EncounterCounter, 1);
    wr16(GameMode_RoutineIndex, 0x14);
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0);
  }
  void run(u8 kind) {
    wr8(Field_BattleTransition, kind);
    kit::call_routine(F_058424);
  }
};

TEST_F(BattleTransition, FramesAndToneStepsOfEachKind) {
  struct Case {
    u8 kind;
    int waits, plane_a;
    int tone_steps;
  };
  // The counter starts at 0: the first tone frame sees 1 after the
  // stopped-sound frame.
  const std::vector<Case> cases = {
      {0, 42, 0, 7},  // 10 steps, white after 7
      {1, 2, 15, 3},  {2, 2, 15, 3}, {3, 42, 0, 7}, {0x80, 42, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    seen = Seen{};
    wr16(VInt_Counter, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0);
    wr16(GameMode_RoutineIndex, 0x14);
    wr16(Game_Mode, 0x0C);
    run(c.kind);
    EXPECT_EQ(seen.waits, c.waits);
    EXPECT_EQ(seen.plane_a, c.plane_a);
    EXPECT_EQ(steps_from_black(rd16(Palette_Buf + 40)), c.tone_steps);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
  }
  // From a counter of 1 the band's 15 frames hold one tone frame more.
  seen = Seen{};
  wr16(VInt_Counter, 1);
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0);
  run(1);
  EXPECT_EQ(steps_from_black(rd16(Palette_Buf)), 4) << "15 frames from a counter of 2";
}

TEST_F(BattleTransition, WhatIsLeftForTheBattleAndTheReload) {
  struct Case {
    u16 vehicle;
    u8 song;
  };
  for (const Case& c : {Case{0, 0x8F}, Case{2, 0x96}}) {
    seen = Seen{};
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Map_LoadOptions, 0x80);
    wr8(Field_BattleRequest, 0x07);
    run(0);
    EXPECT_EQ(seen.sounds.front(), 0xFE);
    EXPECT_EQ(seen.sounds[1], c.song);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x81);
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
    EXPECT_EQ(rd8(Field_EncounterCounter), 10);
    EXPECT_EQ(rd8(Field_BattleRequest), 0x07);
  }
}

TEST_F(BattleTransition, TheTerrainBackgroundOnMapZeroOnly) {
  struct Case {
    u16 map;
    u8 chunk;
    u8 terrain;
    int calls;
  };
  const std::vector<Case> cases = {
      {0, 5, 0, 1}, {0, 6, 0, 1}, {0, 7, 3, 1}, {3, 7, 0x55, 0}, {1, 7, 0x55, 0}};
  for (const Case& c : cases) {
    seen = Seen{};
    seen.chunk = c.chunk;
    wr16(Field_MapNumber, c.map);
    wr8(Field_BattleTerrain, 0x55);
    run(0);
    EXPECT_EQ(rd8(Field_BattleTerrain), c.terrain);
    EXPECT_EQ(seen.chunk_calls, c.calls);
  }
}

TEST_F(BattleTransition, TheWipesCoverTheirCells) {
  // Plane A scrolled by 2 cells across and 3 down: screen cell (c, r) is
  // buffer cell (c + 2, r + 3), wrapping.
  wr16(PlaneA_ScrollX, 16);
  wr16(PlaneA_ScrollY, 24);
  auto cell = [](int c, int r) {
    return rd16(PlaneABuf + 128 * (u32)((r + 3) & 31) + 2 * (u32)((c + 2) & 63));
  };
  struct Case {
    u8 kind;
    bool (*covered)(int c, int r);
  };
  const std::vector<Case> cases = {
      // The band: rows -1 to 28 (row -1 is the plane's last row), 42 wide.
      {1, [](int c, int r) { return c < 42 && (r < 29 || r == 31); }},
      // The two bands: rows 0-14 42 wide, rows 15-29 40 wide.
      {2, [](int c, int r) { return r < 30 && c < (r < 15 ? 42 : 40); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    for (u32 i = 0; i < 64 * 32; i++) wr16(PlaneABuf + 2 * i, 0x1111);
    run(k.kind);
    for (int r = 0; r < 32; r++) {
      for (int c = 0; c < 64; c++) {
        ASSERT_EQ(cell(c, r), k.covered(c, r) ? 0xC00F : 0x1111) << c << ", " << r;
      }
    }
  }
}

TEST_F(BattleTransition, TheRasterStretchScrollsEachLineFurtherEveryFrame) {
  seen.raster_lines = true;
  wr16(PlaneA_ScrollY, 0);
  kit::RecordingBus bus;
  wr8(Field_BattleTransition, 3);
  PUSH32(0x00ABCD00);
  // The set-up's VDP writes come before its first stretched frame.
  F_058424();
  std::vector<kit::BusEvent> control = bus.writes(VDP_Control, VDP_Control + 3);
  ASSERT_GE(control.size(), 2u);
  EXPECT_EQ(control[0].value, 0x8A00u);
  EXPECT_EQ(control[1].value, 0x8014u);
  EXPECT_EQ(rd32(HInt_Target), 0x00075Au);
  EXPECT_EQ(rd16(HInt_Mode), 0);

  // Frame 1 is the stopped sound's, before the stretch; frames 2-41
  // stretch by 0x880 more each (frame 42 holds the last stretch). Line n
  // scrolls by the high word of step x (n - 111).
  ASSERT_EQ(seen.raster.size(), 41u);
  for (int f : {2, 3, 20, 41, 42}) {
    const s32 step = -0x880 * (f == 42 ? 40 : f - 1);
    const std::vector<u16>& lines = seen.raster[(size_t)f - 2];
    ASSERT_EQ(lines.size(), 223u);
    for (int n = 1; n <= 223; n++) {
      ASSERT_EQ(lines[(size_t)n - 1], (u16)((u32)(step * (n - 111)) >> 16)) << f << " " << n;
    }
  }
  EXPECT_EQ(seen.raster[40][0], 0x0092) << "line 1 of the last frame: 110 x 0x880 x 40";
  EXPECT_EQ(seen.raster[40][110], 0x0000) << "the middle line stays";
}

TEST_F(BattleTransition, ToneStepsStopAtSevenAndSpareWhite) {
  struct Case {
    u16 before, up, down_to_target;
  };
  // Brightening, then one step back towards 0x0222.
  const std::vector<Case> cases = {
      {0x0000, 0x0222, 0x0222}, {0x000E, 0x022E, 0x022C}, {0x0E0C, 0x0E2E, 0x0C2C},
      {0x0EEC, 0x0EEE, 0x0CCC}, {0x0EEE, 0x0EEE, 0x0CCC}, {0x00E0, 0x02E2, 0x02C2},
      {0x0ECE, 0x0EEE, 0x0CCC}, {0x0CCC, 0x0EEE, 0x0CCC},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    wr16(Palette_Buf + 2 * (u32)i, cases[i].before);
    wr16(Palette_Target + 2 * (u32)i, 0x0222);
  }
  wr16(VInt_Counter, 5);
  kit::call_routine(F_058608);
  kit::call_routine(F_058666);
  EXPECT_EQ(rd16(Palette_Buf + 2), 0x000E) << "not a tone frame";

  wr16(VInt_Counter, 8);
  M68kState before = m68k;
  kit::call_routine(F_058608);
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a2 a3 a4 a5 a6");
  for (size_t i = 0; i < cases.size(); i++) {
    EXPECT_EQ(rd16(Palette_Buf + 2 * (u32)i), cases[i].up) << i;
  }
  D0 = 0x12348765;
  D1 = 0xABCD1234;
  D2 = 0;
  A1 = 0x00FF8000;
  A2 = 0x00FF0100;
  kit::call_routine(F_058666);
  for (size_t i = 0; i < cases.size(); i++) {
    EXPECT_EQ(rd16(Palette_Buf + 2 * (u32)i), cases[i].down_to_target) << i;
  }
  EXPECT_EQ(D0, 0xFFFF8765u);
  EXPECT_EQ(D1, 0x00001234u);
  EXPECT_EQ(D2, 0u);
  EXPECT_EQ(A1, 0xFFFF8000u);
  EXPECT_EQ(A2, 0x00000100u);
}

TEST_F(BattleTransition, TheTerrainLookupAndTheRowStep) {
  struct Case {
    u32 d7;
    u8 terrain;
    u32 d7_after;
  };
  for (const Case& c : {Case{0x1234FF05, 0, 0x12340005}, Case{0x00000106, 0, 0x00000006},
                        Case{0xFFFFFF07, 3, 0xFFFF0007}}) {
    D7 = c.d7;
    kit::call_routine(F_0586CC);
    EXPECT_EQ(rd8(Field_BattleTerrain), c.terrain);
    EXPECT_EQ(D0 & 0xFF, c.terrain);
    EXPECT_EQ(m68k.Z, c.terrain == 0);
    EXPECT_EQ(D7, c.d7_after);
    EXPECT_EQ(A0, Field_TerrainBGTable);
  }
  struct Row {
    u32 a0, a0_after, d0;
  };
  for (const Row& r : {Row{0xFFFF8080, 0xFFFF8000, 0}, Row{0xFFFF8082, 0xFFFF8082, 2},
                       Row{0xFFFF80FE, 0xFFFF80FE, 0x7E}}) {
    A0 = r.a0;
    D0 = 0xAAAA5555;
    kit::call_routine(F_0585EC);
    EXPECT_EQ(A0, r.a0_after);
    EXPECT_EQ(D0, 0xAAAA0000u | r.d0);
    EXPECT_EQ(m68k.Z, r.d0 == 0);
  }
}

}  // namespace
