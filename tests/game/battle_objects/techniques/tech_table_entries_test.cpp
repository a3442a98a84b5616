// The technique objects that the game's table holds only through the
// technique type table: each takes its address from its code's entry when
// the cartridge is attached, and a cartridge without the entries leaves
// them out.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

struct Entry {
  u16 code;
  m68k_func* routine;
};
const Entry kEntries[] = {
    {0x0438, &V_BattleObj_Grov},       {0x0448, &V_BattleObj_Zorazi},
    {0x044C, &V_BattleObj_ZoraziChild}, {0x0450, &V_BattleObj_ZoraziChild2},
    {0x0454, &V_BattleObj_GrovChild},  {0x0458, &V_BattleObj_Vegrov},
    {0x045C, &V_BattleObj_Zogrov},     {0x0460, &V_BattleObj_GrovChild2},
    {0x0464, &V_BattleObj_Bruvo},      {0x0468, &V_BattleObj_Dov},
    {0x046C, &V_BattleObj_Rurad},      {0x0470, &V_BattleObj_RuradChild},
};

// Where this test's cartridge puts them (no game routine lies there).
u32 at(u16 code) { return 0x2FD000u + 4u * (code - 0x0400u); }

class TechTableEntries : public ktest::KernelTest {};

TEST_F(TechTableEntries, EachRoutineIsFoundAtItsCodesEntry) {
  // A cartridge without the entries: none of them is in the table.
  for (const Entry& e : kEntries) {
    EXPECT_EQ(m68k_lookup(at(e.code)), nullptr) << std::hex << e.code;
  }
  EXPECT_EQ(m68k_lookup(0), nullptr);
  // The entries written: each routine at the address its entry names, the
  // type runner's way to it included.
  for (const Entry& e : kEntries) cart.l(okit::type_entry(e.code), at(e.code));
  reattach();
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.code);
    EXPECT_EQ(m68k_lookup(at(e.code)), e.routine);
    EXPECT_EQ(m68k_lookup(rd32(okit::type_entry(e.code))), e.routine);
  }
}

}  // namespace
