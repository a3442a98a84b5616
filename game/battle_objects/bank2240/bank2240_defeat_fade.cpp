// The fade of a defeated enemy: the battle palette brightened to white in
// seven steps, held, and then the enemy taken out of the battle.
#include "game/battle_objects/battle_objects.h"

namespace {

// Byte + 4 of the fade object.
constexpr u32 kFadeProgress = 0x04;
constexpr u32 kPalettesStopped = 0;  // the palette objects were stopped
constexpr u32 kFadeDone = 6;         // the seventh step was made
constexpr u8 kStepFrames = 8, kSteps = 7, kHoldFrames = 60;

}  // namespace

// Hidden, owned by the defeated enemy's fighter slot (+ 0x3C). Every eighth
// frame colours 1-13 of palette lines 0-2 step towards white (the first
// step also stops every palette object); 60 frames after the seventh step
// (frame 116) the object ends, the battle goes on to routine 0x16 and the
// enemy is booked as defeated.
ORBT_ROUTINE(033506, sub_33506) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    JSR(F_0334F6, RA_SELF);  // clear the list state
    wr8(A4 + kFadeProgress, 0);
  }
  u8 timer = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, timer);
  if (rd8(A4 + kFadeProgress) >> kFadeDone & 1) {
    if (timer != kHoldFrames) return RTS();
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, 0x0016);
    movem_push_l(1u << 12);
    A4 = rd32(A4 + BattleObj_Owner);
    JSR(F_02D960, RA_SELF);  // book the defeated enemy
    movem_pop_l(1u << 12);
    return RTS();
  }
  if (timer != kStepFrames) return RTS();
  wr8(A4 + BattleObj_FrameTimer, 0);
  if (!bset_byte(A4 + kFadeProgress, kPalettesStopped))
    for (A0 = Battle_PaletteObjSlots; A0 < Battle_PaletteObjSpare; A0 += PaletteObj_Size) wr16(A0, 0);
  for (u32 line = 0; line < 3; line++) {
    D0 = 0x20 * line;
    JSR(F_27E198, RA_SELF);  // brighten the line one step
  }
  u8 steps = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
  wr8(A4 + BattleObj_ListFrame, steps);
  if (steps == kSteps) {
    bset_byte(A4 + kFadeProgress, kFadeDone);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}
