// The three-part enemy's attack: the controller, its mirror, the two side
// pieces and the six chain objects played together against a middle part
// in fighter slot 7 with its side parts in slots 6 and 8; and the
// controller's waits alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_removal_kit.h"

namespace {

using b300kit::Look;
using okit::Obj;

constexpr u32 kMiddle = 7;
constexpr u32 kSprite6 = bodykit::kSprite;
constexpr u32 kSprite7 = Battle_EnemySpriteSlot + 4 * AnimSlot_Size;
constexpr u32 kSprite8 = Battle_EnemySpriteSlot + 6 * AnimSlot_Size;
constexpr u16 kX6 = 0xB8, kX8 = 0x188;
// The nine objects: their routines, in slot order from slot 10.
constexpr u32 kRoutines[] = {0x017B5E, 0x017DA6, 0x017E1A, 0x017F6C, 0x01804A,
                             0x018144, 0x01816A, 0x01824A, 0x018270, 0x018344};
constexpr u32 kController = 10, kMirror = 11, kSideBefore = 12, kSideAfter = 13;

class ThreePart : public b300kit::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    std::vector<std::pair<u16, u32>> entries;
    for (u32 i = 0; i < std::size(kRoutines); i++) entries.push_back({code(i), kRoutines[i]});
    enter(entries);
    // The burst: 8 frames of 3 (long enough for the chain's count of 13).
    b800::anim_script(cart, Battle_BurstScript, 8, 3);
    // The middle part's art frames 3, 4, 5; its sprite list, five
    // pictures of two frames over one mapping.
    b300kit::value_list(cart, ThreePart_ArtFrames, {1, 1, 1}, {3, 4, 5});
    b300kit::value_list(cart, ThreePart_SpriteList, {2, 2, 2, 2, 2}, {0, 4, 8, 12, 16});
    for (u32 k = 0; k < 5; k++) cart.l(ThreePart_Mappings + 4 * k, Bank300_FallingBodyMapping);
    // The three parts (classes 8, 9, 10) with their sprite records.
    bkit::Fighter(6).x(kX6).l(Fighter_FirstSprite, kSprite6);
    bkit::enemy_fighter(kMiddle)
        .routine(1)
        .x(0x120)
        .w(Fighter_KindVram, 0x9000)
        .b(Fighter_PaletteByte, 0x20)
        .l(Fighter_FirstSprite, kSprite7)
        .w(Fighter_Vram, b300kit::kTiles)
        .l(Fighter_KindArt, b300kit::kArt);
    bkit::enemy_fighter(8).routine(1).x(kX8).l(Fighter_FirstSprite, kSprite8);
    for (u32 s : {kSprite6, kSprite7, kSprite8}) {
      for (u32 a = s; a < s + AnimSlot_Size; a++) wr8(a, 0);
      wr16(s + AnimSlot_Routine, kEnemySpriteAnimator);
    }
    wr8(Battle_Formation + Formation_GroupMask1, 0x07);
    wr8(Battle_Formation + Formation_GroupMask2, 0x17);
    // Members in places 1-3; places 4 and 5 empty.
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s - 1).routine(1);
  }
  static u16 code(u32 i) { return (u16)(300 + 4 * i); }
  void make(u32 i) { object(kController + i, code(i), kMiddle); }
  static bool held7() { return (rd8(kSprite7 + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0; }
};

TEST_F(ThreePart, PlaysThroughThePhasesAndTakesTheSidePartsOut) {
  for (u32 i = 0; i < std::size(kRoutines); i++) make(i);
  std::vector<u8> phases;
  std::vector<int> place4_struck;
  bool held_throughout = true;
  std::vector<Look> log = play(kController, 600, [&](int f) {
    u8 p = rd8(Battle_AttackPhase);
    if (phases.empty() || phases.back() != p) phases.push_back(p);
    if (rd16(fighter_slot(4) + Fighter_Routine) == 5 && place4_struck.empty())
      place4_struck.push_back(f);
    if (Obj(kController).type() != 0 && !held7()) held_throughout = false;
  });
  ASSERT_EQ(log.back().type, 0) << "the controller ends";
  EXPECT_EQ(phases, (std::vector<u8>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(log[0].sound, 0xD6);
  EXPECT_TRUE(held_throughout);
  EXPECT_FALSE(held7()) << "the middle part's animation runs again";
  EXPECT_EQ(place4_struck.size(), 1u) << "the empty places get the side piece's reaction too";

  // The side parts are out, without touching the middle part's bit.
  for (u32 s : {6u, 8u}) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Class), 0) << s;
  EXPECT_EQ(rd16(kSprite6 + AnimSlot_Routine), 0);
  EXPECT_EQ(rd16(kSprite8 + AnimSlot_Routine), 0);
  EXPECT_EQ(rd16(kSprite7 + AnimSlot_Routine), kEnemySpriteAnimator);
  EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask1), 0x02);
  EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask2), 0x12);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);

  // The whole party handed its damage step; the empty places never
  // counted their reaction down and were not waited for.
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(fighter_slot(4) + Fighter_Timer), 12);
  EXPECT_EQ(rd16(fighter_slot(5) + Fighter_Timer), 12);

  // Each side part's 6 x 8-cell body is cut out of plane A under the X of
  // slots 6 and 8 (columns 4-9 and 30-35, rows 7-14), nothing beside it.
  auto cell = [](u32 c, u32 r) { return rd16(PlaneABuf + 128 * r + 2 * c); };
  for (u32 c0 : {4u, 30u}) {
    for (u32 r = 7; r <= 14; r++)
      for (u32 c = c0; c < c0 + 6; c++) EXPECT_EQ(cell(c, r), 0) << c << "," << r;
    EXPECT_NE(cell(c0 - 1, 7), 0);
    EXPECT_NE(cell(c0 + 6, 14), 0);
    EXPECT_NE(cell(c0, 6), 0);
  }
  // The windows' save holds plane A's rows 4-14 as they are now.
  for (u32 r = 4; r <= 14; r++)
    for (u32 c = 0; c < 40; c++)
      ASSERT_EQ(rd16(Battle_WindowSaveBodyRows + 80 * (r - 4) + 2 * c), cell(c, r)) << c << "," << r;

  // The art: frames 3, 4, 5 while the list runs, then 18 and, four
  // frames later, 12 in the controller's last frame; always six tiles
  // into the part's tiles + 0x1A0.
  std::vector<std::pair<int, u32>> sends = akit::tile_sends(dma, b300kit::kArt);
  ASSERT_EQ(sends.size(), 5u);
  EXPECT_EQ(sends[0].second, 3u);
  EXPECT_EQ(sends[1].second, 4u);
  EXPECT_EQ(sends[2].second, 5u);
  EXPECT_EQ(sends[3].second, 18u);
  EXPECT_EQ(sends[4].second, 12u);
  EXPECT_EQ(sends[4].first, sends[3].first + 4);
  EXPECT_EQ(sends[4].first, log.back().frame);
  for (const akit::FrameLog& l : dma)
    for (const bkit::Transfer& t : l.dma) {
      EXPECT_EQ(t.dest, (u32)b300kit::kTiles + 0x1A0);
      EXPECT_EQ(t.words, 0x60u);
    }
  // The repeated sound child, from slot 32: four requests of 0xC7, 8
  // frames apart.
  u32 child = battle_obj_slot(32);
  EXPECT_EQ(rd16(child) & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(child + RepeatSound_Interval), 8);
  EXPECT_EQ(rd8(child + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(child + RepeatSound_Id), 0xC7);
}

TEST_F(ThreePart, PutsThePartyPlacesOnTheirReactionAtEachPhaseEmptyPlacesIncluded) {
  for (u32 i = 0; i < std::size(kRoutines); i++) make(i);
  // Each write (routine 5, countdown 12) noted with the phase it came in,
  // then the countdown marked 11 so the next write shows again.
  std::vector<std::pair<u8, std::vector<u32>>> writes;
  play(kController, 600, [&](int) {
    std::vector<u32> places;
    for (u32 s = 1; s <= 5; s++) {
      u32 f = fighter_slot(s);
      if (rd16(f + Fighter_Timer) != 12) continue;
      EXPECT_EQ(rd16(f + Fighter_Routine), 5) << s;
      places.push_back(s);
      wr16(f + Fighter_Timer, 11);
    }
    if (!places.empty()) writes.push_back({rd8(Battle_AttackPhase), places});
  });
  EXPECT_EQ(Obj(kController).type(), 0);
  using W = std::pair<u8, std::vector<u32>>;
  EXPECT_EQ(writes, (std::vector<W>{W{2, {4, 5}}, W{3, {1, 2, 3, 5}}, W{4, {1, 2, 3, 4}},
                                    W{5, {1, 2, 3}}}));
}

// A side piece alone, phase 2 given at the end of frame 1.
struct SideCase {
  const char* name;
  u32 index;  // in kRoutines
  u16 part_x, burst_x;
  bool leads;  // strikes places 4 and 5 and opens phase 3
};
class ThreePartSide : public ThreePart, public testing::WithParamInterface<SideCase> {};

TEST_P(ThreePartSide, CutsItsPartOutFallsForSevenFramesThenBursts) {
  const SideCase& c = GetParam();
  make(c.index);
  u32 slot = kController + c.index;
  wr8(Battle_AttackPhase, 0);
  std::vector<u8> phases;
  std::vector<u16> place4;
  int erased_on = 0;
  std::vector<Look> log = play(slot, 100, [&](int f) {
    if (f == 1) wr8(Battle_AttackPhase, 2);
    phases.push_back(rd8(Battle_AttackPhase));
    place4.push_back(rd16(fighter_slot(4) + Fighter_Routine));
    if (erased_on == 0 && rd16(PlaneABuf + 128 * 14 + 2 * (c.part_x == kX6 ? 4 : 30)) == 0)
      erased_on = f;
  });
  ASSERT_EQ(log.back().type, 0);
  EXPECT_TRUE(log[0].hidden);
  EXPECT_EQ(log[0].x, c.part_x) << "placed on its side part";
  EXPECT_EQ(erased_on, 2) << "the plane block is cut on the frame phase 2 is seen";
  EXPECT_EQ(log[1].sound, 0xB7);
  for (int i = 1; i <= 7; i++) {
    EXPECT_FALSE(log[i].hidden) << i;
    EXPECT_EQ(log[i].mapping, Bank300_FallingBodyMapping) << i;
    EXPECT_EQ(log[i].y, i <= 3 ? 0x100 : 0x110) << i;
  }
  EXPECT_EQ(log[6].state, 0);
  EXPECT_EQ(log[7].state, 4) << "state 4 on the seventh frame, nothing new shown";
  EXPECT_EQ(log[7].sound, 0);
  EXPECT_EQ(log[8].sound, 0xC0);
  EXPECT_EQ(log[8].x, c.burst_x);
  EXPECT_EQ(log[8].y, 0x108);
  EXPECT_EQ(place4[7], 0) << "the empty place 4";
  EXPECT_EQ(place4[8], c.leads ? 5 : 0);
  if (c.leads) {
    EXPECT_EQ(phases[19], 2);
    EXPECT_EQ(phases[20], 3) << "on the burst's 13th frame";
  } else {
    EXPECT_EQ(phases.back(), 2) << "the piece after the owner writes no phase";
  }
}

INSTANTIATE_TEST_SUITE_P(Bank300, ThreePartSide,
                         testing::Values(SideCase{"Before", 2, kX6, 0xB8, true},
                                         SideCase{"After", 3, kX8, 0x188, false}),
                         [](const testing::TestParamInfo<SideCase>& i) {
                           return std::string(i.param.name);
                         });

// The controller alone, with the phase 6 given as soon as it waits for it.
class ThreePartFinish : public ThreePart {
 protected:
  void SetUp() override {
    ThreePart::SetUp();
    make(0);
  }
  template <typename Each>
  std::vector<Look> finish(Each each) {
    return play(kController, 200, [&](int f) {
      if (rd16(Obj(kController).addr() + BattleObj_State) == 8) wr8(Battle_AttackPhase, 6);
      each(f);
    });
  }
};

// Place 2 is still reacting (countdown 5) when phase 6 comes.
struct FinishCase {
  const char* name;
  u16 class2;
  bool waits;
};
class ThreePartPlace2 : public ThreePartFinish, public testing::WithParamInterface<FinishCase> {};

TEST_P(ThreePartPlace2, AReactingMemberHoldsTheDamageStepAtItsPlaceAnEmptyPlaceDoesNot) {
  const FinishCase& c = GetParam();
  bkit::Fighter(2).cls(c.class2);
  int phase6 = 0, handed = 0;
  std::vector<std::vector<u16>> routines_while_waiting;
  finish([&](int f) {
    if (rd8(Battle_AttackPhase) == 6 && phase6 == 0) {
      phase6 = f;
      bkit::Fighter(2).timer(5);
    }
    if (handed == 0 && rd8(Battle_DamageFlags) == 0xFF) handed = f;
    if (phase6 != 0 && handed == 0 && f > phase6) {
      std::vector<u16> r;
      for (u32 s = 1; s <= 5; s++) r.push_back(rd16(fighter_slot(s) + Fighter_Routine));
      routines_while_waiting.push_back(r);
    }
  });
  ASSERT_NE(phase6, 0);
  EXPECT_EQ(Obj(kController).type(), 0);
  if (c.waits) {
    EXPECT_EQ(handed, phase6 + 5);
    ASSERT_EQ(routines_while_waiting.size(), 4u);
    for (auto& r : routines_while_waiting) {
      EXPECT_EQ(r[0], 12) << "the places before the reacting one get it";
      EXPECT_NE(r[1], 12);
      EXPECT_NE(r[2], 12) << "the round stops at the reacting place";
    }
  } else {
    EXPECT_EQ(handed, phase6 + 1) << "the empty place is not waited for";
  }
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 12);
}

INSTANTIATE_TEST_SUITE_P(Bank300, ThreePartPlace2,
                         testing::Values(FinishCase{"Member", 2, true},
                                         FinishCase{"Empty", 0, false}),
                         [](const testing::TestParamInfo<FinishCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(ThreePartFinish, WaitsForTheMiddlePartsFirstFrameBeforeItHoldsItOrMakesASound) {
  wr8(kSprite7 + AnimSlot_Frame, 3);
  std::vector<bool> held;
  std::vector<Look> log = play(kController, 5, [&](int f) {
    held.push_back(held7());
    if (f == 3) wr8(kSprite7 + AnimSlot_Frame, 0);
  });
  EXPECT_EQ(held, (std::vector<bool>{false, false, false, true, true}));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(log[i].sound, 0) << i;
    EXPECT_TRUE(log[i].hidden) << i;
  }
  EXPECT_EQ(log[3].sound, 0xD6) << "the frame after the record shows frame 0";
  std::vector<std::pair<int, u32>> sends = akit::tile_sends(dma, b300kit::kArt);
  ASSERT_FALSE(sends.empty());
  EXPECT_EQ(sends[0], (std::pair<int, u32>{4, 3}));
}

TEST_F(ThreePart, TheMirrorPlaysFlippedFromPhase1AndOpensPhase2AtItsEnd) {
  make(1);
  wr8(Battle_AttackPhase, 0x33);
  bool flipped_while_shown = true;
  std::vector<Look> log = play(kMirror, 80, [&](int f) {
    if (f == 3) wr8(Battle_AttackPhase, 1);
    if (f > 3 && Obj(kMirror).type() != 0 && !(Obj(kMirror).flags() >> BattleObjFlag_Flip & 1))
      flipped_while_shown = false;
  });
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(log[0].phase, 0) << "its set-up writes phase 0";
  EXPECT_TRUE(log[0].hidden && log[2].hidden);
  EXPECT_FALSE(log[3].hidden);
  EXPECT_TRUE(flipped_while_shown);
  EXPECT_EQ(Obj(kMirror).flags() >> BattleObjFlag_Flip & 1, 0) << "cleared at the end";
  EXPECT_EQ(log[3].x, 0x120);
  EXPECT_EQ(log[3].y, 0xD8);
  EXPECT_EQ(log[log.size() - 2].phase, 1);
  EXPECT_EQ(log.back().phase, 2);
  // From frame 4: two passes of five pictures of two frames, the end
  // found on the call after them.
  EXPECT_EQ(log.back().frame, 24);
}

}  // namespace
