// The battle's outcome messages outside victory: the defeat (back to the
// front end), the escape with its recoveries and the end-of-battle timer,
// the failed escape (the enemies' turn) and the surprise (command input),
// each run frame by frame through the input routine dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle/results_kit.h"

namespace {

using ktest::kA;
using ktest::kB;

constexpr u32 kFadeOut = 0x04223E, kClearPlanes = 0x0415DC;
constexpr u16 kMsgWait = 12;

class Outcome : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    rkit::text(cart, Text_Defeated, " LOST");
    rkit::text(cart, Text_Escaped, " RAN");
    rkit::text(cart, Text_Recovered, " UP");
    rkit::text(cart, Text_EscapeFailed, "NO WAY");
    rkit::text(cart, Text_Surprise, "SURPRISE");
    bkit::trace<kFadeOut, kClearPlanes>();
    const char* names[] = {"FEDU", "PIMU", "GOVA", "SEVU", "ROPU"};
    for (u32 n = 1; n <= 5; n++) ikit::member(n).name(names[n - 1]).hp(30, 40);
    bkit::party({0, 1, 2, 3, 4});
    for (u32 r = 0; r < 21; r++)
      for (u32 c = 0; c < 40; c++) wr16(saved(c, r), (u16)(r << 8 | c));
    wr16(Battle_MessageTime, kMsgWait);
  }
  static u32 saved(u32 c, u32 r) { return Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c; }
  static u32 record(u32 slot) { return rd32(fighter_slot(slot) + Fighter_Stats); }
  static void frame(u8 pad = 0) {
    wr8(Joypad_Pressed, pad);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_000AE2);  // RunBattleRoutines2
  }
  // Frames until the input routine number changes; how many ran.
  static int frames_until_next(int limit = 400) {
    u16 before = rd16(Battle_InputRoutine) & 0x7FFF;
    for (int n = 1; n <= limit; n++) {
      frame();
      if ((rd16(Battle_InputRoutine) & 0x7FFF) != before) return n;
    }
    return -1;
  }
  // The one-line window's text (row 19 from column 12; row 13 in a vehicle
  // battle).
  static std::string one_line(u32 row = 19) { return rkit::row_text(PlaneABuf, 12, row, 16); }
};

// Defeat: the first slot's name (down or not), ten frames of opening from
// width 0, 120 frames without a button, then game mode 0 with the screen
// cleared: the enemy sprite slots, the fade and plane buffers, both name
// tables in VRAM, and DMA switched off again.
TEST_F(Outcome, DefeatShowsTheFirstSlotAndReturnsToTheFrontEnd) {
  wr8(record(1) + Stats_Status, Status_Down);
  for (u32 k = 0; k < AnimSlot_Count; k++) wr32(Battle_EnemySpriteSlot + AnimSlot_Size * k, 0xAAAA5555);
  for (u32 a = 0xC000; a < 0xF000; a++) vdp.vram[a] = 0x5A;
  wr16(VDP_Reg1_Mirror, 0x8164);
  wr16(Game_Mode, 0x14);
  wr16(Battle_InputRoutine, 41);
  EXPECT_EQ(frames_until_next(), 10);
  EXPECT_EQ(rkit::line1(), "FEDU LOST");
  EXPECT_EQ(rd16(Battle_InputRoutine), 42);
  for (int i = 0; i < 119; i++) frame(kA);
  EXPECT_EQ(rd16(Game_Mode), 0x14) << "no button shortens it";
  frame();
  EXPECT_EQ(rd16(Game_Mode), 0);
  EXPECT_EQ(bkit::Trace::calls, (std::vector<u32>{kFadeOut, kClearPlanes}));
  for (u32 k = 0; k < AnimSlot_Count; k++)
    EXPECT_EQ(rd32(Battle_EnemySpriteSlot + AnimSlot_Size * k), 0x5555u) << k;
  for (u32 a : {0xC000u, 0xCFFEu, 0xE000u, 0xEFFEu}) EXPECT_EQ(vdp_vram_word(a), 0) << std::hex << a;
  EXPECT_EQ(vdp.vram[0xD000], 0x5A) << "only the name tables";
  EXPECT_EQ(rd8(VDP_Reg1_Mirror + 1) & 0x10, 0);
}

// Escape without a member down with bit 0x40: the name of the first member
// able to act, nine frames of opening (on row 12 in a vehicle battle),
// then in the next frame the music fade, the timer object from slot 40 on
// (slot 40 taken here) and the last message.
TEST_F(Outcome, EscapeEndsWithTheTimerObjectAndTheLastMessage) {
  for (u16 vehicle : {0, 1}) {
    SCOPED_TRACE(vehicle);
    wr16(Vehicle_Mode, vehicle);
    wr8(record(1) + Stats_Status, Status_Down);
    wr8(record(2) + Stats_Status, Status_Paralysed);
    for (u32 k = 0; k < BattleObj_Count; k++) wr16(Battle_ObjectSlots + BattleObj_Size * k, 0);
    wr16(Battle_ObjectSlots + 40 * BattleObj_Size, 0x1234);
    wr16(Battle_WindowSize, 6);
    wr16(Battle_InputRoutine, 35);
    EXPECT_EQ(frames_until_next(), 9);
    EXPECT_EQ(one_line(vehicle ? 13 : 19), "PIMU RAN");
    frame();
    EXPECT_EQ(rd8(Sound_Queue), 0xFB);
    EXPECT_EQ(rd16(Battle_ObjectSlots + 41 * BattleObj_Size), ObjType_BattleEnd);
    EXPECT_EQ(rd16(Battle_InputRoutine), 47);
  }
}

// Escape with two members down with bit 0x40: one press each, each with
// the sound, 1 HP and its message over the escape window at once; then the
// end of the escape.
TEST_F(Outcome, EscapeRecoversEachMemberDownOnAPress) {
  wr8(record(3) + Stats_Status, Status_Down2);
  wr8(record(5) + Stats_Status, Status_Down2 | Status_Poisoned);
  wr16(Battle_InputRoutine, 35);
  ASSERT_EQ(frames_until_next(), 9);
  frame();
  EXPECT_EQ(rd16(Battle_InputRoutine), 36) << "waits for a press";
  frame(kB);
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  EXPECT_EQ(one_line(), "GOVA UP");
  EXPECT_EQ(rd16(record(3) + Stats_HP), 1);
  EXPECT_EQ(rd16(Battle_InputRoutine), 36);
  frame(kA);
  EXPECT_EQ(one_line(), "ROPU UP");
  EXPECT_EQ(rd8(record(5) + Stats_Status), Status_Poisoned);
  frame();
  EXPECT_EQ(rd8(Sound_Queue), 0xFB);
  EXPECT_EQ(rd16(Battle_InputRoutine), 47);
}

// Failed escape: nine frames of opening, the message time without a
// button, nine frames of closing with rows 18-20 put back, then the
// enemies' turn: every party slot and both group-name slots on routine 3.
TEST_F(Outcome, FailedEscapeLetsTheEnemiesAct) {
  for (u32 n = 1; n <= 11; n++) wr16(fighter_slot(n) + Fighter_Routine, 4);
  wr16(Battle_Routine, 0x22);
  wr16(Battle_InputRoutine, 37);
  EXPECT_EQ(frames_until_next(), 9);
  EXPECT_EQ(one_line(), "NO WAY");
  EXPECT_EQ(frames_until_next(), kMsgWait + 9);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x000E);
  EXPECT_EQ(rd8(Battle_OpeningSide), 0xFF);
  for (u32 n = 1; n <= 11; n++)
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), n >= 6 && n <= 9 ? 4 : 3) << n;
  for (u32 r = 18; r <= 20; r++)
    for (u32 c : {0u, 11u, 20u, 39u}) EXPECT_EQ(ikit::cell(PlaneABuf, c, r), r << 8 | c) << r;
}

// The failed escape in a vehicle battle stands on row 12 and puts rows
// 12-14 back; the surprise stands on row 18 in a vehicle battle too.
TEST_F(Outcome, VehiclePlaces) {
  wr16(Vehicle_Mode, 2);
  wr16(Battle_InputRoutine, 37);
  frames_until_next();
  EXPECT_EQ(one_line(13), "NO WAY");
  frames_until_next();
  for (u32 r = 12; r <= 14; r++) EXPECT_EQ(ikit::cell(PlaneABuf, 20, r), r << 8 | 20) << r;

  wr16(Battle_InputRoutine, 33);
  EXPECT_EQ(frames_until_next(), 9);
  EXPECT_EQ(one_line(19), "SURPRISE");
}

// Surprise: the window stays the message time, closes, and the party's
// command input follows (battle routine 6).
TEST_F(Outcome, SurpriseStartsTheCommandInput) {
  wr16(Battle_InputRoutine, 33);
  EXPECT_EQ(frames_until_next(), 9);
  EXPECT_EQ(rd16(Battle_InputRoutine), 34);
  EXPECT_EQ(frames_until_next(), kMsgWait + 9);
  EXPECT_EQ(rd16(Battle_Routine), 6);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(ikit::cell(PlaneABuf, 20, 19), 19 << 8 | 20);
}

}  // namespace
