// The cockpit with the saboteur's ending: the destinations come from a
// fixed mask rather than the story's flags, and choosing one starts a
// take-off that is cut short. The ship climbs for 112 frames with its
// engine sound every frame and no skip, then portraits and a conversation
// reveal the sabotage and the cutscene ends in battle 8. B leaves to the
// port as in the ordinary cockpit but keeps the previous map number.
#include "game/story/cockpit.h"

namespace {

constexpr u8 kSabotageBattle = 8, kBattleSong = 0xA9, kEngineSound = 0xD1;
constexpr u32 kShipFirstSlot = 12, kShipSlots = 12;
constexpr u16 kClimbFrames = 0x70;
constexpr u32 kStartSpeed = (u32)-0x4000;
constexpr u32 kCameraGain = 0x800, kShipGain = 0x600;
constexpr u16 kLeaderParked = 0x0080;

}  // namespace

ORBT_ROUTINE(07607E, Cutscene_SpaceshipSabotage) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  COCKPIT_START();
  A0 = Sabotage_DestMaskRecord;
  D0 = rd8(A0 + 1);
  wr8(Flight_DestMask, (u8)D0);
  COCKPIT_WINDOWS();
  COCKPIT_WAIT_BUTTON();
  if (cockpit::leaves(D0)) {
    COCKPIT_BACK_TO_PORT();
    wr8(Sound_Queue, 0xFD);
    wr8(Window_Choice1, 0);
    story::answer_reload_map();
    return RTS();
  }
  COCKPIT_FLIGHT_MESSAGE();
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  COCKPIT_CLOSE_WINDOWS();
  COCKPIT_LEAVE_SCREEN();
  wr8(Sound_Queue, 0xFB);
  JSR(VInt_Prepare, RA_SELF);
  // The destination is taken although the ship never gets there.
  wr8(Flight_Destination, cockpit::chosen_destination());

  // The take-off scene of the map the ship stands on.
  cockpit::find_current_map(Flight_TakeoffTbl, kTakeoffRecordSize);
  wr16(Field_MapNumber, rd16(A0 + 2));
  wr16(Field_PrevMapNumber, 0xFFFF);
  wr16(MapEntry_X, rd16(A0 + 4));
  wr16(MapEntry_Y, rd16(A0 + 6));
  wr32(Field_MapEntry, 0);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  JSR(F_0641A2, RA_SELF);  // the party hidden, the ship's art
  JSR(F_064230, RA_SELF);  // the ship placed for the take-off
  wr8(Field_TallSpriteWindow, 1);
  JSR(Pal_FadeIn, RA_SELF);

  // The climb: the ship drifts right by the frame count and rises ever
  // faster, the camera a little faster still; nothing skips it.
  D0 = 0;
  D1 = kStartSpeed;
  D2 = kStartSpeed;
  for (;;) {
    wr16(Joypad_Held, 0);
    if ((u16)D0 >= kClimbFrames) break;
    A4 = story::obj_slot(kShipFirstSlot);
    D7 = kShipSlots - 1;
    wr8(Sound_Queue, kEngineSound);
    do {
      wr32(A4 + FieldObj_VelX, D0);
      wr32(A4 + FieldObj_VelY, D1);
      A4 += FieldObj_Size;
    } while (DBF(D7));
    D2 -= kCameraGain;
    D1 -= kShipGain;
    CLIMB_FRAME(false);
    setw(D0, D0 + 1);
  }
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // The saboteur's scene.
  A4 = kLeader;
  wr16(kLeader + FieldObj_PosX, kLeaderParked);
  wr16(kLeader + FieldObj_PosY, kLeaderParked);
  wr16(kLeader + FieldObj_TargetX, kLeaderParked);
  wr16(kLeader + FieldObj_TargetY, kLeaderParked);
  wr8(Sound_Queue, 0x9F);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x7A, 89);
  PANEL(0x7C, 59);
  D0 = 2;
  wr8(Text_CutsceneMode, 1);
  JSR(Event_GetAndRunDialogue3, RA_SELF);
  for (int i = 0; i < 3; i++) {
    JSR(Panel_Destroy, RA_SELF);
    JSR(DMAPlanes_VInt, RA_SELF);
  }
  SCENE_WAIT(19);
  PANEL(0x7D, 59);
  wr8(Sound_Queue, kBattleSong);
  JSR(VInt_Prepare, RA_SELF);
  PANEL(0x7E, 9);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue2);
  D0 = 0x71;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_TallSpriteWindow, 0);
  wr8(Window_Choice1, 0);
  wr8(Field_MusicID, kBattleSong);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 0x88);
  story::request_battle(kSabotageBattle);
  story::answer_map_shown();
  return RTS();
}
