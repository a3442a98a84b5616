// The sliding picture and the change of the battle's background: an
// invisible object that builds a 40 x 15-cell picture in plane B's buffer
// from the owner's tiles in palette line 1, lets it slide down into view
// (plane B's vertical scroll from 120 to 0, a row of the picture sent every
// 8 frames from the bottom up, plane B shaking sideways a pixel every 8
// frames), stops the shake, then moves the picture into plane A (and the
// battle windows' saved copy of it), loads background 16 into plane B and
// its colours into the target palette, and raises palette lines 0 and 1
// to the target in seven steps, one every 8 frames, before it ends and
// hands the turn back.
#include "game/battle_objects/bank2072/bank2072_table_steps.h"
#include "game/battle_objects/battle_objects.h"

namespace {

// Byte + 4: bit 0 = state 2 begun, bit 1 = state 4 begun, bit 7 = the
// shake's phase.
constexpr u32 kProgress = BattleObj_Progress;
constexpr u32 kLastShakeBegun = 0, kChangeBegun = 1, kShakePhase = 7;
// Byte + 0x10: the scroll countdown in state 0, the fade steps in state 4;
// byte + 0x11: the frame counter; word + 0x1C: the byte offset in plane B's
// buffer of the next row to send; byte + 0x20: the shake counter.
constexpr u32 kCountdown = BattleObj_ListFrame, kFrames = BattleObj_FrameTimer;
constexpr u32 kNextRow = BattleObj_Countdown, kShake = 0x20;

// The picture: 40 x 15 cells, the owner's tiles in palette line 1.
constexpr u16 kPictureWidth = 40, kPictureRows = 15;
constexpr u16 kLine1Tiles = 0x2000;
constexpr u16 kPlaneRow = 128;  // bytes of a row of plane B's buffer
constexpr u8 kScrollFrom = 121;
// Plane B's name table in VRAM; a row of it in words.
constexpr u16 kPlaneBVram = 0xE000, kRowWords = 0x40;
// The plane B map rows 0-23 sent after the change, in words.
constexpr u16 kPlaneBWords = 0x0600;
// Plane B's buffer moved into plane A's: 121 blocks of 16 bytes (rows
// 0-14 and the first 8 cells of row 15).
constexpr u32 kMovedBlocks = 121;
constexpr u8 kChangeSound = 0xD9;
constexpr u8 kFadeSteps = 7;
// Palette lines 0 and 1 (byte offsets).
constexpr u32 kLine0 = 0x00, kLine1 = 0x20;

// The 16 colours of a palette line from A0 to A1 by long moves (a count
// of 7 in D6); A0 and A1 end past them.
inline void copy_palette_line(u32 from, u32 to) {
  A0 = from;
  A1 = to;
  setw(D6, 7);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D6));
}

// One step of the shake counter (+ 0x20, modulo 8); at 0 plane B's
// horizontal scroll moves to the other side: -1 when the phase bit was
// clear, +1 when it was set.
inline void shake_step() {
  u8 c = (u8)((rd8(A4 + kShake) + 1) & 7);
  wr8(A4 + kShake, c);
  if (c != 0) return;
  wr16(PlaneB_ScrollX, 1);
  u8 p = rd8(A4 + kProgress);
  flags_btst(p, kShakePhase);
  wr8(A4 + kProgress, (u8)(p ^ 1u << kShakePhase));
  if (m68k.Z) wr16(PlaneB_ScrollX, 0xFFFF);
}

inline void next_state() {
  wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2));
}

}  // namespace

// The sliding picture (A4; owner + 0x3C an enemy, whose tiles the picture
// is drawn with). Its first run builds the picture in plane B's buffer
// and loads palette line 1; then the state routine of the cartridge's word
// table.
ORBT_ROUTINE(03161C, sub_3161C) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kProgress, 0);
    // The object runs from state 0; the slot may still hold the state word
    // of the object it held before.
    wr16(A4 + BattleObj_State, 0);
    A2 = rd32(A4 + BattleObj_Owner);
    setw(D0, (u16)((rd16(A2 + Fighter_Vram) >> 5) + kLine1Tiles));
    A0 = SlidePicture_Map;
    A1 = Scratch_RAM;
    JSR(EniDecomp, RA_SELF);
    A0 = Scratch_RAM;
    A1 = PlaneBBuf;
    setw(D1, kPictureWidth);
    setw(D2, kPictureRows);
    JSR(PlaneMapToRAM, RA_SELF);
    wr16(A4 + kNextRow, (u16)(kPictureRows * kPlaneRow));
    wr8(A4 + 0x06, 0);
    wr8(A4 + kCountdown, kScrollFrom);
    wr8(A4 + kFrames, 0xFF);
    wr8(A4 + kShake, 0xFF);
    JSR(F_03181E, RA_SELF);
  }
  return word_table_step(SlidePicture_StepTbl);
}

// Palette line 1 of Palette_Buf from the 16 colours after this routine.
ORBT_ROUTINE(03181E, sub_3181E) {
  copy_palette_line(SlidePicture_Line1, Palette_Buf + kLine1);
  return RTS();
}

// State 0: every 8th frame (the first included) the next row of the
// picture, from the bottom up, to plane B's name table; the vertical
// scroll one pixel down each frame, to 0 and state 2; the shake.
ORBT_ROUTINE(031694, sub_31694) {
  u8 f = (u8)((rd8(A4 + kFrames) + 1) & 7);
  wr8(A4 + kFrames, f);
  if (f == 0 && rd16(A4 + kNextRow) != 0) {
    wr16(A4 + kNextRow, (u16)(rd16(A4 + kNextRow) - kPlaneRow));
    u16 row = rd16(A4 + kNextRow);
    D0 = ((0xFFFF0000u | PlaneBBuf) + row) >> 1;
    setw(D1, (u16)(kPlaneBVram + row));
    setw(D2, kRowWords);
    JSR(QueueDMACommands, RA_SELF);
  }
  u8 c = (u8)(rd8(A4 + kCountdown) - 1);
  wr8(A4 + kCountdown, c);
  wr16(PlaneB_ScrollY, c);
  if (c == 0) {
    next_state();
    wr16(PlaneB_ScrollY, 0);
  }
  shake_step();
  return RTS();
}

// State 2: 8 frames with the shake counter running on (no shake step falls
// in them after state 0's schedule); the eighth puts the horizontal scroll
// back to 0 and begins state 4.
ORBT_ROUTINE(0316E8, sub_316E8) {
  if (!bset_byte(A4 + kProgress, kLastShakeBegun)) wr8(A4 + kFrames, 0);
  u8 f = (u8)(rd8(A4 + kFrames) + 1);
  wr8(A4 + kFrames, f);
  if (f == 8) {
    next_state();
    wr16(PlaneB_ScrollX, 0);
    return RTS();
  }
  shake_step();
  return RTS();
}

// State 4: the change on its first frame (sound 0xD9); every 8th frame
// palette lines 0 and 1 one step towards the target; the seventh step ends
// the object, its palette steps still run.
ORBT_ROUTINE(031710, sub_31710) {
  if (!bset_byte(A4 + kProgress, kChangeBegun)) {
    wr8(A4 + kFrames, 0);
    wr8(A4 + kCountdown, 0);
    JSR(F_031760, RA_SELF);
    wr8(Sound_Queue, kChangeSound);
  }
  u8 f = (u8)((rd8(A4 + kFrames) + 1) & 7);
  wr8(A4 + kFrames, f);
  if (f != 0) return RTS();
  u8 steps = (u8)(rd8(A4 + kCountdown) + 1);
  wr8(A4 + kCountdown, steps);
  if (steps == kFadeSteps) {
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
  }
  D0 = kLine0;
  JSR(F_27E1E0, RA_SELF);  // line 0 a step towards its target
  D0 = kLine1;
  return F_27E1E0();  // line 1 a step towards its target
}

// The change: the picture from plane B's buffer into plane A's and the
// battle windows' saved copy; background 16's map into plane B's buffer,
// its colours and line 1's new colours into Palette_Target; plane B's map
// queued for VRAM.
ORBT_ROUTINE(031760, sub_31760) {
  A0 = PlaneBBuf;
  A1 = PlaneABuf;
  setw(D0, kMovedBlocks - 1);
  do {
    for (u32 i = 0; i < 4; i++) wr32(A1 + 4 * i, rd32(A0 + 4 * i));
    A0 += 16;
    A1 += 16;
  } while (DBF(D0));
  A0 = PlaneABuf;
  A1 = Battle_WindowSave;
  setw(D1, kPictureWidth);
  setw(D2, kPictureRows);
  JSR(F_27DD04, RA_SELF);
  u32 entry = Battle_BgDataTbl + SlidePicture_Background * BgData_Size;
  A0 = rd32(entry + 4);
  A1 = PlaneBBuf;
  D0 = 0;
  JSR(EniDecomp, RA_SELF);
  A2 = rd32(entry + 8);
  A1 = Palette_Target + 2;
  setw(D0, 12);
  do {
    wr16(A1, rd16(A2));
    A1 += 2;
    A2 += 2;
  } while (DBF(D0));
  copy_palette_line(SlidePicture_Line1Target, Palette_Target + kLine1);
  D0 = (0xFFFF0000u | PlaneBBuf) >> 1;
  setw(D1, kPlaneBVram);
  setw(D2, kPlaneBWords);
  return QueueDMACommands();
}
