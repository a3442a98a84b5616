// The technique casters of bank 800: the sealed technique (35 frames, only
// the first sound), the cast on one target with its effect objects and
// hand-over, the effect-list casters (the weakest enemy, every enemy, the
// skill applied and its results shown), and the casters on the party
// (all five places handed over, a party of three included; the palette
// object with and without a free record).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"

namespace {

using b800::seen;
using bkit::Fighter;
using okit::Obj;

constexpr u16 kCode = 1000;  // any code of the bank: the object is called directly

class Bank800Casters : public b800::Bank800Test {
 protected:
  static u32 slot(u32 n) { return battle_obj_slot(n); }
  static int first_frame(const std::vector<b800::Frame>& log, u32 mapping) {
    for (const b800::Frame& l : log)
      if (l.mapping == mapping) return l.frame;
    return 0;
  }
};

TEST_F(Bank800Casters, SealedTechniqueOnlyChargesFor35Frames) {
  struct Case {
    m68k_func* fn;
    u8 phase_after;  // 0xFFEE80: the party casters set it and nobody clears it
  };
  const Case cases[] = {{F_0213DC, 0x11}, {F_02132A, 0x11}, {F_021176, 0xFF}, {F_0215D6, 0xFF},
                        {F_021852, 0x11}, {F_0218D6, 0x11}, {F_021BF0, 0x11}, {F_021960, 0x11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    stage();
    bkit::Stats(Battle_EnemyStats).status(Status_Sealed);
    wr8(Battle_AttackPhase, 0x11);
    wr8(Battle_ChildWait, 0x22);
    wr32(Battle_NextShotScript, 0x123456);
    Fighter(b800::kTarget).timer(0);
    object(kCode);
    std::vector<b800::Frame> log = play(c.fn, 60);
    ASSERT_EQ(log.size(), 35u);
    EXPECT_EQ(log[33].type, 0x8000 | kCode);
    EXPECT_EQ(log[34].type, 0);
    EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{1, 0xD5}}));
    EXPECT_EQ(first_frame(log, Caster_CastMapping), 7);
    EXPECT_EQ(log[27].mapping, Caster_CastMapping);
    EXPECT_EQ(log[28].mapping, Caster_RestMapping);
    for (u32 n = 0; n < BattleObj_Count; n++) {
      if (n != b800::kObj) {
        EXPECT_EQ(rd16(slot(n)), 0) << "slot " << n;
      }
    }
    EXPECT_EQ(rd8(Battle_ChildWait), 0x22);
    EXPECT_EQ(rd32(Battle_NextShotScript), 0x123456u);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    EXPECT_EQ(rd16(fighter_slot(b800::kTarget) + Fighter_Routine), 1);
    EXPECT_EQ(rd8(Battle_AttackPhase), c.phase_after);
    EXPECT_EQ(strip_priority(), 1);
    EXPECT_TRUE(seen.skills.empty());
    EXPECT_EQ(seen.drawn, std::vector<int>{35});
    EXPECT_EQ(seen.drawn_maps, std::vector<u32>{Caster_BodyMap | 4u << 24 | 7u << 28});
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_FALSE(rd8(slot(b800::kObj) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1) << "shown from set-up";
  }
}

TEST_F(Bank800Casters, TargetCastersMakeTheirEffectAndHandTheTargetOver) {
  struct Case {
    m68k_func* fn;
    u16 type;
    u32 tiles;
    u8 awaited;
  };
  const Case cases[] = {{F_021852, ObjType_Cast916, Emitter_TilesA, 9},
                        {F_0218D6, ObjType_Cast908, Emitter_TilesA, 3},
                        {F_021BF0, ObjType_Cast948, Emitter_TilesB, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    stage();
    Fighter(b800::kTarget).timer(1);
    object(kCode);
    int wait_frame = 0, hand_frame = 0;
    std::vector<b800::Frame> log = play(c.fn, 80, [&](int f) {
      if (f == 28) wr8(Battle_ChildWait, (u8)(c.awaited - 1));  // not yet the count
      if (f == 30) wr8(Battle_ChildWait, c.awaited);
      if (f == 33) Fighter(b800::kTarget).timer(0);
      if (f == 36) wr8(Battle_DamageFlags, 0);
      if (f == 16) {
        EXPECT_EQ(strip_priority(), 0) << "panels behind the sprites from the cast";
      }
      if (rd16(fighter_slot(b800::kTarget) + Fighter_Routine) == 12 && hand_frame == 0) hand_frame = f - 1;
      if (rd16(slot(b800::kObj) + BattleObj_Step) == 8 && wait_frame == 0) wait_frame = f - 1;
    });
    // The glow child at frame 15, 21 pixels above the caster.
    EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBB}}));
    EXPECT_EQ(rd16(slot(52)), ObjType_Shot684);
    EXPECT_EQ(rd16(slot(52) + BattleObj_Y), 0xD8 - 21);
    EXPECT_EQ(rd16(slot(52) + BattleObj_Vram), (u16)(b800::kOwnerArt + 0x460));
    EXPECT_EQ(rd16(slot(52) + BattleObj_X), b800::kOwnerX);
    EXPECT_EQ(rd32(Battle_NextShotScript), RedLine_ShotScript);
    // The effect object 11 frames later, in the first free slot from 40.
    EXPECT_EQ(rd16(slot(41)), c.type);
    EXPECT_EQ(rd16(slot(41) + BattleObj_Y), 0x118);
    EXPECT_EQ(rd32(slot(41) + Emitter_TileTbl), c.tiles);
    EXPECT_EQ(rd32(slot(41) + BattleObj_Link), fighter_slot(b800::kTarget));
    EXPECT_EQ(rd16(slot(42)), 0);
    EXPECT_EQ(wait_frame, 30);
    EXPECT_EQ(hand_frame, 33);
    EXPECT_EQ(strip_priority(), 1);
    // Closing from frame 36, six frames.
    ASSERT_EQ(log.size(), 42u);
    EXPECT_EQ(log[35].mapping, Caster_RestMapping);
    EXPECT_EQ(seen.drawn, std::vector<int>{42});
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

TEST_F(Bank800Casters, TheThreeMovingEffectsStartAroundTheTarget) {
  object(kCode);
  play(F_021960, 26);
  struct Child {
    u16 x, y;
    u32 vx, vy;
  };
  const Child want[] = {{b800::kOwnerX, 0x130, 0, 0xFFFF199A},
                        {b800::kOwnerX - 35, 0xF4, 0xD999, 0x8000},
                        {b800::kOwnerX + 35, 0xF4, 0xFFFF2667, 0x8000}};
  for (u32 i = 0; i < 3; i++) {
    u32 a = slot(41 + i);
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(a), ObjType_Cast956);
    EXPECT_EQ(rd16(a + BattleObj_X), want[i].x);
    EXPECT_EQ(rd16(a + BattleObj_Y), want[i].y);
    EXPECT_EQ(rd32(a + TechObj_VelX), want[i].vx);
    EXPECT_EQ(rd32(a + TechObj_VelY), want[i].vy);
    EXPECT_EQ(rd32(a + Emitter_TileTbl), Emitter_TilesB);
  }
}

TEST_F(Bank800Casters, WeakestEnemyPick) {
  struct Case {
    const char* name;
    u16 cls[4];
    u16 hp[4];
    u16 want;
  };
  const Case cases[] = {
      {"fewest hit points", {1, 1, 1, 1}, {50, 30, 40, 35}, 7},
      {"equal: the lowest slot", {1, 1, 1, 1}, {50, 20, 20, 20}, 7},
      {"unsigned: 0x8000 is more than 0x7FFF", {1, 1, 0, 0}, {0x8000, 0x7FFF, 0, 0}, 7},
      {"empty slots skipped", {0, 1, 0, 1}, {1, 90, 1, 80}, 9},
      {"slots 6-8 empty: slot 9 even when empty", {0, 0, 0, 0}, {1, 1, 1, 1}, 9},
      {"only slot 6", {1, 0, 0, 0}, {99, 1, 1, 1}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 k = 0; k < 4; k++) {
      bkit::Fighter(6 + k).cls(c.cls[k]).stats(Battle_EnemyStats + Stats_Size * k);
      bkit::Stats::enemy(k).hp(c.hp[k], 999);
    }
    A4 = slot(b800::kObj);
    A1 = 0x111111;
    A2 = 0x222222;
    A3 = 0x333333;
    kit::call_routine(F_021504);
    EXPECT_EQ(rd16(A4 + Caster_Target), c.want);
    EXPECT_EQ(A0, fighter_slot(c.want));
    EXPECT_EQ(A1, 0x111111u);
    EXPECT_EQ(A2, 0x222222u);
    EXPECT_EQ(A3, 0x333333u);
  }
}

TEST_F(Bank800Casters, EffectListCasterAppliesTheSkillOnTheWeakestEnemy) {
  for (u32 k = 0; k < 4; k++) {
    bkit::Fighter(6 + k).cls((u16)(k == 3 ? 0 : 8)).x((u16)(0xC0 + 0x20 * k)).stats(Battle_EnemyStats + Stats_Size * k);
    bkit::Stats::enemy(k).hp((u16)(k == 1 ? 10 : 50), 99);
  }
  Fighter(b800::kOwner).w(Fighter_AbilityId, b800::kSkillId);
  object(kCode);
  seen.display_runs_left = 2;
  u32 apply_frame = 0;
  std::vector<b800::Frame> log = play(F_0213DC, 80, [&](int f) {
    if (f == 16) wr8(Battle_ChildWait, 0xFF);  // the glow plays
    if (f == 20) wr8(Battle_ChildWait, 0);
    if (f == 21) wr8(Battle_ChildWait, 0xFF);  // the technique child plays
    if (f == 24) wr8(Battle_ChildWait, 0);
    if (apply_frame == 0 && !seen.skills.empty()) apply_frame = f - 1;
  });
  EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBD}, {20, 0xCC}}));
  EXPECT_EQ(rd16(slot(48)), ObjType_Shot684) << "the glow from slot 48";
  EXPECT_EQ(rd16(slot(48) + BattleObj_Y), 0xD8 - 21);
  // The technique child on slot 7, the weakest, at the caster's Y.
  EXPECT_EQ(rd16(slot(41)), ObjType_Shot684);
  EXPECT_EQ(rd16(slot(41) + BattleObj_X), 0xE0);
  EXPECT_EQ(rd16(slot(41) + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd16(slot(41) + BattleObj_Vram), (u16)(b800::kOwnerArt + 0xAA0));
  EXPECT_EQ(rd32(Battle_NextShotScript), Caster_EffectChildScript);
  EXPECT_EQ(rd16(slot(42)), 0);
  // The skill on slot 7 in frame 25; the results shown for the owner in
  // frames 26 and 27; the closing from 28.
  EXPECT_EQ(apply_frame, 25u);
  EXPECT_EQ(seen.skills, (std::vector<std::pair<u16, u16>>{{b800::kSkillId, 7}}));
  EXPECT_EQ(seen.displays, (std::vector<u32>{fighter_slot(b800::kOwner), fighter_slot(b800::kOwner)}));
  EXPECT_EQ(strip_priority(), 1);
  ASSERT_EQ(log.size(), 34u);
  EXPECT_EQ(seen.drawn, std::vector<int>{34});
}

TEST_F(Bank800Casters, EveryEnemyCasterMakesAChildPerEnemy) {
  struct Case {
    const char* name;
    u16 cls[4];
    std::vector<u16> xs;
  };
  const Case cases[] = {{"slots 6 and 8", {8, 0, 8, 0}, {0xC0, 0x100}},
                        {"no enemy: no child", {0, 0, 0, 0}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    for (u32 k = 0; k < 4; k++) bkit::Fighter(6 + k).cls(c.cls[k]).x((u16)(0xC0 + 0x20 * k));
    bkit::Fighter(b800::kOwner).stats(Battle_EnemyStats);
    object(kCode);
    std::vector<b800::Frame> log = play(F_02132A, 80, [&](int f) {
      if (f == 16) wr8(Battle_ChildWait, 0xFF);
      if (f == 20) wr8(Battle_ChildWait, 0);
    });
    EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBD}, {20, 0xCC}}));
    for (u32 i = 0; i < 3; i++) {
      u16 want = i < c.xs.size() ? ObjType_Shot684 : 0;
      EXPECT_EQ(rd16(slot(41 + i)), want) << "slot " << 41 + i;
      if (i < c.xs.size()) {
        EXPECT_EQ(rd16(slot(41 + i) + BattleObj_X), c.xs[i]);
      }
    }
    EXPECT_EQ(rd16(slot(b800::kObj) + Caster_Target), 0xFFFF);
    EXPECT_EQ(seen.skills, (std::vector<std::pair<u16, u16>>{{b800::kSkillId, 0xFFFF}}));
  }
}

TEST_F(Bank800Casters, PartyCastersHandAllFivePlacesOverAPartyOfThree) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 type, y;
    bool palette, palettes_full;
  };
  const Case cases[] = {
      {"type 992", F_021176, ObjType_Cast992, 0xD8, false, false},
      {"type 968 with its palette object", F_0215D6, ObjType_Cast968, 0x110, true, false},
      {"type 968, every palette object in use", F_0215D6, ObjType_Cast968, 0x110, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    for (u32 s = 1; s <= 3; s++) Fighter(s).cls((u16)s).routine(1).timer(2);
    Fighter(4).cls(0).routine(0).timer(9);  // empty places with stale countdowns
    Fighter(5).cls(0).routine(0).timer(9);
    if (c.palettes_full)
      for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 3);
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + PaletteObj_Size; a++) wr8(a, 0x5A);
    object(kCode);
    u32 palette = 0;
    bool palette_running_at_27 = false;
    int hand_frame = 0;
    std::vector<b800::Frame> log = play(c.fn, 80, [&](int f) {
      if (f == 27) {
        palette = rd32(slot(b800::kObj) + Caster_PaletteObj);
        palette_running_at_27 = palette != 0 && rd16(palette) == 9;
        wr8(Battle_AttackPhase, 0);  // the technique's objects are done
      }
      if (f == 30)
        for (u32 s = 1; s <= 3; s++) Fighter(s).timer(0);
      if (f == 33) wr8(Battle_DamageFlags, 0);
      if (hand_frame == 0 && rd8(Battle_DamageFlags) == 0xFF) hand_frame = f - 1;
    });
    EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBB}}));
    EXPECT_EQ(rd16(slot(52)), ObjType_Shot684);
    EXPECT_EQ(rd16(slot(41)), c.type);
    EXPECT_EQ(rd16(slot(41) + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(slot(41) + BattleObj_Vram), (u16)(b800::kOwnerArt + 0x820));
    if (c.palette && !c.palettes_full) {
      EXPECT_TRUE(palette_running_at_27);
      EXPECT_EQ(rd16(palette + PaletteObj_Line), 0x40);
      EXPECT_EQ(rd16(palette), 0) << "ended with step 4";
    }
    if (c.palettes_full) {
      EXPECT_EQ(palette, 0u);
      // (the allocator itself clears the spare's flag byte)
      EXPECT_EQ(rd32(Battle_PaletteObjSpare), 0x5A5A5A5Au) << "routine and line not written";
      EXPECT_EQ(rd16(Battle_PaletteObjSpare + PaletteObj_Line), 0x5A5A);
    }
    EXPECT_EQ(hand_frame, 30) << "the empty places' countdowns do not hold the wait";
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << "place " << s;
    ASSERT_EQ(log.size(), 39u);
    EXPECT_EQ(seen.drawn, std::vector<int>{39});
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

}  // namespace
