// The enemy skill application objects of bank 800 and the VSRAM write
// command. The objects apply their owner's enemy skill in their first run
// and start battle input routine 39 (the result display); hidden, they
// then wait for its handshake and end, handing the turn back or clearing
// the attack's phase for the object that finishes the attack.
//
// Their first run is told by bit 7 of + 0x04, not by the type word, and
// the allocator does not clear that byte: an object in a slot whose
// previous object left bit 7 set skips the application and only waits.
#include "game/battle_objects/bank800/bank800.h"

namespace {

// The first run: the owner's enemy skill applied, input routine 39 started
// with the handshake raised, the object hidden. False on later runs.
#define APPLY_SKILL_ONCE()                                        \
  do {                                                            \
    if (!bset_byte(A4 + BattleObj_Progress, 7)) {                 \
      JSR(F_025474, RA_SELF);                                     \
      JSR(GetEnemySkillEffectAndRange, RA_SELF);                  \
      wr16(Battle_InputRoutine, InputRoutine_EffectMessage);      \
      wr8(Battle_Handshake, 0xFF);                                \
      bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);      \
      return RTS();                                               \
    }                                                             \
  } while (0)

}  // namespace

// The VSRAM write command for address D0.w: D1 := the command long,
// written at A6 as two words (high first); N Z V C cleared.
ORBT_ROUTINE(0249BE, sub_249BE) {
  u32 a = D0 & 0xFFFF;
  D1 = (((a & 0x3FFF) | 0x4000) << 16) | (a >> 14) | 0x0010;
  wr16(A6, (u16)(D1 >> 16));
  wr16(A6 + 2, (u16)D1);
  flags_move32(D1);
  return RTS();
}

// Applies the skill, then, once the result display is over, ends and
// hands the turn back (flag bits 7 and 4 cleared).
ORBT_ROUTINE(024C24, sub_24C24) {
  APPLY_SKILL_ONCE();
  if (rd8(Battle_Handshake) != 0) return RTS();
  body_attack::end_object();
  wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);
  return RTS();
}

// Applies the skill, then, once the result display is over, ends with the
// attack's phase at 0.
ORBT_ROUTINE(024C94, sub_24C94) {
  APPLY_SKILL_ONCE();
  if (rd8(Battle_Handshake) != 0) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  wr8(Battle_AttackPhase, 0);
  return RTS();
}
