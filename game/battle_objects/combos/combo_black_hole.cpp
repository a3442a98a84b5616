// The combination attack BlackHole. The controller marks its two members,
// scatters seven sound objects over the upper screen and makes two hidden
// children, then pauses the palette objects; its steps put the black
// hole's art and plane B map in place of the battle background with a
// black and blue target for palette line 0, fade toward it, darken, and
// load the battle background again to fade it in from black. One child
// ripples plane A line by line, the other turns on line scrolling and runs
// a sine wave over plane B, sending the scroll table every frame, and
// signals the cast's end. With enemy 0x85-0x87 in the first enemy slot the
// children, the pause and the plane B work are left out.
#include "game/battle_objects/combos/combo_objects.h"

namespace {

constexpr u16 kScatterTiles = 0x9F40, kSparkTiles = 0xA2C0;
constexpr u16 kScrollPerLine = 0x8B03, kScrollWhole = 0x8B00;
constexpr u32 kVramWriteAt0 = 0x40000000;
constexpr u16 kScrollLinesSent = 0xF0;  // words: lines 0-119

// The seven objects scattered over the upper screen, in the order made:
// sound 0xD3 after 94, 102, ..., 142 frames.
struct Spark {
  u16 x, y;
  u32 script;
  u16 start;
  bool flip;
};
constexpr Spark kSparks[] = {
    {0x0F0, 0x0C0, Ripple_ScriptInner, 0xD35E, false},
    {0x180, 0x090, Ripple_ScriptOuter, 0xD366, true},
    {0x168, 0x0A8, Ripple_ScriptMiddle, 0xD36E, true},
    {0x0D8, 0x0A8, Ripple_ScriptMiddle, 0xD376, false},
    {0x150, 0x0C0, Ripple_ScriptInner, 0xD37E, true},
    {0x0C0, 0x090, Ripple_ScriptOuter, 0xD386, false},
    {0x120, 0x0C8, Ripple_ScriptLast, 0xD38E, false},
};

// Colours 3-6 of the black hole's line 0 target; the rest black.
constexpr u16 kHoleBlues[] = {0x0600, 0x0A20, 0x0E40, 0x0E80};

// The child's first run: step 0, hidden.
void child_start() {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
}

}  // namespace

// Lines 0-119 of the line-scroll table queued for VRAM.
#define SEND_LINE_SCROLL()                                            \
  do {                                                                \
    D0 = m68k_lsr(0xFFFF0000u | BlackHole_LineScrollBuf, 1, 32);      \
    setw(D1, Battle_HScrollVram);                                     \
    setw(D2, kScrollLinesSent);                                       \
    JSR(QueueDMACommands, RA_SELF);                                   \
  } while (0)

// Lines 0-119 of the line-scroll table cleared, both planes.
#define CLEAR_LINE_SCROLL()                              \
  do {                                                   \
    A0 = 0xFFFF0000u | BlackHole_LineScrollBuf;          \
    D7 = 0x77;                                           \
    TRAP(0, RA_SELF);                                    \
  } while (0)

// Palette line 0 one level toward Palette_Target; a wait of 4.
#define LINE0_TOWARD_TARGET()                 \
  do {                                        \
    if (!countdown_to_zero()) return RTS();   \
    NEXT_STEP();                              \
    wr16(A4 + BattleObj_Countdown, 4);        \
    D0 = 0;                                   \
    JSR(F_27E1E0, RA_SELF);                   \
  } while (0)

ORBT_ROUTINE(03F1DE, BattleObj_BlackHole) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_SAVE_PALETTE();
    COMBO_MEMBER_MARKS(kScatterTiles);
    for (const Spark& s : kSparks) {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      if (s.flip) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
      wr16(A1 + BattleObj_Vram, kSparkTiles);
      wr16(A1 + BattleObj_Y, s.y);
      wr16(A1 + BattleObj_X, s.x);
      wr32(A1 + BattleObj_Script, s.script);
      wr16(A1 + BattleObj_Countdown, s.start);
    }
    if (!combo_special_enemy()) {
      // The two scrolling children at the second member, hidden.
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Type, 0x06A4);
      wr16(A1 + BattleObj_Countdown, 94);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Type, 0x06A8);
      wr16(A1 + BattleObj_Countdown, 70);
      JSR(F_03FEFE, RA_SELF);  // every palette object paused
    }
  }
  OBJ_STEP(BlackHole_StepTbl);
  return RTS();
}

// The black hole's art into VRAM from 0 and its map into plane B (sent),
// and line 0's target black with four blues; the target's colours 1-13
// kept first. The next step acts on the next run.
ORBT_ROUTINE(03F3CE, sub_3F3CE) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  if (combo_special_enemy()) return RTS();
  wr32(A6, kVramWriteAt0);
  A0 = BlackHole_Art;
  JSR(NemDecomp, RA_SELF);
  D0 = 0;
  A0 = BlackHole_PlaneMap;
  A1 = 0xFFFF0000u | PlaneBBuf;
  JSR(EniDecomp, RA_SELF);
  SEND_PLANE_B_ROWS();
  A0 = 0xFFFF0000u | Palette_TargetLine0Colour1;
  A1 = 0xFFFF0000u | BlackHole_TargetLine0Save;
  D7 = 12;
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Target;
  D7 = 6;
  TRAP(0, RA_SELF);
  u32 at = Palette_Target + 2 * 3;
  for (u16 c : kHoleBlues) {
    wr16(at, c);
    at += 2;
  }
  return RTS();
}

ORBT_ROUTINE(03F460, sub_3F460) {
  LINE0_TOWARD_TARGET();
  return RTS();
}

// A wait of 50.
ORBT_ROUTINE(03F47A, sub_3F47A) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 50);
  return RTS();
}

// Palette line 0 one level darker; a wait of 4.
ORBT_ROUTINE(03F48C, sub_3F48C) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  D0 = 0;
  JSR(F_27E238, RA_SELF);
  return RTS();
}

// The battle background back (art, plane B sent): its colours become line
// 0's target and line 0 starts black. The next step acts on the next run.
ORBT_ROUTINE(03F4A6, sub_3F4A6) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  if (combo_special_enemy()) return RTS();
  JSR(Battle_SetupBackground, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Line0Colour1;
  A1 = 0xFFFF0000u | Palette_TargetLine0Colour1;
  D7 = 12;
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  D7 = 6;
  TRAP(0, RA_SELF);
  SEND_PLANE_B_ROWS();
  return RTS();
}

ORBT_ROUTINE(03F502, sub_3F502) {
  LINE0_TOWARD_TARGET();
  return RTS();
}

// ---- the plane A ripple ------------------------------------------------------------------------
ORBT_ROUTINE(03F51C, BattleObj_BlackHoleChild) {
  child_start();
  OBJ_STEP(BlackHoleChild_StepTbl);
  return RTS();
}

// After its wait: 60 runs of ripple.
ORBT_ROUTINE(03F53E, sub_3F53E) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 60);
  NEXT_STEP();
  return RTS();
}

// Plane A of the even lines moved by the table byte of the countdown's
// low 4 bits, of the odd lines by its negation; at the end plane A of
// every line back to 0 and the child frees itself. The wave child sends
// the table.
ORBT_ROUTINE(03F550, sub_3F550) {
  if (!countdown_to_zero()) {
    setw(D0, rd16(A4 + BattleObj_Countdown) & 0x0F);
    setw(D0, sx8(rd8(BlackHole_RippleTbl + (D0 & 0xFFFF))));
    A0 = 0xFFFF0000u | BlackHole_LineScrollBuf;
    D7 = 119;
    do {
      wr16(A0, (u16)D0);
      wr16(A0 + 4, (u16)(0u - D0));
      A0 += 8;
    } while (DBF(D7));
    return RTS();
  }
  wr16(A4 + BattleObj_Type, 0);
  A0 = 0xFFFF0000u | BlackHole_LineScrollBuf;
  D7 = 239;
  do {
    wr16(A0, 0);
    A0 += 4;
  } while (DBF(D7));
  return RTS();
}

// ---- the plane B wave --------------------------------------------------------------------------
ORBT_ROUTINE(03F5A6, BattleObj_BlackHoleChild2) {
  child_start();
  OBJ_STEP(BlackHoleChild2_StepTbl);
  return RTS();
}

// After its wait: line scrolling on with lines 0-119 cleared; 90 runs of
// wave.
ORBT_ROUTINE(03F5C8, sub_3F5C8) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 90);
  NEXT_STEP();
  wr16(A6, kScrollPerLine);
  CLEAR_LINE_SCROLL();
  return RTS();
}

// Plane B of each line the sine of an angle that steps by 8 per line,
// starting at 8 x the countdown's low 5 bits, a quarter of the way to
// full (+-1 pixel at most, the sine's top two bits); lines 0-119 sent. At
// the end: the cast is done, the child frees itself, whole-screen
// scrolling again and lines 0-119 cleared and sent.
ORBT_ROUTINE(03F5E8, sub_3F5E8) {
  if (!countdown_to_zero()) {
    setw(D1, m68k_lsl(rd16(A4 + BattleObj_Countdown) & 0x1F, 3, 16));
    A0 = 0xFFFF0000u | (BlackHole_LineScrollBuf + 2);
    D7 = 239;
    do {
      setw(D0, D1);
      JSR(F_0423B4, RA_SELF);  // sine of D0.b
      setw(D0, m68k_asr(D0 & 0xFFFF, 14, 16));
      wr16(A0, (u16)D0);
      A0 += 4;
      setw(D1, D1 + 8);
    } while (DBF(D7));
    SEND_LINE_SCROLL();
    return RTS();
  }
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  wr16(A6, kScrollWhole);
  CLEAR_LINE_SCROLL();
  SEND_LINE_SCROLL();
  return RTS();
}

// Does nothing.
ORBT_ROUTINE(03F644, sub_3F644) { return RTS(); }
