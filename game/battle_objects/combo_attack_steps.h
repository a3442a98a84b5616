// What the combination-attack controllers CondctThnd, GrandCross,
// SilentWave, ShootinStr, Trizaster and Holocaust share: the palette kept
// as the untint target, the attack's four fixed colours, the search for a
// party member by character, a member's panel map put back on plane A, and
// the end of a child's script.
#pragma once

#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/enemy_flinch.h"
#include "game/battle_objects/palette_objects.h"

// Palette_Buf copied into Palette_Target (TRAP #1, 64 words): the untint
// steps move the colours back toward the colours of this moment.
#define COMBO_KEEP_PALETTE()                    \
  do {                                          \
    A0 = 0xFFFF0000u | Palette_Buf;             \
    A1 = 0xFFFF0000u | Palette_Target;          \
    D7 = 63;                                    \
    TRAP(1, RA_SELF);                           \
  } while (0)

// Colours 10-13 of palette line 2: the attack's own colours, written again
// after each tint and untint step.
inline void combo_colours(u16 c10, u16 c11, u16 c12, u16 c13) {
  wr16(Palette_Line2Colour10, c10);
  wr16(Palette_Line2Colour10 + 2, c11);
  wr16(Palette_Line2Colour10 + 4, c12);
  wr16(Palette_Line2Colour10 + 6, c13);
}

// A0 = the first fighter slot from slot 1 whose character word (+ 0x12) is
// `id`. The combinations that search always have that member; the search
// stops after the 12 fighter slots and a battle without the member stops
// through the fatal path rather than reading past the fighter table.
inline void combo_find_member(u32 self, u16 id) {
  A0 = Battle_Fighters;
  for (u32 n = 0;; n++) {
    if (n == Fighter_Count) m68k_fatal("combination member not in the battle", self, id);
    CMP16(rd16(A0 + Fighter_Id), id);
    if (m68k.Z) return;
    A0 += Fighter_Size;
  }
}

// The panel map at `map` of the fighter A0's graphics record expanded into
// its panel map buffer (based at its tiles) and its 6 x 6-cell panel drawn
// into PlaneABuf, with A4 = the fighter; then `after` with A4 still the
// fighter. A4 is the controller again at the end.
#define COMBO_PANEL_BACK(map, after)       \
  do {                                     \
    A1 = rd32(A0 + Fighter_ArtRecord);     \
    A2 = rd32(A1 + (map));                 \
    setw(D1, rd16(A0 + Fighter_Vram));     \
    movem_push_l(1u << 12);                \
    A4 = A0;                               \
    JSR(F_00A5A2, RA_SELF);                \
    JSR(F_008612, RA_SELF);                \
    after;                                 \
    movem_pop_l(1u << 12);                 \
  } while (0)

// The owner's ability-name window drawn again over the panels, with A4 =
// the owner; the controller's A4 is restored.
#define COMBO_OWNER_NAME_WINDOW()             \
  do {                                        \
    movem_push_l(1u << 12);                   \
    A4 = rd32(A4 + BattleObj_Owner);          \
    JSR(F_004BA4, RA_SELF);                   \
    movem_pop_l(1u << 12);                    \
  } while (0)

// The four palette steps of a tint or untint: `line0a` and `line0b` on
// palette line 0, then `lines12` on lines 1 and 2 (D0 = the line's byte
// offset into Palette_Buf).
#define COMBO_PALETTE_STEPS(line0a, line0b, lines12) \
  do {                                               \
    D0 = 0;                                          \
    JSR(line0a, RA_SELF);                            \
    D0 = 0;                                          \
    JSR(line0b, RA_SELF);                            \
    D0 = 32;                                         \
    JSR(lines12, RA_SELF);                           \
    D0 = 64;                                         \
    JSR(lines12, RA_SELF);                           \
  } while (0)

// After a script step of a child: the object frees itself once its script
// has ended; until then, from frame 4 on, it is drawn mirrored.
inline void free_or_flip_from_frame4() {
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    return;
  }
  CMP16(rd16(A4 + BattleObj_AnimFrame), 4);
  if (!cc_lt()) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
}

// After a script step: the object frees itself once its script has ended.
inline void free_at_script_end() {
  if (test_anim_ended()) wr16(A4 + BattleObj_Type, 0);
}
