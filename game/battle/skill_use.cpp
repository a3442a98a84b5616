// The Skill command of a party member, one step a frame: on the first
// frame a use of the skill counted and, for a skill that needs one, a hand
// weapon looked for (either failing takes the refused wait); then the
// skill's art, palette and focus, the name window, the launcher (after which
// the skill's animation objects move the step word on), the results and
// the effect message, and the turn handed back. Also the casting poses the
// launchers and the animation objects put a member in.
#include "game/battle/ability_use.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kStanding = 4;
constexpr u16 kSkillCueBase = 0x8C;
constexpr u16 kSkillArtVram = 0x9B80, kSkillArtVramAlt = 0x9C40;
constexpr u16 kAltVramCue1 = 0x92, kAltVramCue2 = 0xA4;
constexpr u16 kCentreX = 0x120;
constexpr u16 kMessageStep = 15;

// D0.b = the type of the item at `hand` of the member's record; true for a
// hand weapon (types 1-4). A macro: its call is the routine's own.
#define HAND_WEAPON(hand, ok)                                            \
  do {                                                                   \
    setb(D0, rd8(rd32(A4 + Fighter_Stats) + Stats_Equipment + (hand)));  \
    JSR(Battle_GetItemType, RA_SELF);                                    \
    ok = (u8)(D0 - 1) <= 3;                                              \
  } while (0)

}  // namespace

// Fighter routine of the Skill command.
ORBT_ROUTINE(009B72, Character_DoSkill) {
  if (ability_first_frame()) {
    JSR(F_009C2C, RA_SELF);
    bool usable = !m68k.N;
    if (usable) {
      const u16 id = rd16(A4 + Fighter_AbilityId);
      if (rd8(SkillData + Ability_RecordSize * id + Skill_Flags) & SkillFlag_NeedsWeapon) {
        bool ok = false;
        HAND_WEAPON(0, ok);
        if (!ok) HAND_WEAPON(1, ok);
        usable = ok;
      }
    }
    if (usable) {
      wr16(A4 + Fighter_Step, 0);
      JSR(F_00A656, RA_SELF);
    } else {
      wr16(A4 + Fighter_Step, AbilityStep_Refused);
    }
  }
  return ability_step_frame(SELF, CharSkill_StepTbl);
}

// D0.b = skill id: one use of it counted in the member's record. D1.w = 2 x
// its place among the member's skills; with no use left its count stays 0
// and D1 = -1 with N set.
ORBT_ROUTINE(009C2C, sub_9C2C) {
  movem_push_l(0x0900);  // a0 a3
  D1 = 0;
  A3 = rd32(A4 + Fighter_Stats);
  while ((u8)D0 != rd8(A3 + Stats_Skills + sx16(D1))) setw(D1, (u16)(D1 + 1));
  setw(D1, (u16)(D1 + D1));
  const u32 uses = A3 + Stats_SkillUses + sx16(D1);
  const u8 left = SUB8(rd8(uses), 1);
  wr8(uses, left);
  if (m68k.N) {
    wr8(uses, 0);
    D1 = 0xFFFFFFFF;
    flags_move32(D1);
  }
  movem_pop_l(0x0900);
  return RTS();
}

// The whole side as the target of a skill of range code 2, 5 or 9.
ORBT_ROUTINE(00A656, sub_A656) {
  movem_push_l(0x0101);  // d0 a0
  setw(D0, m68k_lsl(rd16(A4 + Fighter_AbilityId), 3, 16));
  A0 = SkillData;
  setb(D0, rd8(A0 + Ability_Range + (u16)D0) & 0x0F);
  const u8 range = (u8)D0;
  if (range == 2 || range == 5 || range == 9) wr16(Battle_Target, Target_WholeSide);
  movem_pop_l(0x0101);
  return RTS();
}

// The skill's art queued, its colours, and the member's focus: its
// target's X, or the centre for a whole side; the skill's focus byte may
// centre it or set bit 15 (the name window then at its fixed place).
ORBT_ROUTINE(009C56, sub_9C56) {
  next_step();
  const u16 id = rd16(A4 + Fighter_AbilityId);
  setw(D0, (u16)(kSkillCueBase + id));
  setw(D1, kSkillArtVram);
  if ((u16)D0 == kAltVramCue1 || (u16)D0 == kAltVramCue2) setw(D1, kSkillArtVramAlt);
  JSR(LoadPLC1, RA_SELF);
  D0 = 0;
  setb(D0, rd8(CharSkill_PalIndexTbl + id));
  if ((u8)D0 != 0) {
    A0 = CharSkill_PaletteTbl + 8 * (u16)D0;
    A1 = Palette_AbilityColours;
    setw(D7, 3);
    TRAP(1, RA_SELF);
  }
  FOCUS_ON_TARGET();
  const u8 focus = rd8(CharSkill_FocusTbl + id);
  if (focus & 0x80)
    wr16(A4 + Fighter_X, kCentreX);
  else if (focus != 0)
    wr16(A4 + Fighter_X, rd16(A4 + Fighter_X) | 0x8000);
  return RTS();
}

// The name window opens a step a frame; the step moves on once it is open.
ORBT_ROUTINE(00A5BA, sub_A5BA) { return F_004A94(); }

// The figure band cleared and saved.
ORBT_ROUTINE(00A5BE, sub_A5BE) {
  next_step();
  CLEAR_AND_SAVE_FIGURE_BAND();
  return RTS();
}

// The effect message, unless the victory message has opened.
ORBT_ROUTINE(00A5DA, sub_A5DA) {
  if (rd8(Battle_EndState68) == 0) start_effect_message();
  next_step();
  return RTS();
}

// Once the effect message is done, the end.
ORBT_ROUTINE(00A5F2, sub_A5F2) {
  if (rd8(Battle_Handshake) != 0) return RTS();
  return F_00A622();
}

// The effect message; one target or all at once end here, other ranges go
// on to step 15.
ORBT_ROUTINE(00A5FA, sub_A5FA) {
  start_effect_message();
  const u8 range = rd8(Battle_RangeCode);
  if (range == 1 || range == 2) return F_00A622();
  wr16(A4 + Fighter_Step, kMessageStep);
  return RTS();
}

// The end of a skill: the figure band cleared and saved, the member
// standing, the battle going on (routine 0 while the victory message runs).
ORBT_ROUTINE(00A622, sub_A622) {
  CLEAR_AND_SAVE_FIGURE_BAND();
  wr16(A4 + Fighter_Routine, kStanding);
  wr16(Battle_Routine, 0x0012);
  if (rd8(Battle_EndState68) != 0) wr8(Battle_Routine + 1, 0);
  return RTS();
}

// The per-target results a frame at a time; then the step moves on.
ORBT_ROUTINE(00A68E, sub_A68E) {
  if (rd8(Battle_ResultPhase) != 0) return F_002D0E();
  next_step();
  return RTS();
}

// The member in the pose at D3.w from its art record's maps: the figure's
// art queued, the pose's map expanded into its map buffer.
ORBT_ROUTINE(00A584, sub_A584) {
  A0 = rd32(A4 + Fighter_ArtRecord);
  D0 = rd32(A0 + FigureArt_Art) >> 1;
  setw(D1, rd16(A4 + Fighter_Vram));
  D2 = 0;
  setw(D2, (u16)(rd16(A0 + FigureArt_Size) >> 1));
  JSR(QueueDMACommands, RA_SELF);
  A2 = rd32(A0 + FigureArt_Map + sx16(D3));
  return F_00A5A2();
}

// The map at A2 expanded into the member's map buffer, its cells based on
// the figure's tiles at VRAM D1.w (palette line 3, in front).
ORBT_ROUTINE(00A5A2, sub_A5A2) {
  JSR(F_009A6C, RA_SELF);
  A1 = A0;
  A0 = A2;
  setw(D0, (u16)(m68k_lsr(D1 & 0xFFFF, 5, 16) + 0xE000));
  JSR(EniDecomp, RA_SELF);
  return RTS();
}
