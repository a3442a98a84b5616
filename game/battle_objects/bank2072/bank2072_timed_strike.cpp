// The timed strike on one party member: one fixed picture at the owner
// and a timeline of its own frame counter: four type-928 children and a
// palette object (routine 28), then the target's knock-back (routine 5 for
// 30 frames). Once the child of frame 23 has played out the palette object
// is freed; the target gets its hit reaction once idle, and the object
// ends when the hit flow has cleared Battle_DamageFlags.
//
// A palette object that could not be made (all 32 in use) is kept as 0:
// nothing is written to the spare record and there is nothing to free
// later (palette_objects.h).
#include "game/battle_objects/body_attack_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

using body_attack::count_frame;
using body_attack::end_object;
using body_attack::set_step;

// Long + 8: the child of frame 23, whose end the object waits for; long
// + 0x34: the palette object (0 when none was free).
constexpr u32 kChildB = BattleObj_Script, kPaletteObj = 0x34;
constexpr u8 kStartSound = 0xD5, kFirstChildSound = 0xCD, kLastChildrenSound = 0xEC;
// Children A, C and D draw from tiles this far above the object's.
constexpr u16 kChildTiles = 0x0300;
constexpr u8 kChildBLoops = 24;
// The palette object's routine and the colour it writes.
constexpr u16 kPaletteRoutine = 28;
constexpr u8 kPaletteColour = 12;
// The target's knock-back and its length.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 30;

inline u16 state() { return rd16(A4 + BattleObj_State); }

}  // namespace

// A type-928 child from slot `first` on, set up from the object by `setup`
// (F_024A20, which gives it palette byte 0x40, or F_024A46, which gives it
// the object's), with its two data longs and byte + 6 = 0xFF. A1 = the
// child.
#define TYPE_928_CHILD(first, setup, script, data)          \
  do {                                                      \
    A1 = (first);                                           \
    JSR(Battle_LoadObject, RA_SELF);                        \
    wr16(A1 + BattleObj_Type, ObjType_Bank800Effect928);    \
    JSR(setup, RA_SELF);                                    \
    wr32(A1 + BattleObj_Script, (script));                  \
    wr32(A1 + BattleObj_AuxTable, (data));                  \
    wr8(A1 + 0x06, 0xFF);                                   \
  } while (0)

// The same, drawn from tiles kChildTiles higher.
#define RAISED_928_CHILD(first, script, data)                                    \
  do {                                                                           \
    TYPE_928_CHILD(first, F_024A20, script, data);                               \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTiles));   \
  } while (0)

namespace {

// State 0: the timeline, by the frame counter (+ 0x11) counted up.
u32 timeline(ORBT_CALLER) {
  switch (count_frame()) {
    case 15:
      wr8(Sound_Queue, kFirstChildSound);
      RAISED_928_CHILD(BattleObj_Slot40, HeldPose_OpeningScript, HeldPose_OpeningAux);
      return RTS();
    case 23:
      TYPE_928_CHILD(BattleObj_Slot48, F_024A46, HeldPose_WatchedScript,
                     TimedStrike_ChildBData);
      wr8(A1 + BattleObj_Loops, kChildBLoops);
      wr32(A4 + kChildB, A1);
      NEW_PALETTE_OBJECT({
        wr16(A0 + PaletteObj_Routine, kPaletteRoutine);
        wr8(A0 + PaletteObj_Line + 1, rd8(A4 + BattleObj_TileHigh));
      });
      wr8(Battle_StepColourIndex, kPaletteColour);
      if (palette_obj_taken(A0)) wr32(A0 + PaletteObj_Script, HeldPose_PaletteScript);
      wr32(A4 + kPaletteObj, palette_obj_ref(A0));
      return RTS();
    case 63:
      wr8(Sound_Queue, kLastChildrenSound);
      RAISED_928_CHILD(BattleObj_Slot40, HeldPose_Closing1Script, HeldPose_Closing1Aux);
      RAISED_928_CHILD(BattleObj_Slot32, HeldPose_Closing2Script, HeldPose_Closing2Aux);
      return RTS();
    case 65:
      A3 = rd32(A4 + BattleObj_Link);
      wr16(A3 + Fighter_Routine, kKnockBack);
      wr16(A3 + Fighter_Timer, kKnockBackFrames);
      set_step(4);
      return RTS();
    default:
      return RTS();
  }
}

}  // namespace

// The timed strike (A4; link + 0x38 the target member, owner + 0x3C the
// enemy). Its first run places it on the owner, shows its one picture and
// requests the start sound; then the state of the cartridge's jump table.
ORBT_ROUTINE(031378, sub_31378) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);
    JSR(F_02DA62, RA_SELF);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A4 + BattleObj_Mapping, TimedStrike_Mapping);
    wr8(Sound_Queue, kStartSound);
  }
  switch (state()) {
    case 0:
      return timeline(SELF);
    case 4:
      // The wait for the child of frame 23; then the palette object freed.
      A0 = rd32(A4 + kChildB);
      if (rd8(A0 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
        palette_obj_clear(rd32(A4 + kPaletteObj));
        set_step(8);
      }
      return RTS();
    case 8:
      // The target's hit reaction once it is idle, then the hit flow.
      if (!damage_handed_and_cleared(A3)) return RTS();
      end_object();
      bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
      bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
      return RTS();
    default:
      return m68k_call(TimedStrike_JumpTbl + state());
  }
}
