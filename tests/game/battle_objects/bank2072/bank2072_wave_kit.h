// Test kit of bank 2072's launchers, plane B waves, held two-script object
// and party sweep: the cosine as the kernel reads it from a fake sine
// table, readers of the horizontal scroll buffer, and a list stepper
// double that ends its script on a chosen call.
#pragma once

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace wavekit {

using bkit::Fighter;
using okit::Obj;

// ---- the cosine -------------------------------------------------------------------
// A sine table whose bytes differ from their neighbours and take both
// signs (so each line of a wave shows the angle it was given).
inline u8 sine_byte(u32 k) { return (u8)(k * 37 + 11); }
inline void sine_table(kit::FakeCart& cart) {
  for (u32 k = 0; k < 128; k++) cart.b(SineTbl + k, {sine_byte(k)});
}
// The signed table value of the cosine of `angle` as F_0423B0 gives it
// (its high byte): the sine of angle + 0x40, the second half turn the
// negated byte of the mirrored angle.
inline s16 cosine(u32 angle) {
  u32 a = (angle + 0x40) & 0xFF;
  u8 b = a < 0x80 ? rd8(SineTbl + a) : (u8)(0u - rd8(SineTbl + (0xFF - a)));
  return (s8)b;
}
// The cosine's value as a wave line takes it: the word (byte << 8)
// shifted right arithmetically by `shift`.
inline s16 wave_value(u32 angle, u32 shift) {
  return (s16)((s32)(s16)(u16)((u16)cosine(angle) << 8) >> shift);
}

// ---- the horizontal scroll buffer ------------------------------------------------
using okit::fill_scroll;
using okit::scroll_a;
using okit::scroll_b;

// Transfers queued since the queue was emptied; the queue emptied.
inline std::vector<bkit::Transfer> take_transfers() {
  std::vector<bkit::Transfer> t = bkit::queued();
  wr16(DMA_Queue_Count, 0);
  return t;
}

// ---- a list stepper double ---------------------------------------------------------
// Stands in for a list stepper at `addr`: each call is noted with the
// script (+ 8) it found, the mapping becomes `mapping_base` + the call's
// number within the script, and on the `length`-th call for the same
// script the animation-ended flag is set (the script has run out).
struct Stepper {
  static inline std::vector<u32> scripts;  // + 8 at each call
  static inline u32 length = 3;
  static inline u32 mapping_base = 0x100000;
  static inline u32 calls = 0;  // calls since the script changed
  static inline u32 last_script = 0;
  static void reset(u32 len) {
    scripts.clear();
    length = len;
    calls = 0;
    last_script = 0;
  }
  static u32 step() {
    u32 script = rd32(A4 + BattleObj_Script);
    if (script != last_script) calls = 0;
    last_script = script;
    scripts.push_back(script);
    calls++;
    wr32(A4 + BattleObj_Mapping, mapping_base + calls);
    if (calls >= length)
      wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded));
    return RTS();
  }
};

}  // namespace wavekit
