// The palette states of bank 2072's transformation controllers, eight
// frames a step on colours 1-13 of palette line 1: the hand-back that ends
// each controller (line 1 brought to the new form's colours, the turn
// handed back to the battle) and the darkening that opens the second
// controller.
#include "game/battle_objects/body_attack_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u32 kTicks = BattleObj_ListFrame;   // b, steps so far
constexpr u32 kFrames = BattleObj_FrameTimer;  // b, frames within a step (0-7)
constexpr u32 kLine1 = 0x20;                  // palette line 1's byte offset

// The frame within the step: true on every eighth frame, when the step
// counter has been counted on.
bool step_frame() {
  wr8(A4 + kFrames, (u8)((rd8(A4 + kFrames) + 1) & 7));
  if (rd8(A4 + kFrames) != 0) return false;
  wr8(A4 + kTicks, (u8)(rd8(A4 + kTicks) + 1));
  return true;
}

// The controller's last step: the art queue back to eight tiles a frame,
// the controller ends, the battle's turn goes on.
void end_controller() {
  wr16(PLC_Budget, 8);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
}

}  // namespace

// Hand-back of the first controller: its first frame ends the companion
// and requests song 0xB4 with sound 0xED; every eighth frame line 1 steps
// towards Palette_Target, and the second step ends the controller, hands
// the turn back and leaves three palette objects on line 1's colours 10-12.
ORBT_ROUTINE(02EC80, sub_2EC80) {
  if (!bset_byte(Battle_OnceSounds, 6)) {
    END_REPEAT_SOUND_2280();  // the companion made at the set-up
    wr16(Sound_Queue, 0xB4ED);
  }
  if (!step_frame()) return RTS();
  if (rd8(A4 + kTicks) == 2) {
    end_controller();
    JSR(F_02ECDA, RA_SELF);  // the three palette objects
  }
  D0 = kLine1;
  return F_27E1E0();  // line 1 a step towards its target
}

// Three palette objects (routine 44) on colours 10, 11 and 12 of line 1,
// each with its script. An object for which no record is free is not made.
ORBT_ROUTINE(02ECDA, sub_2ECDA) {
  for (u32 k = 0; k < 3; k++) {
    NEW_PALETTE_OBJECT({
      wr16(A0 + PaletteObj_Routine, 0x002C);
      wr16(A0 + PaletteObj_Line, kLine1);
      wr8(A0 + PaletteObj_ColourIndex, (u8)(10 + k));
      wr32(A0 + PaletteObj_Script, HandBack_PaletteScripts + 20 * k);
    });
  }
  return RTS();
}

// Darkening of the second controller: every eighth frame line 1 a step
// darker; after the second step the next state.
ORBT_ROUTINE(02F5FA, sub_2F5FA) {
  if (!step_frame()) return RTS();
  if (rd8(A4 + kTicks) == 2)
    wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2));
  D0 = kLine1;
  return F_27E238();  // line 1 a step darker
}

// Hand-back of the second controller: as the first's, with sound 0xED
// alone and no palette objects.
ORBT_ROUTINE(02F824, sub_2F824) {
  if (!bset_byte(Battle_OnceSounds, 4)) {
    END_REPEAT_SOUND_2280();  // the companion made at the set-up
    wr8(Sound_Queue, 0xED);
  }
  if (!step_frame()) return RTS();
  if (rd8(A4 + kTicks) == 2) end_controller();
  D0 = kLine1;
  return F_27E1E0();  // line 1 a step towards its target
}
