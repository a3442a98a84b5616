// The macro target rules: in a round whose commands came from a macro, an
// action that aims at one party member has its target chosen by one of
// these rules (by damage taken, poison, paralysis or being down), named by
// Macro_TargetRuleList. Each writes the chosen fighter slot into the
// action's target word and nothing else; D0-D2, D7, A0 and A1 change.
#include "game/battle/battle.h"

namespace {

enum class Pick { Largest, Smallest };

// Which party members a damage rule looks at (A1 = the statistics block).
using Candidate = bool (*)();
bool not_android_standing() {
  CMP16(rd16(A1 + Stats_Kind), 5);
  if (m68k.Z) return false;
  flags_btst(rd8(A1 + Stats_Status), 2);
  return m68k.Z;
}
bool not_down() {
  setb(D0, rd8(A1 + Stats_Status) & StatusMask_Down);
  flags_move8(D0);
  return m68k.Z;
}
bool android_not_down2() {
  CMP16(rd16(A1 + Stats_Kind), 5);
  if (!m68k.Z) return false;
  flags_btst(rd8(A1 + Stats_Status), 6);
  return m68k.Z;
}

// The damage search over party slots 1-5: among the occupied slots the rule
// takes, the one with the largest damage taken (maximum HP - HP, signed; a
// later slot wins a tie) or with damage strictly smaller than the best so
// far, the best starting at 0 and the result at slot 1.
void damage_search(Candidate candidate, Pick pick) {
  D1 = 0;
  D2 = 1;
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (m68k.Z) goto next;
    A1 = rd32(A0 + Fighter_Stats);
    if (!candidate()) goto next;
    setw(D0, rd16(A1 + Stats_MaxHP));
    setw(D0, SUB16(D0, rd16(A1 + Stats_HP)));
    CMP16(D0, D1);
    if (pick == Pick::Largest ? cc_lt() : cc_ge()) goto next;
    setw(D1, D0);
    setw(D2, rd16(A0 + Fighter_Class));
  next:
    A0 += Fighter_Size;
  } while (DBF(D7));
  wr16(Battle_Target, (u16)D2);
}

// The first occupied party slot not down by 0x04 whose status has `bit`;
// none: the actor.
void first_with(u32 bit) {
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A1 + Stats_Status));
      flags_btst(D0, 2);
      if (m68k.Z) {
        flags_btst(D0, bit);
        if (!m68k.Z) {
          wr16(Battle_Target, rd16(A0 + Fighter_Class));
          return;
        }
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  wr16(Battle_Target, rd16(Battle_Actor));
}

}  // namespace

// The most damaged member who is no android and not down by 0x04.
ORBT_ROUTINE(00588A, Macro_TargetLargestHPDiff) {
  damage_search(not_android_standing, Pick::Largest);
  return RTS();
}

// A member with less damage than none at all (HP above maximum); else
// slot 1.
ORBT_ROUTINE(0058D2, Macro_TargetSmallestHPDiff) {
  damage_search(not_android_standing, Pick::Smallest);
  return RTS();
}

// The first poisoned member not down by 0x04; none: the actor.
ORBT_ROUTINE(00591A, Macro_TargetPoisoned) {
  first_with(0);
  return RTS();
}

// The first paralysed member not down by 0x04; none: the actor.
ORBT_ROUTINE(00595E, Macro_TargetParalyzed) {
  first_with(1);
  return RTS();
}

// The first member down by 0x04, else the first paralysed one who is not,
// else the most damaged as Macro_TargetLargestHPDiff chooses.
ORBT_ROUTINE(0059A2, Macro_TargetDead) {
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      flags_btst(rd8(A1 + Stats_Status), 2);
      if (!m68k.Z) goto found;
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A1 + Stats_Status));
      flags_btst(D0, 2);
      if (m68k.Z) {
        flags_btst(D0, 1);
        if (!m68k.Z) goto found;
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return Macro_TargetLargestHPDiff();
found:
  wr16(Battle_Target, rd16(A0 + Fighter_Class));
  return RTS();
}

// The most damaged member not down (0x44), androids included.
ORBT_ROUTINE(005A0E, Macro_TargetLargestHPDiff2) {
  damage_search(not_down, Pick::Largest);
  return RTS();
}

// The most damaged android not down by 0x40.
ORBT_ROUTINE(005A50, Macro_TargetLargestHPDiff3) {
  damage_search(android_not_down2, Pick::Largest);
  return RTS();
}
