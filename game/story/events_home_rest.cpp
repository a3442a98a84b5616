// The rest at Dada's house: a yes/no question; on yes the music fades, the
// party recovers and the house's rest map is loaded with the colours of the
// new map faced in. Every visit marks temporary flag 0x18, which leaving the
// house clears.
#include "game/story/event_steps.h"

namespace {

constexpr u8 kRestText = 0x31;
constexpr u8 kInHouseFlag = 0x18;
constexpr u16 kRestMap = 0x005E, kRestFromMap = 0x0054;
constexpr u16 kRestEntryX = 0x002E, kRestEntryY = 0x0044;  // 8-pixel units

}  // namespace

ORBT_ROUTINE(06FA34, Event_DadaHouse) {
  D0 = 0x42;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {  // later in the story the text's second byte reads 1
    setb(D0, kRestText);
    JSR(GetDialogueByID, RA_SELF);
    wr8(A0 + 1, 1);
  }
  D0 = kRestText;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  if (rd8(Text_YesNoResult) == 0) {
    wr8(Sound_Queue, 0xFB);  // the music fades out
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    JSR(RecoverStats, RA_SELF);
    wr16(Field_MapNumber, kRestMap);
    wr16(Field_PrevMapNumber, kRestFromMap);
    wr16(MapEntry_Facing, 0);
    wr16(MapEntry_Line, 0);
    wr16(MapEntry_X, kRestEntryX);
    wr16(MapEntry_Y, kRestEntryY);
    wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8)~(1u << MapLoad_NoObjects));
    JSR(RefreshMap, RA_SELF);
    D0 = 59;  // 60 frames
    JSR(DoMapUpdateLoop, RA_SELF);
    A0 = 0xFFFF0000u | Palette_Target;
    A1 = 0xFFFF0000u | Palette_Buf;
    setw(D7, 0x3F);
    TRAP(1, RA_SELF);  // the new map's colours, all 64, into the buffer
    JSR(Pal_FadeIn, RA_SELF);
    wr8(Sound_Queue, 0x84);
  }
  D0 = kInHouseFlag;
  return TempEveFlags_Set();
}

ORBT_ROUTINE(06FACC, Event_LeavingDadaHouse) {
  D0 = kInHouseFlag;
  return TempEveFlags_Clear();
}
