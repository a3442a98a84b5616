// The end of a won or fled battle: the members down with status bit 0x40
// get up one press each (input routine 46), and the last message (47)
// waits for a press and the map's music, then hands the field its state
// back and loads the field map.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/results_kit.h"

namespace {

using ktest::kA;
using ktest::kC;

constexpr u32 kFadeOut = 0x04223E, kClearPlanes = 0x0415DC;

class BattleClose : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    rkit::text(cart, Text_Recovered, " UP");
    rkit::install_window_doubles();
    bkit::trace<kFadeOut, kClearPlanes>();
    const char* names[] = {"FEDU", "PIMU", "GOVA", "SEVU", "ROPU"};
    for (u32 n = 1; n <= 5; n++) {
      ikit::member(n).name(names[n - 1]).hp(30, 40);
    }
  }
  static u32 record(u32 slot) { return rd32(fighter_slot(slot) + Fighter_Stats); }
  static void frame(u8 pad) {
    wr8(Joypad_Pressed, pad);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_000AE2);  // RunBattleRoutines2
  }
};

// Two members down with bit 0x40 (slots 2 and 4; slot 3 down with 0x04
// only): a recovery a press, in slot order, each with the sound, 1 HP and
// its message; then 47 without a press.
TEST_F(BattleClose, MembersDownWithBit40GetUpOnePressEach) {
  wr8(record(2) + Stats_Status, Status_Down2 | Status_Poisoned);
  wr8(record(3) + Stats_Status, Status_Down);
  wr8(record(4) + Stats_Status, Status_Down2);
  wr16(Battle_InputRoutine, 46);
  frame(0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 46);
  EXPECT_EQ(rd16(record(2) + Stats_HP), 30);

  struct Step {
    u32 slot;
    const char* line;
  };
  for (const Step& s : {Step{2, "PIMU UP"}, Step{4, "SEVU UP"}}) {
    SCOPED_TRACE(s.line);
    frame(kC);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    EXPECT_EQ(rkit::line1(), s.line);
    EXPECT_EQ(rd16(record(s.slot) + Stats_HP), 1);
    EXPECT_EQ(rd8(record(s.slot) + Stats_Status) & Status_Down2, 0);
    EXPECT_EQ(rd16(Battle_InputRoutine), 46);
  }
  EXPECT_EQ(rd8(record(2) + Stats_Status), Status_Poisoned);
  frame(0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 47);
  EXPECT_EQ(rd8(record(3) + Stats_Status), Status_Down);
  EXPECT_EQ(rd16(record(3) + Stats_HP), 30);
}

// Nobody down with bit 0x40: 47 in the first frame, no window and no music
// handover.
TEST_F(BattleClose, NoMemberToRecoverGoesOnAtOnce) {
  wr8(Battle_EndState64, 0xFF);
  wr16(Battle_InputRoutine, 46);
  frame(kA);
  EXPECT_EQ(rd16(Battle_InputRoutine), 47);
  EXPECT_EQ(rkit::music_requests, 0);
  EXPECT_EQ(rkit::place_calls, 0);
}

// A press comes before the timer has run out and is remembered; once the
// timer has run out the music is requested and the battle ends in the
// same frame.
TEST_F(BattleClose, LastMessageWaitsForThePressAndTheMusic) {
  wr16(Battle_InputRoutine, 47);
  wr8(Battle_EndState64, 0);  // the timer still runs
  frame(kA);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 47);
  frame(0);
  EXPECT_TRUE(bkit::Trace::calls.empty());
  wr8(Battle_EndState64, 0xFF);  // run out
  frame(0);
  EXPECT_EQ(rkit::music_requests, 1);
  EXPECT_EQ(rd8(Sound_Queue), rkit::kFieldMusic);
  EXPECT_EQ(rd16(Game_Mode), 8);
  EXPECT_EQ(bkit::Trace::calls, (std::vector<u32>{kFadeOut, kClearPlanes}));

  // Music already requested but no press: it waits.
  wr16(Game_Mode, 0x14);
  wr16(Battle_InputRoutine, 47);
  frame(0);
  EXPECT_EQ(rd16(Game_Mode), 0x14);
  frame(kA);
  EXPECT_EQ(rd16(Game_Mode), 8);
}

// The battle's end: the occupied party slots' records lose the sleep and
// seal bits, the ridden vehicle gets its values back, the field's scroll
// comes back, the enemy sprite slots' first words and the victory flag are
// cleared, and game mode 8 follows.
TEST_F(BattleClose, LastMessageHandsTheFieldItsState) {
  for (u32 n = 1; n <= 5; n++) wr8(record(n) + Stats_Status, 0xFF);
  wr16(fighter_slot(5) + Fighter_Class, 0);
  wr16(Vehicle_Mode, 2);
  for (u32 i = 0; i < 16; i++) wr8(Battle_VehicleStatsCopy + i, (u8)(0xA0 + i));
  for (u32 i = 0; i < 3 * Vehicle_StatsSize; i++) wr8(Vehicle_Stats + i, 0x11);
  for (u32 i = 0; i < 16; i++) {
    wr8(PlaneScroll_Saved + i, (u8)(0x50 + i));
    wr8(PlaneScroll + i, 0xEE);
  }
  for (u32 k = 0; k < AnimSlot_Count; k++) wr32(Battle_EnemySpriteSlot + AnimSlot_Size * k, 0x12345678);
  wr8(Battle_EndState68, 0xFF);
  wr8(Battle_EndState64, 1);
  wr16(Battle_InputRoutine, 47);
  frame(kA);

  EXPECT_EQ(rd16(Game_Mode), 8);
  EXPECT_EQ(rd8(Battle_EndState68), 0);
  for (u32 n = 1; n <= 4; n++) EXPECT_EQ(rd8(record(n) + Stats_Status), 0xE7) << n;
  EXPECT_EQ(rd8(record(5) + Stats_Status), 0xFF) << "empty slot";
  std::vector<u8> copy, untouched(6, 0x11), after(10, 0x11);
  for (u32 i = 0; i < 16; i++) copy.push_back((u8)(0xA0 + i));
  const u32 rec = Vehicle_Stats + Vehicle_StatsSize;
  EXPECT_EQ(kit::ram_read(rec, 6), untouched);
  EXPECT_EQ(kit::ram_read(rec + 6, 16), copy);
  EXPECT_EQ(kit::ram_read(rec + 22, 10), after);
  EXPECT_EQ(kit::ram_read(Vehicle_Stats, 32), std::vector<u8>(32, 0x11));
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(PlaneScroll + i), 0x50 + i) << i;
  for (u32 k = 0; k < AnimSlot_Count; k++)
    EXPECT_EQ(rd32(Battle_EnemySpriteSlot + AnimSlot_Size * k), 0x5678u) << k;
}

}  // namespace
