// Plane B line-scroll waves of bank 2072: a band of the battle picture
// sways sideways along the cosine, line by line, through plane B's words of
// the horizontal scroll buffer, which each frame queues for the VDP.
//   - The wave object's two states: the full wave on lines 120-191 while
//     palette lines 0 and 1 fade towards their target, then nine palette
//     objects and the same wave damped to nothing over 127 frames, after
//     which the lines are put back to 0 and the turn handed back.
//   - A gentle wave (an eighth of the amplitude) on lines 0-119 for as long
//     as its object lives.
// A line's value is the cosine table's signed byte for the angle (phase +
// 4 per line, so 64 lines make a turn), shifted right arithmetically: by 8
// for the table value itself, by 11 for an eighth of it.
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

// The wave object's fields.
constexpr u32 kTicks = BattleObj_Countdown;  // b, frames within a palette step (0-7)
constexpr u32 kSteps = BattleObj_AnimFrame;  // b, palette steps left (state 0)
constexpr u32 kDamping = BattleObj_AnimFrame;  // w, the damping k (state 2)
constexpr u32 kPhase = BattleObj_ListFrame;  // b, the wave's phase
constexpr u16 kLastDamping = 127;

// Register 11: horizontal scroll per line.
constexpr u16 kScrollPerLine = 0x8B03;

// The work table: plane A's words of lines 0-63 take the wave's values;
// lines 64-119 repeat lines 0-55, plane B's words of lines 120-191 lines
// 0-71. Lines 120-191, both words, are sent.
constexpr u32 kWaveLines = 64;
constexpr u32 kRepeatTo = Battle_HScrollBuf + 4 * 64;
constexpr u32 kRepeatLines = 56;
constexpr u32 kBandB = Battle_HScrollBuf + 4 * 120 + 2;
constexpr u32 kBandLines = 72;
constexpr u32 kBandSend = Battle_HScrollBuf + 4 * 120;
constexpr u16 kBandWords = 2 * kBandLines;
// At the end: plane A's words of lines 0-120, both words of lines 120-192.
constexpr u32 kClearA = 121;
constexpr u32 kClearBoth = 73;
// The gentle wave: plane B's words of lines 0-119, both words sent.
constexpr u32 kGentleLines = 120;
constexpr u32 kGentleShift = 11;

// Colour 0 of palette line 0: one step down in each component.
constexpr u16 kColourStep = 0x0222;

// The wave's step common to both states, up to the values: scrolling per
// line, bit 0 of + 4 cleared, the phase 2 on; D1 = the phase, A0 the work
// table.
#define WAVE_STEP_START()                                     \
  do {                                                        \
    wr16(A6, kScrollPerLine);                                 \
    bclr_byte(A4 + BattleObj_Progress, 0);                    \
    wr8(A4 + kPhase, (u8)(rd8(A4 + kPhase) + 2));             \
    setb(D1, rd8(A4 + kPhase));                               \
    A0 = Battle_HScrollBuf;                                   \
    setw(D7, kWaveLines - 1);                                 \
  } while (0)

// The wave's value for the angle in D1.b into D0.w (the cosine's table
// byte, shifted right by `shift`); the angle then 4 on. `ret` is the call's
// return point.
#define WAVE_VALUE(ret, shift)                          \
  do {                                                  \
    setb(D0, (u8)D1);                                   \
    JSR(F_0423B0, (ret)); /* cosine */                  \
    setw(D0, m68k_asr(D0 & 0xFFFF, (shift), 16));       \
    setb(D1, (u8)(D1 + 4));                             \
  } while (0)

// The first `lines` values of the work table (A0) to every fourth word
// from `to` (A1); D7.w = 0xFFFF.
void copy_values(u32 to, u32 lines) {
  A0 = Battle_HScrollBuf;
  A1 = to;
  setw(D7, lines - 1);
  do {
    wr16(A1, rd16(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
}
// Both words of lines 120-191 queued for the VDP (a tail call: the queue's
// return ends the state routine).
u32 send_band() {
  D0 = kBandSend >> 1;
  setw(D1, Battle_WaveScrollVram);
  setw(D2, kBandWords);
  return QueueDMACommands();
}
// The work table's copies and the band's transfer that end a wave step:
// plane A's words of lines 64-119 from lines 0-55, plane B's words of
// lines 120-191 from lines 0-71, then lines 120-191 queued (a tail call).
u32 repeat_and_send() {
  copy_values(kRepeatTo, kRepeatLines);
  copy_values(kBandB, kBandLines);
  return send_band();
}

// One palette object of routine 44 on colour `colour` of line 0 with
// `script` (the extra statements write the rest); none is made when no
// record is free.
#define WAVE_PALETTE_OBJECT(ret, colour, script, ...)            \
  do {                                                          \
    JSR(Battle_LoadPaletteObj, (ret));                          \
    if (palette_obj_taken(A0)) {                                \
      wr16(A0 + PaletteObj_Routine, 0x002C);                    \
      wr16(A0 + PaletteObj_Line, 0);                            \
      __VA_ARGS__                                               \
      wr8(A0 + PaletteObj_ColourIndex, (u8)(colour));           \
      wr32(A0 + PaletteObj_Script, (script));                   \
    }                                                           \
  } while (0)

}  // namespace

// State 0 of the wave object (A4): every eighth frame palette lines 0 and 1
// a step towards Palette_Target and colour 0 of line 0 a step darker, seven
// times; the eighth time the nine palette objects start and state 2 (the
// damping) is next. Every frame the full wave on plane B's lines 120-191,
// queued for the VDP.
ORBT_ROUTINE(0303CA, sub_303CA) {
  setb(D0, (u8)((rd8(A4 + kTicks) + 1) & 7));
  wr8(A4 + kTicks, (u8)D0);
  if ((u8)D0 == 0) {
    wr8(A4 + kSteps, SUB8(rd8(A4 + kSteps), 1));
    if (!m68k.Z) {
      D0 = 0x00;
      JSR(F_27E27C, 0x0303E4);  // line 0 a step towards its target
      D0 = 0x20;
      JSR(F_27E27C, 0x0303EC);  // line 1
      if (rd16(Palette_Buf) != 0) wr16(Palette_Buf, (u16)(rd16(Palette_Buf) - kColourStep));
    } else {
      wr8(A4 + kTicks, 0);
      wr16(A4 + kDamping, 0);
      wr16(A4 + BattleObj_State, 2);
      JSR(F_03057E, 0x03040C);  // the nine palette objects
    }
  }
  WAVE_STEP_START();
  do {
    WAVE_VALUE(0x030434, 8);
    wr16(A0, (u16)D0);
    A0 += 4;
  } while (DBF(D7));
  return repeat_and_send();
}

// State 2 of the wave object (A4): the wave damped by k = 1, 2, ... 127
// (each line's value moved k towards 0 and stopped there). With k at 127
// the object ends: the turn handed back, the wave's lines put back to 0
// and sent.
ORBT_ROUTINE(030490, sub_30490) {
  if (rd16(A4 + kDamping) == kLastDamping) {
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
    A0 = Battle_HScrollBuf;
    setw(D7, kClearA - 1);
    do {
      wr16(A0, 0);
      A0 += 4;
    } while (DBF(D7));
    A0 = kBandSend;
    setw(D7, kClearBoth - 1);
    do {
      wr32(A0, 0);
      A0 += 4;
    } while (DBF(D7));
    return send_band();
  }
  wr16(A4 + kDamping, (u16)(rd16(A4 + kDamping) + 1));
  setw(D3, rd16(A4 + kDamping));
  WAVE_STEP_START();
  do {
    WAVE_VALUE(0x0304D6, 8);
    if ((s16)D0 < 0) {
      setw(D0, ADD16(D0, D3));
      if (!m68k.N) setw(D0, 0);
    } else {
      setw(D0, SUB16(D0, D3));
      if (m68k.N) setw(D0, 0);
    }
    wr16(A0, (u16)D0);
    A0 += 4;
  } while (DBF(D7));
  return repeat_and_send();
}

// The nine palette objects of the wave (routine 44, palette line 0):
// colours 3-8 on one script, each started a step later than the one
// before; colours 9, 10 and 11 on scripts of their own, their step index
// left as the record held it. An object for which no record is free is
// not made.
ORBT_ROUTINE(03057E, sub_3057E) {
  D1 = 0;  // n; the allocator changes D7
  do {
    WAVE_PALETTE_OBJECT(0x030588, 3 + (u8)D1, PlaneBWave_Script3to8,
                        wr8(A0 + PaletteObj_StepIndex, (u8)D1););
    setb(D1, (u8)(D1 + 1));
  } while ((u8)D1 != 6);
  WAVE_PALETTE_OBJECT(0x0305B0, 9, PlaneBWave_Script9);
  WAVE_PALETTE_OBJECT(0x0305CC, 10, PlaneBWave_Script10);
  WAVE_PALETTE_OBJECT(0x0305E8, 11, PlaneBWave_Script11);
  return RTS();
}

// The gentle wave (A4, never drawn): each frame the phase one on (0 in the
// first frame) and plane B's words of lines 0-119 set to an eighth of the
// wave (D3 = 11, the shift), both words of those lines queued for the VDP.
// It runs until other code frees its slot.
ORBT_ROUTINE(030734, sub_30734) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + kPhase, 0xFF);
  }
  wr16(A6, kScrollPerLine);
  wr8(A4 + kPhase, (u8)(rd8(A4 + kPhase) + 1));
  setb(D1, rd8(A4 + kPhase));
  setw(D3, kGentleShift);
  A0 = Battle_HScrollBuf + 2;
  setw(D7, kGentleLines - 1);
  do {
    WAVE_VALUE(0x03076C, D3 & 63);
    wr16(A0, (u16)D0);
    A0 += 4;
  } while (DBF(D7));
  D0 = Battle_HScrollBuf >> 1;
  setw(D1, Battle_HScrollVram);
  setw(D2, 2 * kGentleLines);
  return QueueDMACommands();
}
