// The routines of the battle's enemy-sprite slots (Battle_EnemySpritesJmpTbl):
// the animator, which steps a sprite piece's script while the enemy that
// owns it lets it, holds it while the enemy cannot act, freezes it on its
// first frame while the enemy has status 0x08 and frees the slot when the
// enemy's routine becomes 7; and three entries that only free their slot.
// The routines start 6 bytes apart, so the dispatch (routine word & 0x7FFC)
// reaches only the animator (4) and the release at 0x10.
#include "game/battle/memory_map.h"
#include "game/field/objects/anim_script.h"

namespace {

// The owner's routine bytes the animator reacts to.
constexpr u8 kRoutineHeld = 5, kRoutineGone = 7;
// Status bits: 0x08 freezes the sprite on frame 0; 0x04, 0x20 and 0x40 hold
// it on whatever frame it shows.
constexpr u8 kStatusFreeze = 0x08, kStatusHold = 0x64;
// The enemies whose sprites stay one more battle frame after they are gone.
constexpr u16 kLingerFirst = 0x006A, kLingerLast = 0x006C;

// Bit 4 of +1E set; whether it was set already.
bool freeze_was_set() {
  const u8 state = rd8(A4 + EnemySprite_State);
  wr8(A4 + EnemySprite_State, (u8)(state | 1u << EnemySpriteState_Frozen));
  return state & 1u << EnemySpriteState_Frozen;
}

}  // namespace

// The base of the field's alternate object dispatch, and entry 0 of the
// enemy-sprite table: both return at once.
ORBT_ROUTINE(04AE00, loc_4AE00) { return RTS(); }
ORBT_ROUTINE(04AE04, loc_4AE04) { return RTS(); }

// A4 = the sprite slot. The hold bit of +02 wins over everything; then the
// owner's routine byte (5 holds, 7 frees the slot or, for the lingering
// enemies, hands it to the release for one more frame, frozen); then its
// status (0x08 before the holding bits). Freezing restarts the script: the
// index and timer 0xFF make the step show frame 0 at once and ask for its
// art. A frozen sprite stays so, without steps, until the status clears.
// Changes D0, D1, A0 and A1.
ORBT_ROUTINE(04AE08, loc_4AE08) {
  setw(D0, rd16(A4 + EnemySprite_Fighter));
  JSR(Battle_GetFighterAddr, RA_SELF);
  if (rd8(A4 + AnimSlot_Flags) & 1u << AnimSlotFlag_Hold) return RTS();
  const u8 routine = rd8(A0 + Fighter_RoutineLow);
  if (routine == kRoutineHeld) return RTS();
  if (routine == kRoutineGone) {
    wr16(A4 + AnimSlot_Routine, 0);
    const u16 id = rd16(A0 + Fighter_Id);
    if (id < kLingerFirst || id > kLingerLast) return RTS();
    wr16(A4 + AnimSlot_Routine, kEnemySpriteRelease);
    goto freeze;
  }
  A1 = rd32(A0 + Fighter_Stats);
  D1 = rd8(A1 + Stats_Status);
  if (D1 & kStatusFreeze) goto freeze;
  if (D1 & kStatusHold) return RTS();
  wr8(A4 + EnemySprite_State,
      (u8)(rd8(A4 + EnemySprite_State) & ~(1u << EnemySpriteState_Frozen)));
  goto step;
freeze:
  if (freeze_was_set()) return RTS();
  wr8(A4 + AnimSlot_Frame, 0xFF);
  wr8(A4 + AnimSlot_FrameTimer, 0xFF);
step:
  anim_script_step(FrameValues::InLine);
  return RTS();
}

// The release entries: the slot is free.
ORBT_ROUTINE(04AE0E, loc_4AE0E) {
  wr16(A4 + AnimSlot_Routine, 0);
  return RTS();
}
ORBT_ROUTINE(04AE14, loc_4AE14) {
  wr16(A4 + AnimSlot_Routine, 0);
  return RTS();
}
ORBT_ROUTINE(04AE1A, loc_4AE1A) {
  wr16(A4 + AnimSlot_Routine, 0);
  return RTS();
}
