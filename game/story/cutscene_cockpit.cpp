// The ship's cockpit: the destinations the story offers listed in a window
// over the cockpit screen. A or C names the one under the cursor, fades out
// and flies the party there (the long flight from the two maps it starts
// on, the short one from the others); B leaves, loading the map the ship
// stands on again with the party at its port entry. Both answer "reload
// the map".
#include "game/story/cockpit.h"

namespace {

constexpr u16 kLongFlightMap1 = 0x00BF, kLongFlightMap2 = 0x00D4;

}  // namespace

// The menu itself; the cutscene (and the scenes that end in the cockpit)
// come here once the screen is blank.
ORBT_LOCAL_ROUTINE(Cockpit_DestinationMenu, 07606C) {
  COCKPIT_START();
  COCKPIT_MASK_FROM_FLAGS();
  COCKPIT_WINDOWS();
  COCKPIT_WAIT_BUTTON();
  if (cockpit::leaves(D0)) {
    COCKPIT_BACK_TO_PORT();
    wr8(Sound_Queue, 0xFD);
    wr16(Field_PrevMapNumber, 0xFFFF);
    wr8(Window_Choice1, 0);
    story::answer_reload_map();
    return RTS();
  }
  COCKPIT_FLIGHT_MESSAGE();
  setw(D0, 59);
  do {
    wr16(Joypad_Held, 0);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D0));
  COCKPIT_CLOSE_WINDOWS();
  COCKPIT_LEAVE_SCREEN();
  wr8(Flight_Destination, cockpit::chosen_destination());
  const u16 map = rd16(Field_MapNumber);
  if (map == kLongFlightMap1 || map == kLongFlightMap2)
    JSR(F_064568, RA_SELF);  // the long flight
  else
    JSR(F_06488A, RA_SELF);  // the short flight
  wr8(Field_TallSpriteWindow, 0);
  wr8(Window_Choice1, 0);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects));
  story::answer_reload_map();
  return RTS();
}

ORBT_ROUTINE(07606C, Cutscene_InsideSpaceship) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  return Cockpit_DestinationMenu();
}
