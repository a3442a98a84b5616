// The Varudek tower's doors: two that open when the party stands in front
// of them, and two that take the party through into the next map, let it
// step out and close behind it. Each pair is one routine with its own
// door chunk table.
#include "game/field/field.h"
#include "game/story/event_steps.h"

namespace {

constexpr u8 kClosedDoorChunk = 0x38;  // the leader stands before a shut door
constexpr u8 kDoorwayChunk = 0x3C;     // the cell the party arrives on

// A1 := the layout byte of the leader's chunk cell, its Y moved by `dy`, on
// the layout Field_ObjPlane names.
#define LEADER_CELL(dy)                                                          \
  do {                                                                           \
    A0 = kLeader;                                                                \
    setw(D1, rd16(A0 + FieldObj_PosX) >> 5);                                     \
    setw(D2, (u16)(rd16(A0 + FieldObj_PosY) + (dy)) >> 5);                       \
    D3 = rd8(Field_ObjPlane);                                                    \
    JSR(GetMapLayoutOffset, RA_SELF);                                            \
  } while (0)

// The door animation: A0 = a door chunk table, A2 = the upper cell, A1 =
// the lower one. Each record's two chunks are written (upper first) and
// held count + 1 frames, every frame redrawing the objects' plane whole,
// running the map updates and sending both planes. Ends the routine.
u32 tower_door_animation(ORBT_CALLER) {
  for (;;) {
    D0 = 0;
    D1 = 0;
    setb(D0, rd8(A0++));
    if ((D0 & 0xFF) == 0xFF) return RTS();
    setb(D1, rd8(A0++));
    setb(D2, rd8(A0++));
    wr8(A2, (u8)D1);
    wr8(A1, (u8)D2);
    do {
      movem_push_l(0x0701);  // d0, a0-a2
      if (rd8(Field_ObjPlane) != 0) {
        JSR(RefreshPlaneBG, RA_SELF);
      } else {
        JSR(RefreshPlaneFG, RA_SELF);
      }
      JSR(RunMapUpdates, RA_SELF);
      movem_pop_l(0x0701);
      JSR(DMAPlanes_VInt, RA_SELF);
    } while (DBF(D0));
  }
}

// The door in front of the leader opens, but only from the shut door's cell.
u32 open_door(ORBT_CALLER, u32 table) {
  LEADER_CELL(-32);
  A2 = A1;  // the cell above the leader's
  LEADER_CELL(0);
  if (rd8(A1) != kClosedDoorChunk) return RTS();
  wr8(Sound_Queue, 0xD9);
  A0 = table;
  return tower_door_animation(SELF);
}

// Through the door: the next map is loaded in the dark with the door
// standing open around the party, the leader steps 16 pixels down with the
// camera following, the others gather on it and the door closes.
u32 enter_door(ORBT_CALLER, u32 table, u8 open_chunk) {
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  A0 = rd32(MapSection_TransitionList);
  JSR(DoMapTransitionData, RA_SELF);
  JSR(RefreshMap, RA_SELF);
  LEADER_CELL(-16);
  A2 = A1;
  LEADER_CELL(0);
  wr8(A1, kDoorwayChunk);
  wr8(A2, open_chunk);  // last: the leader's own cell when both are one
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(RunMapUpdates, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(Sound_Queue, 0xD7);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosY) + 16);
  wr16(A4 + FieldObj_TargetY, (u16)D0);
  do {
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    FOLLOW_CAMERA();
    JSR(DMAPlane_B_VInt, RA_SELF);
    wr8(Joypad_Held, 0);
    A4 = kLeader;
  } while (rd16(A4 + FieldObj_StepY) != 0);
  JSR(Event_OverlapCharacters, RA_SELF);
  LEADER_CELL(-32);
  A2 = A1;
  LEADER_CELL(0);
  wr8(Sound_Queue, 0xD8);
  A0 = table;
  return tower_door_animation(SELF);
}

}  // namespace

ORBT_ROUTINE(06F43A, Event_VarudekTwDoorOpening1) {
  return open_door(SELF, VarudekDoorOpening1_Chunks);
}

ORBT_ROUTINE(06F4F0, Event_VarudekTwDoorOpening2) {
  return open_door(SELF, VarudekDoorOpening2_Chunks);
}

ORBT_ROUTINE(06F5A4, Event_VarudekTwDoorEntered1) {
  return enter_door(SELF, VarudekDoorEntered1_Chunks, 0x3E);
}

ORBT_ROUTINE(06F724, Event_VarudekTwDoorEntered2) {
  return enter_door(SELF, VarudekDoorEntered2_Chunks, 0x34);
}
