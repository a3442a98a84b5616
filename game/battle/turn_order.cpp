// The order of a round's turns and the enemies' default targets. Every
// fighter that can act gets an entry keyed by its agility plus a random
// part; the entries are sorted by key (ties keep slot order), a macro may
// force its members into its own order, and each enemy slot gets an attack
// on a party member drawn with the enemies' weights.
#include "game/battle/battle.h"

namespace {

constexpr u32 Entry_Slot = 0, Entry_Key = 2, Entry_Size = 4;

u32 entry(u32 i) { return Battle_TurnOrder + Entry_Size * i; }

// The position (0-8) in Battle_TurnOrder of the party member with this
// character id, found through the party fighter slot whose id word is the
// character id + 1; -1 when no party slot or no entry holds it. Only the
// party slots and the turn order are read.
int turn_position(u32 char_id) {
  u32 slot = 0;
  for (u32 n = 1; n <= 5 && !slot; n++)
    if (rd16(fighter_slot(n) + Fighter_Id) == char_id + 1) slot = n;
  if (!slot) return -1;
  for (u32 i = 0; i < TurnOrder_Entries; i++)
    if (rd16(entry(i) + Entry_Slot) == slot) return (int)i;
  return -1;
}

// True when the macro's member takes part in the reordering: it is in the
// turn order and its status has none of the bits 0xEE. A member the turn
// order does not hold (a macro table naming someone outside the party) is
// passed over like one who cannot act, and its statistics are not read.
bool takes_part(u32 char_id) {
  if (turn_position(char_id) < 0) return false;
  return (rd8(CharStats + Stats_Size * char_id + Stats_Status) & StatusMask_LosesTurn) == 0;
}

u32 macro_char(u32 macro, u32 p) { return rd8(macro + MacroEntry_Size * p + MacroEntry_Char); }
bool macro_in_use(u32 macro, u32 p) { return rd16(macro + MacroEntry_Size * p) != 0; }

// The macro's order: for up to four pairs (a, b) of consecutive members who
// can act, b's entry is moved to just after a's when b would act first.
void macro_order() {
  u32 macro = Macro_Table + Macro_Size * (rd16(Battle_MacroNumber) & 0x7FFF);
  u32 p = 0;
  for (u32 pairs = 0; pairs < 4;) {
    if (p == Macro_Entries - 1 || !macro_in_use(macro, p + 1)) return;
    u32 a = macro_char(macro, p);
    p++;
    if (!takes_part(a)) continue;
    u32 b = macro_char(macro, p);
    while (!takes_part(b)) {
      p++;
      if (p >= Macro_Entries || !macro_in_use(macro, p)) return;
      b = macro_char(macro, p);
    }
    int i = turn_position(a), j = turn_position(b);
    if (i > j) {
      u32 moved = rd32(entry((u32)j));
      for (int k = j; k < i; k++) wr32(entry((u32)k), rd32(entry((u32)k + 1)));
      wr32(entry((u32)i), moved);
    }
    pairs++;
  }
}

}  // namespace

// Battle routine 0x0E, one frame: the turn order of the round, the
// enemies' default commands and the start of the turns (at once in the
// enemies' opening round, else after the enemy-group name windows have
// erased themselves).
ORBT_ROUTINE(0054CC, Battle_OrderTurns) {
  A0 = Battle_Fighters;
  setw(D7, 8);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) & ~Status_WokeUp);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));

  A0 = Battle_TurnOrder;
  setw(D7, TurnOrder_Entries - 1);
  TRAP(0, RA_SELF);

  // The sides that take part: both, the party alone (positive) or the
  // enemies alone (negative).
  D1 = 1;
  setw(D7, 8);
  setb(D0, rd8(Battle_OpeningSide));
  flags_move8(D0);
  if (m68k.N) {
    D1 = Slot_FirstEnemy;
    setw(D7, 3);
  } else if (!m68k.Z) {
    setw(D7, 4);
  }
  A1 = Battle_TurnOrder;
  setw(D0, D1);
  JSR(Battle_GetFighterAddr, RA_SELF);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A2 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A2 + Stats_Status) & StatusMask_NoCommand);
      flags_move8(D0);
      if (m68k.Z) {
        wr16(A1 + Entry_Slot, (u16)D1);
        wr16(A1 + Entry_Key, rd8(A2 + Stats_Agility + Triple_InForce));
        A1 += Entry_Size;
      }
    }
    setw(D1, D1 + 1);
    A0 += Fighter_Size;
  } while (DBF(D7));

  JSR(F_0056F0, RA_SELF);  // the standing party members

  // The random part of each key: r mod (highest key / 2); nine words are
  // drawn whatever the keys, and a divisor of 0 divides nothing.
  D2 = 0;
  A1 = Battle_TurnOrder;
  setw(D7, TurnOrder_Entries - 1);
  do {
    CMP16(rd16(A1 + Entry_Key), D2);
    if (cc_hi()) setw(D2, rd16(A1 + Entry_Key));
    A1 += Entry_Size;
  } while (DBF(D7));
  setw(D2, m68k_lsr(D2, 1, 16));
  A1 = Battle_TurnOrder;
  setw(D7, TurnOrder_Entries - 1);
  do {
    D0 = 0;
    JSR(UpdateRNGSeed2, RA_SELF);
    flags_move16(rd16(A1 + Entry_Key));
    if (!m68k.Z) {
      flags_move16(D2);
      if (!m68k.Z) {
        DIVU(D0, D2, RA_SELF);
        D0 = D0 >> 16 | D0 << 16;
        wr16(A1 + Entry_Key, (u16)ADD16(rd16(A1 + Entry_Key), D0));
      }
    }
    A1 += Entry_Size;
  } while (DBF(D7));

  // Highest key first; equal keys are never swapped.
  setw(D6, 7);
  do {
    A1 = Battle_TurnOrder;
    setw(D7, 7);
    do {
      CMP16(rd16(A1 + Entry_Key), rd16(A1 + Entry_Size + Entry_Key));
      if (m68k.C) {
        D0 = rd32(A1);
        wr32(A1, rd32(A1 + Entry_Size));
        wr32(A1 + Entry_Size, D0);
      }
      A1 += Entry_Size;
    } while (DBF(D7));
  } while (DBF(D6));

  wr16(Battle_TurnNumber, 1);

  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) {
    CMP16(rd16(Battle_MainCursor), MainOption_Macro);
    if (m68k.Z) macro_order();
  }

  // Every enemy slot, occupied or not, attacks a standing party member.
  A2 = Battle_Commands + Command_Size * (Slot_FirstEnemy - 1);
  setw(D7, 3);
  do {
    wr8(A2 + Command_Code, Cmd_Attack);
    wr8(A2 + Command_Id, 0);
    JSR(Enemy_TargetCharacter, RA_SELF);
    wr8(A2 + Command_Target + 1, rd8(A0));
    A2 += Command_Size;
  } while (DBF(D7));

  wr16(Battle_Routine, 0);
  setb(D0, rd8(Battle_OpeningSide));
  flags_move8(D0);
  if (m68k.N) {
    wr16(Battle_Routine, 0x10);
    wr8(Battle_OpeningSide, 0);
    return RTS();
  }
  wr8(Battle_OpeningSide, 0);
  wr16(fighter_slot(Slot_GroupName1) + Fighter_Routine, 3);
  wr16(fighter_slot(Slot_GroupName2) + Fighter_Routine, 3);
  return RTS();
}

// Battle_StandingMembers: the party slots 1-5, in order, that are occupied
// and not down (0x04, 0x40), by their class word's low byte, and their
// count. A0-A2 are kept; D1 = the count, D7.w = 0xFFFF.
ORBT_ROUTINE(0056F0, sub_56F0) {
  movem_push_l(0x0700);  // a0-a2
  A0 = Battle_Fighters;
  A1 = Battle_StandingMembers + 1;
  D1 = 0;
  setw(D7, 4);
  do {
    setw(D0, rd16(A0 + Fighter_Class));
    flags_move16(D0);
    if (!m68k.Z) {
      A2 = rd32(A0 + Fighter_Stats);
      if ((rd8(A2 + Stats_Status) & StatusMask_Down) == 0) {
        setw(D1, D1 + 1);
        wr8(A1, (u8)D0);
        A1++;
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  wr8(Battle_StandingMembers, (u8)D1);
  movem_pop_l(0x0700);
  return RTS();
}

// A standing party member for an enemy to attack: A0 = its entry in
// Battle_StandingMembers, at the first of the list's thresholds for the
// count that the random byte reaches (the last member when it reaches
// none; the first when fewer than two stand). Changes D0-D2 and A1.
ORBT_ROUTINE(005730, Enemy_TargetCharacter) {
  JSR(UpdateRNGSeed2, RA_SELF);
  A0 = Battle_StandingMembers + 1;
  D1 = 0;
  setb(D1, rd8(Battle_StandingMembers));
  CMP8(D1, 2);
  if (m68k.C) return RTS();
  A1 = Enemy_TargetWeightTbl - 2 + D1;
  D2 = 0;
  setb(D2, rd8(A1));
  A1 += D2;
  setw(D1, D1 - 2);
  do {
    CMP8(D0, rd8(A1));
    A1++;
    if (!m68k.C) return RTS();
    A0++;
  } while (DBF(D1));
  return RTS();
}
