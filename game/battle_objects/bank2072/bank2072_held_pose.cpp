// Bank 2072's held-pose strike on one target: an invisible controller on
// its owner that waits for the owner's first sprite piece to show its
// first frame and holds it there, sends out four type-928 children and a
// colour-cycling palette object on a fixed schedule, puts the target into
// a 30-frame knock-back, waits for the watched child's animation to end,
// hands the target routine 12 through the hit hand-over, then lets the
// sprite piece go, ends and hands the battle back.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

// Byte + 4: bit 0 = the sprite piece held (bit 7, the target's routine
// set, is damage_handed_and_cleared's). Long + 8: the watched child;
// long + 0x34: its palette object (0 when none was free).
constexpr u32 kHeld = 0, kHanded = 7;
constexpr u32 kWatched = BattleObj_Script, kPaletteObj = 0x34;
constexpr u16 kTiles = 0x0D40, kChildTiles = 0x0100, kChildDrop = 8;
constexpr u8 kOpeningSound = 0xEC, kWatchedLoops = 24;
// Frames of state 0 (the hold's frame counts 1).
constexpr u8 kOpeningFrame = 15, kWatchedFrame = 23, kClosingFrame = 63, kReactionFrame = 65;
// The target's knock-back.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 30;
// The colour-cycling palette routine, on colour 12 of line 1.
constexpr u16 kColourCycle = 28;
constexpr u8 kLine1 = 0x20, kColour12 = 12;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void set_state(u16 s) { wr16(A4 + BattleObj_State, s); }

// What every type-928 child gets: its two addresses and byte + 6 = 0xFF.
inline void child_data(u32 script, u32 aux) {
  wr32(A1 + BattleObj_Script, script);
  wr32(A1 + BattleObj_AuxTable, aux);
  wr8(A1 + 0x06, 0xFF);
}
// A child of the opening or the closing: placed with F_024A20 from
// `slot`, its data, 8 lower, tiles + 0x100.
#define PLACED_CHILD(slot, script, aux)                                        \
  do {                                                                         \
    BANK800_CHILD((slot), ObjType_Bank800Effect928);                           \
    child_data((script), (aux));                                               \
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + kChildDrop));        \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTiles)); \
  } while (0)

// State 0: the hold once the sprite piece shows frame 0, then the
// schedule by the frame counter.
u32 hold_and_schedule(ORBT_CALLER) {
  if (!(rd8(A4 + BattleObj_Progress) >> kHeld & 1)) {
    A1 = body_attack::owner_sprite();
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bset_byte(A4 + BattleObj_Progress, kHeld);
  }
  u8 f = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, f);
  switch (f) {
    case kOpeningFrame:
      wr8(Sound_Queue, kOpeningSound);
      PLACED_CHILD(BattleObj_Slot40, HeldPose_OpeningScript, HeldPose_OpeningAux);
      return RTS();
    case kWatchedFrame:
      BANK800_NEW_CHILD(BattleObj_Slot48, ObjType_Bank800Effect928);
      JSR(F_024A46, RA_SELF);
      child_data(HeldPose_WatchedScript, HeldPose_WatchedAux);
      wr8(A1 + BattleObj_Loops, kWatchedLoops);
      wr32(A4 + kWatched, A1);
      // The colour index is the battle's own cell, not the record's: it is
      // set whether or not a palette record was free.
      NEW_PALETTE_OBJECT({
        wr16(A0 + PaletteObj_Routine, kColourCycle);
        wr8(A0 + PaletteObj_Line + 1, kLine1);
      });
      wr8(Battle_StepColourIndex, kColour12);
      if (palette_obj_taken(A0)) wr32(A0 + PaletteObj_Script, HeldPose_PaletteScript);
      wr32(A4 + kPaletteObj, palette_obj_ref(A0));
      return RTS();
    case kClosingFrame:
      PLACED_CHILD(BattleObj_Slot40, HeldPose_Closing1Script, HeldPose_Closing1Aux);
      PLACED_CHILD(BattleObj_Slot32, HeldPose_Closing2Script, HeldPose_Closing2Aux);
      return RTS();
    case kReactionFrame:
      body_attack::strike_link(kKnockBack, kKnockBackFrames);
      set_state(4);
      return RTS();
    default: return RTS();
  }
}

}  // namespace

// The held-pose strike (A4; link + 0x38 the target, owner + 0x3C the
// enemy). Its first run clears the once-only sounds and places it on the
// owner, hidden, tiles + 0x0D40 (its children take them). Every frame,
// once the battle has cleared the hit handshake, the sprite piece is let
// go before the state's step.
ORBT_ROUTINE(0301B6, sub_301B6) {
  if (first_run()) {
    wr8(Battle_OnceSounds, 0);
    JSR(F_02DA3C, RA_SELF);  // placed on the owner, state 0
    JSR(F_02DA62, RA_SELF);  // counters cleared
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kTiles));
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  if ((rd8(A4 + BattleObj_Progress) >> kHanded & 1) && rd8(Battle_DamageFlags) == 0)
    body_attack::hold_owner_sprite(false);
  switch (state()) {
    case 0: return hold_and_schedule(SELF);
    case 4:
      // The watched child's animation ended: its palette object ends too.
      if (rd8(rd32(A4 + kWatched) + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
        palette_obj_clear(rd32(A4 + kPaletteObj));
        set_state(8);
      }
      return RTS();
    case 8:
      // The target's routine 12 once its knock-back has run out; once the
      // battle clears Battle_DamageFlags the object ends.
      if (!damage_handed_and_cleared(A3)) return RTS();
      wr16(A4 + BattleObj_Type, 0);
      wr16(Battle_Routine, BattleRoutine_TurnFlow);
      bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
      bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
      return RTS();
    default: return m68k_call(HeldPose_JumpTbl + state());
  }
}
