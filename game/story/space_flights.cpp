// The two flights from the cockpit. Each takes off on a scene map of its
// own (the ship climbing while the camera scrolls up ever faster), shows
// the space view, lands on the destination's landing map (the camera
// scrolled to the landing point, the ship sinking to a stop) and loads the
// port map. The long flight climbs for 419 frames and whitens the screen
// for 60 more; the short one stops after 228 and streams no layout in its
// frames. C skips the rest of the climb and of the landing, Start the
// landing's scroll and the landing itself.
#include "game/story/cockpit.h"

namespace {

constexpr u8 kFlightSong = 0x9B, kSoundThrust = 0xE3;
constexpr u32 kShipFirstSlot = 12, kShipSlots = 12;
// Velocities and camera steps, 16.16 pixels a frame (negative = up).
constexpr u32 kStartSpeed = (u32)-0x4000;
constexpr u32 kSlowGain = 0x800, kShipBoost = 0x18000, kCameraBoost = 0x20000;

// The Y velocity of the ship's twelve objects.
void ship_velocity(u32 v) {
  for (u32 n = kShipFirstSlot; n < kShipFirstSlot + kShipSlots; n++)
    wr32(story::obj_slot(n) + FieldObj_VelY, v);
}

bool c_pressed() { return rd8(Joypad_Pressed) & 0x20; }

}  // namespace

// The take-off scene: the flight's song, the scene map of the map the
// ship stands on, the ship on it at the leader's place and the picture
// faded in; the climb starts at a quarter pixel a frame.
#define FLIGHT_TAKEOFF()                                                     \
  do {                                                                       \
    if (rd8(Field_MusicID) != kFlightSong) story::change_music(kFlightSong); \
    cockpit::find_current_map(Flight_TakeoffTbl, kTakeoffRecordSize);        \
    cockpit::table_map(2);                                                   \
    JSR(RefreshMap, RA_SELF);                                                \
    JSR(F_0641A2, RA_SELF); /* the party hidden, the ship's art */           \
    JSR(F_064230, RA_SELF); /* the ship placed for the take-off */           \
    wr8(Field_TallSpriteWindow, 1);                                          \
    JSR(Pal_FadeIn, RA_SELF);                                                \
    D0 = 0;                                                                  \
    D1 = kStartSpeed;                                                        \
    D2 = kStartSpeed;                                                        \
  } while (0)

namespace {

// From the fade-out after the climb to the port map: the space view, the
// landing scene and the load of the port. The short flight answers
// "reload the map" as well.
u32 fly_on_and_land(ORBT_CALLER, bool answer) {
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  A0 = story::obj_slot(kShipFirstSlot);
  setw(D7, 0x2FF);
  TRAP(0, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(F_064C1E, RA_SELF);  // the space view
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);

  cockpit::destination_record(Flight_LandingTbl);
  cockpit::table_map(0);
  JSR(RefreshMap, RA_SELF);
  JSR(F_0641A2, RA_SELF);  // the party hidden, the ship's art
  JSR(F_064332, RA_SELF);  // the ship placed above the landing point
  JSR(Pal_FadeIn, RA_SELF);
  setw(D0, rd16(MapEntry_X) << 3);
  setw(D1, ((rd16(MapEntry_Y) << 3) + 0x100) & 0x0FF8);
  D2 = 2;
  m68k.N = m68k.Z = m68k.V = m68k.C = 0;
  JSR(F_05ABDC, RA_SELF);  // the camera to the landing point
  if (m68k.Z) {
    const u32 ship = story::obj_slot(kShipFirstSlot), ship2 = story::obj_slot(kShipFirstSlot + 1);
    A4 = ship;
    wr8(ship + FieldObj_PosY, (u8)(rd8(ship + FieldObj_PosY) + 1));
    wr16(ship2 + FieldObj_PosY, (u16)(rd16(ship2 + FieldObj_PosY) + 0x100));
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    D2 = 0x20000;
    do {
      wr32(ship + FieldObj_VelY, D2);
      A4 = ship;
      wr32(ship2 + FieldObj_VelY, D2);
      movem_push_l(0x0007);
      JSR(Field_UpdateObjects, RA_SELF);
      JSR(RunMapUpdates, RA_SELF);
      movem_pop_l(0x0007);
      JSR(VInt_Prepare, RA_SELF);
      D2 -= 0x200;
    } while (!(D2 & 0x80000000u) && !c_pressed());
  }
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  cockpit::destination_record(Flight_PortTbl);
  cockpit::table_map(0);
  JSR(RefreshMap, RA_SELF);
  if (answer) story::answer_reload_map();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(064568, sub_64568) {
  FLIGHT_TAKEOFF();
  for (;;) {
    wr16(Joypad_Held, 0);
    const u16 frame = (u16)D0;
    if (frame >= 419) break;
    if (frame < 245) {
      ship_velocity(D1);
      if (frame < 224) {
        D1 -= kSlowGain;
        D2 -= kSlowGain;
      } else if (frame < 228) {
        if (frame != 224) wr8(Sound_Queue, kSoundThrust);
        D1 -= kShipBoost;
        D2 -= kCameraBoost;
      } else {
        D1 -= kShipBoost;
      }
    } else {
      D1 = D2;
      ship_velocity(D1);
      A4 = story::obj_slot(16);
      wr8(A4 + FieldObj_SpriteY, rd8(A4 + FieldObj_SpriteY) & 0x0F);
    }
    CLIMB_FRAME(true);
    setw(D0, D0 + 1);
    if (c_pressed()) return fly_on_and_land(SELF, false);
  }
  // The white-out: the ship gone, 60 frames brightening while the camera
  // goes on climbing.
  A0 = story::obj_slot(kShipFirstSlot);
  setw(D7, 0x2FF);
  TRAP(0, RA_SELF);
  setw(D7, 59);
  do {
    movem_push_l(0x0084);  // d2, d7
    wr32(Field_CameraDeltaFGY, D2);
    wr32(Field_CameraDeltaBGY, D2);
    JSR(Pal_IncreaseTone, RA_SELF);
    JSR(UpdateCameraYPosFG, RA_SELF);
    JSR(UpdateCameraYPosBG, RA_SELF);
    JSR(RefreshMapLayout, RA_SELF);
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0084);
  } while (DBF(D7));
  return fly_on_and_land(SELF, false);
}

ORBT_ROUTINE(06488A, sub_6488A) {
  FLIGHT_TAKEOFF();
  for (;;) {
    wr16(Joypad_Held, 0);
    const u16 frame = (u16)D0;
    if (frame >= 228) break;
    ship_velocity(D1);
    if (frame < 224) {
      D1 -= kSlowGain;
      D2 -= kSlowGain;
    } else {
      D1 -= kShipBoost;
      D2 -= kCameraBoost;
    }
    CLIMB_FRAME(false);
    setw(D0, D0 + 1);
    if (c_pressed()) break;
  }
  return fly_on_and_land(SELF, true);
}
