// The first enemy attack routines as one table of cases: for a phase and an
// action, the target word, the action left for the objects, the phase,
// the colours of palette line 2, the art cue and its VRAM address, the
// object typed (the prepared one or a new one with the link), and the
// ending. Then the cases that need more set-up: Zuv's third variant
// choosing its own target, and the Snow Mole with slots 40-55 busy.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/battle/enemy_attack_kit.h"

namespace {

using ekit::g_ends;

class EnemyAttacksTest : public ekit::EnemyAttackTest {};

enum End { kObject, kSkip };
struct Case {
  const char* what;
  m68k_func* fn;
  u8 phase;
  u16 action;
  u16 target_after;
  u16 action_after;
  u8 phase_after;
  std::map<u32, u16> colours;  // line 2's colour n: value; the others kept
  int cue;                     // -1 none
  u16 art_offset;
  End end;
  u32 slot;  // the object typed
  u16 type;
};

TEST_F(EnemyAttacksTest, Cases) {
  const std::map<u32, u16> zuv_hit = {{10, 0x000A}, {11, 0x0004}, {13, 0x0000}};
  const std::map<u32, u16> zuv_all = {{10, 0x0EEE}, {11, 0x00EE}, {12, 0x00AA}, {13, 0x0066}};
  const std::map<u32, u16> grey = {{10, 0x0AAA}, {11, 0x0888}, {12, 0x0666}};
  const Case cases[] = {
      {"Zuv opening", F_00D334, 0, 5, 0, 0x6B, 1, {}, 0xE8, 0x1000, kObject, 40, 0x0908},
      {"Zuv second turn", F_00D334, 1, 5, 0, 0x53, 2, {}, 0xE9, 0x1000, kObject, 40, 0x0918},
      {"Zuv third turn", F_00D334, 2, 5, 3, 0x54, 2, zuv_hit, 0xEA, 0x1000, kObject, 40, 0x0924},
      {"Zuv later turns", F_00D334, 7, 0, 3, 0x54, 7, zuv_hit, 0xEA, 0x1000, kObject, 40, 0x0924},
      {"Zuv2 opening", F_00D3C2, 0, 0, 0, 0x6B, 1, {}, 0xE8, 0x1000, kObject, 40, 0x0908},
      {"Zuv2 plain attack", F_00D3C2, 1, 0, 3, 0, 1,
       {{10, 0x0000}, {11, 0x0004}, {12, 0x0008}, {13, 0x000E}}, 0xEB, 0x1000, kObject, 40, 0x0920},
      {"Zuv2 action 0x6C", F_00D3C2, 1, 0x6C, 3, 0x6C, 1, zuv_hit, 0xEA, 0x1000, kObject, 40, 0x091C},
      {"Zuv2 action 0x4D", F_00D3C2, 1, 0x4D, 0xFFFF, 0x4D, 1, zuv_all, 0xEC, 0x1000, kObject, 40,
       0x0928},
      {"Zuv2 other action", F_00D3C2, 3, 0x12, 0xFFFF, 0x12, 3, zuv_all, 0xED, 0x1000, kObject, 40,
       0x0930},
      {"Zuv3 turn 1", F_00D218, 0, 9, 0, 0x6B, 1, {}, 0xE8, 0x1000, kObject, 40, 0x0908},
      {"Zuv3 turn 2", F_00D218, 1, 9, 0, 0, 2, {}, -1, 0, kObject, 40, 0x090C},
      {"Zuv3 turn 3 passes", F_00D218, 2, 9, 0, 0, 3, {}, -1, 0, kSkip, 0, 0},
      {"Zuv3 turn 4", F_00D218, 3, 9, 0, 0x53, 4, {}, 0xE9, 0x1000, kObject, 40, 0x0910},
      {"Zuv3 turn 5", F_00D218, 4, 9, 2, 0x70, 5, zuv_hit, 0xEA, 0x1000, kObject, 40, 0x0914},
      {"Zuv3 turn 6 passes", F_00D218, 5, 9, 0, 0, 5, {}, -1, 0, kSkip, 0, 0},
      {"Zuv3 later turns pass", F_00D218, 0x20, 9, 0, 0, 0x20, {}, -1, 0, kSkip, 0, 0},
      {"Rerur plain", F_00D4B0, 0x42, 0, 3, 0, 0x42, {}, -1, 0, kObject, 40, 0x08F4},
      {"Rerur 0x6D", F_00D4B0, 0x42, 0x6D, 3, 0x6D, 0x42, {}, 0xE6, 0x0A60, kObject, 40, 0x08F8},
      {"Rerur other", F_00D4B0, 0x42, 0x20, 3, 0x20, 0x42, {}, 0xE6, 0x0A60, kObject, 40, 0x08FC},
      {"King Rerur plain", F_00D4E6, 0x42, 0, 3, 0, 0x42, grey, 0xE7, 0x2460, kObject, 40, 0x0900},
      {"King Rerur skill", F_00D4E6, 0x42, 0x31, 0xFFFF, 0x31, 0x42, {}, -1, 0, kObject, 40, 0x0904},
      {"Provadus", F_00D526, 0x42, 0x44, 3, 0x44, 0x42,
       {{10, 0x0EE0}, {11, 0x0CA0}, {12, 0x0A80}}, -1, 0, kObject, 40, 0x08E4},
      {"Snow Mole plain", F_00D540, 0x42, 0, 3, 0, 0x42, {}, 0xE5, 0x03C0, kObject, 56, 0x08D8},
      {"Snow Mole 0x2B", F_00D540, 0x42, 0x2B, 3, 0x2B, 0x42, {}, 0xE4, 0x03C0, kObject, 56, 0x08D4},
      {"Snow Mole other", F_00D540, 0x42, 0x10, 3, 0x10, 0x42, {}, 0xE5, 0x03C0, kObject, 56, 0x08E0},
      {"Ilva Owl plain", F_00D5C6, 0x42, 0, 3, 0, 0x42, {}, -1, 0, kObject, 40, 0x08C0},
      {"Ilva Owl 0x23", F_00D5C6, 0x42, 0x23, 0xFFFF, 0x23, 0x42, grey, 0x15, 0x0EA0, kObject, 56,
       0x08C4},
      {"Ilva Owl other", F_00D5C6, 0x42, 0x24, 3, 0x24, 0x42, {}, 0xE3, 0x0EA0, kObject, 56, 0x08CC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.phase, c.action);
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(Battle_Target), c.target_after);
    EXPECT_EQ(rd16(A4 + Fighter_AbilityId), c.action_after);
    EXPECT_EQ(rd8(Battle_ZuvPhase), c.phase_after);
    expect_colours_and_cue(c.colours, c.cue, c.art_offset);
    EXPECT_EQ(rd16(A4 + Fighter_Routine), 0x8001) << "two down at either end";
    for (u32 n = 40; n < 64; n++) {
      u32 o = battle_obj_slot(n);
      EXPECT_EQ(rd16(o + BattleObj_Type), n == c.slot ? c.type : 0) << "slot " << n;
    }
    if (c.end == kObject) {
      EXPECT_EQ(g_ends, std::vector<u32>{battle_obj_slot(c.slot)});
      EXPECT_EQ(rd32(battle_obj_slot(c.slot) + BattleObj_Link),
                c.fn == F_00D218 && c.phase == 4 ? fighter_slot(2) : fighter_slot(3));
      EXPECT_EQ(rd16(Battle_Routine), 0x0010) << "the object ends the action";
    } else {
      EXPECT_TRUE(g_ends.empty());
      EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    }
  }
}

TEST_F(EnemyAttacksTest, Zuv3FifthTurnAimsAtCharacterZero) {
  struct Case {
    u32 char0_slot;  // 0: no party slot holds character 0
    u16 target;
  } cases[] = {{1, 1}, {4, 4}, {5, 5}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.char0_slot);
    prepare(4, 0x11, 40, c.char0_slot);
    kit::call_routine(F_00D218);
    EXPECT_EQ(rd16(Battle_Target), c.target);
    EXPECT_EQ(rd32(battle_obj_slot(40) + BattleObj_Link) & 0xFFFFFF, fighter_slot(c.target));
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Type), 0x0914);
  }
}

TEST_F(EnemyAttacksTest, SnowMoleWithSlots40To55Busy) {
  prepare(0, 0x2B, 56);
  kit::call_routine(F_00D540);
  EXPECT_EQ(rd16(battle_obj_slot(56) + BattleObj_Type), 0x08D4) << "the prepared slot itself";
  EXPECT_EQ(rd32(battle_obj_slot(56) + BattleObj_Link), fighter_slot(3));
  EXPECT_EQ(rd16(battle_obj_slot(57) + BattleObj_Type), 0);
  EXPECT_EQ(g_ends, std::vector<u32>{battle_obj_slot(56)});
}

}  // namespace
