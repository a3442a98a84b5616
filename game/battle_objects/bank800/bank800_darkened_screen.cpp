// The darkened-screen attack on the whole party: an invisible controller
// darkens palette line 0 by two steps, starts a palette object on line 2,
// places a pair of type-776 children that play one script, lets sprites
// pass in front of the party panels and puts all five party places into
// their hit reaction. Once the pair has brought Battle_ChildWait to
// exactly 10 it puts the panels in front again and brightens the line by
// two steps, four frames apart, then lets the attack's phase go and ends.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/engine/palette_objects.h"

using namespace body_attack;

namespace {

// Progress bits: the party's reaction has started; the count of 10 has
// been seen.
constexpr u32 kMarkReacting = 0, kMarkCounted = 1;

// The palette object's routine, and the line it works on (line 2).
constexpr u16 kPaletteRoutine = 9, kPaletteLine = 0x40;

// The count of the pair's ends that the controller waits for.
constexpr u8 kPairDone = 10;

// Where the pair stands.
constexpr u16 kPairY = 0x110;
constexpr u16 kPairX[] = {0xE8, 0x158};

}  // namespace

ORBT_ROUTINE(0211F4, sub_211F4) {
  if (first_run()) {
    wr8(Battle_ChildWait, 0);
    JSR(F_020692, RA_SELF);  // animation state cleared
    show(false);
    wr8(A4 + BattleObj_Progress, 0);
    D0 = 0;
    JSR(F_27E238, RA_SELF);  // line 0 a step darker
    // With every palette object in use none is started, and the pair is
    // handed 0 (they then free none).
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kPaletteRoutine);
                       wr16(A0 + PaletteObj_Line, kPaletteLine););
    wr32(A4 + DarkScreen_PaletteObj, palette_obj_ref(A0));
    for (u16 x : kPairX) {
      BANK800_NEW_CHILD(BattleObj_Slot40, ObjType_PairedBurst);
      wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
      wr16(A1 + BattleObj_X, x);
      wr16(A1 + BattleObj_Y, kPairY);
      wr8(A1 + BattleObj_TileHigh, 0x40);
      wr16(A1 + BattleObj_Vram, rd16(A4 + BattleObj_Vram));
      wr32(A1 + BattleObj_Script, DarkScreen_PairScript);
      wr32(A1 + BattleObj_PairPalette, rd32(A4 + DarkScreen_PaletteObj));
    }
    return F_02520C();  // sprites in front of the panels
  }
  u8 t = count_frame();
  if (!progress_bit(kMarkReacting)) {
    if (t == 4) {
      D0 = 0;
      return F_27E238();  // line 0 a second step darker
    }
    if (t != 9) return RTS();
    // Every party place, occupied or not.
    for (u32 s = 1; s <= 5; s++) {
      wr16(fighter_slot(s) + Fighter_Routine, Fighter_RoutineHitReaction);
      wr16(fighter_slot(s) + Fighter_Timer, 38);
    }
    bset_byte(A4 + BattleObj_Progress, kMarkReacting);
  }
  if (rd8(Battle_ChildWait) != kPairDone) return RTS();
  if (first_time(kMarkCounted)) {
    bank800::panels_in_front();
    JSR(F_02558A, RA_SELF);
    wr8(A4 + BattleObj_FrameTimer, 0);
    D0 = 0;
    return F_27E1E0();  // line 0 a step back
  }
  if (rd8(A4 + BattleObj_FrameTimer) != 4) return RTS();
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
  D0 = 0;
  return F_27E1E0();  // line 0 the second step back
}
