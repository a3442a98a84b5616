// Explode, Eliminat and Diem: the knock-out gated by the target's result
// word (and left out for a group target), Explode's owner script, Eliminat's
// picture and its dormant, flickering child, and Diem's hits and end by
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kExplode = 0x0518, kEliminat = 0x0524, kDiem = 0x0528;
constexpr u32 kTargetSlot = 7;
constexpr u16 kTargetX = 0x0150;
// Explode's owner routines (test doubles), where a word offset from their
// table reaches and no game routine lies: after the script's bytes.
constexpr u32 kOwnerRoutines = 0x03AC8A;

struct OwnerCall {
  int index;
  u32 a1;
  bool operator==(const OwnerCall& o) const { return index == o.index && a1 == o.a1; }
};
std::vector<OwnerCall> owner_calls;
template <int k>
u32 owner_routine() {
  owner_calls.push_back({k, A1});
  return RTS();
}

class KnockoutSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Explode_StepTbl, {0x03AC44, 0x03AC58, 0x03AC9A, 0x039F34});
    wkit::step_table(cart, Eliminat_StepTbl, {0x03AD84, 0x03ADC6});
    wkit::step_table(cart, EliminatChild_StepTbl, {0x03ADFE, 0x03AE46});
    wkit::step_table(cart, Diem_StepTbl, {0x03AEEC, 0x03AF16, 0x039F34, 0x039F34});
    wkit::step_table(cart, Explode_OwnerRoutineTbl, {kOwnerRoutines, kOwnerRoutines + 2, kOwnerRoutines + 4});
    types.routine(kOwnerRoutines, &owner_routine<0>).routine(kOwnerRoutines + 2, &owner_routine<1>);
    types.routine(kOwnerRoutines + 4, &owner_routine<2>);
    types.game(kExplode, 0x03ABCC).game(kDiem, 0x03AE50);
    types.add(kEliminat, &V_BattleObj_Eliminat, "BattleObj_Eliminat");
    types.add(ObjType_EliminatChild, &V_BattleObj_EliminatChild, "BattleObj_EliminatChild");
    types.install();
    for (u32 s : {0x25DB0Au, 0x25BF14u, 0x25E0A6u, 0x25B008u, 0x25D916u, 0x25B62Eu}) skit::anim_script(cart, s, {2});
    cart.l(Eliminat_Picture, 0x230000).l(Eliminat_PictureOther, 0x234000);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(kTargetX);
    bkit::Fighter(kTargetSlot).cls(9).routine(1).x(kTargetX).stats(Battle_EnemyStats);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    wr8(Battle_EnemyStats + Stats_Status, 0x01);
    owner_calls.clear();
    skit::Cast::install();
    wkit::Dma::install();
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  bool knocked_out() const {
    return rd16(fighter_slot(kTargetSlot) + Fighter_Routine) == 7 && rd16(Battle_EnemyStats + Stats_HP) == 0 &&
           (rd8(Battle_EnemyStats + Stats_Status) & Status_Down) != 0;
  }
  okit::Types types{cart};
};

// ---- the knock-out ---------------------------------------------------------------------------
// Explode's and Eliminat's knock-out steps: routine 7, HP 0 and the down bit
// for a reached fighter; nothing for one not reached; nothing outside the
// object's own slot for a target word that is no fighter slot 1-12 (a group,
// or one just outside the range), whatever the word read as its result holds.
TEST_F(KnockoutSkills, KnockOutOnlyOfAReachedSingleTarget) {
  struct Case {
    u16 target, result, other_word;  // other_word: the result word read for target
    bool knocked;
  } cases[] = {
      {kTargetSlot, 1, 0, true},     {kTargetSlot, 0x8000, 0, true}, {kTargetSlot, 0, 0, false},
      {0xFFFF, 0, 0xFFFF, false},    {0xFFFF, 5, 5, false},          {0, 0, 1, false},
      {13, 0, 1, false},
  };
  m68k_func* const steps[] = {&F_03AC9A, &F_03AD84};
  for (m68k_func* step : steps) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << "target " << c.target << " result " << c.result);
      bkit::Fighter(kTargetSlot).routine(1);
      wr16(Battle_EnemyStats + Stats_HP, 55);
      wr8(Battle_EnemyStats + Stats_Status, 0x01);
      skit::target(kTargetSlot, c.result);
      wr16(Battle_Target, c.target);
      if (c.target != kTargetSlot) wr16(Battle_ResultWords + 2 * (s16)c.target, c.other_word);
      Obj(2).type(kExplode | 0x8000).w(BattleObj_Step, 2).w(BattleObj_Countdown, 0).owner(owner());
      A4 = battle_obj_slot(2);
      kit::RamSnapshot snap;
      kit::call_routine(step);
      EXPECT_EQ(knocked_out(), c.knocked);
      if (!c.knocked) {
        for (u32 a : bkit::changed_outside_stack(snap))
          EXPECT_TRUE(a >= battle_obj_slot(2) && a < battle_obj_slot(3)) << std::hex << a;
        EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status), 0x01);
      } else {
        EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status), 0x05) << "the other bits kept";
      }
      EXPECT_EQ(word(2, BattleObj_Step), 3);
    }
  }
}

// ---- Explode ---------------------------------------------------------------------------------
// The blasts, 0xCD written on run 31, one owner routine a run from the
// script until its end byte, the knock-out 31 runs later, and the end step.
TEST_F(KnockoutSkills, ExplodePlaysTheOwnerScriptThenKnocksOut) {
  cart.b(Explode_OwnerScript, {0, 2, 1, 2, 0x81});
  for (u16 result : {0, 3}) {
    SCOPED_TRACE(result);
    okit::clear_slots(0xAA);
    owner_calls.clear();
    bkit::Fighter(kTargetSlot).routine(1);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    skit::target(kTargetSlot, result);
    skit::controller(kExplode, kTargetX);
    int knocked = 0, ended = 0;
    std::vector<int> call_runs;
    std::vector<skit::Sound> sounds = skit::run(120, [&](int n) {
      if (call_runs.size() < owner_calls.size()) call_runs.push_back(n);
      if (knocked == 0 && knocked_out()) knocked = n;
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(word(7, BattleObj_Vram), 0xA1A0);
    EXPECT_EQ(word(7, BattleObj_Countdown) >> 8, 0xC5);
    EXPECT_EQ(owner_calls, (std::vector<OwnerCall>{{0, owner()}, {2, owner()}, {1, owner()}, {2, owner()}}));
    EXPECT_EQ(call_runs, (std::vector<int>{32, 33, 34, 35}));
    EXPECT_EQ(knocked, result ? 67 : 0);
    EXPECT_EQ(ended, 98);
    std::vector<u8> ids;
    int cd = 0;
    for (const skit::Sound& s : sounds) {
      ids.push_back(s.id);
      if (s.id == 0xCD) cd = s.run;
    }
    EXPECT_EQ(cd, 31);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0xBF), result ? 1 : 0) << "the second blast only at a reached target";
  }
}

// ---- Eliminat --------------------------------------------------------------------------------
// The child's picture by the owner's id word: its art queued to the owner's
// tiles, its mapping after the art long, palette line 3.
TEST_F(KnockoutSkills, EliminatChildPictureByOwner) {
  struct Case {
    u16 id;
    u32 record, art;
  } cases[] = {{3, Eliminat_Picture, 0x230000}, {2, Eliminat_PictureOther, 0x234000}, {0x0103, Eliminat_PictureOther, 0x234000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    okit::clear_slots(0xAA);
    wkit::Dma::queued.clear();
    skit::acting_member(c.id);
    skit::target(kTargetSlot, 0);
    skit::controller(kEliminat, kTargetX);
    A4 = battle_obj_slot(2);
    kit::call_routine(V_BattleObj_Eliminat);
    EXPECT_EQ(word(7, BattleObj_Type), ObjType_EliminatChild) << "dormant: not initialised";
    EXPECT_EQ(word(7, BattleObj_Countdown), 33);
    EXPECT_EQ(word(7, BattleObj_Vram), skit::kVram);
    EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Script), c.record);
    EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Mapping), c.record + 4);
    EXPECT_EQ(rd8(battle_obj_slot(7) + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(wkit::Dma::queued, (std::vector<bkit::Transfer>{{c.art, skit::kVram, 0x240}}));
    EXPECT_EQ(word(16, BattleObj_Type), 0) << "no hit: the target was not reached";
  }
}

// The course: the knock-out in run 71 at a reached target, the end in run 107
// with the owner's step 13; the child wakes in its 34th run, flickers by its
// script and frees itself 41 runs after the end byte.
TEST_F(KnockoutSkills, EliminatCourseWithAndWithoutTheTarget) {
  cart.b(EliminatChild_Script, {0, 1, 0, 7, 0x80});
  for (u16 result : {1, 0}) {
    SCOPED_TRACE(result);
    okit::clear_slots(0xAA);
    bkit::Fighter(kTargetSlot).routine(1);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    skit::target(kTargetSlot, result);
    skit::controller(kEliminat, kTargetX);
    int knocked = 0, ended = 0, woke = 0, child_freed = 0;
    std::vector<u8> hidden;
    std::vector<skit::Sound> sounds = skit::run(120, [&](int n) {
      if (woke == 0 && (word(7, BattleObj_Type) & 0x8000)) woke = n;
      if (woke != 0 && n < woke + 6) hidden.push_back(Obj(7).flags() & 0x02 ? 1 : 0);
      if (knocked == 0 && knocked_out()) knocked = n;
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      if (child_freed == 0 && woke != 0 && Obj(7).type() == 0) child_freed = n;
      return child_freed == 0 || ended == 0;
    });
    EXPECT_EQ(woke, 34);
    EXPECT_EQ(hidden, (std::vector<u8>{0, 1, 0, 1, 0, 0})) << "the end byte's run is shown";
    EXPECT_EQ(child_freed, 38 + 41);
    EXPECT_EQ(knocked, result ? 71 : 0);
    EXPECT_EQ(ended, 107);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_FlickerEnd);
    const bool d2 = std::any_of(sounds.begin(), sounds.end(), [](const skit::Sound& s) { return s.id == 0xD2; });
    EXPECT_EQ(d2, result != 0);
  }
}

// ---- Diem ------------------------------------------------------------------------------------
TEST_F(KnockoutSkills, DiemHitsTheReachedTargetAndEndsByResult) {
  for (u16 result : {2, 0}) {
    SCOPED_TRACE(result);
    okit::clear_slots(0xAA);
    skit::target(kTargetSlot, result);
    bkit::Fighter(skit::kOwnerSlot).x(0x0100);
    skit::controller(kDiem, 0x0100);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03AE50);
    EXPECT_EQ(word(7, BattleObj_Vram), 0xA1A0);
    EXPECT_EQ(word(8, BattleObj_Vram), 0x9DE0);
    if (result) {
      struct Hit {
        u16 x, y, start;
      } hits[] = {{kTargetX, 0xD8 + 16, 0xCB20}, {kTargetX - 16, 0xD8, 0xCB28}, {kTargetX + 16, 0xD8, 0xCB30}};
      for (u32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(word(16 + k, BattleObj_X), hits[k].x);
        EXPECT_EQ(word(16 + k, BattleObj_Y), hits[k].y);
        EXPECT_EQ(word(16 + k, BattleObj_Countdown), hits[k].start);
        EXPECT_EQ(word(16 + k, BattleObj_Vram), 0x9B80);
        EXPECT_EQ(rd32(battle_obj_slot(16 + k) + BattleObj_Script), 0x25B008u);
      }
    } else {
      EXPECT_EQ(word(16, BattleObj_Type), 0);
    }
    int ended = 0;
    skit::run(100, [&](int n) {
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, result ? 71 : 31) << "its first run was the call above";
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_KillEnd);
  }
}

}  // namespace
