// The victory (input routines 30 and 31): the victory window opens with
// its text and the victory music, then a press of A, B or C hands out the
// battle's experience and money and shows both amounts in the same window
// before the item drop (input routine 32). Also the end-of-battle music
// handover that every routine after the victory runs first.
#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kExpField = plane_cell(Battle_WindowScratch, 20, 17);

// The character record of id (0-10).
constexpr u32 char_stats(u32 id) { return CharStats + Stats_Size * id; }

bool down(u32 stats) { return (rd8(stats + Stats_Status) & StatusMask_Down) != 0; }

// A long (experience, money) raised by v and capped at Reward_Cap, the cap
// compared signed.
void add_capped(u32 at, u32 v) {
  u32 sum = rd32(at) + v;
  if ((s32)sum > (s32)Reward_Cap) sum = Reward_Cap;
  wr32(at, sum);
}

// True when the character id stands in Party_Members.
bool in_party(u32 id) {
  for (u32 a = Party_Members; (s8)rd8(a) >= 0; a++)
    if (rd8(a) == id) return true;
  return false;
}

}  // namespace

// Input routine 30: the first frame composes the victory window and
// clears status bit 7 of the members; every frame widens the window; when
// it is open the routine continues in loc_2FB6.
ORBT_ROUTINE(002F64, Battle_OpenVictoryMessage) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    wr8(Battle_EndState68, 0xFF);
    JSR(F_004624, RA_SELF);  // a fresh window frame
    A0 = Victory_Text;
    A1 = Battle_MessageLine1;
    JSR(F_27DB92, RA_SELF);
    JSR(F_00464A, RA_SELF);  // the composed window into its image
    A2 = Battle_Fighters;
    for (u32 n = 0; n < Party_Places; n++, A2 += Fighter_Size) {
      if (rd16(A2 + Fighter_Class) == 0) continue;
      A0 = rd32(A2 + Fighter_Stats);
      wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) & 0x7F);
    }
  }
  JSR(F_004660, RA_SELF);  // the window's place
  JSR(Battle_CreateWindow, 0x002FB4);
  return RTS();
}

// The victory window is open: the victory music, input routine 31, and the
// end-of-battle timer object from object slot 40 on.
ORBT_ROUTINE(002FB6, loc_2FB6) {
  wr8(Sound_Queue, Song_Victory);
  wr16(Battle_InputRoutine, 31);
  A1 = BattleObj_Slot40;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_BattleEnd);
  return RTS();
}

// Input routine 31: on A, B or C the rewards. The experience (halved in a
// vehicle) is shared by the members that are not down; every member gets
// the party mark; while flag 0xDA is clear, characters outside the party
// that once stood in a won battle get the share too. The money goes to
// the party. The window then shows the share and the battle's money.
ORBT_ROUTINE(002FD6, Battle_VictoryMessage) {
  JSR(F_0044CA, RA_SELF);  // the music after the end-of-battle timer
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, Sound_Confirm);
  wr16(Battle_InputRoutine, 32);
  JSR(F_004624, RA_SELF);
  A0 = Victory_ExpText;
  A1 = Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  D2 = 0;
  for (A0 = Party_Members; (s8)rd8(A0) >= 0; A0++)
    if (!down(char_stats(rd8(A0)))) setw(D2, (u16)(D2 + 1));
  D0 = rd16(Battle_Rewards);
  if (rd16(Vehicle_Mode) != 0) setw(D0, m68k_lsr((u16)D0, 1, 16));
  // A victory with every member down has no one to share with: the share
  // is 0 (the divide would raise the zero-divide exception).
  if ((u16)D2 != 0) {
    DIVU(D0, (u16)D2, RA_SELF);
    D0 &= 0xFFFF;
  } else {
    D0 = 0;
  }
  D3 = D0;
  for (A0 = Party_Members; (s8)rd8(A0) >= 0; A0++) {
    A1 = char_stats(rd8(A0));
    wr8(A1 + Stats_PartyMark, 0xFF);
    if (!down(A1)) add_capped(A1 + Stats_Exp, D3);
  }
  setb(D0, Flag_ReservesNoShare);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    for (u32 id = 0; id <= 10; id++) {
      if (in_party(id)) continue;
      A1 = char_stats(id);
      if (rd8(A1 + Stats_PartyMark) != 0) add_capped(A1 + Stats_Exp, D3);
    }
  }
  setw(D0, 0xE000);
  D1 = D3;
  A1 = kExpField;
  JSR(F_27DC92, RA_SELF);
  A0 = kExpField;
  JSR(F_003138, RA_SELF);  // the digits to the field's start
  A0 = Victory_ExpAfterText;
  JSR(F_27DB92, RA_SELF);
  setw(D0, 0xE000);
  D1 = rd16(Battle_Rewards + 2);
  add_capped(Party_Money, D1);
  A1 = Battle_MessageLine2;
  JSR(F_27DC92, RA_SELF);
  A0 = Battle_MessageLine2;
  JSR(F_003138, RA_SELF);
  A0 = Victory_MoneyAfterText;
  JSR(F_27DB92, RA_SELF);
  JSR(F_00464A, RA_SELF);
  JSR(F_004660, RA_SELF);
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}

// Once the end-of-battle timer object has run out (the state negative) the
// map's music is requested, a single time (state 1), and a frame passes.
// Only D0.b changes.
ORBT_ROUTINE(0044CA, sub_44CA) {
  if ((s8)rd8(Battle_EndState64) >= 0) return RTS();
  wr8(Battle_EndState64, 1);
  setb(D0, rd8(Field_MusicID));
  wr8(Sound_Queue, (u8)D0);
  JSR(VInt_Prepare, RA_SELF);
  return RTS();
}
