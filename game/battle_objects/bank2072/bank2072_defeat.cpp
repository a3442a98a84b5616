// A boss form's defeat: line 0 to red and line 1 to black while the upper
// band of plane A shakes, twelve colours of line 1 raised to red one after
// another, both lines brightened, the body erased, line 0 faded towards
// its target, and the owner booked as defeated. Never drawn.
#include "game/battle_objects/bank2072/bank2072_table_steps.h"
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Byte + 0x1C: the shake's toggle; the screen moves when it becomes 0.
constexpr u32 kShakeToggle = 0x1C;
// Palette line offsets for the palette step groups.
constexpr u32 kLine0 = 0x00, kLine1 = 0x20;
// Register 11: horizontal scroll per 8-line strip, or the whole screen.
constexpr u16 kScrollByStrip = 0x8B02, kScrollWhole = 0x8B00;
// The band: screen lines 0-119, a long (plane A word, plane B word) each.
constexpr u32 kBandLines = 120;

inline u8 counter() { return rd8(A4 + BattleObj_ListFrame); }
inline void set_counter(u8 v) { wr8(A4 + BattleObj_ListFrame, v); }
inline void next_state() {
  wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2));
}

// The frame counter (+ 0x11) one up and masked: true on the frames whose
// masked count is 0.
inline bool frame_tick(u8 mask) {
  u8 v = (u8)((rd8(A4 + BattleObj_FrameTimer) + 1) & mask);
  wr8(A4 + BattleObj_FrameTimer, v);
  flags_move8(v);
  return v == 0;
}

// The owner's enemy id is the one whose defeat brings a new line 0.
inline bool owner_gets_new_line0() {
  return rd16(rd32(A4 + BattleObj_Owner) + Fighter_Id) == DefeatShake_NewLine0Enemy;
}

// The band shake that ends states 0 and 2: scrolling per strip, and every
// other frame plane A's band moved by 1 or 2 pixels either way, its buffer
// queued for the scroll table.
u32 band_shake(ORBT_CALLER) {
  wr16(A6, kScrollByStrip);
  u8 t = (u8)((rd8(A4 + kShakeToggle) + 1) & 1);
  wr8(A4 + kShakeToggle, t);
  flags_move8(t);
  if (t != 0) return RTS();
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D1, (u16)(1 + (D0 & 1)));
  if (!(D0 & 0x80)) setw(D1, NEG16(D1));
  A0 = DefeatShake_ScrollBuf;
  setw(D7, kBandLines - 1);
  do {
    wr16(A0, (u16)D1);
    wr16(A0 + 2, 0);
    A0 += 4;
  } while (DBF(D7));
  wr16(PlaneA_ScrollX, NEG16(D1));
  D0 = DefeatShake_ScrollBuf >> 1;
  setw(D1, Battle_HScrollVram);
  setw(D2, 2 * kBandLines);
  JSR(QueueDMACommands, RA_SELF);
  return RTS();
}

}  // namespace

// The defeat object (A4; owner + 0x3C an enemy fighter slot). At its first
// run: hidden, counters primed, the running palette object of routine 34
// stopped, a type-2280 child in the first free slot from slot 7. Then the
// state routine of the cartridge's word table.
ORBT_ROUTINE(0320C2, sub_320C2) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_State, 0);
    wr8(A4 + 0x04, 0);
    wr8(A4 + kShakeToggle, 0xFF);
    wr8(A4 + BattleObj_FrameTimer, 0xFF);
    D0 = PaletteObj_BossGlow;
    JSR(F_0322D2, RA_SELF);
    // The record after the table holds no object (it is the critical-hit
    // flash's save area): a match there is not cleared.
    if (m68k.Z && (A0 & 0xFFFFFF) != Battle_PaletteObjSpare) wr16(A0 + PaletteObj_Routine, 0);
    REPEAT_SOUND_2280(BattleObj_Slot7, 0xDD, 4);
  }
  return word_table_step(DefeatShake_StateTbl);
}

// D0.b = a palette object routine number: A0 = the first of the 32
// palette object records, or the record after them, whose number byte
// matches, with Z set; none: A0 = the address past those 33, Z clear.
ORBT_ROUTINE(0322D2, sub_322D2) {
  A0 = Battle_PaletteObjSlots;
  setw(D7, PaletteObj_Count);
  do {
    CMP8(D0, rd8(A0 + PaletteObj_Number));
    if (m68k.Z) return RTS();
    A0 += PaletteObj_Size;
  } while (DBF(D7));
  return RTS();
}

// State 0: every 8th frame line 0 a step redder and darker and line 1 a
// step darker, seven steps; the band shakes.
ORBT_ROUTINE(03211C, sub_3211C) {
  if (frame_tick(7)) {
    set_counter((u8)(counter() + 1));
    if (counter() == 7) {
      next_state();
      wr8(A4 + BattleObj_FrameTimer, 0xFF);
      set_counter(0);
    }
    D0 = kLine0;
    JSR(F_27E19C, RA_SELF);  // red up
    JSR(F_27E244, RA_SELF);  // blue down
    JSR(F_27E240, RA_SELF);  // green down
    D0 = kLine1;
    JSR(F_27E238, RA_SELF);  // all three down
  }
  return band_shake(SELF);
}

// State 2: every 4th frame the current colour of line 1 (from the order
// table) a step redder; once it is pure red the next follows. After the
// twelfth the whole screen scrolls again, at 0, and the shake stops.
ORBT_ROUTINE(032160, sub_32160) {
  if (frame_tick(3)) {
    setw(D0, rd8(DefeatShake_RedOrder + counter()));
    setw(D0, (u16)(D0 + D0));
    A0 = (0xFFFF0000u | (Palette_Buf + 0x20)) + sx16(D0);
    wr16(A0, ADD16(rd16(A0), 2));
    if (rd16(A0) == 0x000E) {
      set_counter((u8)(counter() + 1));
      if (counter() == 12) {
        next_state();
        wr8(A4 + BattleObj_FrameTimer, 0xFF);
        set_counter(0xFF);
        wr16(A6, kScrollWhole);
        wr16(PlaneA_ScrollX, 0);
        wr16(PlaneB_ScrollX, 0);
        return RTS();
      }
    }
  }
  return band_shake(SELF);
}

// State 4: every 8th frame lines 0 and 1 a step brighter, seven steps.
ORBT_ROUTINE(0321C4, sub_321C4) {
  if (!frame_tick(7)) return RTS();
  set_counter((u8)(counter() + 1));
  if (counter() == 6) {
    next_state();
    wr8(A4 + BattleObj_FrameTimer, 0xFF);
  }
  D0 = kLine0;
  JSR(F_27E198, RA_SELF);
  D0 = kLine1;
  JSR(F_27E198, RA_SELF);
  return RTS();
}

// State 6: on its first frame the body's 40 x 15 cells of plane A cleared
// and copied into the windows' saved copy; on its 31st the new target line
// 0 (for the one enemy), the next state, and the type-2280 child ended.
ORBT_ROUTINE(0321F6, sub_321F6) {
  u8 f = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, f);
  if (f == 0) {
    A1 = PlaneABuf;
    D1 = 40;
    D2 = 15;
    D3 = 0;
    JSR(PlaneMapToRAM2, RA_SELF);
    setw(D1, 40);
    setw(D2, 15);
    A0 = PlaneABuf;
    A1 = Battle_WindowSave;
    JSR(F_27DD04, RA_SELF);
  }
  if (rd8(A4 + BattleObj_FrameTimer) != 30) return RTS();
  if (owner_gets_new_line0()) {
    A0 = DefeatShake_Line0;
    A1 = 0xFFFF0000u | Palette_Target;
    for (int i = 0; i < 8; i++) {
      wr32(A1, rd32(A0));
      A0 += 4;
      A1 += 4;
    }
  }
  next_state();
  wr8(A4 + BattleObj_FrameTimer, 0xFF);
  set_counter(0xFF);
  END_REPEAT_SOUND_2280();
  return RTS();
}

// State 8: every 8th frame line 0 a step towards its target; the eighth
// step ends the object, hands the turn back and books the owner's defeat.
ORBT_ROUTINE(032264, sub_32264) {
  if (!frame_tick(7)) return RTS();
  set_counter((u8)(counter() + 1));
  if (counter() == 7) {
    if (owner_gets_new_line0()) JSR(F_006E6E, RA_SELF);  // the background's palette objects
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
    PUSH32(A4);
    A4 = rd32(A4 + BattleObj_Owner);
    JSR(F_02D960, RA_SELF);  // the owner booked as defeated
    A4 = POP32();
  }
  D0 = kLine0;
  return F_27E27C();
}
