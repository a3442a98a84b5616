// Field routine 0x00: one frame of the party under the player's control,
// and the button input that hands the field to the menu, the talk routine
// or the system window.
//
// The steps that can start something else (triggers, map transitions,
// encounters, buttons) answer Z clear when they did; the frame then ends
// at once, without moving objects or scrolling.
#include "game/field/field.h"

namespace {

// The leader (slot 0) stands between two steps.
bool leader_stands() {
  return rd16(Field_ObjectTable + FieldObj_StepX) == 0 &&
         rd16(Field_ObjectTable + FieldObj_StepY) == 0;
}

// The end of both button routines: nothing happened.
u32 no_command() {
  D0 = 0;
  flags_move32(D0);
  return RTS();
}

// The latched command taken: GameMode_RoutineIndex from entry
// (command AND 0x0F) of the table, the command consumed. D0 = the value.
void take_command(u32 table) {
  A0 = table;
  D0 = rd8(Field_PendingCommand) & 0x0F;
  setw(D0, rd8(A0 + D0));
  wr16(GameMode_RoutineIndex, (u16)D0);
  wr8(Field_PendingCommand, 0);
}

u32 command_taken() {
  D0 = 1;
  flags_move32(D0);
  return RTS();
}

}  // namespace

// The per-frame work after the input: objects, tile animations, the map's
// update routines, the four camera scrolls and the plane streaming.
#define FIELD_FRAME_WORK()                   \
  do {                                       \
    JSR(Field_UpdateObjects, RA_SELF);       \
    JSR(AnimateTiles, RA_SELF);              \
    JSR(RunMapUpdates, RA_SELF);             \
    JSR(UpdateCameraXPosFG, RA_SELF);        \
    JSR(UpdateCameraYPosFG, RA_SELF);        \
    JSR(UpdateCameraXPosBG, RA_SELF);        \
    JSR(UpdateCameraYPosBG, RA_SELF);        \
    JSR(RefreshMapLayout, RA_SELF);          \
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);   \
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);   \
  } while (0)

// No register arguments; never returns by itself: the frame ends in the
// frame wait (in a vehicle always) or in the upload of one plane buffer
// that a map update asked for (on foot, plane A first; a second request
// waits for the next frame).
ORBT_ROUTINE(05770E, FieldRoutine_Controls) {
  JSR(RemoveRedFromPalTable, RA_SELF);
  A4 = 0xFFFF0000u | Field_ObjectTable;

  if (rd16(Vehicle_Mode) != 0) {
    if (leader_stands()) {
      JSR(UpdateVehicleStandCollision, RA_SELF);
      JSR(UpdateVehicleCollision, RA_SELF);
      JSR(F_0579FA, RA_SELF);  // the engine sound
    }
    // In a vehicle the map transitions come before the triggers, and the
    // debug walk does not stop the triggers.
    JSR(RunMapTransitions, RA_SELF);
    if (!m68k.Z) return VInt_Prepare();
    JSR(RunEvents, RA_SELF);
    if (!m68k.Z) return VInt_Prepare();
    JSR(RunRandomBattles, RA_SELF);
    if (!m68k.Z) return VInt_Prepare();
    JSR(F_056024, RA_SELF);  // the vehicle's buttons
    if (!m68k.Z) return VInt_Prepare();
    FIELD_FRAME_WORK();
    // Plane upload requests wait for a frame on foot.
    return VInt_Prepare();
  }

  if (leader_stands()) {
    JSR(UpdateCharacterStandCollision, RA_SELF);
    JSR(UpdateCharacterCollision, RA_SELF);
    JSR(ChkCharStatsUpdate, RA_SELF);
  }
  do {
    if ((rd8(Field_DebugWalk) & 1) == 0) {
      JSR(RunEvents, RA_SELF);
      if (!m68k.Z) break;
    }
    JSR(RunMapTransitions, RA_SELF);
    if (!m68k.Z) break;
    JSR(RunRandomBattles, RA_SELF);
    if (!m68k.Z) break;
    JSR(FieldControls_GetInput, RA_SELF);
    if (!m68k.Z) break;
    FIELD_FRAME_WORK();
  } while (false);

  const u8 refresh = rd8(Field_PlaneRefresh);
  if (refresh & 1) {
    wr8(Field_PlaneRefresh, refresh & ~1u);
    return DMAPlane_A_VInt();
  }
  if (refresh & 2) {
    wr8(Field_PlaneRefresh, refresh & ~2u);
    return DMAPlane_B_VInt();
  }
  return VInt_Prepare();
}

// On foot: A, C and Start pressed in this frame latch a command
// ((Joypad_Pressed AND 0xE0) >> 4, buttons of one frame adding up; a later
// press replaces an earlier one). Once the leader stands the command
// selects its field routine from Field_ButtonTable; the menu and the
// system window get sound 0xF3. D0.l = 1 with Z clear when the routine
// index was written, else D0.l = 0 with Z set. A4 = the leader's slot.
ORBT_ROUTINE(055FB0, FieldControls_GetInput) {
  A4 = 0xFFFF0000u | Field_ObjectTable;
  const u8 pressed = rd8(Joypad_Pressed) & 0xE0;
  if (pressed != 0) wr8(Field_PendingCommand, (u8)(pressed >> 4));
  if (!leader_stands() || rd8(Field_PendingCommand) == 0) return no_command();
  take_command(Field_ButtonTable);
  const u32 value = D0 & 0xFFFF;
  if (value == kFieldRoutine_Menu || value == kFieldRoutine_Settings) wr8(Sound_Queue, 0xF3);
  return command_taken();
}

// In a vehicle: the same with B, C and A (mask 0x70) and
// Field_VehicleButtonTable. The event routine it selects runs event 0x0010
// (leaving the vehicle); only the menu gets sound 0xF3.
ORBT_ROUTINE(056024, sub_56024) {
  A4 = 0xFFFF0000u | Field_ObjectTable;
  const u8 pressed = rd8(Joypad_Pressed) & 0x70;
  if (pressed != 0) wr8(Field_PendingCommand, (u8)(pressed >> 4));
  if (!leader_stands() || rd8(Field_PendingCommand) == 0) return no_command();
  take_command(Field_VehicleButtonTable);
  const u32 value = D0 & 0xFFFF;
  if (value == kFieldRoutine_Event) {
    wr16(Event_Request, 0x0010);
  } else if (value == kFieldRoutine_Menu) {
    wr8(Sound_Queue, 0xF3);
  }
  return command_taken();
}
