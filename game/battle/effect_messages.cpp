// The effect message window (input routines 39 and 40): the result codes
// that an ability's effects left in Battle_EffectTargets, shown as texts of
// Battle_EffectMessages in an 18 x 3 window. Routine 39 finds the first code
// with a text and opens the window with it; routine 40 holds it, shows the
// following codes one a frame and closes the window, then clears
// Battle_InputRoutine and the handshake so that the turn goes on.
#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kMsgFrame = plane_cell(Battle_WindowScratch, 11, 18);  // the window composed
constexpr u32 kMsgText = plane_cell(Battle_WindowScratch, 12, 19);   // its text
constexpr u16 kBlank = 0xE680;

// The window's place on plane A, and the start of its rows there and in
// Battle_WindowSave (row 18, or row 12 in a vehicle battle).
u32 window_place() {
  return rd16(Vehicle_Mode) != 0 ? plane_cell(PlaneABuf, 11, 12) : plane_cell(PlaneABuf, 11, 18);
}
u32 window_rows() {
  return rd16(Vehicle_Mode) != 0 ? plane_cell(PlaneABuf, 0, 12) : plane_cell(PlaneABuf, 0, 18);
}
u32 window_rows_save() {
  return Battle_WindowSave + Battle_WindowSaveRow * (rd16(Vehicle_Mode) != 0 ? 12 : 18);
}

// True when the slot (1-9) holds no fighter or a fighter that is down; A0 =
// its statistics otherwise.
bool slot_skipped(u32 slot) {
  u32 f = fighter_slot(slot);
  if (rd16(f + Fighter_Class) == 0) return true;
  A0 = rd32(f + Fighter_Stats);
  return (rd8(A0 + Stats_Status) & StatusMask_Down) != 0;
}

}  // namespace

// The empty window frame into the packed image and the composing plane.
#define FRESH_MESSAGE_FRAME()                         \
  do {                                                \
    SETUP_MAIN_WINDOW(EffectMsg_Width, EffectMsg_Height); \
    A1 = kMsgFrame;                                   \
    JSR(PlaneMapToRAM, RA_SELF);                      \
  } while (0)

// Input routine 39: in its first frame the set-up and the search for the
// first message (a slot whose fighter is present and standing, its first
// code, else its second); without one the messages are over at once. Then
// one opening step a frame; the open window continues in loc_2ADE.
ORBT_ROUTINE(002A3A, Battle_OpenTechEffectMsg) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    wr16(Battle_WindowSize, 0);
    wr32(Battle_MsgIndex, 0xFFFE0000);
    FRESH_MESSAGE_FRAME();
    bool found = false;
    for (u32 slot = 1; slot <= 9 && !found; slot++) {
      wr16(Battle_MsgIndex, (u16)(2 * (slot - 1)));
      A3 = Battle_EffectTargets + 2 * (slot - 1);
      if (rd16(A3) == 0 || slot_skipped(slot)) continue;
      JSR(F_002AEE, RA_SELF);
      found = (D0 & 0xFF) == 0;
    }
    if (!found) {
      wr16(Battle_InputRoutine, 0);
      wr8(Battle_Handshake, 0);
      return RTS();
    }
  }
  A0 = Battle_MainWindowImage;
  A1 = window_place();
  setw(D1, EffectMsg_Width);
  setw(D2, EffectMsg_Height);
  JSR(Battle_CreateWindow, 0x002ADC);
  return RTS();
}

// The window is open: routine 40 holds the first message for
// Battle_MessageTime frames.
ORBT_ROUTINE(002ADE, loc_2ADE) {
  wr16(Battle_InputRoutine, 40);
  wr16(Battle_MessageTimer, rd16(Battle_MessageTime));
  return RTS();
}

// The code of the slot word at A3: its first byte, or its second when the
// first is 0 (A3 and Battle_MsgIndex then one further); its message is
// written.
ORBT_ROUTINE(002AEE, sub_2AEE) {
  if (rd8(A3) == 0) {
    A3++;
    wr16(Battle_MsgIndex, (u16)(rd16(Battle_MsgIndex) + 1));
  }
  return F_002AFA();
}

// Writes the message of the code at A3 for the fighter whose statistics
// are at A0 into the window: composed from Battle_WindowScratch and copied
// into Battle_MainWindowImage. D0.b = 0 when written, 0xFF when the code
// has no message (an empty text, or a party-only code of an enemy). A0-A3
// are kept; D1 and D2 change.
ORBT_ROUTINE(002AFA, sub_2AFA) {
  movem_push_l(0x0700);  // a0-a2
  D0 = rd8(A3);
  if (((D0 == EffectCode_PartyOnlyA) || (D0 == EffectCode_PartyOnlyB)) &&
      (A0 & 0xFFFFFF) < CharStats) {
    setb(D0, 0xFF);
    movem_pop_l(0x0700);
    return RTS();
  }
  A2 = Battle_EffectMessages;
  for (u32 n = D0; n >= 2; n--) {
    while (rd8(A2) != 0xFF) A2++;
    A2++;
  }
  if (rd8(A2) == EffectMsg_Empty) {
    setb(D0, 0xFF);
    movem_pop_l(0x0700);
    return RTS();
  }
  A1 = kMsgText;
  if (rd8(A2) == EffectMsg_AfterName) {
    JSR(F_27DB92, RA_SELF);  // the fighter's name
    while (rd16(A1) != kBlank) A1 += 2;
    A0 = A2 + 1;
  } else {
    A0 = A2;
  }
  JSR(F_27DB92, RA_SELF);
  A0 = kMsgFrame;
  A1 = Battle_MainWindowImage;
  setw(D1, EffectMsg_Width);
  setw(D2, EffectMsg_Height);
  JSR(F_27DD04, RA_SELF);
  setb(D0, 0);
  movem_pop_l(0x0700);
  return RTS();
}

// Input routine 40: holds the first message until its time runs out or A,
// B or C is pressed, then shows each further code (a party slot's only
// when it is one of the party's follow-up codes) for a frame, and closes
// the window after the last; the closed window continues in loc_2D02.
ORBT_ROUTINE(002B90, Battle_TechEffectMsg) {
  if ((rd8(Battle_InputRoutine) & 0x80) == 0) {
    if (rd8(Joypad_Pressed) & 0x70) wr16(Battle_MessageTimer, 0);
    wr16(Battle_MessageTimer, SUB16(rd16(Battle_MessageTimer), 1));
    if (!m68k.N) return RTS();
    for (;;) {
      setw(D0, rd16(Battle_MsgIndex));
      CMP16(D0, 17);
      if (cc_ge()) break;
      setw(D0, (u16)(D0 + 1));
      wr16(Battle_MsgIndex, (u16)D0);
      A3 = Battle_EffectTargets + sx16((u16)D0);
      setb(D1, rd8(A3));
      if ((D1 & 0xFF) == 0) continue;
      const u32 i = D0 & 0xFFFF, code = D1 & 0xFF;
      if (i <= 9 && code != EffectCode_PartyOnlyA && code != EffectCode_PartyOnlyB &&
          code != EffectCode_PartyMoreA && code != EffectCode_PartyMoreB)
        break;
      FRESH_MESSAGE_FRAME();
      if (slot_skipped((i >> 1) + 1)) continue;
      A3 = Battle_EffectTargets + i;
      JSR(F_002AFA, RA_SELF);
      if ((D0 & 0xFF) != 0) continue;
      A0 = Battle_MainWindowImage;
      A1 = window_place();
      setw(D1, EffectMsg_Width);
      setw(D2, EffectMsg_Height);
      JSR(PlaneMapToRAM, RA_SELF);
      return RTS();
    }
  }
  wr8(Battle_InputRoutine, rd8(Battle_InputRoutine) | 0x80);
  A0 = window_place();
  setw(D7, 71);
  TRAP(0, RA_SELF);
  A0 = window_rows_save();
  A1 = window_rows();
  setw(D1, 40);
  setw(D2, EffectMsg_Height);
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(Battle_DestroyWindow, 0x002D00);
  return RTS();
}

// The window is closed: the messages are over.
ORBT_ROUTINE(002D02, loc_2D02) {
  wr16(Battle_InputRoutine, 0);
  wr8(Battle_Handshake, 0);
  return RTS();
}
