// The camp menu's talk command: a label in the talk window, then one passage
// of the party's conversation in the message window, chosen by how far the
// story has come. The passage's bank is decompressed over the map's own
// strings, which come back when a button closes the menu.
#include "game/field/field_windows.h"

namespace {

constexpr u16 kTalkWin_Message = 0xDC;
// B, C, A or Start closes the conversation.
constexpr u8 kPadCloseTalk = 0xF0;

}  // namespace

// Prints the label and opens the message window over it; the message
// window's handler runs from the next frame on.
ORBT_ROUTINE(05DE5C, Win_TalkLabel) {
  current_record();
  setw(D0, rd8(A0 + 2) + 1);
  setw(D1, rd8(A0 + 3) + 1);
  A0 = (rd8(Party_Members + 1) & 0x80) ? Talk_LabelTextSolo : Talk_LabelText;
  setw(D2, kWindowTextAttr);
  setw(D3, 0);
  D4 = 1;
  JSR(LoadWindowTiles, RA_SELF);
  bset_ram(Window_DrawMode, 1);
  setw(D0, kTalkWin_Message);
  JSR(Window_Create, RA_SELF);
  restart_window_handler();
  return RTS();
}

// First call: the passage chosen, its bank loaded and the passage shown.
// Every call (the first too, once the text is out): a button closes every
// window and brings the map's strings back.
ORBT_ROUTINE(05DEB0, Win_TalkDialogue) {
  if (window_first_call()) {
    JSR(F_05DF2A, RA_SELF);  // the talk entry
    if (rd16(Field_MapNumber) == kTalk_OverrideMap) {
      PUSH32(D1);
      PUSH32(D0);
      D0 = kTalk_OverrideFlag;
      JSR(EventFlags_Test, RA_SELF);
      const bool set = !m68k.Z;
      D0 = POP32();
      D1 = POP32();
      if (!set) setb(D0, kTalk_OverrideEntry);
    }
    PUSH32(D0);
    D0 = (D0 & 0xFFFF) < kTalk_HighBankFirst ? Talk_BankLow : Talk_BankHigh;
    JSR(DialogueTreesToRAM, RA_SELF);
    D0 = POP32();
    JSR(GetDialogueByID, RA_SELF);
    D4 = 0;
    JSR(RunText, RA_SELF);
  }
  if ((rd8(Joypad_Pressed) & kPadCloseTalk) == 0) return RTS();
  wr8(Text_SpeakerOpen, 0);
  JSR(DestroyAllWindows, RA_SELF);
  A0 = rd32(MapSection_Dialogue);
  D0 = rd32(A0);
  JSR(DialogueTreesToRAM, RA_SELF);
  return RTS();
}

// D0.l := the talk entry of the first record of Talk_FlagTable whose event
// flag is set, 0 when none is (Z from its low byte); A0 at that record or
// at the end marker.
ORBT_ROUTINE(05DF2A, sub_5DF2A) {
  A0 = Talk_FlagTable;
  for (;;) {
    if (rd16(A0) == 0xFFFF) {
      D0 = 0;
      flags_move32(0);
      return RTS();
    }
    D0 = rd8(A0);
    JSR(EventFlags_Test, RA_SELF);
    if (!m68k.Z) {
      D0 = rd8(A0 + 1);
      flags_move8((u8)D0);
      return RTS();
    }
    A0 += 2;
  }
}
