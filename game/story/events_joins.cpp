// Two characters join: Ziri, who steps level with the leader, speaks and
// takes the lead, and Vido, who walks into the leader's column, speaks and
// joins third with 100 of money. Their objects on the field give way to
// party objects in the party's slots, and each newcomer joins the battle
// macros.
#include "game/story/event_steps.h"

namespace {

constexpr u8 kCharZiri = 1, kCharVido = 2;

}  // namespace

ORBT_ROUTINE(06B2D8, Event_ZiriFound) {
  A3 = kLeader;
  A4 = 0xFFFF0000u | ZiriWaiting_Obj;
  if (rd16(A3 + FieldObj_PosY) != rd16(A4 + FieldObj_PosY)) {
    D0 = 2;  // the first step's direction; later passes take the counters
    do {
      A4 = 0xFFFF0000u | ZiriWaiting_Obj;
      JSR(FieldObj_NPCZiriVivod, RA_SELF);
      SHOW_OBJECTS_FRAME();
      setw(D0, rd16(ZiriWaiting_Obj + FieldObj_StepX) | rd16(ZiriWaiting_Obj + FieldObj_StepY));
    } while ((D0 & 0xFFFF) != 0);
  }
  A4 = 0xFFFF0000u | ZiriWaiting_Obj;
  D0 = 8;
  JSR(Event_UpdateObjFacing, RA_SELF);
  setb(D0, rd8(ZiriWaiting_Obj + FieldObj_Dialogue));
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(Party_Members, 0x0100);  // Ziri first, Dada second
  A3 = 0xFFFF0000u | ZiriWaiting_Obj;
  wr16(A3 + FieldObj_Type, 0);

  // The old leader moves to slot 1 with Dada's second art.
  A0 = kLeader;
  A1 = story::obj_slot(1);
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);
  wr16(story::obj_slot(1) + FieldObj_VramTile, 0x053C);

  A3 = 0xFFFF0000u | ZiriWaiting_Obj;
  A4 = kLeader;
  wr16(A4 + FieldObj_Type, 0x0008);
  wr16(A4 + FieldObj_AnimOffset, 0x000C);
  wr16(A4 + FieldObj_VramTile, 0x0534);
  wr16(A4 + FieldObj_PosX, rd16(A3 + FieldObj_PosX));
  wr16(A4 + FieldObj_TargetX, rd16(A3 + FieldObj_PosX));
  wr16(A4 + FieldObj_PosY, rd16(A3 + FieldObj_PosY));
  wr16(A4 + FieldObj_TargetY, rd16(A3 + FieldObj_PosY));
  JSR(FieldObj_Ziri, RA_SELF);
  D0 = kCharZiri;
  JSR(Event_AddMacro, RA_SELF);
  A0 = 0xFFFF0000u | ZiriWaiting_Obj;
  setw(D7, 15);
  TRAP(0, RA_SELF);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  D0 = 8;
  return EventFlags_Set();
}

ORBT_ROUTINE(06B3BA, Event_MeetingVido) {
  // He walks on until a step is done; once more when he stopped outside
  // the leader's column.
  for (int pass = 0; pass < 2; pass++) {
    do {
      A4 = 0xFFFF0000u | VidoWaiting_Obj;
      JSR(FieldObj_NPCVidoNearBasement, RA_SELF);
      SHOW_OBJECTS_FRAME();
    } while (rd16(VidoWaiting_Obj + FieldObj_StepX) != 0 || rd16(VidoWaiting_Obj + FieldObj_StepY) != 0);
    A3 = kLeader;
    if (rd16(A3 + FieldObj_PosX) == rd16(VidoWaiting_Obj + FieldObj_PosX)) break;
  }
  A4 = 0xFFFF0000u | VidoWaiting_Obj;
  D0 = 0;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x11;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Party_Members + 2, kCharVido);
  A4 = story::obj_slot(2);
  wr16(A4 + FieldObj_Type, 0x000C);
  wr16(A4 + FieldObj_AnimOffset, 0);
  wr16(A4 + FieldObj_VramTile, 0x0544);
  wr16(A4 + FieldObj_PosX, rd16(VidoWaiting_Obj + FieldObj_PosX));
  wr16(A4 + FieldObj_PosY, rd16(VidoWaiting_Obj + FieldObj_PosY));
  A3 = 0xFFFF0000u | VidoWaiting_Obj;
  wr8(Field_PartyWalkFlags, rd8(Field_PartyWalkFlags) | (1u << PartyWalk_VerticalFirst));
  JSR(FieldObj_Vido, RA_SELF);
  D0 = kCharVido;
  JSR(Event_AddMacro, RA_SELF);
  A0 = 0xFFFF0000u | VidoWaiting_Obj;
  setw(D7, 0x2F);  // slots 12-14
  TRAP(0, RA_SELF);
  wr32(Party_Money, rd32(Party_Money) + 100);

  // The map's colours back in lines 0, 1 and 3; the party's line 2 stays.
  A0 = rd32(rd32(Map_SectionPtrs));
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);
  A1 += 32;
  setw(D7, 0x0F);
  TRAP(1, RA_SELF);
  D0 = 0x0A;
  return EventFlags_Set();
}
