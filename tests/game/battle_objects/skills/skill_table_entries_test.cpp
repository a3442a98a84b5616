// The skill objects that the game's table holds only through a cartridge
// table: Eliminat and its child through the type table, Earth's child's and
// the Illusion image's steps through their step tables. Each takes its
// address from its entry when the cartridge is attached; a cartridge without
// the entries leaves them out.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/object_kit.h"

namespace {

class SkillTableEntries : public ktest::KernelTest {};

TEST_F(SkillTableEntries, EachRoutineIsFoundAtItsEntry) {
  struct Entry {
    m68k_func* routine;
    u32 table, entry, at;  // table 0: a long entry, else a word offset from it
  } entries[] = {
      {&V_BattleObj_Eliminat, 0, okit::type_entry(0x0524), 0x2FD000},
      {&V_BattleObj_EliminatChild, 0, okit::type_entry(0x052C), 0x2FD040},
      {&V_EarthAnim_Animate, EarthAnim_StepTbl, EarthAnim_StepTbl, 0x03B178},
      {&V_EarthAnim_Wait, EarthAnim_StepTbl, EarthAnim_StepTbl + 2, 0x03B1A4},
      {&V_IllusionAnim_Init, IllusionAnim_StepTbl, IllusionAnim_StepTbl, 0x03B25A},
      {&V_IllusionAnim_Main, IllusionAnim_StepTbl, IllusionAnim_StepTbl + 2, 0x03B29C},
  };
  for (const auto& e : entries) EXPECT_EQ(m68k_lookup(e.at), nullptr) << std::hex << e.at;
  for (const auto& e : entries) {
    if (e.table) cart.w(e.entry, (u16)(e.at - e.table));
    else cart.l(e.entry, e.at);
  }
  reattach();
  for (const auto& e : entries) {
    SCOPED_TRACE(testing::Message() << std::hex << e.at);
    EXPECT_EQ(m68k_lookup(e.at), e.routine);
  }
  // The type runner's way to Eliminat's pair.
  EXPECT_EQ(m68k_lookup(rd32(okit::type_entry(0x0524))), &V_BattleObj_Eliminat);
  EXPECT_EQ(m68k_lookup(rd32(okit::type_entry(0x052C))), &V_BattleObj_EliminatChild);
}

}  // namespace
