// The Rorazizuras' combine, the Rorazizura's attack and the Worker Pod's
// attack played frame by frame: the combine's meeting in the middle and
// its sweep (slots 32-63 freed, the enemy slots emptied, the formation
// written, plane A's top rows cleared, the rebuild between the two
// flashes), and the two attacks' pictures sent into the enemy's tiles.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace {

using namespace b64;

// What the rebuild double found when it was called.
struct AtRebuild {
  int calls = 0;
  std::vector<u32> busy_from_32;  // slots 32-63 still typed
  bool slot10_kept = false;
  std::vector<u16> classes;  // enemy slots 6-9
  std::vector<u8> formation;
  bool top_rows_clear = false, row16_kept = false;
};
AtRebuild at_rebuild;

u32 rebuild() {
  note("rebuild");
  AtRebuild& r = at_rebuild;
  r.calls++;
  for (u32 n = 32; n < 64; n++)
    if (rd16(battle_obj_slot(n)) != 0) r.busy_from_32.push_back(n);
  r.slot10_kept = rd16(battle_obj_slot(10)) == 0x8000 + 4 * 30;
  for (u32 s = 6; s <= 9; s++) r.classes.push_back(rd16(fighter_slot(s) + Fighter_Class));
  for (u32 i = 0; i < 16; i++) r.formation.push_back(rd8(Battle_Formation + i));
  r.top_rows_clear = true;
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x800; a += 2) r.top_rows_clear &= rd16(a) == 0;
  r.row16_kept = rd16(PlaneABuf + 0x800) == 0x0123;
  // The rebuild changes every register, A4 included.
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + (u32)i;
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x00BEEF00u + (u32)i;
  return RTS();
}

class Rorazizura : public Bank64Test {
 protected:
  void SetUp() override {
    Bank64Test::SetUp();
    at_rebuild = AtRebuild{};
  }
};

TEST_F(Rorazizura, CombineMeetsInTheMiddleAndRebuildsTheEnemySideFromItsFormation) {
  bodykit::per_frame_list(cart, RorazizuraCombine_Script, {2, 2});
  bodykit::shared_list(cart, RorazizuraCombine3_Script, 1, 2);
  bodykit::shared_list(cart, RorazizuraCombine4_Script, 1, 2);
  bodykit::shared_list(cart, RorazizuraCombine2_Script, 1, 3);
  cart.words(RorazizuraCombine2_YTbl, {0x0090, 0x0098, 0x00A0});
  cart.b(RorazizuraCombine_Formation, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  types.add(4 * 30, &bodykit::passive, "test passive");
  enter({0x012EEE, 0x013096, 0x012BD6, 0x012B72, 0x012C5C});
  m68k_set_double(0x014D46, &rebuild);
  bkit::enemy_fighter(6).x(0x0100);
  bkit::enemy_fighter(7).routine(1).x(0x0140).l(Fighter_FirstSprite, kSprite);
  for (u32 i = 0; i < 16; i++) wr8(Battle_Formation + i, 0xEE);
  object(40, 0);
  object(41, 1);
  object(42, 1).owner(fighter_slot(7));
  object(43, 2);
  object(44, 3);
  object(45, 4);
  Obj(10).type(4 * 30);
  Obj(60).type(4 * 30);
  int risen = 0, middle = 0, companions = 0, held_all = 0;
  int end = play(
      200, [] { return rd16(Battle_Routine) == BattleRoutine_TurnFlow; },
      [&](int f) {
        if (!risen && rd8(Battle_AttackPhase) >> 1 & 1) risen = f;
        if (!middle && rd8(Battle_AttackPhase) >> 2 & 1) {
          middle = f;
          EXPECT_FALSE(alive(41));
          EXPECT_FALSE(alive(42));
        }
        if (!companions && rd8(Battle_AttackPhase) >> 3 & 1) {
          companions = f;
          EXPECT_EQ(y_of(43), 0x00B0);
        }
        if (f == 56) {
          EXPECT_EQ(x_of(41), 0x0120) << "slid right from slot 6";
          EXPECT_EQ(x_of(42), 0x0120) << "slid left from slot 7";
        }
        if (!held_all && rd32(battle_obj_slot(44) + BattleObj_Mapping) == RorazizuraCombine4_HeldMapping &&
            rd32(battle_obj_slot(45) + BattleObj_Mapping) == RorazizuraCombine2_HeldMapping)
          held_all = f;
      });
  EXPECT_EQ(risen, 41) << "Y 80 on run 33, then 8 runs";
  EXPECT_EQ(companions, 9);
  EXPECT_EQ(held_all, 12);
  EXPECT_EQ(middle, 64) << "16 runs of sliding, 8 held";
  EXPECT_EQ(end, 74) << "ten falling runs from Y 0x50 to 160";
  EXPECT_EQ(sound_frames(0xC3), std::vector<int>{5}) << "once, when its script ends";
  EXPECT_EQ(sound_frames(0xCF), std::vector<int>{74});
  EXPECT_EQ(calls, (std::vector<std::string>{"74 flash white", "74 rebuild", "74 flash back"}));
  const AtRebuild& r = at_rebuild;
  EXPECT_EQ(r.busy_from_32, std::vector<u32>{}) << "every object from slot 32 freed, itself included";
  EXPECT_TRUE(r.slot10_kept);
  EXPECT_EQ(r.classes, (std::vector<u16>{0, 0, 0, 0}));
  EXPECT_EQ(r.formation, (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xEE, 0xEE, 0xEE, 0xEE,
                                          0xEE, 0xEE}));
  EXPECT_TRUE(r.top_rows_clear);
  EXPECT_TRUE(r.row16_kept);
  EXPECT_FALSE(alive(40));
}

TEST_F(Rorazizura, AttackAnimatesThePictureAroundItsEffectAndHit) {
  cart.b(RorazizuraAtk_PictureList1, {2, 2, 2, 40, 46});
  cart.b(RorazizuraAtk_PictureList2, {1, 2, 52});
  bodykit::shared_list(cart, RorazizuraAtk_Script, 2, 2);
  enter({0x01318E, 0x013380});
  object(40, 0);
  object(41, 1);
  int hit = 0, companion_end = 0, damage = 0;
  auto mirrored = [] { return rd8(battle_obj_slot(41) + BattleObj_Flags) >> BattleObjFlag_Flip & 1; };
  int end = play(
      100, [] { return !alive(40); },
      [&](int f) {
        u32 t = fighter_slot(kTarget);
        if (f == 1) {
          EXPECT_EQ(mirrored(), 1) << "the companion mirrored from its first run";
        }
        if (!hit && rd16(t + Fighter_Routine) == 5) {
          hit = f;
          EXPECT_EQ(rd16(t + Fighter_Timer), 16);
          EXPECT_TRUE(shown(40));
          EXPECT_TRUE(shown(41)) << "its companion starts on the signal";
          EXPECT_EQ(mirrored(), 1);
        }
        if (!damage && rd16(t + Fighter_Routine) == 12) damage = f;
        if (!companion_end && !alive(41)) {
          companion_end = f;
          EXPECT_EQ(mirrored(), 0) << "the mirror bit cleared as it ends";
        }
        if (f == 1) { EXPECT_TRUE(bodykit::BodyAttackTest::held()); }
      });
  EXPECT_EQ(calls_of("dma"), (std::vector<std::string>{
                                 "1 dma FF6500 4080 0060", "2 dma FF6500 4080 0060",
                                 "3 dma FF65C0 4080 0060", "4 dma FF65C0 4080 0060",
                                 "24 dma FF6680 4080 0060", "25 dma FF6680 4080 0060"}));
  EXPECT_EQ(hit, 5);
  EXPECT_EQ(calls_of("hit7A"), std::vector<std::string>{"5 hit7A"});
  EXPECT_EQ(companion_end, 9);
  EXPECT_EQ(damage, 21) << "the reaction of 16 has run out";
  EXPECT_EQ(end, 26);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_FALSE(bodykit::BodyAttackTest::held()) << "the picture given back";
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  u32 child = BattleObj_Slot32;
  EXPECT_EQ(rd16(child) & 0x7FFC, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(child + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(child + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(child + RepeatSound_Id), 0xB6);
  EXPECT_EQ(rd16(Palette_AbilityColours + 2), 0x026C);
}

TEST_F(Rorazizura, WorkerPodAttackFollowsItsClock) {
  bodykit::per_frame_list(cart, WorkerPodAtk_Script, {4, 4});
  enter({0x012E64, 0x012CD8});
  object(40, 0);
  object(41, 1);
  wr8(kSprite + AnimSlot_Frame, 5);
  wr16(kSprite + AnimSlot_Size + AnimSlot_Frame, 0x0505);
  int hit = 0, damage = 0, clock_end = 0, pod_shown = 0;
  std::vector<std::pair<int, u32>> mappings;
  int end = play(
      100, [] { return !alive(41); },
      [&](int f) {
        if (f == 4) wr8(kSprite + AnimSlot_Frame, 0);
        u32 t = fighter_slot(kTarget);
        if (!hit && rd16(t + Fighter_Routine) == 5) {
          hit = f;
          EXPECT_EQ(rd16(t + Fighter_Timer), 15);
        }
        if (!damage && rd16(t + Fighter_Routine) == 12) damage = f;
        if (!clock_end && !alive(40)) clock_end = f;
        if (!pod_shown && alive(40) && shown(40)) pod_shown = f;
        u32 m = rd32(battle_obj_slot(41) + BattleObj_Mapping);
        if (mappings.empty() || mappings.back().second != m) mappings.push_back({f, m});
      });
  EXPECT_EQ(calls_of("dma"), (std::vector<std::string>{
                                 "5 dma FF6280 41A0 0060", "11 dma FF6340 41A0 0060",
                                 "27 dma FF6400 41A0 0060", "43 dma FF6340 41A0 0060",
                                 "46 dma FF6280 41A0 0060"}));
  EXPECT_EQ(pod_shown, 27) << "clock 22";
  EXPECT_EQ(hit, 27);
  EXPECT_EQ(calls_of("hit7A"), std::vector<std::string>{"27 hit7A"});
  EXPECT_EQ(damage, 43) << "clock 38 with the reaction over";
  EXPECT_EQ(clock_end, 43);
  EXPECT_EQ(end, 52) << "6 runs after the engine cleared the byte";
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{5});
  EXPECT_EQ(sound_frames(0xB6), std::vector<int>{25});
  std::vector<std::pair<int, u32>> want = {{1, mappings.front().second},
                                           {25, WorkerPodAtk2_Mapping1},
                                           {27, WorkerPodAtk2_Mapping2},
                                           {32, WorkerPodAtk2_Mapping3},
                                           {36, WorkerPodAtk2_Mapping4}};
  EXPECT_EQ(mappings, want);
  EXPECT_EQ(rd16(kSprite + AnimSlot_Frame), 0);
  EXPECT_EQ(rd16(kSprite + AnimSlot_Size + AnimSlot_Frame), 0) << "both records restart";
  EXPECT_FALSE(bodykit::BodyAttackTest::held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

}  // namespace
