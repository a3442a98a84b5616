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
#include "game/battle_objects/engine/palette_objects.h"

// The owner's step words the controllers write: the attack pose (with its
// countdown) and the state after the animation.
inline constexpr u16 ComboStep_Pose = 4, ComboStep_AfterShow = 6;

// Colours 10-13 of palette line 2 written with the attack's fixed colours,
// as many as given.
inline void combo_colours(std::initializer_list<u16> colours) {
  u32 at = Palette_AbilityColours;
  for (u16 c : colours) {
    wr16(at, c);
    at += 2;
  }
}

// True when the command byte at `command` (Combo_Member1Command, ...) is a
// skill (CMP, flags kept).
inline bool combo_member_used_skill(u32 command) {
  CMP8(rd8(command), Cmd_Skill);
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
    if (combo_member_used_skill(Combo_Member1Command)) {          \
      JSR(F_03FEC4, RA_SELF); /* the 0xCD light at the owner */   \
      wr16(A1 + BattleObj_Vram, (vram));                          \
    }                                                             \
    if (combo_member_used_skill(Combo_Member2Command)) {          \
      JSR(F_03FEBE, RA_SELF); /* the 0xCD light at member 2 */    \
      wr16(A1 + BattleObj_Vram, (vram));                          \
    }                                                             \
    JSR(F_03FEDE, RA_SELF); /* the cast picture at the owner */   \
    JSR(F_03FED8, RA_SELF); /* the cast picture at member 2 */    \
  } while (0)

// Palette_Buf kept whole in Palette_Target (TRAP #1, 64 words) as the
// untint's target.
#define COMBO_SAVE_PALETTE() \
  do {                       \
    A0 = Palette_Buf;        \
    A1 = Palette_Target;     \
    D7 = 63;                 \
    TRAP(1, RA_SELF);        \
  } while (0)

// The palette kept, then the palette steps held back on the quiet maps.
#define COMBO_KEEP_PALETTE()                \
  do {                                      \
    COMBO_SAVE_PALETTE();                   \
    wr8(Battle_LargeAnimRunning, 0xFF);     \
  } while (0)

// The palette step `step` on palette lines 1 and 2 (D0 = 32, then 64).
#define COMBO_LINES12_STEP(step) \
  do {                           \
    D0 = 32;                     \
    JSR(step, RA_SELF);          \
    D0 = 64;                     \
    JSR(step, RA_SELF);          \
  } while (0)

// The four palette steps of a tint or untint: with D0 = 0 (line 0)
// `line0a` then `line0b`, then `lines12` with D0 = 0x20 and 0x40 (lines 1
// and 2). The steps leave D0 as they find it.
#define COMBO_PALETTE_STEPS(line0a, line0b, lines12) \
  do {                                               \
    D0 = 0;                                          \
    JSR(line0a, RA_SELF);                            \
    JSR(line0b, RA_SELF);                            \
    COMBO_LINES12_STEP(lines12);                     \
  } while (0)

// A tint or untint step once the countdown has gone below 0: the next step
// after 4 more frames; on line 0 the palette steps `line0a` then `line0b`,
// on lines 1 and 2 the step `lines12`; the caller then writes its colours.
#define COMBO_TINT(line0a, line0b, lines12)   \
  do {                                        \
    if (!countdown_below_zero()) return RTS(); \
    wr16(A4 + BattleObj_Countdown, 4);        \
    NEXT_STEP();                              \
    COMBO_PALETTE_STEPS(line0a, line0b, lines12); \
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

// The panel map at `map` of the fighter A0's graphics record back as its
// panel (MEMBER_PANEL_BACK), then `after` with A4 still the fighter; A4 is
// the controller again at the end.
#define COMBO_PANEL_BACK(map, after)       \
  do {                                     \
    A1 = rd32(A0 + Fighter_ArtRecord);     \
    A2 = rd32(A1 + (map));                 \
    movem_push_l(1u << 12);                \
    MEMBER_PANEL_BACK();                   \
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

// The object A1 drawn with the tiles of the member whose character word is
// `id` (combo_find_member): that member as its owner, its tiles as the
// object's, palette line 3, the script from its first frame.
inline void combo_in_member_tiles(u32 self, u16 id) {
  combo_find_member(self, id);
  wr32(A1 + BattleObj_Owner, A0);
  wr16(A1 + BattleObj_Vram, rd16(A0 + Fighter_Vram));
  wr8(A1 + BattleObj_TileHigh, 0x60);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
}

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

// True when the first enemy slot holds enemy 0x85, 0x86 or 0x87: the
// attacks that redraw plane B or scroll the planes leave that work out for
// them.
inline bool combo_special_enemy() {
  u16 id = rd16(Battle_FirstEnemyId);
  CMP16(id, 0x85);
  if (cc_lt()) return false;
  CMP16(id, 0x87);
  return !cc_gt();
}

// Plane B rows 0-23 queued for VRAM (plane B's name table).
#define SEND_PLANE_B_ROWS()                              \
  do {                                                   \
    D0 = m68k_lsr(0xFFFF0000u | PlaneBBuf, 1, 32);       \
    setw(D1, 0xE000);                                    \
    setw(D2, Holocaust_PlaneBWords);                     \
    JSR(QueueDMACommands, RA_SELF);                      \
  } while (0)

// A0 = the fighter slot of the combination's member 1 or 2 told apart by
// its character word (+ 0x12) `id`: with `with` true the member whose word
// is `id` when member 1's is (else member 2), with `with` false the other
// one (member 2 when member 1's word is `id`, else member 1). D0.w as
// Battle_GetFighterAddr leaves it.
#define COMBO_PICK_MEMBER(id, with)                       \
  do {                                                    \
    setw(D0, rd16(Combo_Member1Slot));                    \
    JSR(Battle_GetFighterAddr, RA_SELF);                  \
    CMP16(rd16(A0 + Fighter_Id), (id));                   \
    if (m68k.Z != (with)) {                               \
      setw(D0, rd16(Combo_Member2Slot));                  \
      JSR(Battle_GetFighterAddr, RA_SELF);                \
    }                                                     \
  } while (0)

// The panel map at `map` of the graphics record of the fighter A0 drawn as
// its panel (F_03ED40).
#define COMBO_MAP_AS_PANEL(map)              \
  do {                                       \
    A1 = rd32(A0 + Fighter_ArtRecord);       \
    A2 = rd32(A1 + (map));                   \
    JSR(F_03ED40, RA_SELF);                  \
  } while (0)
