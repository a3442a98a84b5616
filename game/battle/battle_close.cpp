// The end of a won or fled battle: input routine 46 gets each party member
// that is down with status bit 0x40 (the androids' down bit) back up with
// 1 HP, one message and one press each; input routine 47 waits for a
// press and for the map's music to be requested again, then fades the
// battle out, puts the field's state back and loads the field map.
#include "game/battle/results_window.h"

namespace {

constexpr u32 kPartySlots = 5;

// A2 = the record of the first of party slots 1-5 whose record (slot +
// 0x04) has status bit 0x40; false when none has. The class word is not
// looked at: an empty slot keeps the record address 0 loading gave it.
bool find_android_down() {
  A0 = Battle_Fighters;
  setw(D7, kPartySlots - 1);
  do {
    A2 = rd32(A0 + Fighter_Stats);
    if (rd8(A2 + Stats_Status) & Status_Down2) return true;
    A0 += Fighter_Size;
  } while (DBF(D7));
  return false;
}

}  // namespace

// Input routine 46: the first such member waits for a press, then the
// recovery sound, its status bit cleared, 1 HP and the message "name" +
// the recovery text; the next frame searches again. With none left, 47.
ORBT_ROUTINE(004374, Battle_AndroidRecover) {
  if (!find_android_down()) {
    wr16(Battle_InputRoutine, 47);
    return RTS();
  }
  JSR(F_0044CA, RA_SELF);  // the map's music once the timer has run out
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr8(Battle_InputRoutine, rd8(Battle_InputRoutine) | 0x80);
  A0 = Battle_MainWindowImage;
  JSR(F_00462A, RA_SELF);  // a fresh message window
  wr8(A2 + Stats_Status, rd8(A2 + Stats_Status) & ~Status_Down2);
  wr16(A2 + Stats_HP, 1);
  A0 = A2;
  A1 = 0xFFFF0000u | Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  JSR(F_004640, RA_SELF);  // to the end of the name
  A0 = Text_Recovered;
  JSR(F_27DB92, RA_SELF);
  RESULTS_WINDOW_COPY();
  wr16(Battle_InputRoutine, 46);
  return RTS();
}

// Input routine 47: a press is remembered in bit 15 of the input routine;
// once the map's music has been requested (Battle_EndState64 = 1) and a
// press came, the party's sleep and seal bits are cleared, the screen
// fades out, the ridden vehicle's values go back to its record, the planes
// and the enemy sprite slots are cleared, the field's scroll comes back
// and game mode 8 loads the field map.
ORBT_ROUTINE(004426, Battle_LastMessage) {
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (!m68k.Z) wr8(Battle_InputRoutine, rd8(Battle_InputRoutine) | 0x80);
  JSR(F_0044CA, RA_SELF);  // the map's music once the timer has run out
  if (rd8(Battle_EndState64) != 1) return RTS();
  if (!(rd8(Battle_InputRoutine) & 0x80)) return RTS();
  A0 = Battle_Fighters;
  setw(D7, kPartySlots - 1);
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      A1 = rd32(A0 + Fighter_Stats);
      wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) & ~(Status_Asleep | Status_Sealed));
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  setw(D0, rd16(Vehicle_Mode));
  if ((D0 & 0xFFFF) != 0) {
    setw(D0, (u16)(D0 - 1));
    setw(D0, m68k_lsl(D0, 5, 16));
    A0 = Battle_VehicleStatsCopy;
    A1 = Vehicle_Stats + VehicleStats_BattleBytes + (D0 & 0xFFFF);
    for (int i = 0; i < 2; i++, A0 += 2, A1 += 2) wr16(A1, rd16(A0));
    for (int i = 0; i < 3; i++, A0 += 4, A1 += 4) wr32(A1, rd32(A0));
  }
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  wr16(Game_Mode, 8);
  wr8(Battle_EndState68, 0);
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, rd32(PlaneScroll_Saved + i));
  A0 = Battle_EnemySpriteSlot;
  setw(D7, AnimSlot_Count - 1);
  do {
    wr16(A0, 0);
    A0 += AnimSlot_Size;
  } while (DBF(D7));
  return RTS();
}
