// Vovorev's spaceport coming into view, and the first Dara Zuraz defeated:
// the flight to the station, its light show in palette line 1 and the
// stone handed over for another (one bag item exchanged).
#include "game/story/cutscene_steps.h"

namespace {

constexpr u8 kGivenItem = 0x9A;     // leaves the bag
constexpr u8 kReceivedItem = 0x97;  // takes its place
constexpr u8 kDestinationStation = 3;

}  // namespace

// Both cutscenes start on a fresh screen faded in.
#define OPEN_SCENE()                  \
  do {                                \
    JSR(InitVRAMAndCRAM, RA_SELF);    \
    JSR(Pal_FadeIn, RA_SELF);         \
  } while (0)

ORBT_ROUTINE(077150, Cutscene_Vovorev) {
  OPEN_SCENE();
  PANEL(0x8B, 29);
  CUTSCENE_DIALOGUE(0x24);
  MAP_LOAD_BLOCK(0x0001, 0x015F, 0x0012, 0x0092, 0x0008, 0x000C);
  story::change_music(0x99);
  JSR(Pal_FadeIn, RA_SELF);
  JSR(Event_IlvaSpaceportAppearing, RA_SELF);
  story::answer_map_shown();
  return RTS();
}

// The exchange only touches bag bytes: the given item is emptied when it
// is carried, and the received one goes into an empty byte when there is
// one (a full bag leaves A0 on Party_Money).
ORBT_ROUTINE(0771D2, Cutscene_DaraZuraz1Defeated) {
  OPEN_SCENE();
  SHOW_PANEL(0x8E);
  CUTSCENE_DIALOGUE(7);
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0x9B);
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  A0 = 0xFFFF0000u | Field_ObjectTable;
  setw(D7, FieldObj_Count * FieldObj_Size / 4 - 1);
  TRAP(0, RA_SELF);
  wr8(Flight_Destination, kDestinationStation);
  JSR(F_064C1E, RA_SELF);  // the space view; it returns faded out
  MAP_LOAD_BLOCK(0x018E, 0xFFFF, 0x003E, 0x0020, 0x0000, 0x0008);
  story::change_music(0x89);
  OPEN_SCENE();  // the map stays hidden behind the panels
  PANEL(0x92, 59);
  PANEL(0x93, 119);
  wr8(Sound_Queue, 0xF8);
  JSR(F_077300, RA_SELF);  // the light show
  wr8(Sound_Queue, 0xFD);
  JSR(VInt_Prepare, RA_SELF);
  CUTSCENE_DIALOGUE(8);

  D0 = kGivenItem;
  JSR(GetItem, RA_SELF);
  if (m68k.Z) wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  JSR(GetFreeInventorySlot, RA_SELF);
  if (m68k.Z) wr8(A0, kReceivedItem);

  D0 = 0x89;
  JSR(EventFlags_Set, RA_SELF);
  story::answer_reload_map();
  return RTS();
}

// The light show: each record sets one colour of palette line 1 (at the
// record's byte offset plus the high byte D1.w brings) and holds it for
// its frame count + 1 frames.
ORBT_ROUTINE(077300, sub_77300) {
  A0 = DaraZuraz_LightShowTbl;
  for (;;) {
    if (rd8(A0) == 0xFF) return RTS();
    A1 = 0xFFFF0000u | (Palette_Buf + 0x20);
    D0 = 0;
    setb(D0, rd8(A0));
    setb(D1, rd8(A0 + 1));
    wr16(A1 + sx16(D1), rd16(A0 + 2));
    do {
      JSR(VInt_Prepare, RA_SELF);
    } while (DBF(D0));
    A0 += kLightShowRecordSize;
  }
}
