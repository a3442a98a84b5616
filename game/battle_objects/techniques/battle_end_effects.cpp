// Three hidden timer objects of the technique bank that are no techniques:
// the hold before the battle's closing messages go on, a fighter falling
// (an animation and a palette effect, then the fighter is down) and a
// fighter falling asleep (an animation and four fixed colours, then it
// sleeps). The two effects hand the battle on to its effect messages
// through the battle's routine words.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u8 kInputVictory = 31;  // the input routine the long hold is for
constexpr u16 kBattleRoutineEffects = 0x12;
constexpr u16 kDeathArtCue = 0x31, kSleepArtCue = 0x32;
constexpr u16 kDeathPaletteRoutine = 26, kDeathPaletteRoutineAlt = 27;
constexpr u16 kPaletteLine2 = 0x40;
// Palette line 2, colours 10-13: where the sleep effect puts its colours.
constexpr u16 kSleepPalette[4] = {0x0AE0, 0x06A0, 0x0480, 0x0260};
// A sleeper's agility in force drops to 1: it comes last in the turn order.
constexpr u32 kSleeperAgility = Stats_Agility + Triple_InForce;

inline void hand_on_to_effect_messages() {
  wr16(Battle_InputRoutine, Input_EffectMessages);
  wr16(Battle_Routine, kBattleRoutineEffects);
}

}  // namespace

// Holds the battle's end for 120 frames after a victory's input routine,
// 60 otherwise, then lets the closing messages go on (Battle_EndState64
// from 0 to 0xFF).
ORBT_ROUTINE(0398AC, BattleObj_BattleEnd) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 120);
    wr8(Battle_EndState64, 0);
    CMP8(rd8(Battle_InputRoutine + 1), kInputVictory);
    if (!m68k.Z) wr16(A4 + BattleObj_Countdown, 60);
  }
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  wr8(Battle_EndState64, 0xFF);
  return RTS();
}

// The fighter at + 0x38 falls: its art cue, a falling animation at it
// (sound 0xCB after 20 frames) and a palette effect on line 2; on the
// 50th run the fighter is down with 0 hit points, the palette effect ends
// and the battle goes on to the effect messages.
ORBT_ROUTINE(0398E0, BattleObj_DeathEffect) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    setw(D0, kDeathArtCue);
    JSR(LoadPLC2, RA_SELF);
    wr16(A4 + BattleObj_Countdown, 50);
    A0 = rd32(A4 + BattleObj_TargetFighter);
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 0xCB14);
    wr32(A1 + BattleObj_Script, KnockOut_ShotScript);
    wr16(A1 + BattleObj_Vram, 0x9B80);
    A1 = rd32(A4 + BattleObj_TargetFighter);
    NEW_PALETTE_OBJECT({
      flags_move8(rd8(A1 + Fighter_EffectObjFlag));
      wr16(A0 + PaletteObj_Routine, m68k.Z ? kDeathPaletteRoutine : kDeathPaletteRoutineAlt);
      wr16(A0 + PaletteObj_Line, kPaletteLine2);
    });
    wr32(A1 + Fighter_DeathPaletteObj, palette_obj_ref(A0));
  }
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_TargetFighter);
  A1 = rd32(A0 + Fighter_Stats);
  wr16(A1 + Stats_HP, 0);
  wr16(A0 + Fighter_Routine, Fighter_RoutineDying);
  wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) | Status_Down);
  palette_obj_clear(rd32(A0 + Fighter_DeathPaletteObj));
  hand_on_to_effect_messages();
  return RTS();
}

// The fighter at + 0x38 falls asleep: its art cue, four colours of line 2
// and an animation at it (sound 0xCB after 10 frames); on the 55th run it
// sleeps, its agility in force 1, and the battle goes on to the effect
// messages.
ORBT_ROUTINE(039978, BattleObj_SleepEffect) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    setw(D0, kSleepArtCue);
    JSR(LoadPLC2, RA_SELF);
    wr16(A4 + BattleObj_Countdown, 55);
    for (u32 k = 0; k < 4; k++) wr16(Palette_AbilityColours + 2 * k, kSleepPalette[k]);
    A0 = rd32(A4 + BattleObj_TargetFighter);
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 0xCB0A);
    wr32(A1 + BattleObj_Script, SleepHold_ShotScript);
    wr16(A1 + BattleObj_Vram, 0x9B80);
  }
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_TargetFighter);
  A1 = rd32(A0 + Fighter_Stats);
  wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) | Status_Asleep);
  wr8(A1 + kSleeperAgility, 1);
  hand_on_to_effect_messages();
  return RTS();
}
