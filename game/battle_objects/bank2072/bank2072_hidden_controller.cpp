// The hidden controller: an invisible object with a repeated-sound
// companion (type 2280) from slot 7, whose every frame is the work of the
// step routine its state names in the cartridge's step table.
#include "game/battle_objects/bank2072/bank2072_table_steps.h"
#include "game/battle_objects/body_attack_steps.h"

// A4 = the controller, placed, tiled and linked by its creator (nothing of
// that is touched). Its first run: the counters cleared, hidden, state 0,
// its progress bits clear, the counters + 0x1C and + 0x11 at 0xFF, and the
// companion (sound 0xDD every 4 frames) in the first free slot from slot
// 7. Then the step routine of HiddenCtl_StepTbl for its state.
ORBT_ROUTINE(0315CC, sub_315CC) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // the counters cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_State, 0);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(A4 + 0x1C, 0xFF);
    wr8(A4 + BattleObj_FrameTimer, 0xFF);
    REPEAT_SOUND_2280(BattleObj_Slot7, 0xDD, 4);
  }
  return word_table_step(HiddenCtl_StepTbl);
}
