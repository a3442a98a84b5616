// The background wave (its line-scroll table, its transfer, its growing,
// holding and shrinking amplitude) and the two attacks that take the
// 12 x 12-cell boss's body over around it: the wave attack and the red
// glow, played frame by frame to their ends.
#include <gtest/gtest.h>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;
using b17::only;
using okit::Obj;

// Shift counts by amplitude step, none of them the holding half's 7.
constexpr u8 kShifts[12] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};

// The kit's cosine: (angle - 128) x 64.
s16 cosine(u8 angle) { return (s16)((angle - 128) * 64); }

class BackgroundWave : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    cart.w(Wave_HalfTbl, 0x027A2C - Wave_HalfTbl);
    cart.w(Wave_HalfTbl + 2, 0x027AB6 - Wave_HalfTbl);
    for (u32 i = 0; i < 12; i++) cart.b(Wave_ShiftTbl + i, {kShifts[i]});
  }
  // The wave object: the attack in kSlot, its wave not yet started.
  void wave_object() {
    attack((u16)0x87D0).b(BattleObj_Progress, 0).b(Wave_Angle, 0x5A).b(BattleObj_FrameTimer, 3)
        .w(TakeOver_Steps, 9).w(Wave_Half, 2);
  }
  u16 step() const { return rd16(battle_obj_slot(kSlot) + TakeOver_Steps); }
  u16 half() const { return rd16(battle_obj_slot(kSlot) + Wave_Half); }
  u8 angle() const { return rd8(battle_obj_slot(kSlot) + Wave_Angle); }
  u8 progress() const { return rd8(battle_obj_slot(kSlot) + BattleObj_Progress); }
  static u16 plane_b(u32 line) { return rd16(Wave_LineScrollTbl + 4 * line + 2); }
  static u16 plane_a(u32 line) { return rd16(Wave_LineScrollTbl + 4 * line); }
  void wave_call() {
    wr16(DMA_Queue_Count, 0);
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(F_027A08);
  }
};

// The first call starts the wave from angle 0 and step 0 and builds all
// 224 lines: plane A 0, plane B the cosine of the angle (2 more a line,
// wrapping) shifted right arithmetically; the table goes to the horizontal
// scroll table at the next interrupt, and the angle moves 4.
TEST_F(BackgroundWave, TableAndItsTransfer) {
  wave_object();
  for (u32 a = Wave_LineScrollTbl; a < Wave_LineScrollTbl + 4 * 224 + 4; a += 2) wr16(a, 0x5555);
  wave_call();
  EXPECT_EQ(progress() & 1, 1);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(half(), 0);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_FrameTimer), 1);
  for (u32 line : {0u, 1u, 63u, 64u, 127u, 128u, 200u, 223u}) {
    EXPECT_EQ(plane_a(line), 0) << line;
    EXPECT_EQ(plane_b(line), (u16)(cosine((u8)(2 * line)) >> kShifts[0])) << line;
  }
  EXPECT_EQ(rd16(Wave_LineScrollTbl + 4 * 224), 0x5555) << "nothing past the last line";
  EXPECT_EQ(angle(), 4);
  EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{0xFF0000, 0xF400, 0x1C0}}));
  // The next call starts from the angle it left.
  wave_call();
  EXPECT_EQ(plane_b(0), (u16)(cosine(4) >> kShifts[0]));
  EXPECT_EQ(plane_b(10), (u16)(cosine(24) >> kShifts[0]));
  EXPECT_EQ(angle(), 8);
}

// The amplitude over the wave's life: a step every eight calls; at step 4
// the holding half (shift 7, 16 a call) while the phase byte reads 0; once
// it does not, the growing half again from step 4 to step 11, where the
// wave ends (bit 3 of + 4) with no table built and nothing sent. A phase
// byte that is not 0 when step 4 comes makes the wave pass its hold.
TEST_F(BackgroundWave, AmplitudeGrowsHoldsAndShrinks) {
  struct Check {
    int call;
    u16 step, half;
    int shift;  // -1: no table built, nothing sent
    int turn;
  };
  struct Case {
    const char* name;
    int phase_from;  // the first call that sees a phase byte not 0
    std::vector<Check> checks;
  } cases[] = {
      {"holds while the phase byte reads 0",
       40,
       {{1, 0, 0, kShifts[0], 4},
        {7, 0, 0, kShifts[0], 4},
        {8, 1, 0, kShifts[1], 4},
        {31, 3, 0, kShifts[3], 4},
        {32, 4, 2, 7, 16},
        {39, 4, 2, 7, 16},
        {40, 4, 0, kShifts[4], 4},
        {46, 4, 0, kShifts[4], 4},
        {47, 5, 0, kShifts[5], 4},
        {94, 10, 0, kShifts[10], 4},
        {95, 11, 0, -1, 0},
        {99, 11, 0, -1, 0}}},
      {"phase byte set before step 4",
       1,
       {{31, 3, 0, kShifts[3], 4},
        {32, 4, 0, kShifts[4], 4},
        {38, 4, 0, kShifts[4], 4},
        {39, 5, 0, kShifts[5], 4},
        {86, 10, 0, kShifts[10], 4},
        {87, 11, 0, -1, 0}}},
  };
  for (const Case& c : cases) {
    reset();
    wave_object();
    size_t next = 0;
    for (int k = 1; k <= 100 && next < c.checks.size(); k++) {
      wr8(Battle_AttackPhase, k >= c.phase_from ? 1 : 0);
      u8 before = k == 1 ? 0 : angle();
      u16 step_before = step();
      wr16(Wave_LineScrollTbl + 2, 0x5555);
      wave_call();
      const Check& ch = c.checks[next];
      if (ch.call != k) continue;
      next++;
      EXPECT_EQ(step(), ch.step) << c.name << " call " << k;
      EXPECT_EQ(half(), ch.half) << c.name << " call " << k;
      EXPECT_EQ((u8)(angle() - before), ch.turn) << c.name << " call " << k;
      if (ch.shift < 0) {
        EXPECT_EQ(progress() >> 3 & 1, 1) << c.name << " call " << k;
        EXPECT_EQ(rd16(Wave_LineScrollTbl + 2), 0x5555) << c.name << " call " << k;
        EXPECT_TRUE(bkit::queued().empty()) << c.name << " call " << k;
        if (step_before != 11) {
          EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_FrameTimer), 0) << c.name << " call " << k;
        }
      } else {
        EXPECT_EQ(progress() >> 3 & 1, 0) << c.name << " call " << k;
        EXPECT_EQ(plane_b(0), (u16)(cosine(before) >> ch.shift)) << c.name << " call " << k;
        EXPECT_EQ(bkit::queued().size(), 1u) << c.name << " call " << k;
      }
    }
    EXPECT_EQ(next, c.checks.size()) << c.name;
  }
}

// The wave attack from its first frame to its end: line scrolling on, the
// take-over in its 12th frame, the wind-up, the wave while its partners
// work (the boss's sprites and the stand-in child change pose while the
// wave holds), the table cleared at the wave's end, the party result wait,
// and the end with whole-screen scrolling and the body back.
TEST_F(BackgroundWave, WaveAttackPlaysToItsEnd) {
  for (u32 i = 0; i < 5; i++) wr16(b17::kSprites + AnimSlot_Size * i + AnimSlot_Word, (u16)(0x100 + i));
  attack(0x07D0);
  u8 reg11_at_1 = 0xEE;
  std::vector<int> state_frames[27];
  u16 sprite_words_in_hold = 0, child_script_in_hold = 0;
  int freed = play(F_027B02, 200, [&](int f) {
    u16 st = rd16(battle_obj_slot(kSlot) + BattleObj_State);
    if (st < 27) state_frames[st].push_back(f);
    if (f == 1) reg11_at_1 = vdp.reg[11];
    if (f == 40) wr8(Battle_AttackPhase, 0);
    if (f == 70) wr8(Battle_AttackPhase, 1);
    if (f == 50) {
      sprite_words_in_hold = rd16(b17::kSprites + 3 * AnimSlot_Size + AnimSlot_Word);
      child_script_in_hold = (u16)rd32(battle_obj_slot(57) + BattleObj_Script);
    }
  });
  EXPECT_EQ(reg11_at_1, 0x03);
  EXPECT_EQ(vdp.reg[11], 0x00);
  EXPECT_EQ(state_frames[0].front(), 12);
  EXPECT_EQ(state_frames[4].front(), 31);
  EXPECT_EQ(state_frames[8].front(), 41);
  EXPECT_EQ(state_frames[12].front(), 71);
  EXPECT_EQ(state_frames[16].front(), 126);
  EXPECT_EQ(state_frames[22].front(), 131);
  EXPECT_EQ(freed, 136);
  // The wave's transfers: one a frame from its first call to the last
  // table, then the cleared table once.
  EXPECT_EQ(only("dma").size(), (size_t)(125 - 32 + 1) + 1);
  EXPECT_EQ(only("dma").front(), "32 dma FF0000 F400 448");
  EXPECT_EQ(only("dma").back(), "126 dma FF0000 F400 448");
  for (u32 line = 0; line < 224; line++) EXPECT_EQ(rd32(Wave_LineScrollTbl + 4 * line), 0u) << line;
  const std::vector<std::string> want = {"12 erase 28494", "12 sound D5", "136 draw 23AF5C 12x12"};
  std::vector<std::string> got;
  for (const std::string& l : log.lines)
    if (l.find("dma") == std::string::npos) got.push_back(l);
  EXPECT_EQ(got, want);
  // The take-over's children and the poses around the hold.
  EXPECT_EQ(sprite_words_in_hold, 0x103 + 4);
  EXPECT_EQ(child_script_in_hold, (u16)BodyTakeOver_ChildWaveScript);
  for (u32 i = 0; i < 5; i++)
    EXPECT_EQ(rd16(b17::kSprites + AnimSlot_Size * i + AnimSlot_Word), 0x100 + i) << i;
  EXPECT_EQ(rd16(battle_obj_slot(57)), 0) << "the stand-in child freed";
  EXPECT_EQ(rd32(battle_obj_slot(57) + BattleObj_Script), BodyTakeOver_ChildScript);
  EXPECT_EQ(rd8(battle_obj_slot(57) + BattleObj_Loops), 0x7F);
  EXPECT_EQ(rd16(battle_obj_slot(32)), ObjType_WaveChild2044);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_WaveChild2040);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), b17::kBossVram + 0x0960);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), BodyTakeOver_Mapping);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The red glow: the take-over, the wind-up pose and its sound once, five
// red steps on line 1 four frames apart (the first three frames after the
// wind-up), the attack child on the sixth mark; five steps back once the
// phase byte reads 0; the enemy skill and its hand-over; the end.
TEST_F(BackgroundWave, RedGlowPlaysToItsEnd) {
  attack(0x07D4);
  wr8(Battle_HitShown, 0x12);
  u32 mapping_at_18 = 0;
  int freed = play(F_027ED0, 200, [&](int f) {
    if (f == 18) mapping_at_18 = rd32(battle_obj_slot(kSlot) + BattleObj_Mapping);
    if (f == 60) wr8(Battle_AttackPhase, 0);
  });
  EXPECT_EQ(freed, 94);
  EXPECT_EQ(mapping_at_18, BodyTakeOver_WindUpMapping);
  const std::vector<std::string> want = {
      "12 erase 28494", "12 sound D5",     "31 sound CD",     "34 red+ 32",    "38 red+ 32",
      "42 red+ 32",     "46 red+ 32",      "50 red+ 32",      "64 red- 32",    "68 red- 32",
      "72 red- 32",     "76 red- 32",      "80 red- 32",      "85 owner skill", "85 skill effect",
      "94 draw 23AF5C 12x12"};
  EXPECT_EQ(log.lines, want);
  EXPECT_EQ(rd8(Battle_LowHPLatch), 0xFF);
  EXPECT_EQ(rd8(Battle_HitShown), 0x20);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_RedGlowChild);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), b17::kBossVram + 0x0960 + 0x0180);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
  EXPECT_EQ(rd16(battle_obj_slot(57)), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(vdp.reg[11], 0x00);
}

}  // namespace
