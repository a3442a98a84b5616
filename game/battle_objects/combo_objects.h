// What the combination attacks' controllers share. A controller is made by
// its first member's combination routine in the first free slot from slot
// 2, with that member as owner; it is hidden, marks the members with
// ability animation objects, keeps the palette as the tint's target, tints
// and untints palette lines 0-2 with the attack's own colours over line
// 2's colours 10-13, runs a palette object, sets the owner's attack pose,
// puts the members' panels back and hands the turn back through the
// owner's step word.
#pragma once

#include <initializer_list>

#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/palette_objects.h"

// Battle_ComboMembers, member n from 0 (the owner): its fighter slot number
// (w) and its command byte (Cmd_Technique or Cmd_Skill).
inline constexpr u32 combo_member_slot(u32 n) { return Battle_ComboMemberList + 4 * n; }
inline constexpr u32 combo_member_command(u32 n) { return Battle_ComboMemberList + 4 * n + 2; }

// The owner's step words the controllers write: the attack pose (with its
// countdown) and the state after the animation.
inline constexpr u16 ComboStep_Pose = 4, ComboStep_AfterShow = 6;

// The long of a fighter's graphics record that holds its normal pose's
// compressed panel map.
inline constexpr u32 ArtRecord_NormalPanelMap = 10;

// Colours 10-13 of palette line 2 written with the attack's fixed colours,
// as many as given.
inline void combo_colours(std::initializer_list<u16> colours) {
  u32 at = Palette_AbilityColours;
  for (u16 c : colours) {
    wr16(at, c);
    at += 2;
  }
}

// True when member n's command byte is a skill (CMP, flags kept).
inline bool combo_member_used_skill(u32 n) {
  CMP8(rd8(combo_member_command(n)), Cmd_Skill);
  return m68k.Z;
}

// The owner's attack pose for `pose` frames (A0 = the owner).
inline void combo_owner_pose(u16 pose) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ComboStep_Pose);
  wr16(A0 + Fighter_Timer, pose);
}

// The owner moved on to the state after the animation (A0 = the owner).
inline void combo_owner_after_show() {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ComboStep_AfterShow);
}

// The members' marks on the first run: the 0xCD cast light at the owner
// and at the second member for each whose command is a skill (tiles
// `vram`), then the 0xBB cast pictures at both. Leaves A0 = the second
// member's fighter slot.
#define COMBO_MEMBER_MARKS(vram)                                  \
  do {                                                            \
    if (combo_member_used_skill(0)) {                             \
      JSR(F_03FEC4, RA_SELF); /* the 0xCD light at the owner */   \
      wr16(A1 + BattleObj_Vram, (vram));                          \
    }                                                             \
    if (combo_member_used_skill(1)) {                             \
      JSR(F_03FEBE, RA_SELF); /* the 0xCD light at member 2 */    \
      wr16(A1 + BattleObj_Vram, (vram));                          \
    }                                                             \
    JSR(F_03FEDE, RA_SELF); /* the cast picture at the owner */   \
    JSR(F_03FED8, RA_SELF); /* the cast picture at member 2 */    \
  } while (0)

// Palette_Buf kept whole in Palette_Target (TRAP #1, 64 words) as the
// untint's target, and the palette steps held back on the quiet maps.
#define COMBO_KEEP_PALETTE()                   \
  do {                                         \
    A0 = Palette_Buf;                          \
    A1 = Palette_Target;                       \
    D7 = 63;                                   \
    TRAP(1, RA_SELF);                          \
    wr8(Battle_LargeAnimRunning, 0xFF);        \
  } while (0)

// A tint or untint step once the countdown has gone below 0: the next step
// after 4 more frames; on line 0 the palette steps `line0a` then `line0b`,
// on lines 1 and 2 the step `lines12`; the caller then writes its colours.
#define COMBO_TINT(line0a, line0b, lines12)   \
  do {                                        \
    if (!countdown_below_zero()) return RTS(); \
    wr16(A4 + BattleObj_Countdown, 4);        \
    NEXT_STEP();                              \
    D0 = 0;                                   \
    JSR(line0a, RA_SELF);                     \
    JSR(line0b, RA_SELF);                     \
    D0 = 0x20;                                \
    JSR(lines12, RA_SELF);                    \
    D0 = 0x40;                                \
    JSR(lines12, RA_SELF);                    \
  } while (0)

// The palette-object step once the countdown has gone below 0: palette
// routine `routine` on line 2, kept in the owner's Fighter_CastPaletteObj
// (0 when none was free), the next step after 4 more frames.
#define COMBO_PALETTE_OBJECT(routine)                                  \
  do {                                                                 \
    if (!countdown_below_zero()) return RTS();                         \
    NEXT_STEP();                                                       \
    wr16(A4 + BattleObj_Countdown, 4);                                 \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (routine));       \
                       wr16(A0 + PaletteObj_Line, 0x0040););           \
    A1 = rd32(A4 + BattleObj_Owner);                                   \
    wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));            \
  } while (0)

// A party member's normal panel back on plane A: A0 = its fighter slot, A1
// = its graphics record, A2 = the compressed map; A4 becomes the member.
#define MEMBER_PANEL_BACK()                                     \
  do {                                                          \
    setw(D1, rd16(A0 + Fighter_Vram));                          \
    A4 = A0;                                                    \
    JSR(F_00A5A2, RA_SELF); /* the map into its panel buffer */ \
    JSR(F_008612, RA_SELF); /* the panel drawn on plane A */    \
  } while (0)
