// Zuv's attacks. The boss's body is cells of plane A (PlaneABuf), drawn
// from two compressed plane maps: the full body (12 x 15 cells) and the
// Nightmare body (12 x 7), which takes the place of the full body's lower
// seven rows. The attacks erase parts of the body, show themselves as
// sprites there, draw the body back in one form or the other and move the
// palette:
//   - the Black Waves: one animation with two palette steps and a blinking
//     screen, then the battle ends for the field (1), the target is hit
//     (2) or knocked down at once (3);
//   - the Nightmare: the turn into the Nightmare body, its attack with a
//     fade of palette line 1, and the return to the full body (whole, or
//     only its first or second half);
//   - the Magic Barrier: a palette of its own behind a white flash, a piece
//     of the body erased, its animation with two children, and the body
//     drawn back with only its lower rows.
// Every object but Black Wave 1 ends by freeing its slot and handing the
// battle back to the turn flow.
#include "game/battle_objects/body_attack_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

using namespace body_attack;

// The block of the body's lower rows, centred on the owner, and the upper
// rows' block, which always lies in the screen's middle.
constexpr u16 kBodyW = 12, kLowerH = 7, kUpperH = 8, kFullH = 15;
constexpr u16 kBodyBottom = 0xF8, kUpperBottom = 0xC0, kUpperX = 0x120;
constexpr u16 kNextLine = 0x2000;  // a cell word one palette line up

// The block copy's registers for plane rows 8-14 into the windows' save,
// rows 8-14.
inline void lower_rows_copy_regs() {
  A0 = PlaneABuf + 8 * 128;
  A1 = Battle_WindowSave + 8 * Battle_WindowSaveRow;
  setw(D1, 40);
  setw(D2, 7);
}

// Ten frames, then the next step.
inline void wait_10() {
  if (count_frame() != 10) return;
  wr8(A4 + BattleObj_FrameTimer, 0);
  next_step();
}
// The display enable of VDP register 1, sent with every frame's sprites.
inline void display(bool on) {
  if (on)
    bset_byte(VDP_Reg1_Mirror + 1, 6);
  else
    bclr_byte(VDP_Reg1_Mirror + 1, 6);
}

}  // namespace

// Erases the body's lower rows (12 x 7 cells above row 0xF8, on the
// owner's X).
#define ERASE_LOWER_BODY()        \
  do {                            \
    setw(D4, kBodyBottom);        \
    setw(D1, kBodyW);             \
    setw(D2, kLowerH);            \
    JSR(F_0251F4, RA_SELF);       \
  } while (0)

// The block of the body's upper rows: its top-left cell in A1, D3 = 0 to
// fill it with.
#define UPPER_BODY_BLOCK()        \
  do {                            \
    A0 = PlaneABuf;               \
    setw(D1, kBodyW);             \
    setw(D2, kUpperH);            \
    setw(D3, kUpperX);            \
    setw(D4, kUpperBottom);       \
    JSR(F_025518, RA_SELF);       \
    setw(D3, 0);                  \
  } while (0)

// The lower rows of the body, on the object's own X, one palette line up:
// the block's corner in A1, D3 = the addend.
#define LOWER_BODY_LINE_UP_BLOCK()          \
  do {                                      \
    A0 = PlaneABuf;                         \
    setw(D1, kBodyW);                       \
    setw(D2, kLowerH);                      \
    setw(D3, rd16(A4 + BattleObj_X));       \
    setw(D4, kBodyBottom);                  \
    JSR(F_025518, RA_SELF);                 \
    setw(D3, kNextLine);                    \
  } while (0)

// Plane rows 0-14 into the windows' save, then the cells of the save that
// the battle's own windows cover cleared: 14 cells of row 0, cells 2-13 of
// rows 1-3.
#define REFRESH_WINDOW_SAVE()                                                      \
  do {                                                                             \
    A0 = PlaneABuf;                                                                \
    A1 = Battle_WindowSave;                                                        \
    setw(D1, 40);                                                                  \
    setw(D2, kFullH);                                                              \
    JSR(F_27DD04, RA_SELF);                                                        \
    for (u32 i = 0; i < 7; i++) wr32(Battle_WindowSave + 4 * i, 0);                \
    for (u32 r = 1; r <= 3; r++)                                                   \
      for (u32 i = 0; i < 6; i++)                                                  \
        wr32(Battle_WindowSave + Battle_WindowSaveRow * r + 4 + 4 * i, 0);         \
  } while (0)

// A child from slot 32 of type `code`, placed as this object
// (F_024A20), its tiles 0x1000 further on and its script given.
#define START_CHILD(code, script)                                              \
  do {                                                                         \
    A1 = BattleObj_Slot32;                                                     \
    JSR(Battle_LoadObject, RA_SELF);                                           \
    wr16(A1 + BattleObj_Type, (code));                                         \
    JSR(F_024A20, RA_SELF);                                                    \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x1000));      \
    wr32(A1 + BattleObj_Script, (script));                                     \
  } while (0)

// ---- the Nightmare's subroutines ----------------------------------------------------

// Palette line 1 of Palette_Target := the Nightmare's colours.
ORBT_ROUTINE(033FF6, sub_33FF6) {
  for (u32 i = 0; i < 8; i++)
    wr32(Palette_Target + 0x20 + 4 * i, rd32(Zuv_NightmareLine1 + 4 * i));
  return RTS();
}

// Plane rows 8-14 into the windows' save, rows 8-14.
ORBT_ROUTINE(033FDE, sub_33FDE) {
  lower_rows_copy_regs();
  return F_27DD04();
}

// Draws the Nightmare body in place of the lower rows, one palette line
// up, and carries plane rows 8-14 into the windows' save.
ORBT_ROUTINE(0340AC, sub_340AC) {
  A0 = Zuv_NightmareBodyMap;
  setw(D1, kBodyW);
  setw(D2, kLowerH);
  JSR(F_0254F4, RA_SELF);
  LOWER_BODY_LINE_UP_BLOCK();
  JSR(F_025552, RA_SELF);
  lower_rows_copy_regs();
  return F_27DD04();
}

// Draws the full body, its lower rows one palette line up.
ORBT_ROUTINE(0342FE, sub_342FE) {
  A0 = Zuv_FullBodyMap;
  setw(D1, kBodyW);
  setw(D2, kFullH);
  JSR(F_0254F4, RA_SELF);
  LOWER_BODY_LINE_UP_BLOCK();
  return F_025552();
}

// Erases the Magic Barrier's piece of the body.
ORBT_ROUTINE(034336, sub_34336) {
  A3 = Zuv_BarrierPiece;
  setw(D6, 0);
  return F_025246();
}

// The Magic Barrier's palette: line 0 and lines 1-2 from the cartridge,
// line 3 as Zuv's set-up kept it.
ORBT_ROUTINE(034352, sub_34352) {
  for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 2 * i, rd16(Zuv_BarrierLine0 + 2 * i));
  for (u32 i = 0; i < 32; i++)
    wr16(Palette_Buf + 0x20 + 2 * i, rd16(Zuv_BarrierLines12 + 2 * i));
  for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 0x60 + 2 * i, rd16(Battle_ZuvLine3Copy + 2 * i));
  return RTS();
}

// The Nightmare attack's fade of palette line 1 and its end: once progress
// bit 1 is set, sound 0xCB, then a palette step every 6 frames (the first
// after 7, from the counter's 0xFF), a palette object with the seventh,
// and from the eighth on the end as soon as the object is hidden.
ORBT_ROUTINE(033F06, sub_33F06) {
  if (!(progress() >> 1 & 1)) return RTS();
  if (first_time(3)) wr8(Sound_Queue, 0xCB);
  u8 c = (u8)(rd8(A4 + BattleObj_Countdown) + 1);
  wr8(A4 + BattleObj_Countdown, c);
  if (c != 6) return RTS();
  wr8(A4 + BattleObj_Countdown, 0);
  u8 cycle = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
  wr8(A4 + BattleObj_ListFrame, cycle);
  if (cycle > 7) {
    if (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_Hidden & 1) end_object();
    return RTS();
  }
  if (cycle == 7) {
    NEW_PALETTE_OBJECT({
      wr16(A0 + PaletteObj_Routine, 0x0022);
      wr16(A0 + PaletteObj_Line, 0x0020);
      wr32(A0 + 0x0C, Nightmare_PalObjData1);
      wr32(A0 + 0x08, Nightmare_PalObjData2);
    });
  }
  setw(D0, 0x20);
  return F_27E1E0();  // line 1 one level towards its target
}

namespace {

// The Nightmare's attack, 88 frames: the lower body erased and the
// sprite shown with a child, the fade from frame 40, the full body back on
// frame 53, the end with the fade's eighth cycle.
u32 nightmare_attack(ORBT_CALLER) {
  JSR(F_033F06, RA_SELF);  // the fade, and the end
  switch (count_frame()) {
    case 1:
      ERASE_LOWER_BODY();
      show(true);
      set_mapping(Nightmare_Mapping1);
      wr8(Sound_Queue, 0xC6);
      START_CHILD(ObjType_Bank800Effect, Zuv_NightmareChildScript);
      break;
    case 39:
      bset_byte(A4 + BattleObj_Progress, 1);
      break;
    case 49:
      set_mapping(Nightmare_Mapping2);
      break;
    case 53:
      show(false);
      JSR(F_033FA6, RA_SELF);  // the full body back
      REFRESH_WINDOW_SAVE();
      break;
    default:
      break;
  }
  return RTS();
}

// A frame of the turn into the Nightmare body: the sprite shown and the
// lower body erased on the first, the script stepped on every one (flag
// bit 2 once it has run out, which the caller tests).
#define NIGHTMARE_TURN_FRAME()                                  \
  do {                                                          \
    if (first_time(0)) {                                        \
      show(true);                                               \
      ERASE_LOWER_BODY();                                       \
    }                                                           \
    JSR(F_0256AE, RA_SELF);                                     \
  } while (0)

}  // namespace

// ---- the Nightmare ---------------------------------------------------------------

// The whole Nightmare: the turn, the attack and the return.
ORBT_ROUTINE(033C16, BattleObj_NightmareFull) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr32(A4 + BattleObj_Script, Zuv_NightmareScript);
    wr16(A4 + BattleObj_Y, kBodyBottom);
  }
  if (rd16(A4 + BattleObj_Step) == 16 && first_time(5)) {
    wr8(A4 + BattleObj_Countdown, 0xFF);
    JSR(F_033FF6, RA_SELF);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
    case 8:
    case 12:
      wait_10();
      return RTS();
    case 4:
      NIGHTMARE_TURN_FRAME();
      if (!anim_ended()) return RTS();
      wr8(Sound_Queue, 0xC2);
      show(false);
      wr16(A4 + BattleObj_Step, 8);
      JSR(F_0334F6, RA_SELF);
      JSR(F_0340AC, RA_SELF);
      REFRESH_WINDOW_SAVE();
      return RTS();
    case 16:
      return nightmare_attack(SELF);
    default:
      BAD_STEP();
  }
}

// Only the turn: the boss stays in its Nightmare form, its upper body
// erased.
ORBT_ROUTINE(03402A, BattleObj_NightmarePart1) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr32(A4 + BattleObj_Script, Zuv_NightmareScript);
    wr16(A4 + BattleObj_Y, kBodyBottom);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      wait_10();
      return RTS();
    case 4:
      NIGHTMARE_TURN_FRAME();
      if (!anim_ended()) return RTS();
      wr8(Sound_Queue, 0xC2);
      end_object();
      JSR(F_0340AC, RA_SELF);
      UPPER_BODY_BLOCK();
      return PlaneMapToRAM2();
    default:
      BAD_STEP();
  }
}

// Only the attack and the return.
ORBT_ROUTINE(033E16, BattleObj_NightmarePart2) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr16(A4 + BattleObj_Y, kBodyBottom);
    wr8(A4 + BattleObj_Countdown, 0xFF);
    JSR(F_033FF6, RA_SELF);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      wait_10();
      return RTS();
    case 4:
      return nightmare_attack(SELF);
    default:
      BAD_STEP();
  }
}

// ---- the Black Waves --------------------------------------------------------------

namespace {

// Steps 0-8, the same in all three: a wait, the palette steps and the
// sprite shown, the blinking screen.
u32 black_wave_common(ORBT_CALLER, u16 step) {
  u8 t;
  switch (step) {
    case 0:
      wait_10();
      return RTS();
    case 4:
      t = count_frame();
      if (t == 1 || t == 5) {
        if (t == 5) {
          show(true);
          set_mapping(BlackWave_Mapping1);
        }
        setw(D0, 0);
        return F_27E27C();  // line 0 one level towards its target
      }
      if (t == 9) set_mapping(BlackWave_Mapping2);
      if (t == 18) {
        next_step();
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 8:
      if (first_time(4)) wr8(Sound_Queue, 0xEA);
      switch (count_frame()) {
        case 1:
        case 4:
          display(false);
          break;
        case 3:
          set_mapping(BlackWave_Mapping3);
          display(true);
          break;
        case 6: {
          u8 n = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
          wr8(A4 + BattleObj_ListFrame, n);
          set_mapping(BlackWave_Mapping4);
          wr8(A4 + BattleObj_FrameTimer, 0);
          display(true);
          if (n == 7) next_step();
          break;
        }
        default:
          break;
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// The last frames: the first mapping again, the end on the fourth.
inline void black_wave_close() {
  set_mapping(BlackWave_Mapping1);
  if (count_frame() == 4) end_object();
}

}  // namespace

#define BLACK_WAVE_SETUP()                                                           \
  do {                                                                               \
    if (first_run()) {                                        \
      BODY_ATTACK_SETUP();                                                                   \
      wr8(A4 + BattleObj_TileHigh, 0x20);                                            \
      wr16(A4 + BattleObj_Y, 0x00A0);                                                \
      wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x1000));          \
    }                                                                                \
    setw(D0, rd16(A4 + BattleObj_Step));                                             \
  } while (0)

// Knocks the target down at once.
ORBT_ROUTINE(033B30, BattleObj_BlackWave3) {
  BLACK_WAVE_SETUP();
  switch (D0 & 0xFFFF) {
    case 12:
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr16(A4 + BattleObj_Step, 16);
      set_mapping(BlackWave_Mapping2);
      JSR(F_025048, RA_SELF);  // the target down, 0 hit points
      return RTS();
    case 16:
      black_wave_close();
      return RTS();
    default:
      return black_wave_common(SELF, (u16)D0);
  }
}

// Hits the target and hands the hit to the battle engine.
ORBT_ROUTINE(033B88, BattleObj_BlackWave2) {
  BLACK_WAVE_SETUP();
  switch (D0 & 0xFFFF) {
    case 12:
      wr8(A4 + BattleObj_FrameTimer, 0);
      set_mapping(BlackWave_Mapping2);
      strike_link(5, 20);
      wr16(A4 + BattleObj_Step, 16);
      return RTS();
    case 16:
      if (damage_handed_and_cleared()) next_step(6);
      return RTS();
    case 22:
      black_wave_close();
      return RTS();
    default:
      return black_wave_common(SELF, (u16)D0);
  }
}

// Ends the battle: the field map is loaded from the next frame on, with
// the field's scroll positions and music back. The slot stays in use; the
// battle's objects do not run again.
ORBT_ROUTINE(033CE8, BattleObj_BlackWave1) {
  BLACK_WAVE_SETUP();
  switch (D0 & 0xFFFF) {
    case 12:
      display(false);
      wr16(Game_Mode, 8);
      wr8(Battle_EndState68, 0);
      for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, rd32(PlaneScroll_Saved + i));
      wr8(Sound_Queue, rd8(Field_MusicID));
      return RTS();
    default:
      return black_wave_common(SELF, (u16)D0);
  }
}

// ---- the Magic Barrier -------------------------------------------------------------

ORBT_ROUTINE(03410E, BattleObj_MagBarrir) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(A4 + BattleObj_Countdown, 0);
    wr32(A4 + BattleObj_Script, Zuv_BarrierScript);
    wr16(A4 + BattleObj_Y, kBodyBottom);
    JSR(F_034352, RA_SELF);  // the barrier's palette
    JSR(F_02540E, RA_SELF);  // faded in from white, the game waiting
    NEW_PALETTE_OBJECT({
      wr16(A0 + PaletteObj_Routine, 0x002C);
      wr16(A0 + PaletteObj_Line, 0x0040);
      wr8(A0 + 0x0C, 8);
      wr32(A0 + 0x08, Barrier_PalObjData);
    });
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      wait_10();
      return RTS();
    case 4: {
      if (!(progress() >> 1 & 1)) {
        if (first_time(0)) {
          show(true);
          JSR(F_034336, RA_SELF);  // a piece of the body erased
        }
        u8 c = (u8)(rd8(A4 + BattleObj_Countdown) + 1);
        wr8(A4 + BattleObj_Countdown, c);
        if (c == 4) {
          START_CHILD(ObjType_PhaseChild, Zuv_BarrierChildScript1);
          wr16(A1 + BattleObj_Y, kBodyBottom);
          wr8(Sound_Queue, 0xC4);
        } else if (c == 38) {
          START_CHILD(ObjType_PhaseChild, Zuv_BarrierChildScript2);
          wr8(A1 + BattleObj_Loops, 2);
          wr32(A4 + BattleObj_WaitChild, A1);
          wr16(A1 + BattleObj_Y, kBodyBottom);
          bset_byte(A4 + BattleObj_Progress, 1);
          wr8(Sound_Queue, 0xCD);
        }
      }
      JSR(F_0256F4, RA_SELF);
      if (!anim_ended()) return RTS();
      wr16(A4 + BattleObj_Step, 8);
      JSR(F_0342FE, RA_SELF);  // the full body
      UPPER_BODY_BLOCK();       // and its upper rows erased
      return PlaneMapToRAM2();
    }
    case 8:
      if (rd16(rd32(A4 + BattleObj_WaitChild)) == 0) end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}
