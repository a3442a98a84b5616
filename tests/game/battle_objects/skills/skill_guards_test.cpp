// The guards of the skill objects, one row each: what they do when a table
// they take from is full or a word they index with is out of range. Each
// row arranges its case, runs the routine and checks that nothing outside
// the tables is written or read and that the show still ends as it should.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle_objects/skills/side_skill_kit.h"

namespace {

using sskit::made;
using sskit::owner;
using sskit::results;

class SkillGuards : public sskit::SideSkillTest {
 protected:
  void SetUp() override {
    SideSkillTest::SetUp();
    wkit::step_table(cart, MedicPw_StepTbl, {0x03C97E, 0x03C994, sskit::kForeignStep});
    wkit::step_table(cart, MavlayShld_StepTbl, {0x03D79A, 0x03D7C6});
    skit::anim_script(cart, 0x25D240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});  // MavlayShld's
    skit::anim_script(cart, 0x25D708, {3, 3});
  }
};

// Party slots 1-5 with statistics blocks, androids where `android` says.
void party_kinds(std::initializer_list<bool> android) {
  u32 n = 1;
  for (bool a : android) {
    bkit::Fighter(n).stats(CharStats + Stats_Size * n);
    wr16(CharStats + Stats_Size * n + Stats_Kind, a ? 5 : 1);
    wr8(CharStats + Stats_Size * n + Stats_Status, 0);
    n++;
  }
}

// MedicPw's member object on party slot 3 at X `x`, the member down, one
// run from showing its script's first (drawn) frame; already initialised.
void member_object_on_down_member(u16 x) {
  party_kinds({false, false, false, false, false});
  bkit::Fighter(3).x(x);
  wr8(CharStats + Stats_Size * 3 + Stats_Status, Status_Down);
  wr16(Battle_Actor, 1);
  wr16(owner() + Fighter_WindowX, 0);
  okit::Obj(16).type(ObjType_MedicPwChild | 0x8000).flags(0x02).owner(fighter_slot(3)).script(0x25D708).frame(0).timer(0).w(BattleObj_Countdown, 0);
}

struct Guard {
  const char* name;
  std::function<void(SkillGuards&)> check;
};

// Fills the bytes from `from` for `n` with a pattern and tells whether they
// still hold it. The spare palette record's flag byte is left out: the
// search clears it.
void fence(u32 from, u32 n) {
  for (u32 i = 0; i < n; i++) wr8(from + i, (u8)(0x5A ^ i));
}
bool fence_intact(u32 from, u32 n) {
  for (u32 i = 0; i < n; i++)
    if (from + i != Battle_PaletteObjSpare + PaletteObj_Flags && rd8(from + i) != (u8)(0x5A ^ i)) return false;
  return true;
}

const std::vector<Guard> kGuards = {
    {"full object table: the ring's 48 objects and the caster's stay in the table",
     [](SkillGuards& t) {
       results({6, 7, 8, 9});
       for (u32 n = 3; n < BattleObj_Count; n++) okit::Obj(n).type(0x0600);
       fence(BattleObj_Table_End, 0x80);
       int end = t.first_frame(F_03BE84, 200, [] { return okit::Obj(2).type() == 0; });
       EXPECT_EQ(end, 131) << "the show still ends";
       EXPECT_EQ(rd16(owner() + Fighter_Step), 15);
       EXPECT_TRUE(fence_intact(BattleObj_Table_End, 0x80)) << "nothing past slot 63";
       for (u32 n = 3; n < BattleObj_Count - 1; n++) EXPECT_EQ(okit::Obj(n).type(), 0x0600) << n;
       EXPECT_EQ(okit::Obj(63).type(), ObjType_AbilityAnim) << "the last slot is overwritten";
       EXPECT_EQ(rd16(battle_obj_slot(63) + BattleObj_Countdown), 0xCA2A) << "the ring's last element";
     }},
    {"full object table: Nedavis's child lands in the last slot and nothing past it",
     [](SkillGuards& t) {
       results({6, 9});
       for (u32 n = 3; n < BattleObj_Count; n++) okit::Obj(n).type(0x0600);
       fence(BattleObj_Table_End, 0x80);
       t.run(F_03BCD8, 1);
       EXPECT_TRUE(fence_intact(BattleObj_Table_End, 0x80));
       EXPECT_EQ(okit::Obj(63).type(), ObjType_NedavisChild);
       EXPECT_EQ(okit::Obj(62).type(), 0x0600);
     }},
    {"full palette table: Blessing keeps 0 for its palette object and frees nothing",
     [](SkillGuards& t) {
       results({1, 2});
       for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), (u16)(n + 1));
       fence(Battle_PaletteObjSpare, 0x20);
       wr32(owner() + Fighter_CastPaletteObj, 0x12345678);
       int step3 = t.first_frame(F_03C52C, 120, [] { return sskit::foreign_runs > 0; });
       EXPECT_EQ(step3, 79) << "the show goes on to its next step";
       EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0u);
       EXPECT_TRUE(fence_intact(Battle_PaletteObjSpare, 0x20)) << "nothing written to the spare record";
       for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), n + 1) << "none freed";
     }},
    {"full palette table: Warva keeps 0 for its palette object",
     [](SkillGuards& t) {
       results({3});
       for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 7);
       fence(Battle_PaletteObjSpare, 0x20);
       t.first_frame(F_03C644, 120, [] { return sskit::foreign_runs > 0; });
       EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0u);
       EXPECT_TRUE(fence_intact(Battle_PaletteObjSpare, 0x20));
     }},
    {"full palette table: SwiftHelm and MavlayShld keep 0 for their palette object and end as usual",
     [](SkillGuards& t) {
       struct Item {
         m68k_func* fn;
         int ends;
       };
       for (const Item& item : {Item{F_03D30C, 37}, Item{F_03D748, 13}}) {
         SCOPED_TRACE(item.ends);
         t.arrange();
         for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), (u16)(n + 1));
         fence(Battle_PaletteObjSpare, 0x20);
         wr32(owner() + Fighter_CastPaletteObj, 0x12345678);
         wr16(owner() + Fighter_Step, 0);
         int end = t.first_frame(item.fn, 60, [] { return okit::Obj(2).type() == 0; });
         EXPECT_EQ(end, item.ends);
         EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
         EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0u);
         EXPECT_TRUE(fence_intact(Battle_PaletteObjSpare, 0x20)) << "nothing written to the spare record";
         for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), n + 1) << "none freed";
       }
     }},
    {"StasisBm with a target word outside 1-9 makes no hit and reads no word past the tables",
     [](SkillGuards& t) {
       // The word such a target would index is set, so reading it would
       // make a target object.
       for (u16 target : {0x0000, 0x000A, 0xFFFF, 0xFFFE, 0x8000, 0x7FFF}) {
         SCOPED_TRACE(target);
         t.arrange();
         results({6, 7, 8, 9});
         wr16(Battle_Target, target);
         s32 index = (s16)target;
         if (index >= -40 && index <= 40) wr16(Battle_ResultWords + (u32)(2 * index), 0x0101);
         t.run(F_03C2A4, 1);
         auto objs = made();
         ASSERT_EQ(objs.size(), 1u) << "only the caster's beam";
         EXPECT_EQ(objs[0].slot, 7u);
         EXPECT_EQ(sskit::foreign_runs, 1) << "its step still runs";
       }
     }},
    {"MedicPw with every present member an android goes on without Battle_CastDone",
     [](SkillGuards& t) {
       party_kinds({true, true, true, true, true});
       bkit::Fighter(5).cls(0);
       wr8(Battle_CastDone, 0x55);
       int closing = t.first_frame(F_03C8E6, 60, [] { return rd16(battle_obj_slot(2) + BattleObj_Step) == 2; });
       EXPECT_EQ(closing, 32) << "the run after the cast step";
       EXPECT_EQ(rd8(Battle_CastDone), 0);
       EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 50);
       for (u32 n = 3; n < BattleObj_Count; n++) EXPECT_NE(okit::Obj(n).type() & 0x7FFF, ObjType_MedicPwChild) << n;
     }},
    {"MedicPw with one member that is not an android still waits for Battle_CastDone",
     [](SkillGuards& t) {
       party_kinds({true, true, false, true, true});
       int closing = t.first_frame(F_03C8E6, 60, [] { return rd16(battle_obj_slot(2) + BattleObj_Step) == 2; });
       EXPECT_EQ(closing, 0);
       EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Step), 1);
     }},
    {"full object table: MedicPw's member objects and sounds stay in the table",
     [](SkillGuards& t) {
       party_kinds({false, false, false, false, false});
       for (u32 n = 3; n < BattleObj_Count; n++) okit::Obj(n).type(0x0600);
       fence(BattleObj_Table_End, 0x80);
       t.run(F_03C8E6, 1);
       EXPECT_TRUE(fence_intact(BattleObj_Table_End, 0x80)) << "nothing past slot 63";
       for (u32 n = 3; n < BattleObj_Count - 1; n++) EXPECT_EQ(okit::Obj(n).type(), 0x0600) << n;
     }},
    {"a member panel X below 152 writes nothing outside PlaneABuf",
     [](SkillGuards& t) {
       for (u16 x : {0x0000, 0x0090, 0x0097, 0x8000}) {
         SCOPED_TRACE(x);
         t.arrange();
         member_object_on_down_member(x);
         // Marked, so a cell cleared there shows: the RAM after PlaneABuf up
         // to the object table, where a column worked out from such an X
         // lands.
         for (u32 a = PlaneBBuf; a < Battle_ObjectSlots; a++) wr8(a, 0x5A);
         kit::RamSnapshot snap;
         A4 = battle_obj_slot(16);
         kit::call_routine(F_03C9AE);
         for (u32 a : bkit::changed_outside_stack(snap)) {
           const bool own = a >= battle_obj_slot(16) && a < battle_obj_slot(17);
           const bool plane = a >= PlaneABuf && a < PlaneBBuf;
           EXPECT_TRUE(own || plane || a == CharStats + Stats_Size * 3 + Stats_Status) << std::hex << a;
         }
         EXPECT_EQ(rd8(CharStats + Stats_Size * 3 + Stats_Status), Status_Down | Status_WokeUp);
       }
       // At X 152 and more the panel's cells are cleared as usual.
       t.arrange();
       member_object_on_down_member(0x0098);
       for (u32 r = 15; r <= 20; r++) wr16(plane_cell(PlaneABuf, 5, r), 0x1234);
       A4 = battle_obj_slot(16);
       kit::call_routine(F_03C9AE);
       for (u32 r = 15; r <= 20; r++) EXPECT_EQ(rd16(plane_cell(PlaneABuf, 5, r)), 0) << r;
     }},
};

TEST_F(SkillGuards, EachGuardHolds) {
  for (const Guard& g : kGuards) {
    SCOPED_TRACE(g.name);
    arrange();
    g.check(*this);
  }
}

}  // namespace
