// A boss's palette entrance: its colours loaded as the target, two palette
// objects of routine 34 played one after the other, lines 1, 2 and 0
// raised to the target, and a third palette object left running when the
// object ends and hands the turn back. Never drawn.
//
// A palette object that could not be made (all 32 in use) is kept as 0
// and counts as finished for every wait (palette_objects.h).
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

// Byte + 4: bit 0 = first palette object started, bit 1 = second started,
// bit 2 = first finished and freed.
constexpr u32 kProgress = 0x04;
// Longs: the second palette object (+ 8) and the first (+ 0x30); 0 when
// none was free.
constexpr u32 kSecond = 0x08, kFirst = 0x30;
constexpr u32 kLine0 = 0x00, kLine1 = 0x20, kLine2 = 0x40;
constexpr u8 kFadeSound = 0xD9;

inline void next_state() {
  wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2));
}

// True when the palette object kept at `field` has run out (or was never
// made).
inline bool palette_obj_finished(u32 field) {
  u32 ref = rd32(A4 + field);
  return ref == 0 || (rd8(ref + PaletteObj_Flags) >> PalObjFlag_Finished & 1);
}

// A palette object of routine 34 on line 0 from A0 on, with its script and
// colour list (and its loop count when `loops` is not negative).
inline void boss_glow(int loops, u32 script, u32 colours) {
  wr16(A0 + PaletteObj_Routine, PaletteObj_BossGlow);
  wr16(A0 + PaletteObj_Line, 0);
  if (loops >= 0) wr8(A0 + PaletteObj_Loops, (u8)loops);
  wr32(A0 + PaletteObj_Script, script);
  wr32(A0 + PaletteObj_ColourList, colours);
}

}  // namespace

// The entrance object (A4; owner + 0x3C a boss's fighter slot). At its
// first run: counters cleared, hidden, state 0, the boss's palettes loaded
// and the once-only sound flags cleared. Then the state routine of the
// cartridge's word table.
ORBT_ROUTINE(032344, sub_32344) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kProgress, 0);
    // The slot may hold the state of the object it held before.
    wr16(A4 + BattleObj_State, 0);
    JSR(F_02D9A0, RA_SELF);
    wr8(Battle_OnceSounds, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(Entrance_StateTbl + sx16(D0)));
  flags_move16(D0);
  return m68k_call(Entrance_StateTbl + sx16(D0));
}

// 30 frames.
ORBT_ROUTINE(032376, sub_32376) {
  u8 f = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, f);
  if (f == 30) {
    next_state();
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}

// The first palette object on the state's first frame, the second on its
// 40th; the first is freed when it finishes while the second runs, and
// the state ends when the second finishes.
ORBT_ROUTINE(03238C, sub_3238C) {
  if (!bset_byte(A4 + kProgress, 0)) {
    JSR(Battle_LoadPaletteObj, RA_SELF);
    if (palette_obj_taken(A0)) boss_glow(2, Entrance_Script1, Entrance_Colours1);
    wr32(A4 + kFirst, palette_obj_ref(A0));
  }
  if (!(rd8(A4 + kProgress) >> 2 & 1)) {
    if (!(rd8(A4 + kProgress) >> 1 & 1)) goto count;
    A0 = rd32(A4 + kFirst);
    if (palette_obj_finished(kFirst)) {
      bset_byte(A4 + kProgress, 2);
      palette_obj_clear(A0);
    }
  }
  A0 = rd32(A4 + kSecond);
  if (palette_obj_finished(kSecond)) {
    palette_obj_clear(A0);
    next_state();
    wr8(A4 + BattleObj_FrameTimer, 0);
    return RTS();
  }
count:
  u8 f = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, f);
  if (f == 40) {
    JSR(Battle_LoadPaletteObj, RA_SELF);
    if (palette_obj_taken(A0)) boss_glow(2, Entrance_Script2, Entrance_Colours2);
    bset_byte(A4 + kProgress, 1);
    wr32(A4 + kSecond, palette_obj_ref(A0));
  }
  return RTS();
}

// Every 8th frame lines 1 and 2, and from the second step line 0, a step
// towards the target; the ninth step ends the state. Sound 0xD9 once.
ORBT_ROUTINE(032490, sub_32490) {
  if (!bset_byte(Battle_OnceSounds, 5)) wr8(Sound_Queue, kFadeSound);
  u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) & 7);
  wr8(A4 + BattleObj_FrameTimer, t);
  if (t == 0) {
    if (rd8(A4 + BattleObj_ListFrame) == 8) {
      next_state();
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr8(A4 + BattleObj_ListFrame, 0);
    }
    wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
    D0 = kLine1;
    JSR(F_27E1E0, RA_SELF);
    D0 = kLine2;
    JSR(F_27E1E0, RA_SELF);
    CMP8(rd8(A4 + BattleObj_ListFrame), 2);
    if (cc_ge()) {
      D0 = kLine0;
      JSR(F_27E1E0, RA_SELF);
    }
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  return RTS();
}

// On the state's eighth frame: the third palette object (left running),
// the object ended, the turn handed back, white and black in colours 1
// and 2 of lines 1 and 2; line 0 a step towards its target.
ORBT_ROUTINE(032438, sub_32438) {
  u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) & 7);
  wr8(A4 + BattleObj_FrameTimer, t);
  if (t == 0) {
    if (rd8(A4 + BattleObj_ListFrame) == 1) {
      NEW_PALETTE_OBJECT(boss_glow(-1, Entrance_Script3, Entrance_Colours3););
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr8(A4 + BattleObj_ListFrame, 0);
      wr16(A4 + BattleObj_Type, 0);
      wr16(Battle_Routine, BattleRoutine_TurnFlow);
      JSR(F_02DA1E, RA_SELF);
    }
    wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
    D0 = kLine0;
    JSR(F_27E1E0, RA_SELF);
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  return RTS();
}
