// The party gets its first vehicle: the members walk to their spots, the
// ground drifts by for six seconds, the overworld is loaded with the party
// in the Vozu Vevir, and the key item that asked for it is exchanged for
// the vehicle's own. Also the one-line reminder about the canceller.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/event_steps.h"

namespace {

constexpr u8 kFlagCancellerReminded = 0x73;
constexpr u8 kFlagLandCrawlerGot = 0x44;
constexpr u8 kDialogueReminder = 0x0C;
constexpr u8 kDialogueArrival = 9, kDialogueVehicle = 0x0C;
constexpr u8 kSpecialQuake = 0xF8, kStopSpecial = 0xFD, kEngineSound = 0xE7, kMusicFade = 0xFB;
constexpr u8 kItemGiven = 0x99, kItemVehicleKey = 0x96;
constexpr u16 kLandCrawlerType = 0x00B0;
constexpr u32 kLandCrawlerMode = 1;

}  // namespace

// A story event (no register arguments).
ORBT_ROUTINE(06DEAE, Event_CancellerReminder) {
  D0 = kDialogueReminder;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = kFlagCancellerReminded;
  return EventFlags_Set();
}

// A story event (no register arguments). A member without a spot in the
// table ends the event after its first line. The exchange empties the bag
// byte of item 0x99 only when the bag holds one, and puts the vehicle's key
// into the first empty byte only when there is one, so nothing past the
// bag is written.
ORBT_ROUTINE(06DEBE, Event_GettingLandCrawler) {
  D0 = kDialogueArrival;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  A4 = sx16(kLeader);
  A1 = Party_Members;
  for (;;) {
    const u8 id = rd8(A1);
    A1 += 1;
    if (id & 0x80) break;
    setw(D0, id);
    A0 = LandCrawler_PartySpots;
    setw(D7, LandCrawler_SpotCount - 1);
    bool found = false;
    do {
      if (rd16(A0) == (u16)D0) {
        found = true;
        break;
      }
      A0 += 6;
    } while (DBF(D7));
    if (!found) return RTS();
    story::set_target(A4, rd16(A0 + 2), rd16(A0 + 4));
    A4 += FieldObj_Size;
  }

  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kHoldTargets);
  D0 = 99;
  JSR(DoMainUpdatesLoop, RA_SELF);
  D0 = 0;
  JSR(F_05A97C, RA_SELF);  // the whole party faces up
  CONTINUE_DIALOGUE();
  wr8(Sound_Queue, kSpecialQuake);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  setw(D0, 0x01E0);
  setw(D1, 0x0200);
  setw(D2, 1);
  JSR(Event_MoveCamera, RA_SELF);
  wr8(Sound_Queue, kEngineSound);

  // The ground drifts: the background a pixel to the left every frame.
  setw(D7, 359);
  do {
    movem_push_l(0x0080);
    wr32(Field_CameraDeltaBGX, 0xFFFF0000u);
    JSR(UpdateCameraXPosBG, RA_SELF);
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0080);
  } while (DBF(D7));
  wr8(Sound_Queue, kStopSpecial);

  CHARACTER_FACES(6, 4);
  D0 = 29;
  JSR(DoMapUpdateLoop, RA_SELF);
  CONTINUE_DIALOGUE();
  story::clear_party_walk_bits(story::kHoldTargets);
  A4 = sx16(kLeader);
  setw(D0, 0x01E0);
  setw(D1, 0x0190);
  JSR(Event_MoveCharacter, RA_SELF);
  wr8(Field_MoveSpeed, 1);

  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr8(Sound_Queue, kMusicFade);
  D0 = 14;
  JSR(DoMapUpdateLoop, RA_SELF);
  if (rd8(Field_MusicID) != kVehicleSong) {
    setb(D0, kVehicleSong);
    story::change_music(kVehicleSong);
  }
  JSR(VInt_Prepare, RA_SELF);

  // The overworld, loaded under the black palette, with the party gone
  // and the vehicle in the leader's slot.
  wr16(Vehicle_Mode, kLandCrawlerMode);
  MAP_LOAD_BLOCK(0x0000, 0x00B7, 0x00E4, 0x0160, 0x0004, 0x0004);  // map 0, coming from map 0xB7
  A4 = sx16(kLeader);
  D0 = 0;
  for (u32 n = 1; n < Party_Places; n++) wr16(A4 + FieldObj_Size * n + FieldObj_Type, 0);
  JSR(F_05B0C0, RA_SELF);  // the leader's slot cleared
  A0 = Vehicle_BoardingArt;
  A4 = 0xFFFF0000u;
  JSR(NemDecomp_ToRAM, RA_SELF);
  A0 = Vehicle_LandCrawlerColours;
  A1 = sx16(Palette_Line3);
  D7 = 15;
  TRAP(1, RA_SELF);
  A4 = sx16(kLeader);
  wr16(A4 + FieldObj_Type, kLandCrawlerType);
  wr16(A4 + FieldObj_PosX, 0x0720);
  wr16(A4 + FieldObj_PosY, 0x0B00);
  wr16(A4 + FieldObj_AnimOffset, 4);
  wr16(Joypad_Held, 0);
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  wr16(Vehicle_Mode, kLandCrawlerMode);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = kDialogueVehicle;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  D0 = kItemGiven;
  JSR(GetItem, RA_SELF);
  if (m68k.Z) wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  JSR(GetFreeInventorySlot, RA_SELF);
  if ((D0 & 0xFFFF) == 0) wr8(A0, kItemVehicleKey);
  D0 = kFlagLandCrawlerGot;
  return EventFlags_Set();
}
