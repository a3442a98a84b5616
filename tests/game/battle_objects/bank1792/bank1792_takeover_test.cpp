// The take-over attacks of the 12 x 12-cell boss that work with sprite
// children, played frame by frame against partners the test stands in for
// (the attack sprite's and the shot's script ends, the phase byte) and an
// engine that clears the result and hand-over bytes: the sweep with its
// flinches, the sleep attack on its linked member, and the red-line attack
// that gives the boss's sprite back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

void end_script_of(u32 slot) {
  u32 a = battle_obj_slot(slot) + BattleObj_Flags;
  wr8(a, (u8)(rd8(a) | 1u << BattleObjFlag_AnimEnded));
}

class SpriteTakeOver : public b17::Bank1792Test {};

// The sweep: the take-over in its 12th frame (the stand-in type-788 child
// with its script and passes), the attack sprite after the wind-up, the
// effect once that sprite's script ends, members 4, 2, 1, 3 and 5 struck
// two frames apart, the attack sprite freed and the shot made only once
// the phase byte reads 0, the party result wait and the end.
TEST_F(SpriteTakeOver, SweepPlaysToItsEnd) {
  attack(0x07D8);
  bool sprite_kept_at_50 = false, sprite_gone_at_51 = false;
  int freed = play(F_0281F6, 120, [&](int f) {
    if (f == 35) end_script_of(48);
    if (f == 50) {
      sprite_kept_at_50 = rd16(battle_obj_slot(48)) == ObjType_AttackSprite2008;
      wr8(Battle_AttackPhase, 0);
    }
    if (f == 51) sprite_gone_at_51 = rd16(battle_obj_slot(48)) == 0;
  });
  EXPECT_EQ(freed, 72);
  const std::vector<std::string> want = {
      "12 erase 28468", "12 sound D5", "31 sound CD", "36 sound C5", "40 flinch 4", "42 flinch 2",
      "44 flinch 1",    "46 flinch 3", "48 flinch 5", "72 draw 23AF5C 12x12"};
  EXPECT_EQ(log.lines, want);
  EXPECT_TRUE(sprite_kept_at_50);
  EXPECT_TRUE(sprite_gone_at_51);
  const u16 raised = b17::kBossVram + 0x0960;
  u32 body = battle_obj_slot(57);
  EXPECT_EQ(rd16(body), 0) << "the stand-in child freed at the end";
  EXPECT_EQ(rd32(body + BattleObj_Script), SpriteTakeOver_ChildScript);
  EXPECT_EQ(rd8(body + BattleObj_Loops), 0x7F);
  EXPECT_EQ(rd16(body + BattleObj_Vram), b17::kBossVram) << "made before the raise";
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Y), 208);
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Vram), raised + 0x16C0);
  EXPECT_EQ(rd32(battle_obj_slot(48) + BattleObj_Script), TakeOver_AttackSpriteScript);
  EXPECT_EQ(rd16(battle_obj_slot(44)), ObjType_BodyEffect832);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Vram), raised + 0x04C0);
  EXPECT_EQ(rd32(battle_obj_slot(44) + BattleObj_Script), SweepTakeOver_EffectScript);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_Shot684);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), raised + 0x16C0);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 208);
  EXPECT_EQ(rd32(Battle_NextShotScript), SweepTakeOver_ShotScript);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), SpriteTakeOver_Mapping);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The sweep on the bank's own placing, script reset and body eraser: it
// stands on the boss, its take-over erases the 4 x 12 cells that start two
// columns right of the boss's cell column, and each member is struck in
// its turn, except a member who is down (routine kept) and an empty place,
// which only have their countdowns cleared.
TEST_F(SpriteTakeOver, SweepWithTheBanksOwnHelpers) {
  for (u32 helper : {0x026FD8u, 0x026FFEu, 0x028468u}) m68k_set_double(helper, nullptr);
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x1111);
  wr8(CharStats + Stats_Size * 1 + Stats_Status, Status_Down);  // member 2
  bkit::Fighter(5).cls(0);
  attack(0x07D8);
  struct Struck {
    int frame;
    u32 slot;
    u16 routine, timer;
  } want[] = {{40, 4, 5, 14}, {42, 2, 1, 0}, {44, 1, 5, 14}, {46, 3, 5, 14}, {48, 5, 1, 0}};
  std::vector<std::pair<u16, u16>> seen;
  int freed = play(F_0281F6, 120, [&](int f) {
    if (f == 35) end_script_of(48);
    if (f == 41) bkit::Fighter(2).timer(6);  // left over: cleared by the strike
    if (f == 47) bkit::Fighter(5).timer(9);
    if (f == 50) wr8(Battle_AttackPhase, 0);
    for (const Struck& w : want)
      if (w.frame == f)
        seen.push_back({rd16(fighter_slot(w.slot) + Fighter_Routine),
                        rd16(fighter_slot(w.slot) + Fighter_Timer)});
  });
  EXPECT_NE(freed, 0);
  std::vector<std::pair<u16, u16>> expected;
  for (const Struck& w : want) expected.push_back({w.routine, w.timer});
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(b17::only("flinch"), (std::vector<std::string>{"40 flinch 4", "42 flinch 2", "44 flinch 1",
                                                           "46 flinch 3", "48 flinch 5"}));
  const u32 o = battle_obj_slot(kSlot);
  EXPECT_EQ(rd16(o + BattleObj_X), b17::kBossX);
  EXPECT_EQ(rd16(o + BattleObj_Vram), b17::kBossVram + 0x0960);
  const u32 col0 = (b17::kBossX - 0x80) / 8 + 2;
  for (u32 r = 0; r < 32; r++) {
    for (u32 c = 0; c < 64; c++) {
      bool erased = c >= col0 && c < col0 + 4 && r >= 3 && r < 3 + 12;
      EXPECT_EQ(rd16(PlaneABuf + 128 * r + 2 * c), erased ? 0 : 0x1111) << "column " << c << " row " << r;
    }
  }
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
}

// The sleep attack: the shot in the wind-up's 19th frame, the effect in
// its 30th with the body behind the sprites; once the phase byte reads 0
// the skill is worked out and the linked member falls asleep only when it
// reaches that member; the hand-over follows either way, then the end.
TEST_F(SpriteTakeOver, SleepOnTheLinkedMember) {
  struct Case {
    const char* name;
    u8 reaches;  // F_0250A2's D0.b
    bool asleep;
  } cases[] = {{"the skill reaches the link", 0x00, true},
               {"the skill misses the link", 0xFF, false}};
  for (const Case& c : cases) {
    reset();
    log.skill_reaches = c.reaches;
    wr8(CharStats + Stats_Size * 2 + Stats_Status, Status_Poisoned);
    attack(0x07DC, fighter_slot(3));
    int freed = play(F_02805C, 120, [](int f) {
      if (f == 45) wr8(Battle_AttackPhase, 0);
    });
    EXPECT_EQ(freed, 55) << c.name;
    const std::vector<std::string> want = {
        "12 erase 28468", "12 sound D5", "31 sound BC", "42 behind", "42 sound EB",
        "46 skill on link", "50 front",  "55 draw 23AF5C 12x12"};
    EXPECT_EQ(log.lines, want) << c.name;
    EXPECT_EQ(rd8(CharStats + Stats_Size * 2 + Stats_Status),
              c.asleep ? Status_Poisoned | Status_Asleep : Status_Poisoned)
        << c.name;
    for (u32 id : {0u, 1u, 3u, 4u}) EXPECT_EQ(rd8(CharStats + Stats_Size * id + Stats_Status), 0) << c.name;
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027) << c.name;
    const u16 raised = b17::kBossVram + 0x0960;
    EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_Shot684) << c.name;
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), raised + 0x0FE0) << c.name;
    EXPECT_EQ(rd32(Battle_NextShotScript), SleepTakeOver_ShotScript) << c.name;
    u32 effect = battle_obj_slot(41);
    EXPECT_EQ(rd16(effect), ObjType_Bank800Effect928) << c.name;
    EXPECT_EQ(rd32(effect + BattleObj_AuxTable), SleepTakeOver_EffectAux) << c.name;
    EXPECT_EQ(rd32(effect + BattleObj_Script), SleepTakeOver_EffectScript) << c.name;
    EXPECT_EQ(rd16(effect + BattleObj_Vram), raised + 0x04C0) << c.name;
    EXPECT_EQ(rd8(effect + 0x06), 0xFF) << c.name;
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 1) << c.name << ": no result wait";
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow) << c.name;
  }
}

// The red-line attack: the attack sprite at once, eight red steps on line
// 0 on the odd frames of its second state, the shot once the sprite's
// script ends, the type-2012 child 11 frames later, the sprite freed once
// the shot's script ends; after the party result wait the boss's sprite
// is no longer held, the body is not drawn and the object's flag bits 7
// and 4 are cleared.
TEST_F(SpriteTakeOver, RedLineGivesTheBossSpriteBack) {
  attack(0x07E0).flags(0x90);
  bool held_before_end = false;
  int freed = play(F_0284C0, 120, [&](int f) {
    if (f == 22) end_script_of(48);
    if (f == 37) end_script_of(44);
    if (f == 40) wr8(Battle_AttackPhase, 0);
    if (f == 45) held_before_end = rd8(b17::kSprites + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1;
  });
  EXPECT_EQ(freed, 46);
  const std::vector<std::string> want = {
      "1 sound CD",  "4 red+ 0",    "6 red+ 0",    "8 red+ 0",    "10 red+ 0", "12 red+ 0",
      "14 red+ 0",   "16 red+ 0",   "18 red+ 0",   "23 sound BB", "34 behind"};
  EXPECT_EQ(log.lines, want);
  EXPECT_TRUE(held_before_end);
  EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1, 0);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags), 0x02);
  EXPECT_EQ(rd16(battle_obj_slot(48)), 0) << "the attack sprite freed";
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Y), 218);
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Vram), b17::kBossVram);
  EXPECT_EQ(rd16(battle_obj_slot(44)), ObjType_Shot684);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Y), 218);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Vram), b17::kBossVram + 0x0260);
  EXPECT_EQ(rd32(Battle_NextShotScript), RedLine_ShotScript);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_RedLineChild);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), b17::kBossVram + 0x0620);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// A state value the routines do not have goes through their branch table
// in the cartridge.
TEST_F(SpriteTakeOver, UnknownStatesGoThroughTheBranchTables) {
  struct Case {
    m68k_func* fn;
    u32 table;
    u16 state;
  } cases[] = {{F_0281F6, SweepTakeOver_StateTbl, 2},  {F_02805C, SleepTakeOver_StateTbl, 6},
               {F_0284C0, RedLine_StateTbl, 24},      {F_027B02, WaveAttack_StateTbl, 30},
               {F_027ED0, RedGlow_StateTbl, 10},      {F_0272C6, MicroMissl_StateTbl, 14}};
  for (const Case& c : cases) {
    attack(0x87E0).w(BattleObj_State, c.state);
    A4 = battle_obj_slot(kSlot);
    std::string report = okit::fatal_report([&] { c.fn(); });
    char want[16];
    snprintf(want, sizeof want, "%06X", c.table + c.state);
    EXPECT_NE(report.find(want), std::string::npos) << report;
  }
}

}  // namespace
