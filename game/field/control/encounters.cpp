// Random encounters: once per completed step of the leader, on a map that
// allows them and away from tiles of type 1, a roll that starts a battle
// (field routine 0x14) 1 step in 32 on foot and 1 in 128 in a vehicle. The
// first 9 eligible steps after a map load never roll.
#include "game/field/field.h"

namespace {

u32 no_battle() {
  D0 = 0;
  flags_move32(D0);
  return RTS();
}

}  // namespace

// D0.l = 1 with Z clear when a battle starts (GameMode_RoutineIndex =
// 0x14; Field_BattleRequest as it is, 0xFF for a random formation), else
// D0.l = 0 with Z set. Each test that fails ends the call and leaves what
// comes after it untouched: a step ending on an excluded tile keeps its
// step flag and does not count down.
ORBT_ROUTINE(05784E, RunRandomBattles) {
  if (rd8(Field_EncounterEnable) == 0) return no_battle();
  const u8 ground = rd8(Field_CollisionBytes);
  if (ground == 1 || ground == 2) return no_battle();
  // Eight of the cells around the leader: none may be of type 1.
  A0 = 0xFFFF0000u | (Field_AroundTypes + 2);
  setw(D1, 7);
  do {
    if (rd8(A0) == 1) return no_battle();
    A0 += 1;
  } while (DBF(D1));
  A4 = 0xFFFF0000u | Field_ObjectTable;
  if (rd16(A4 + FieldObj_StepX) != 0 || rd16(A4 + FieldObj_StepY) != 0) return no_battle();
  const u8 flags = rd8(Field_StepFlags);
  wr8(Field_StepFlags, flags & ~(1u << StepFlag_Encounter));
  if ((flags & (1u << StepFlag_Encounter)) == 0) return no_battle();
  const u8 count = (u8)(rd8(Field_EncounterCounter) - 1);
  wr8(Field_EncounterCounter, count);
  if (count != 0) return no_battle();
  wr8(Field_EncounterCounter, 1);
  JSR(F_04236C, RA_SELF);  // the next random number
  const u8 mask = rd16(Vehicle_Mode) == 0 ? 0x1F : 0x7F;
  if ((rd8(RNG_Byte) & mask) != 0) return no_battle();
  wr16(GameMode_RoutineIndex, kFieldRoutine_Battle);
  D0 = 1;
  flags_move32(D0);
  return RTS();
}
