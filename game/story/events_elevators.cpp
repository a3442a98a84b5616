// The dungeons' lift mechanisms: the lift door that opens when the party
// stands in front of it, the lift ride (a map change behind a fade, the
// leader stepping out and the door behind it shutting), and the two
// computer terminals that tint the palette red and switch a temporary
// flag of their map.
#include "game/field/field.h"
#include "game/story/event_steps.h"

namespace {

inline constexpr u8 kLiftDoorChunk = 0x4F;     // the closed door the opening event looks for
inline constexpr u8 kLiftFloorChunk = 0x53;    // the cell the leader arrives on
inline constexpr u8 kDoorSound = 0xE5;
inline constexpr u8 kRideSound = 0xE0;
inline constexpr u8 kAlarmSound = 0xDB;
inline constexpr u8 kAlarmStepDelay = 3;       // four frames a tint step

// A1 := the layout byte of the chunk under the leader's X and its Y moved
// by dy, on the layout Field_ObjPlane names. Base is the register the
// leader's words are read through (A0 or A4).
#define LEADER_CELL(base, dy)                                           \
  do {                                                                  \
    base = kLeader;                                                     \
    setw(D1, (rd16(base + FieldObj_PosX) & 0xFFFF) >> 5);               \
    setw(D2, ((rd16(base + FieldObj_PosY) + (dy)) & 0xFFFF) >> 5);      \
    D3 = rd8(Field_ObjPlane);                                           \
    JSR(GetMapLayoutOffset, RA_SELF);                                   \
  } while (0)

// The terminals: the red alarm tint and back, each half with the alarm
// sound and a step delay of 3, then the flag chosen by the side of the
// threshold the leader stands on is inverted.
u32 terminal(ORBT_CALLER, u16 threshold, u8 flag_below, u8 flag_from) {
  wr8(Sound_Queue, kAlarmSound);
  wr8(Palette_StepDelay, kAlarmStepDelay);
  JSR(F_05B2BE, RA_SELF);  // the red tint
  wr8(Sound_Queue, kAlarmSound);
  wr8(Palette_StepDelay, kAlarmStepDelay);
  JSR(F_05B30E, RA_SELF);  // the tint undone
  A4 = kLeader;
  D0 = (rd16(A4 + FieldObj_PosX) < threshold) ? flag_below : flag_from;
  return TempEveFlags_Toggle();
}

}  // namespace

// The lift door opens when the leader stands on its closed chunk 0x4F;
// anywhere else nothing happens.
ORBT_ROUTINE(06C2BC, Event_ElevatorDoorOpening) {
  LEADER_CELL(A0, 0);
  if (rd8(A1) != kLiftDoorChunk) return RTS();
  wr8(Sound_Queue, kDoorSound);
  D0 = 0;
  A0 = ElevatorDoor_OpeningChunks;
  return door_cell_animation(SELF);
}

// The lift ride: the exit the leader stands in chooses the next map, which
// is loaded behind a fade; the cell below the leader becomes the lift floor,
// the leader walks one cell down out of the lift, the party gathers, and
// the door cell above the leader shuts.
ORBT_ROUTINE(06C33E, Event_RidingElevator) {
  wr8(Sound_Queue, kRideSound);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  A0 = rd32(MapSection_TransitionList);
  JSR(DoMapTransitionData, RA_SELF);
  JSR(RefreshMap, RA_SELF);

  LEADER_CELL(A4, 16);
  wr8(A1, kLiftFloorChunk);
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(RunMapUpdates, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);

  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosY) + 16);
  wr16(A4 + FieldObj_TargetY, (u16)D0);
  do {  // the walk out, one frame a pass, until the leader's step is over
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    FOLLOW_CAMERA();
    JSR(DMAPlane_A_VInt, RA_SELF);
    wr8(Joypad_Held, 0);
    A4 = kLeader;
  } while (rd16(A4 + FieldObj_StepY) != 0);

  JSR(Event_OverlapCharacters, RA_SELF);
  wr8(Sound_Queue, kDoorSound);
  LEADER_CELL(A0, -16);
  A0 = ElevatorDoor_ArrivalChunks;
  return door_cell_animation(SELF);
}

ORBT_ROUTINE(06CDD4, Event_VodalFortTerminal) { return terminal(SELF, 0x01F0, 0x0C, 0x0B); }

ORBT_ROUTINE(06CE18, Event_WeaponPlantTerminal) { return terminal(SELF, 0x0300, 0x11, 0x12); }
