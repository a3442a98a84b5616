// The target burst, the spark spawner and the knock-out, played frame by
// frame on the bank's stage with the creator's place (X 0x0150, Y 0x00C0)
// and the children not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

constexpr u16 kX = 0x0150, kY = 0x00C0;

// Battle_AnimateSprite: the script ends at the `ends_at`-th call.
int animate_calls = 0, ends_at = 0;
u32 animate() {
  b17::note("animate");
  if (++animate_calls == ends_at)
    wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded));
  return RTS();
}

class Sparks : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x037F10, &animate);
    animate_calls = 0;
    ends_at = 4;
    cart.words(SkillAttack_TargetXTbl, {0x200, 0x220, 0x240, 0x260, 0x280});
    for (u32 p = 0; p < 5; p++) wr16(Battle_EffectTargets + 2 * p, 0);
  }
  okit::Obj object(u32 link = fighter_slot(2)) { return attack(0x0800, link).x(kX).y(kY).vram(0x1000); }
  u32 slot(u32 n) { return battle_obj_slot(n); }
  std::vector<u32> children_from(u32 first) {
    std::vector<u32> out;
    for (u32 n = first; n < 64 && rd16(slot(n)) != 0; n++) out.push_back(n);
    return out;
  }
};

// The bursts stand on the places the skill reaches, made from place 5
// down to place 1; the object waits for the last made alone, then brings
// the body in front again and ends the attack's phase.
TEST_F(Sparks, TargetBurstWaitsForTheLastBurst) {
  struct Case {
    std::vector<u32> reached;  // places 1-5
    std::vector<u16> xs;       // the bursts' X, slot 32 on
  };
  const Case cases[] = {
      {{1, 3, 5}, {0x280, 0x240, 0x200}},
      {{2}, {0x220}},
      {{4, 5}, {0x280, 0x260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xs.size());
    reset();
    for (u32 p = 0; p < 5; p++) wr16(Battle_EffectTargets + 2 * p, 0);
    for (u32 p : c.reached) wr16(Battle_EffectTargets + 2 * (p - 1), 0x0001);
    wr8(Battle_AttackPhase, 0xF6);
    object();
    const u32 last = slot(32 + (u32)c.xs.size() - 1);
    const int freed = play(F_02AC22, 60, [&](int f) {
      if (f == 5) wr8(slot(32) + BattleObj_Flags, 1u << BattleObjFlag_AnimEnded);  // another burst
      if (f == 9) wr8(last + BattleObj_Flags, 1u << BattleObjFlag_AnimEnded);
    });
    EXPECT_EQ(freed, c.xs.size() == 1 ? 6 : 10);
    std::vector<u32> made = children_from(32);
    ASSERT_EQ(made.size(), c.xs.size());
    for (size_t i = 0; i < made.size(); i++) {
      const u32 b = slot(made[i]);
      EXPECT_EQ(rd16(b), ObjType_Shot684);
      EXPECT_EQ(rd16(b + BattleObj_X), c.xs[i]);
      EXPECT_EQ(rd16(b + BattleObj_Y), kY);
      EXPECT_EQ(rd16(b + BattleObj_Vram), 0x1000);
    }
    EXPECT_EQ(rd32(slot(kSlot) + TargetBurst_Last), last);
    EXPECT_EQ(rd32(Battle_NextShotScript), SleepHold_ShotScript);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 owner skill", "1 skill effect", "1 behind", "1 sound CB",
                                                   std::to_string(freed) + " front"}));
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  }
}

// With no place reached there is nothing to wait for: 25 frames, then the
// phase ends; the body's priority is not touched.
TEST_F(Sparks, TargetBurstWithNoPlaceReached) {
  wr8(Battle_AttackPhase, 0xF6);
  object();
  EXPECT_EQ(play(F_02AC22, 60), 25);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1 owner skill", "1 skill effect"}));
  EXPECT_TRUE(children_from(32).empty());
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
}

// The spawner: ten type-788 sparks from slot 40 on over 39 frames at fixed
// offsets from its place, each with the spark's script; the first in its
// first frame; hidden all along, freed in the frame of the tenth.
TEST_F(Sparks, SpawnerSetsOffTenSparks) {
  struct Spark {
    int frame;
    s16 dx, dy;
  };
  const std::vector<Spark> want = {{1, 0, 0},   {7, 0, -64},  {9, 48, -8},  {15, 48, -72}, {17, 16, -16},
                                   {23, 16, -80}, {25, 40, -8}, {31, 40, -72}, {33, 28, 0},  {39, 28, -64}};
  object().l(BattleObj_Link, fighter_slot(4));
  std::vector<Spark> got;
  bool shown = false;
  const int freed = play(F_02A9B6, 60, [&](int f) {
    for (u32 n = 40 + (u32)got.size(); n < 64 && rd16(slot(n)) != 0; n++)
      got.push_back({f, (s16)(rd16(slot(n) + BattleObj_X) - kX), (s16)(rd16(slot(n) + BattleObj_Y) - kY)});
    shown |= !(rd8(slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  });
  EXPECT_EQ(freed, 39);
  EXPECT_FALSE(shown);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].frame, want[i].frame);
    EXPECT_EQ(got[i].dx, want[i].dx);
    EXPECT_EQ(got[i].dy, want[i].dy);
    const u32 s = slot(40 + (u32)i);
    EXPECT_EQ(rd16(s), ObjType_PhaseChild);
    EXPECT_EQ(rd32(s + BattleObj_Script), SparkSpawner_SparkScript);
    EXPECT_EQ(rd32(s + BattleObj_Link), fighter_slot(4));
    EXPECT_EQ(rd8(s + BattleObj_TileHigh), 0x40);
  }
  EXPECT_EQ(log.lines, std::vector<std::string>{"1 sound C9"});
}

// The knock-out of a struck member: shown, the body behind, sound 0xC8 and
// its script from the first frame; at the script's end the member is at
// routine 7 with no hit points and its down bit (bit 6 for the android
// kind, bit 2 otherwise), the body in front and the phase ended.
TEST_F(Sparks, KnockOutOfAStruckMember) {
  struct Case {
    u16 kind;
    u8 status;
  };
  for (const Case& c : {Case{5, 0x40 | Status_Sealed}, Case{0, Status_Down | Status_Sealed}, Case{3, Status_Down | Status_Sealed}}) {
    SCOPED_TRACE(c.kind);
    reset();
    const u32 stats = CharStats + Stats_Size * 1;
    wr16(stats + Stats_Kind, c.kind);
    wr16(stats + Stats_HP, 120);
    wr8(stats + Stats_Status, Status_Sealed);
    wr8(Battle_AttackPhase, 0xF6);
    log.skill_reaches = 0;
    animate_calls = 0;
    object(fighter_slot(2)).w(BattleObj_AnimFrame, 7);
    bool shown_first = false;
    const int freed = play(F_02AE0C, 40, [&](int f) {
      if (f == 1) {
        shown_first = !(rd8(slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
        EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 1) << "not before the script's end";
        EXPECT_EQ(rd16(slot(kSlot) + BattleObj_AnimFrame), 0) << "the script from its first frame";
      }
    });
    EXPECT_EQ(freed, 4);
    EXPECT_TRUE(shown_first);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 skill on link", "1 behind", "1 animate", "1 sound C8", "2 animate",
                                                   "3 animate", "4 animate", "4 front"}));
    EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 7);
    EXPECT_EQ(rd16(stats + Stats_HP), 0);
    EXPECT_EQ(rd8(stats + Stats_Status), c.status);
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 1);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  }
}

// A member the skill misses: the object stays hidden, plays nothing and
// ends the phase after 15 frames; the member keeps its hit points.
TEST_F(Sparks, KnockOutOfAMissedMember) {
  const u32 stats = CharStats + Stats_Size * 1;
  wr16(stats + Stats_HP, 120);
  wr8(Battle_AttackPhase, 0xF6);
  log.skill_reaches = 0xFF;
  object(fighter_slot(2));
  bool shown = false;
  const int freed = play(F_02AE0C, 40, [&](int) {
    shown |= !(rd8(slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  });
  EXPECT_EQ(freed, 15);
  EXPECT_FALSE(shown);
  EXPECT_EQ(log.lines, std::vector<std::string>{"1 skill on link"});
  EXPECT_EQ(rd16(stats + Stats_HP), 120);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 1);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
}

}  // namespace
