// Short story events: the empty table entries, the bio-plant door that
// opens in three steps, the bio-plant alarm, the basement containers, the
// remark about the principal and the Ruvedo man who walks off after
// speaking.
#include "game/story/event_steps.h"

// The empty entries of the event table: the dispatcher's closing steps are
// all that happens.
ORBT_ROUTINE(06B2D2, Event_NoEvent) { return RTS(); }
ORBT_ROUTINE(06B2D4, Event_NoEvent2) { return RTS(); }
ORBT_ROUTINE(06B2D6, Event_NoEvent3) { return RTS(); }
ORBT_ROUTINE(06B4B0, Event_NoEvent4) { return RTS(); }
ORBT_ROUTINE(06BE76, sub_6BE76) { return RTS(); }

// The background cells under the leader and below it take the chunks of
// each door step in turn, the plane redrawn and held for the step's frames;
// temporary flag 0 then marks the door open.
ORBT_ROUTINE(06B92E, Event_BioPlantDoorOpening) {
  wr8(Sound_Queue, 0xE2);
  A0 = 0xFFFF0000u | Field_ObjectTable;
  setw(D1, rd16(A0 + FieldObj_PosX) >> 5);
  setw(D2, (u16)(rd16(A0 + FieldObj_PosY) + 32) >> 5);
  D3 = 1;  // the background layout
  JSR(GetMapLayoutOffset, RA_SELF);
  A2 = A1;  // the cell below the leader
  setw(D1, rd16(A0 + FieldObj_PosX) >> 5);
  setw(D2, rd16(A0 + FieldObj_PosY) >> 5);
  D3 = 1;
  JSR(GetMapLayoutOffset, RA_SELF);
  D0 = 0;
  D1 = 0;
  A0 = BioPlantDoor_StepTbl;
  for (;;) {
    setb(D0, rd8(A0++));
    if ((D0 & 0xFF) == 0xFF) break;
    setb(D1, rd8(A0++));
    setb(D2, rd8(A0++));
    wr8(A1, (u8)D1);
    wr8(A2, (u8)D2);
    movem_push_l(0x0707);  // d0-d2/a0-a2
    JSR(RefreshPlaneBG, RA_SELF);
    movem_pop_l(0x0707);
    do {
      JSR(DMAPlane_B_VInt, RA_SELF);
    } while (DBF(D0));
    D0 = 0;
    D1 = 0;
  }
  D0 = 0;
  return TempEveFlags_Set();
}

ORBT_ROUTINE(06BC36, Event_BasementContainers) {
  wr8(Sound_Queue, 0xAB);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 0x0F;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = 0x1D;  // 30 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0x8A);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 0x0D;
  return EventFlags_Set();
}

// The man turns to face the leader, speaks, walks off until his object
// clears itself off screen, and the rest of his text follows. No flag: the
// trigger alone decides whether he speaks again.
ORBT_ROUTINE(06BE78, Event_RuvedoManCrushOnZiri) {
  A3 = 0xFFFF0000u | Field_ObjectTable;
  A4 = 0xFFFF0000u | RuvedoMan_Obj;
  setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 4);  // the opposite facing
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x3C;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(RuvedoMan_Obj + FieldObj_Type, 0x00BC);
  do {
    A4 = 0xFFFF0000u | RuvedoMan_Obj;
    JSR(F_0489D6, RA_SELF);  // walks while on screen
    SHOW_OBJECTS_FRAME();
  } while (rd16(RuvedoMan_Obj + FieldObj_Type) != 0);
  A0 = 0xFFFF0000u | RuvedoMan_Obj;
  setw(D7, 15);
  TRAP(0, RA_SELF);
  A0 = 0xFF0000u | rd16(Text_Resume_Ptr);
  JSR(Event_RunDialogue, RA_SELF);
  wr16(GameMode_RoutineIndex, 0);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(06BEE8, Event_SuspicionOnPrincipal) {
  D0 = 0x6E;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = 0x0E;
  return EventFlags_Set();
}

// The red alarm tint and back, four frames a step, then the warning.
ORBT_ROUTINE(06C27C, Event_BioPlantAlarm) {
  wr8(Sound_Queue, 0xDB);
  wr8(Palette_StepDelay, 3);
  JSR(F_05B2BE, RA_SELF);  // the red alarm tint
  wr8(Palette_StepDelay, 3);
  JSR(F_05B30E, RA_SELF);  // the tint undone
  D0 = 0x0A;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(GameMode_RoutineIndex, 0);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  D0 = 8;
  return TempEveFlags_Set();
}
