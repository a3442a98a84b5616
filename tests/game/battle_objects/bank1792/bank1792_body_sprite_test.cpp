// The body-sprite attacks of the 10 x 10-cell boss, played frame by frame
// on the bank's stage: the children they wait for (their count in
// Battle_ChildWait, the attack phase, the hit's end) finish on frames the
// test chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

u32 erase_two() { return b17::note("erase two"), RTS(); }
u32 erase_block() { return b17::note("erase block"), RTS(); }

constexpr u16 kX = b17::kBossX, kV = b17::kBossVram;

struct Play {
  const char* name;
  m68k_func* fn;
  bool owner_bit4;  // the owner's status bit 4 at the wind-up's end
  std::vector<std::string> log;
  int freed;
  u16 link_routine;  // the target's routine at the end
  u16 party_routine;  // places 1, 2, 4 and 5 at the end
};

const std::vector<std::string> kWindUp = {"1 erase two", "1 sound D5", "7 sound BB"};
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Play kPlays[] = {
    {"Twin", F_028E36, false, {"1 erase two", "1 sound CD", "7 sound BB", "52 sound BE", "76 front", "76 draw 23E294 10x10"}, 76, 12, 1},
    {"One", F_028F76, false, with(kWindUp, {"39 behind", "46 front", "56 front", "56 draw 23E294 10x10"}), 56, 12, 1},
    {"Three", F_02900E, false, with(kWindUp, {"39 behind", "46 front", "56 front", "56 draw 23E294 10x10"}), 56, 12, 1},
    {"Party", F_02912C, false, with(kWindUp, {"56 front", "56 draw 23E294 10x10"}), 56, 12, 12},
    {"OneSkipped", F_028F76, true, with(kWindUp, {"53 front", "53 draw 23E294 10x10"}), 53, 1, 1},
    {"PartySkipped", F_02912C, true, with(kWindUp, {"53 front", "53 draw 23E294 10x10"}), 53, 1, 1},
};

class BodySprite : public b17::Bank1792Test, public ::testing::WithParamInterface<Play> {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x0294A2, &erase_two);
    m68k_set_double(0x02960E, &erase_block);
  }
};

// A whole play: the poses of the wind-up, the attack (or, with the owner's
// status bit 4 set, straight to the wind-down 48 frames in), the hand-over
// to the target or the whole party, the wind-down and the body drawn back.
TEST_P(BodySprite, PlaysToItsEnd) {
  const Play& p = GetParam();
  const u32 stats = rd32(fighter_slot(b17::kBoss) + Fighter_Stats);
  wr8(stats + Stats_Status, p.owner_bit4 ? 0x10 : 0);
  attack(0x0800, fighter_slot(3));
  std::vector<u32> poses;
  const int freed = play(p.fn, 200, [&](int f) {
    wr8(Battle_ChildWait, f < 45 ? 0 : 9);
    wr8(Battle_AttackPhase, f < 45 && rd8(Battle_AttackPhase) ? 1 : 0);
    if (f == 65) wr8(battle_obj_slot(45) + BattleObj_Flags, 1u << BattleObjFlag_AnimEnded);
    const u32 m = rd32(battle_obj_slot(kSlot) + BattleObj_Mapping);
    if (poses.empty() || poses.back() != m) poses.push_back(m);
  });
  EXPECT_EQ(log.lines, p.log);
  EXPECT_EQ(freed, p.freed);
  EXPECT_EQ(poses, (std::vector<u32>{BodySprite_FirstMapping, BodySprite_SecondMapping, BodySprite_ThirdMapping,
                                     BodySprite_EndMapping}));
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), p.link_routine);
  for (u32 s : {1u, 2u, 4u, 5u}) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), p.party_routine) << s;
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(rd16(battle_obj_slot(44)), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(battle_obj_slot(44) + BattleObj_Script), BodySprite_WindUpScript);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Vram), kV + 0x10E0);
}

INSTANTIATE_TEST_SUITE_P(Bank1792, BodySprite, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

// The children of the attacks: the twin's strike, hit (kept in + 8, the
// target struck at once) and after-effect; the flying three's places and
// velocities.
TEST_F(BodySprite, MakesItsChildren) {
  attack(0x0800, fighter_slot(3));
  std::vector<u16> at52;
  play(F_028E36, 59, [&](int f) {
    if (f == 52) at52 = {rd16(fighter_slot(3) + Fighter_Routine), rd16(fighter_slot(3) + Fighter_Timer)};
  });
  EXPECT_EQ(at52, (std::vector<u16>{5, 14}));
  EXPECT_EQ(rd16(battle_obj_slot(48)), ObjType_BodyEffect832);
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd16(battle_obj_slot(48) + BattleObj_Vram), kV + 0x14E0);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), battle_obj_slot(45));
  EXPECT_EQ(rd16(battle_obj_slot(45) + BattleObj_Vram), kV + 0x18A0);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), kV + 0x1BA0);
  EXPECT_EQ(rd32(Battle_NextShotScript), Emitter_ThirdScript);

  reset();
  attack(0x0800, fighter_slot(3));
  play(F_02900E, 39);
  struct Want {
    u16 x, y;
    u32 vx, vy;
  };
  const Want want[] = {{kX, 0x130, 0, 0xFFFF199A},
                       {kX - 35, 0xF4, 0x0000D999, 0x8000},
                       {kX + 35, 0xF4, 0xFFFF2667, 0x8000}};
  for (u32 k = 0; k < 3; k++) {
    const u32 a = battle_obj_slot(40 + k);
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(a), ObjType_Cast956);
    EXPECT_EQ(rd16(a + BattleObj_X), want[k].x);
    EXPECT_EQ(rd16(a + BattleObj_Y), want[k].y);
    EXPECT_EQ(rd32(a + TechObj_VelX), want[k].vx);
    EXPECT_EQ(rd32(a + TechObj_VelY), want[k].vy);
    EXPECT_EQ(rd32(a + BattleObj_Mapping), BodySprite_ChildMapping);
  }
}

// The short effect counts its own frames in + 0x1C: its child at the 28th,
// the body drawn back in the frame its script ends; no hand-over.
TEST_F(BodySprite, ShortEffect) {
  log.script = std::vector<u8>(40, 0);
  attack(0x0800, fighter_slot(3));
  EXPECT_EQ(play(F_028DB0, 100), 40);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1 erase block", "1 sound D5", "28 sound BB", "40 draw 23E294 10x10"}));
  EXPECT_EQ(rd16(battle_obj_slot(32)), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(battle_obj_slot(32) + BattleObj_Script), ScriptAttack_PairScript);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 1);
}

}  // namespace
