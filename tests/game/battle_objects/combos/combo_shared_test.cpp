// The routines every combination controller calls: the marks at the owner
// and the members, the members' fighter slots, the pause and resume of all
// palette objects, and a member's normal panel put back on plane A.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::listed;
using okit::Obj;

class ComboShared : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    ckit::Panels::install();
    okit::clear_slots(0xAA);
    ckit::members(cart, {Cmd_Skill, Cmd_Skill, Cmd_Technique, Cmd_Technique});
    ckit::controller(0x0600);
    A4 = battle_obj_slot(2);
  }
};

// Each mark: where it stands, its script, start word and tiles (0: the
// slot's old bytes are left).
TEST_F(ComboShared, MarksStandAtTheirMemberFromSlot7) {
  struct Case {
    m68k_func* fn;
    const char* name;
    u32 at;  // member index
    u16 x_add;
    u32 script;
    u16 start, vram;
  };
  const Case cases[] = {
      {F_03FE2A, "owner", 0, 0, 0xAAAAAAAA, 0xAAAA, 0xAAAA},
      {F_03FE5E, "second", 1, 0, 0xAAAAAAAA, 0xAAAA, 0xAAAA},
      {F_03FE66, "third", 2, 0, 0xAAAAAAAA, 0xAAAA, 0xAAAA},
      {F_03FEC4, "light at owner", 0, 0, 0x25D916, 0xCD10, 0xAAAA},
      {F_03FEBE, "light at second", 1, 0, 0x25D916, 0xCD10, 0xAAAA},
      {F_03FEDE, "cast at owner", 0, 16, 0x25B62E, 0xBB1E, 0x9B80},
      {F_03FED8, "cast at second", 1, 16, 0x25B62E, 0xBB1E, 0x9B80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots(0xAA);
    Obj(7).type(0x0100);  // slot 7 taken: the search goes on
    ckit::controller(0x0600);
    A4 = battle_obj_slot(2);
    kit::call_routine(c.fn);
    u32 a1 = battle_obj_slot(8);
    EXPECT_EQ(A1 & 0xFFFFFF, a1);
    EXPECT_EQ(A0 & 0xFFFFFF, listed(c.at)) << "A0 = the member's fighter slot";
    EXPECT_EQ(rd16(a1 + BattleObj_Type), ObjType_AbilityAnim);
    EXPECT_EQ(rd8(a1 + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
    EXPECT_EQ(rd8(a1 + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd8(a1 + BattleObj_FrameTimer), 0);
    EXPECT_EQ(rd16(a1 + BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd16(a1 + BattleObj_X), ckit::kMemberX[c.at] + c.x_add);
    EXPECT_EQ(rd16(a1 + BattleObj_Y), 0x0100);
    EXPECT_EQ(rd32(a1 + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(a1 + BattleObj_Countdown), c.start);
    EXPECT_EQ(rd16(a1 + BattleObj_Vram), c.vram);
  }
}

TEST_F(ComboShared, MarkAtAGivenFighterKeepsA0) {
  A0 = listed(3);
  kit::call_routine(F_03FE6A);
  EXPECT_EQ(A0 & 0xFFFFFF, listed(3));
  EXPECT_EQ(A1 & 0xFFFFFF, battle_obj_slot(7));
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_X), ckit::kMemberX[3]);
}

TEST_F(ComboShared, MemberSlotsComeFromTheirEntries) {
  struct Case {
    m68k_func* fn;
    u32 k;
  } const cases[] = {{F_03FE9A, 1}, {F_03FEA6, 2}, {F_03FEB2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    D0 = 0x12345678;
    kit::call_routine(c.fn);
    EXPECT_EQ(A0 & 0xFFFFFF, listed(c.k));
    EXPECT_EQ(D0, 0x12340000u | (c.k * 64)) << "D0.w = (slot - 1) x 64";
  }
}

TEST_F(ComboShared, PauseAndResumeReachAllPaletteObjectsFreeOrNot) {
  for (u32 n = 0; n < 32; n++) {
    wr16(palette_obj_slot(n), n % 3 == 0 ? 0 : 7);
    wr8(palette_obj_slot(n) + PaletteObj_Flags, (u8)(n & 0x03));
  }
  kit::call_routine(F_03FEFE);
  EXPECT_EQ(A0 & 0xFFFFFF, Battle_PaletteObjSpare);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd8(palette_obj_slot(n) + PaletteObj_Flags), (n & 3) | 4) << n;
  kit::call_routine(F_03FF16);
  EXPECT_EQ(A0 & 0xFFFFFF, Battle_PaletteObjSpare);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd8(palette_obj_slot(n) + PaletteObj_Flags), n & 3) << n;
}

TEST_F(ComboShared, PanelBackExpandsAndDrawsAsTheMemberAndKeepsA4) {
  // By slot number: the member's normal panel map.
  setw(D0, 2);
  kit::call_routine(F_03ED32);
  EXPECT_EQ(ckit::Panels::calls, ckit::panel_calls(1));
  EXPECT_EQ(A4 & 0xFFFFFF, battle_obj_slot(2));
  // By a given map.
  ckit::Panels::calls.clear();
  A0 = listed(2);
  A2 = 0x2345678;
  kit::call_routine(F_03ED40);
  EXPECT_EQ(ckit::Panels::calls, (std::vector<ckit::PanelCall>{
                                     {0x00A5A2, listed(2), 0x345678, ckit::member_vram(2)},
                                     {0x008612, listed(2), 0x345678, ckit::member_vram(2)}}));
  EXPECT_EQ(A4 & 0xFFFFFF, battle_obj_slot(2));
}

}  // namespace
