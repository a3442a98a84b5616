// Phonon, StFire and Corrsion: skills on the whole enemy group, each a
// hidden controller. Phonon shows sound waves around the caster and then
// shakes the upper screen for 89 frames, plane A's lines pushed left and
// right in turn through the per-line scroll table, which it builds in RAM
// and queues by DMA each frame. StFire and Corrsion raise the same wall of
// 21 fires, spreading from the centre outward and upward; only the fires'
// tiles differ (chosen by the caller's type code).
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skills/skill_owner.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u32 kWaveLines = 120;
constexpr u16 kWaveWords = 2 * kWaveLines;  // plane A and plane B word a line
constexpr u16 kWholeTableWords = 0x200;
constexpr u16 kScrollPerLine = 0x8B03, kScrollWhole = 0x8B00;
constexpr u16 kWaveRuns = 90;
constexpr u8 kCorrsionCode = 0x1C;  // low byte of Corrsion's type code

// The scroll buffer queued to the screen's scroll table, `words` words.
#define SEND_SCROLL_TABLE(words)                  \
  do {                                            \
    D0 = (0xFFFF0000u | Phonon_HScrollBuf) >> 1;  \
    D1 = Battle_HScrollVram;                      \
    setw(D2, (words));                            \
    JSR(QueueDMACommands, RA_SELF);               \
  } while (0)

// `longs` longs of the scroll buffer cleared (TRAP #0).
#define CLEAR_SCROLL_BUFFER(longs)                \
  do {                                            \
    A0 = 0xFFFF0000u | Phonon_HScrollBuf;         \
    setw(D7, (longs) - 1);                        \
    TRAP(0, RA_SELF);                             \
  } while (0)

// One fire: (delay, X) in a row.
struct Fire {
  u16 delay, x;
};
constexpr u16 kRowY[3] = {0xE0, 0xC0, 0xA0};
constexpr Fire kRow[7] = {{12, 0x120}, {22, 0xF0}, {22, 0x150}, {32, 0xC0},
                          {32, 0x180}, {42, 0x90}, {42, 0x1B0}};
constexpr u16 kRowDelayStep = 10;

}  // namespace

// ---- Phonon (type 0x0510) ----------------------------------------------------------------
// The cast glow (looping until the end signal) and six pairs of sound waves
// 16 pixels either side of the caster, every 15 frames from 38 on; the
// second of each pair requests 0xC1.
ORBT_ROUTINE(03A7C8, BattleObj_Phonon) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    wr8(Battle_CastDone, 0);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 38);
    wr32(A1 + BattleObj_Script, 0x25E072);
    wr16(A1 + BattleObj_Vram, 0xA2E0);
    wr16(A1 + BattleObj_Type, ObjType_SkillCastChild);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
    setw(D1, 38);
    setw(D7, 5);
    do {
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_Countdown, (u16)D1);
      wr32(A1 + BattleObj_Script, BandShake_DustScript);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 16));
      wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 16));
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_Countdown, (u16)(0xC100 + D1));
      wr32(A1 + BattleObj_Script, BandShake_DustScript);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr16(A1 + BattleObj_X, (u16)SUB16(rd16(A1 + BattleObj_X), 16));
      wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 16));
      setw(D1, D1 + 15);
    } while (DBF(D7));
  }
  OBJ_STEP(Phonon_StepTbl);
  return RTS();
}

// Step 0: the caster's new pose (offset 14), the effect and sound 0xCF.
ORBT_ROUTINE(03A870, sub_3A870) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 23);
  setw(D0, 14);
  JSR(F_03CD2C, RA_SELF);  // the pose, the effect, the name window
  wr8(Sound_Queue, 0xCF);
  return RTS();
}

// Step 1: scroll per line, the whole scroll table zeroed and sent; the
// caster at its effect step for 90 frames.
ORBT_ROUTINE(03A890, sub_3A890) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, kWaveRuns);
  NEXT_STEP();
  wr16(A6, kScrollPerLine);
  CLEAR_SCROLL_BUFFER(kWholeTableWords / 2);
  SEND_SCROLL_TABLE(kWholeTableWords);
  owner_to_effect_step(kWaveRuns);
  return RTS();
}

// Step 2: while the countdown stays above 0 the first 120 lines shake by
// the shift its low 4 bits pick (even lines by v, odd ones by -v); at 0 the
// end: the end signal, the controller and the caster's palette object
// freed, the caster at its end step, whole-screen scroll and the lines
// zeroed again.
ORBT_ROUTINE(03A8D8, sub_3A8D8) {
  if (!countdown_to_zero()) {
    setw(D0, rd8(A4 + BattleObj_Countdown + 1) & 0x0F);
    setw(D1, (u16)sx8(rd8(Phonon_ShiftTbl + D0)));
    A0 = 0xFFFF0000u | Phonon_HScrollBuf;
    setw(D7, kWaveLines - 1);
    do {
      wr16(A0, (u16)D1);
      wr16(A0 + 2, 0);
      wr16(A0 + 4, (u16)(0 - D1));
      wr16(A0 + 6, 0);
      A0 += 8;
    } while (DBF(D7));
    SEND_SCROLL_TABLE(kWaveWords);
    return RTS();
  }
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_End);
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  wr16(A6, kScrollWhole);
  CLEAR_SCROLL_BUFFER(kWaveLines);
  SEND_SCROLL_TABLE(kWaveWords);
  return RTS();
}

ORBT_ROUTINE(03A942, sub_3A942) { return RTS(); }

// ---- StFire (type 0x0514) -----------------------------------------------------------------
ORBT_ROUTINE(03A954, BattleObj_StFire) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CCE6, RA_SELF);  // the two cast pictures, sound 0xBB
  }
  OBJ_STEP(StFire_StepTbl);
  return RTS();
}

// Step 0: the fire wall, the caster's new pose (offset 18) and the effect.
ORBT_ROUTINE(03A982, sub_3A982) {
  if (!countdown_below_zero()) return RTS();
  JSR(F_03A9C0, RA_SELF);  // the fire wall
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 38);
  setw(D0, 18);
  return F_03CD2C();
}

// Step 1: the caster at its effect step for 58 frames, and a wait of 58.
ORBT_ROUTINE(03A99E, sub_3A99E) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  owner_to_effect_step(58);
  wr16(A4 + BattleObj_Countdown, 58);
  return RTS();
}

// The fire wall: three rows of seven (Y 0xE0, 0xC0, 0xA0), each row's fires
// 10 frames after the one below.
ORBT_ROUTINE(03A9C0, sub_3A9C0) {
  for (u32 row = 0; row < 3; row++) {
    setw(D2, kRowY[row]);
    for (const Fire& f : kRow) {
      setw(D0, (u16)(f.delay + kRowDelayStep * row));
      setw(D1, f.x);
      JSR(F_03AAE2, RA_SELF);  // one fire
    }
  }
  return RTS();
}

// One fire from slot 16 at (D1, D2), sound 0xC2 after D0.w frames; tiles
// 0x9DE0 for Corrsion, 0x9F40 for any other caller. Out: A1 = it, D0.w =
// its start word.
ORBT_ROUTINE(03AAE2, sub_3AAE2) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  ability_anim_fields();
  setw(D0, ADD16(D0, 0xC200));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  wr16(A1 + BattleObj_X, (u16)D1);
  wr16(A1 + BattleObj_Y, (u16)D2);
  wr32(A1 + BattleObj_Script, AllPartyB_ShotScript);
  wr16(A1 + BattleObj_Vram, 0x9DE0);
  CMP8(rd8(A4 + BattleObj_Type + 1), kCorrsionCode);
  if (!m68k.Z) wr16(A1 + BattleObj_Vram, 0x9F40);
  return RTS();
}

// ---- Corrsion (type 0x051C) ---------------------------------------------------------------
ORBT_ROUTINE(03AB32, BattleObj_Corrsion) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    wr8(Battle_CastDone, 0);
    JSR(F_03CC68, RA_SELF);  // the cast object, sound 0xCD after 30
  }
  OBJ_STEP(Corrsion_StepTbl);
  return RTS();
}

// Step 0: the fire wall, then at once the pose change.
ORBT_ROUTINE(03AB68, sub_3AB68) {
  if (!countdown_below_zero()) return RTS();
  JSR(F_03A9C0, RA_SELF);  // the fire wall
  return F_03AB74();
}

// The caster's new pose (offset 10) and the effect; the next step waits 12.
ORBT_ROUTINE(03AB74, sub_3AB74) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 12);
  setw(D0, 10);
  return F_03CD2C();
}

// The caster at its effect step for 60 frames; a wait of 80.
ORBT_ROUTINE(03AB8C, sub_3AB8C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  owner_to_effect_step(60);
  wr16(A4 + BattleObj_Countdown, 80);
  return RTS();
}

// The end signal (the cast glow frees itself) and the closing picture.
ORBT_ROUTINE(03ABAE, sub_3ABAE) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 20);
  wr8(Battle_CastDone, 0xFF);
  NEXT_STEP();
  D0 = 0;
  return F_03CC2E();
}

ORBT_ROUTINE(03ABCA, sub_3ABCA) { return RTS(); }
