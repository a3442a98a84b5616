// The two enemy transformation controllers of bank 2072 and their screen
// sweep. Each controller frees its owner's sprite pieces, makes a companion
// object and hands every frame to the state its state word names in the
// cartridge's state table. The sweep is a band of screen lines whose
// horizontal scroll drifts, each line by its own step: the sweep-in opens
// it downwards one line a frame, the whole band drifts while the boss
// changes, and the sweep-out closes it upwards, putting each line back to
// scroll 0. Only the lines from 120 down (plane B's part) are sent.
//
// The first set (enemy 135) drifts plane B over lines 120-191, the second
// (enemy 134) over lines 120-167.
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Controller fields.
constexpr u32 kFlags = BattleObj_Progress;    // b, the states' once-only bits
constexpr u32 kLine = BattleObj_ListFrame;    // b, the sweep's line counter
constexpr u32 kTick = BattleObj_FrameTimer;   // b, cleared for the hand-back
constexpr u32 kFlagSweepIn = 0;               // the sweep-in has begun
constexpr u32 kFlagSweepInLow = 1;            // it reaches plane B's lines
constexpr u32 kFlagSweepOut = 3;              // the sweep-out has begun
constexpr u32 kFlagSweepOutLow = 4;           // its band still reaches plane B's lines
constexpr u32 kFlagLowCleared = 6;            // plane B's part cleared and sent

// The band: the first line of plane B's part, and each set's last line and
// transfer length (lines 120 on, both words of each).
constexpr u32 kLowLine = 120;
struct Band {
  u32 last;   // the last line of plane B's part
  u16 words;  // the transfer's length
};
constexpr Band kBandA{191, 0x90}, kBandB{167, 0x60};

u32 scroll_a(u32 line) { return Battle_HScrollBuf + 4 * line; }
u32 scroll_b(u32 line) { return Battle_HScrollBuf + 4 * line + 2; }
u16 scroll_step(u32 k) { return rd16(Transform_ScrollStepTbl + 2 * k); }

// Plane A's words of lines 0..last move by their steps.
void drift_upper(u32 last) {
  for (u32 line = 0; line <= last; line++)
    wr16(scroll_a(line), (u16)(rd16(scroll_a(line)) + scroll_step(line)));
}
// Plane B's words of lines 120..last move by the steps of lines 0..
void drift_lower(u32 last) {
  for (u32 line = kLowLine; line <= last; line++)
    wr16(scroll_b(line), (u16)(rd16(scroll_b(line)) + scroll_step(line - kLowLine)));
}

// The band's part from line 120 on to the VDP's scroll table at the next
// vertical interrupt (a tail call: QueueDMACommands' return ends the
// routine).
u32 send_lower(const Band& band) {
  D0 = (Battle_HScrollBuf + 4 * kLowLine) >> 1;
  D1 = Battle_WaveScrollVram;
  D2 = band.words;
  return QueueDMACommands();
}

void advance_state() { wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2)); }

// The set-up both controllers share, up to the companion object: placed
// on the owner, hidden, the scroll buffer's band cleared and the owner's
// first four sprite pieces freed.
#define TRANSFORM_SETUP_START()                                                        \
  do {                                                                                 \
    JSR(F_02DA3C, RA_SELF); /* placed on the owner */                                  \
    JSR(F_02DA62, RA_SELF); /* list stepper reset */                                   \
    bset_byte(A4 + BattleObj_Flags, 1);                                                \
    wr16(A4 + BattleObj_AnimFrame, 15);                                                \
    A0 = Battle_HScrollBuf;                                                            \
    setw(D0, 120);                                                                     \
    do {                                                                               \
      wr16(A0, 0);                                                                     \
      A0 += 4;                                                                         \
    } while (DBF(D0));                                                                 \
    A0 = scroll_a(kLowLine);                                                           \
    setw(D0, 128);                                                                     \
    do {                                                                               \
      wr32(A0, 0);                                                                     \
      A0 += 4;                                                                         \
    } while (DBF(D0));                                                                 \
    for (u32 k = 0; k < 4; k++) wr16(Battle_EnemySpriteSlot + AnimSlot_Size * k, 0);  \
  } while (0)

// The art decoded into the owner's own art buffer, four tiles a frame.
#define TRANSFORM_ART_TO_OWNER()                                             \
  do {                                                                       \
    wr16(PLC_Budget, 4);                                                     \
    wr32(PLC_RamPointer, rd32(rd32(A4 + BattleObj_Owner) + Fighter_KindArt)); \
  } while (0)

// The state routine the state word names in `table`; its return ends the
// controller's frame.
u32 dispatch_state(u32 table) {
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(table + sx16(D0)));
  return m68k_call(table + sx16(D0));
}

// Sweep-in: one more line a frame; the state ends with the frame in which
// the whole band moves.
u32 sweep_in(const Band& band) {
  if (!bset_byte(A4 + kFlags, kFlagSweepIn)) wr8(A4 + kLine, 0);
  u8 c = (u8)(rd8(A4 + kLine) + 1);
  wr8(A4 + kLine, c);
  if (c == band.last + 1) advance_state();
  u32 n = (u32)c - 1;
  if (c > kLowLine) {
    n = kLowLine - 1;
    bset_byte(A4 + kFlags, kFlagSweepInLow);
  }
  drift_upper(n);
  if (!(rd8(A4 + kFlags) >> kFlagSweepInLow & 1)) return RTS();
  drift_lower((u32)c - 1);
  return send_lower(band);
}

// The whole band one step.
u32 drift_band(const Band& band) {
  drift_upper(kLowLine - 1);
  drift_lower(band.last);
  return send_lower(band);
}

// Line 1 of Palette_Buf and of Palette_Target from the set's colours.
void new_line1(u32 shown, u32 target) {
  for (u32 k = 0; k < 16; k++) wr16(Palette_Buf + 0x20 + 2 * k, rd16(shown + 2 * k));
  for (u32 k = 0; k < 16; k++) wr16(Palette_Target + 0x20 + 2 * k, rd16(target + 2 * k));
}

// Sweep-out: one line less a frame, each line leaving the band set back to
// scroll 0; plane B's part is sent while it changes.
u32 sweep_out_frame(const Band& band) {
  u8 c = (u8)(rd8(A4 + kLine) - 1);
  wr8(A4 + kLine, c);
  if (c == 0xFF) {
    wr8(A4 + kTick, 0);
    wr8(A4 + kLine, 0);
    advance_state();
    return RTS();
  }
  u32 n = c;
  bclr_byte(A4 + kFlags, kFlagSweepOutLow);
  if (c > kLowLine - 1) {
    n = kLowLine - 1;
    bset_byte(A4 + kFlags, kFlagSweepOutLow);
  }
  drift_upper(n);
  if (rd8(A4 + kFlags) >> kFlagSweepOutLow & 1) {
    drift_lower(c);
    wr16(scroll_b((u32)c + 1), 0);
    return send_lower(band);
  }
  if (!bset_byte(A4 + kFlags, kFlagLowCleared)) {
    wr16(scroll_b((u32)c + 1), 0);
    return send_lower(band);
  }
  wr16(scroll_a((u32)c + 1), 0);
  return RTS();
}

}  // namespace

// The transformation controller that makes its owner (+ 0x3C, the boss)
// enemy 135. Its first frame sets it up: placed and hidden, the band of
// Battle_HScrollBuf cleared, the owner's first four sprite pieces freed,
// the art queue decoding four tiles a frame into the owner's art buffer,
// sound 0xF6, the companion object from slot 32. Every frame then runs
// the state its state word names.
ORBT_ROUTINE(02E9DA, sub_2E9DA) {
  if (first_run()) {
    TRANSFORM_SETUP_START();
    TRANSFORM_ART_TO_OWNER();
    wr8(Sound_Queue, 0xF6);
    REPEAT_SOUND_2280(BattleObj_Slot32, 0xDD, 4);  // the companion
    wr8(Battle_OnceSounds, 0);
  }
  return dispatch_state(Transform_StateTbl);
}

// Sweep-in of the first set: the state ends after the frame in which the
// band reaches line 191.
ORBT_ROUTINE(02EA7C, sub_2EA7C) { return sweep_in(kBandA); }

// The whole band of the first set one step, once a frame while the boss
// changes.
ORBT_ROUTINE(02EB7C, sub_2EB7C) { return drift_band(kBandA); }

// Sweep-out of the first set: its first frame shows line 1's new colours
// and sets their target; it ends on its 192nd frame.
ORBT_ROUTINE(02EBBE, sub_2EBBE) {
  if (!bset_byte(A4 + kFlags, kFlagSweepOut)) {
    wr8(A4 + kLine, (u8)kBandA.last);
    JSR(F_02ED72, RA_SELF);  // line 1's new colours
  }
  return sweep_out_frame(kBandA);
}

// Line 1 of the first set's new form: shown at once, and the target its
// hand-back brightens towards.
ORBT_ROUTINE(02ED72, sub_2ED72) {
  new_line1(Transform_Line1Shown, Transform_Line1Target);
  return RTS();
}

// The transformation controller that makes its owner enemy 134: the same
// set-up without a sound, the companion from slot 48.
ORBT_ROUTINE(02F560, sub_2F560) {
  if (first_run()) {
    TRANSFORM_SETUP_START();
    REPEAT_SOUND_2280(BattleObj_Slot48, 0xDD, 4);  // the companion
    wr8(Battle_OnceSounds, 0);
    TRANSFORM_ART_TO_OWNER();
  }
  return dispatch_state(TransformB_StateTbl);
}

// Sweep-in of the second set (lines to 167).
ORBT_ROUTINE(02F620, sub_2F620) { return sweep_in(kBandB); }

// The whole band of the second set one step.
ORBT_ROUTINE(02F720, sub_2F720) { return drift_band(kBandB); }

// Sweep-out of the second set.
ORBT_ROUTINE(02F762, sub_2F762) {
  if (!bset_byte(A4 + kFlags, kFlagSweepOut)) {
    wr8(A4 + kLine, (u8)kBandB.last);
    JSR(F_02F872, RA_SELF);  // line 1's new colours
  }
  return sweep_out_frame(kBandB);
}

// Line 1 of the second set's new form.
ORBT_ROUTINE(02F872, sub_2F872) {
  new_line1(TransformB_Line1Shown, TransformB_Line1Target);
  return RTS();
}
