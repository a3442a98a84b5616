// The 8 x 10-cell enemy's attacks on one target and through its skill's
// target list, played frame by frame on the bank's stage (the enemy's
// sprite on frame 0, the link in party place 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

constexpr u16 kV = b17::kBossVram;
const u32 kLink = fighter_slot(2);
const u32 kLinkStats = CharStats + Stats_Size * 1;

class SingleTargets : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x0251F4, &b17::erase_block);
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    for (u32 a = Battle_EffectTargets; a < Battle_EffectTargets + 10; a++) wr8(a, 0);
  }
};

struct KnockOutCase {
  const char* name;
  bool reached;
  u16 kind;        // the link's record's kind word
  bool table_full;  // every palette record in use
  u8 down_bit;     // the status bit set (0: none)
  int freed;
};

// The skill knock-out: the link knocked out only when the skill reaches
// it (kind 5: bit 6, else bit 2, hit points 0 whatever they were), the
// flash made at count 20 and ended with the knock-out; without a free
// palette record nothing is written past the table and nothing is ended.
// When the skill misses, nobody is touched and no flash exists.
TEST_F(SingleTargets, SkillKnockOut) {
  const KnockOutCase cases[] = {
      {"reached", true, 0, false, 2, 35},
      {"reached kind 5", true, 5, false, 6, 35},
      {"reached, palette table full", true, 0, true, 2, 35},
      {"missed", false, 0, false, 0, 33},
  };
  for (const KnockOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), c.table_full ? 5 : 0);
    std::vector<u8> spare(16);
    for (u32 i = 0; i < 16; i++) spare[i] = rd8(Battle_PaletteObjSpare + i);
    wr16(kLinkStats + Stats_Kind, c.kind);
    wr16(kLinkStats + Stats_HP, 77);
    log.skill_reaches = c.reached ? 0 : 0xFF;
    attack(0x0800, kLink);
    u16 flash_routine = 0, flash_line = 0;
    const int freed = play(F_02B8C6, 100, [&](int f) {
      wr8(Battle_ChildWait, f < 30 ? 0xFF : 0);
      if (f == 25) {
        flash_routine = rd16(palette_obj_slot(0));
        flash_line = rd16(palette_obj_slot(0) + PaletteObj_Line);
      }
    });
    EXPECT_EQ(freed, c.freed);
    if (c.down_bit != 0) {
      EXPECT_EQ(rd16(kLink + Fighter_Routine), 7);
      EXPECT_EQ(rd16(kLinkStats + Stats_HP), 0);
      EXPECT_EQ(rd8(kLinkStats + Stats_Status), 1u << c.down_bit);
      EXPECT_EQ(rd16(battle_obj_slot(41)), ObjType_Shot684) << "the knock-out shot";
      EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Y), 0x0108);
      EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Vram), kV + 0x0E60);
      EXPECT_EQ(rd32(Battle_NextShotScript), KnockOut_ShotScript);
    } else {
      EXPECT_EQ(rd16(kLink + Fighter_Routine), 1);
      EXPECT_EQ(rd16(kLinkStats + Stats_HP), 77);
      EXPECT_EQ(rd8(kLinkStats + Stats_Status), 0);
      EXPECT_EQ(rd16(battle_obj_slot(41)), 0);
    }
    if (c.reached && !c.table_full) {
      EXPECT_EQ(flash_routine, PaletteObj_KnockOutFlash);
      EXPECT_EQ(flash_line, 0x40);
      EXPECT_EQ(rd16(palette_obj_slot(0)), 0) << "the flash ended with the knock-out";
    } else {
      EXPECT_EQ(rd16(palette_obj_slot(0)), c.table_full ? 5 : 0);
      if (c.table_full) {
        EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), 0u) << "no flash kept";
      }
    }
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(Battle_PaletteObjSpare + i), spare[i]) << i;
    EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{std::to_string(c.freed) + " draw 242A8C 8x10"}));
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

// The strike on the link: its children and where they stand; the link
// struck at count 28; the attack waits on the end of the count-28 shot's
// script, not on the later shot's, then the body comes in front again,
// the link alone gets routine 12 and the body is given back.
TEST_F(SingleTargets, LinkStrikeWaitsOnTheHitShot) {
  attack(0x0800, kLink);
  int struck = 0;
  const int freed = play(F_02BAA2, 200, [&](int f) {
    if (struck == 0 && rd16(kLink + Fighter_Routine) == 5) struck = f;
    if (f == 50) bset_byte(battle_obj_slot(40) + BattleObj_Flags, BattleObjFlag_AnimEnded);
    if (f == 60) bset_byte(battle_obj_slot(44) + BattleObj_Flags, BattleObjFlag_AnimEnded);
  });
  EXPECT_EQ(b17::only("erase"), (std::vector<std::string>{"11 erase 8x9 on F0"}));
  EXPECT_EQ(b17::only("behind"), (std::vector<std::string>{"24 behind"}));
  EXPECT_EQ(b17::only("front"), (std::vector<std::string>{"61 front"}));
  EXPECT_EQ(struck, 38);
  ASSERT_NE(freed, 0);
  EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{std::to_string(freed) + " draw 242A8C 8x10"}));
  struct Child {
    u32 slot;
    u16 type;
    u16 y, vram;
    bool front;
  };
  const Child children[] = {{52, ObjType_Shot684, 0xD8 - 29, kV + 0x1360, false},
                            {48, ObjType_BodyEffect832, 0xD8, kV + 0x0AA0, false},
                            {44, ObjType_Shot684, 0xD8 + 48, kV + 0x0E60, true},
                            {40, ObjType_Shot684, 0xD8 + 48, kV + 0x1160, true}};
  for (const Child& c : children) {
    SCOPED_TRACE(c.slot);
    const u32 a = battle_obj_slot(c.slot);
    EXPECT_EQ(rd16(a), c.type);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd8(a + BattleObj_Flags) >> BattleObjFlag_Priority & 1, c.front ? 1 : 0);
  }
  EXPECT_EQ(rd32(battle_obj_slot(48) + BattleObj_Script), SignTarget_StrikeScript);
  EXPECT_EQ(rd16(kLink + Fighter_Routine), 12);
  for (u32 s : {1u, 3u, 4u, 5u}) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 1) << s;
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// A link whose place is empty: nothing runs its countdown down, yet the
// handshake does not wait for it; the place gets routine 12 all the same
// and the attack ends.
TEST_F(SingleTargets, LinkStrikeOnAnEmptyPlaceDoesNotWaitForItsCountdown) {
  bkit::Fighter(2).cls(0);
  attack(0x0800, kLink);
  const int freed = play(F_02BAA2, 200, [&](int f) {
    if (f >= 38) wr16(kLink + Fighter_Timer, 14);  // struck at count 28, never counted down
    if (f == 60) bset_byte(battle_obj_slot(44) + BattleObj_Flags, BattleObjFlag_AnimEnded);
  });
  ASSERT_NE(freed, 0) << "the handshake waited for the empty place";
  EXPECT_EQ(rd16(kLink + Fighter_Routine), 12);
  EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{std::to_string(freed) + " draw 242A8C 8x10"}));
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The skill on its target list: an effect (type 1016) over each member
// reached, place 5 first, X from the table by place; once the phase is 0
// the body comes in front and the flow's input routine runs. With nobody
// reached the object clears the wait byte itself at count 28, waits for
// the phase all the same and still runs the input routine.
TEST_F(SingleTargets, SkillOnTheTargetList) {
  for (bool anyone : {true, false}) {
    SCOPED_TRACE(anyone);
    reset();
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    cart.words(SkillAttack_TargetXTbl, {0x101, 0x102, 0x103, 0x104, 0x105});
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    if (anyone) {
      wr16(Battle_EffectTargets + 2, 1);
      wr16(Battle_EffectTargets + 6, 1);
    }
    attack(0x0800, kLink);
    std::vector<int> wait_cleared, message;
    const int freed = play(F_02BCEA, 200, [&](int f) {
      if (f == 1) {
        EXPECT_EQ(rd8(Battle_AttackPhase), 1);
      }
      if (f == 50) wr8(Battle_AttackPhase, 0);
      if (wait_cleared.empty() && rd8(Battle_ChildWait) == 0) wait_cleared.push_back(f);
      if (rd16(Battle_InputRoutine) == InputRoutine_EffectMessage && message.empty()) {
        message.push_back(f);
        wr16(Battle_InputRoutine, 0);
      }
    });
    ASSERT_NE(freed, 0);
    EXPECT_EQ(rd16(battle_obj_slot(32)), ObjType_SkillCastGlow1012);
    EXPECT_EQ(rd16(battle_obj_slot(32) + BattleObj_X), b17::kBossX + 20);
    if (anyone) {
      EXPECT_EQ(rd16(battle_obj_slot(33)), ObjType_SkillTarget1016);
      EXPECT_EQ(rd16(battle_obj_slot(33) + BattleObj_X), 0x104) << "place 4 first";
      EXPECT_EQ(rd16(battle_obj_slot(34) + BattleObj_X), 0x102);
      EXPECT_EQ(rd16(battle_obj_slot(34) + BattleObj_Y), 0x0110);
      EXPECT_EQ(rd16(battle_obj_slot(34) + BattleObj_Vram), kV + 0x0D00);
      EXPECT_EQ(rd16(battle_obj_slot(35)), 0);
      EXPECT_TRUE(wait_cleared.empty()) << "the object leaves the wait byte to its children";
    } else {
      EXPECT_EQ(rd16(battle_obj_slot(33)), 0);
      EXPECT_EQ(wait_cleared, (std::vector<int>{43}));
    }
    EXPECT_EQ(b17::only("front"), (std::vector<std::string>(anyone ? 1 : 0, "51 front")));
    EXPECT_EQ(message, (std::vector<int>{52}));
    EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{std::to_string(freed) + " draw 242A8C 8x10"}));
    EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags), 0) << "sprites let go";
  }
}

// A state a routine of this part does not have goes through its state
// table.
TEST_F(SingleTargets, OtherStatesGoThroughTheirTables) {
  const std::pair<m68k_func*, u32> routines[] = {
      {F_02B8C6, SkillKnockOut_StateTbl}, {F_02BAA2, LinkStrike_StateTbl},
      {F_02BCEA, TargetListSkill_StateTbl}, {F_02C574, TileStrike_StateTbl},
      {F_02C2E6, StrikeSprite_StateTbl},   {F_02C0D4, SleepShots_StateTbl},
      {F_02C42C, SleepSwarm_StateTbl},     {F_02CB1C, LinkSleep_StateTbl},
      {F_02C6E2, PartyShotsA_StateTbl},    {F_02C98A, PartyShotsB_StateTbl},
      {F_02C854, LinkKnockOut_StateTbl}};
  for (const auto& [fn, tbl] : routines) {
    attack(0x8800).w(BattleObj_State, 16);
    A4 = battle_obj_slot(kSlot);
    const std::string report = okit::fatal_report([&] { fn(); });
    char want[16];
    snprintf(want, sizeof want, "%06X", tbl + 16);
    EXPECT_NE(report.find(want), std::string::npos) << report;
  }
}

}  // namespace
