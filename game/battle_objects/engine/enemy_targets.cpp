// The enemy attack objects' target helpers: the attacking enemy's skill
// and whether it took effect on the linked member, striking the linked
// fighter down, putting the affected members to sleep, a random present
// enemy, and one step of a walk over the fighter slots. The object is at
// A4, its link (the target's fighter slot) at + 0x38, its owner (the
// enemy's) at + 0x3C.
#include "game/battle_objects/battle_objects.h"

namespace {

// A fighter is down by bit 6 of its status when its record's kind word is
// 5, else by bit 2.
inline u32 down_bit(u32 stats) { return rd16(stats + Stats_Kind) == 5 ? 6 : 2; }

// Draws made by the random enemy pick since its caller called it.
int g_enemy_draws = 0;
// Draws after which the pick stops drawing and takes the first present
// enemy.
constexpr int kEnemyDrawLimit = 16;

}  // namespace

// A2 = the owner; D2 = its current action word, zero-extended (N, Z from
// it).
ORBT_ROUTINE(025474, sub_25474) {
  A2 = rd32(A4 + BattleObj_Owner);
  D2 = rd16(A2 + Fighter_AbilityId);
  flags_move16(D2);
  return RTS();
}

// Applies the owner's enemy skill to its targets, then D0.b = 0xFF when it
// took no effect on the linked party member, else D0 = 0. D1.w = the
// member's byte offset in Battle_EffectTargets (0, 2, 4, 6, 8 for the slots
// at 0xFF4400 + 0x40 n).
ORBT_ROUTINE(0250A2, sub_250A2) {
  JSR(F_025474, RA_SELF);
  JSR(GetEnemySkillEffectAndRange, RA_SELF);
  u16 took = link_effect_entry();
  if (took == 0) {
    setb(D0, 0xFF);
  } else {
    D0 = 0;
    flags_move32(0);
  }
  return RTS();
}

// Strikes the linked fighter down: routine 7, hit points 0 and its down
// bit set. A3 = its statistics record.
ORBT_ROUTINE(025048, sub_25048) {
  A3 = rd32(A4 + BattleObj_Link);
  wr16(A3 + Fighter_Routine, 7);
  A3 = rd32(A3 + Fighter_Stats);
  wr16(A3 + Stats_HP, 0);
  CMP16(rd16(A3 + Stats_Kind), 5);
  u32 bit = m68k.Z ? 6 : 2;
  bset_byte(A3 + Stats_Status, bit);
  return RTS();
}

// Puts to sleep (status bit 3) every party slot 1-5 whose Battle_EffectTargets
// word is nonzero, occupied or not. Leaves A1 past the five words, A2 at
// fighter slot 6, D0.w = slot 5's word, D6 = 3, D7.w = 0xFFFF, A3 the last
// record changed.
ORBT_ROUTINE(025074, sub_25074) {
  A1 = Battle_EffectTargets;
  A2 = Battle_Fighters;
  D6 = 3;
  setw(D7, 4);
  do {
    setw(D0, rd16(A1));
    A1 += 2;
    flags_move16(D0);
    if (!m68k.Z) {
      A3 = rd32(A2 + Fighter_Stats);
      bset_byte(A3 + Stats_Status, D6);
    }
    A2 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// One draw of the random enemy pick: D0.w = 2 x (draw AND 3) picks one of
// the four entries through the jump table.
#define ENEMY_PICK_DRAW()                                            \
  do {                                                               \
    g_enemy_draws++;                                                 \
    JSR(UpdateRNGSeed2, RA_SELF);                                    \
    setw(D0, (D0 & 3) << 1);                                         \
    setw(D0, rd16(EnemyPick_JumpTbl + (D0 & 0xFFFF)));               \
    return m68k_call(EnemyPick_JumpTbl + sx16(D0));                  \
  } while (0)

// A random present enemy: A2 = its fighter slot, D0 = its slot number
// (6-9), N = Z = V = C = 0. The entries draw again while they meet an
// empty slot; a draw does not move the random seed far (only its high word
// turns by one bit), so with no enemy present, or with a seed whose turns
// never reach a present enemy's slot, the draws would go on for ever. The
// pick therefore draws at most 16 times and then takes the first present
// enemy of slots 6-9, or slot 6 when none is.
ORBT_ROUTINE(025100, sub_25100) {
  g_enemy_draws = 0;
  ENEMY_PICK_DRAW();
}

namespace {

// An entry's result: A2 = the slot, D0 = its number.
inline u32 enemy_picked(u32 slot) {
  A2 = fighter_slot(slot);
  D0 = slot;
  flags_move32(D0);
  return RTS();
}

// After an empty slot: the next draw, or the first present enemy once the
// draws are used up.
u32 enemy_redraw(ORBT_CALLER) {
  if (g_enemy_draws >= kEnemyDrawLimit) {
    for (u32 s = Slot_FirstEnemy; s < Slot_FirstEnemy + 4; s++)
      if (rd16(fighter_slot(s) + Fighter_Class) != 0) return enemy_picked(s);
    return enemy_picked(Slot_FirstEnemy);
  }
  ENEMY_PICK_DRAW();
}

// Entry for slot s: the slot when present, else another draw.
u32 enemy_entry(ORBT_CALLER, u32 s) {
  A2 = fighter_slot(s);
  flags_move16(rd16(A2 + Fighter_Class));
  if (m68k.Z) return enemy_redraw(SELF);
  return enemy_picked(s);
}

}  // namespace

ORBT_ROUTINE(02511C, sub_2511C) { return enemy_entry(SELF, 6); }
ORBT_ROUTINE(02512C, sub_2512C) { return enemy_entry(SELF, 7); }
ORBT_ROUTINE(02513C, sub_2513C) { return enemy_entry(SELF, 8); }
ORBT_ROUTINE(02514C, sub_2514C) { return enemy_entry(SELF, 9); }

// One step of a walk over the fighter slots: A2 = the next slot (A2 + 64);
// D2 = 0 when it is empty or its fighter down, else D2.b = 0xFF, A1 =
// BattleObj_PartyXTbl and D1.w = its word at D0.w; A3 = the slot's record
// when occupied; D0.w + 2 in every case (flags from that).
ORBT_ROUTINE(02515C, sub_2515C) {
  A2 += Fighter_Size;
  D2 = 0;
  if (rd16(A2 + Fighter_Class) != 0) {
    A3 = rd32(A2 + Fighter_Stats);
    if ((rd8(A3 + Stats_Status) >> down_bit(A3) & 1) == 0) {
      A1 = BattleObj_PartyXTbl;
      setw(D1, rd16(A1 + sx16(D0)));
      setb(D2, 0xFF);
    }
  }
  setw(D0, ADD16(D0, 2));
  return RTS();
}
