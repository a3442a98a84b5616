// The weapon plant's arrival, the sick woman of the Rarid clinic (spoken
// to from one of four spots, each naming who answers), and the strip
// club's show: three performers walk in, three props appear, the show's
// objects turn into the props that stay, and the club's temporary flag
// marks the show seen until the party leaves.
#include "game/story/event_steps.h"

namespace {

constexpr u32 kPerformer1 = story::obj_slot(13);
constexpr u32 kPerformer2 = story::obj_slot(14);
constexpr u32 kPerformer3 = story::obj_slot(15);
constexpr u32 kClubObject12 = story::obj_slot(12);
constexpr u32 kClubObject16 = story::obj_slot(16);
constexpr u32 kProp1 = story::obj_slot(17);
constexpr u32 kProp2 = story::obj_slot(18);
constexpr u32 kProp3 = story::obj_slot(19);

constexpr u8 kShowSong = 0xB0;
constexpr u8 kShowSeenFlag = 0x1B;

void place(u32 obj, u16 type, u16 x, u16 y) {
  wr16(obj + FieldObj_Type, type);
  wr16(obj + FieldObj_PosX, x);
  wr16(obj + FieldObj_PosY, y);
}

}  // namespace

// The whole field runs once and the frame is shown.
#define RUN_FIELD_FRAME()                    \
  do {                                       \
    JSR(Field_UpdateObjects, RA_SELF);       \
    JSR(Field_LoadSprites, RA_SELF);         \
    JSR(Field_BuildSprites, RA_SELF);        \
    JSR(RunMapUpdates, RA_SELF);             \
    JSR(VInt_Prepare, RA_SELF);              \
  } while (0)

ORBT_ROUTINE(0733BA, Event_WeaponPlantArrival) {
  D0 = 0x07;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, 0xC7);
  return EventFlags_Set();
}

// Only a leader standing exactly on a spot of the table is answered: the
// first spot that matches names the person, who turns to the leader.
ORBT_ROUTINE(0733CC, Event_RaridClinicSickWoman) {
  A0 = kLeader;
  A1 = RaridClinic_SpotTbl;
  setw(D0, kRaridClinicSpots - 1);
  for (;;) {
    if (rd16(A1) == rd16(A0 + FieldObj_PosX) && rd16(A1 + 2) == rd16(A0 + FieldObj_PosY)) break;
    A1 += kRaridClinicSpotSize;
    if (!DBF(D0)) return RTS();
  }
  A3 = kLeader;
  A4 = rd32(A1 + 4);
  setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 4);  // the opposite facing
  JSR(Event_UpdateObjFacing, RA_SELF);
  setb(D0, 0x9E);
  JSR(EventFlags_Test, RA_SELF);
  D0 = m68k.Z ? 0x3C : 0x3D;
  return Event_GetAndRunDialogue();
}

ORBT_ROUTINE(073440, Event_StrippersAppearing) {
  wr8(Sound_Queue, 0xFB);  // the field's song fades out
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = kShowSong;
  if (rd8(Field_MusicID) != kShowSong) story::change_music(kShowSong);
  setw(D0, 0x0220);
  setw(D1, 0x01C0);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);

  // The performers set themselves up on their first run.
  place(kPerformer1, 0x0344, 0x0160, 0x0190);
  place(kPerformer2, 0x0344, 0x0150, 0x0190);
  place(kPerformer3, 0x0344, 0x0170, 0x0190);
  A4 = kPerformer1;
  RUN_FIELD_FRAME();
  wr16(kPerformer2 + FieldObj_TargetX, 0x0200);
  wr16(kPerformer2 + FieldObj_TargetY, 0x01F0);
  wr16(kPerformer3 + FieldObj_TargetX, 0x0240);
  wr16(kPerformer3 + FieldObj_TargetY, 0x01F0);
  A4 = kPerformer1;
  setw(D0, 0x0220);
  setw(D1, 0x0210);
  JSR(Event_MoveObjectStatic, RA_SELF);  // the other two walk in the same frames
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);

  A4 = kPerformer1;
  D0 = 0x10;  // the animation after the four facings
  wr16(kPerformer1 + FieldObj_AnimOffset, (u16)D0);
  wr16(kPerformer2 + FieldObj_AnimOffset, (u16)D0);
  wr16(kPerformer3 + FieldObj_AnimOffset, (u16)D0);
  setw(D0, 0x0348);
  place(kProp1, 0x0348, 0x0210, 0x0210);
  place(kProp2, 0x0348, 0x01F0, 0x01F0);
  place(kProp3, 0x0348, 0x0230, 0x01F0);
  RUN_FIELD_FRAME();
  D0 = 89;
  JSR(DoMainUpdatesLoop, RA_SELF);

  A4 = kClubObject16;
  D0 = 0;
  wr16(kClubObject16 + FieldObj_Type, 0);
  wr16(kProp1 + FieldObj_Type, 0);
  wr16(kProp2 + FieldObj_Type, 0);
  A0 = StripClub_PropArt;
  setw(D0, 0x0372);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);

  // The props that stay, each set up on its next run.
  A4 = kClubObject12;
  wr16(kClubObject12 + FieldObj_Type, 0x034C);
  wr16(kPerformer1 + FieldObj_Type, 0x035C);
  wr16(kPerformer2 + FieldObj_Type, 0x0360);
  wr16(kPerformer3 + FieldObj_Type, 0x0364);
  RUN_FIELD_FRAME();
  D0 = kShowSeenFlag;
  return TempEveFlags_Set();
}

ORBT_ROUTINE(0735EE, Event_ExitingStripClub) {
  D0 = kShowSeenFlag;
  return TempEveFlags_Clear();
}
