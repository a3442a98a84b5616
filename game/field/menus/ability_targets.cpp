// The technique and skill branches' member list, where the player picks on
// whom the chosen ability acts (confirming pays its cost and opens the
// used-effect window), and their message windows, which say why the
// acting member cannot use anything: the member's name, then the message
// the list or member window chose, until A, B or C.
#include "game/field/menus/ability_menu.h"

namespace {

// Sprite place of the cursor on the first member.
constexpr u16 kCursorX = 280, kCursorY = 240;
// The bytes of a message copied after the name.
constexpr u32 kMessageBytes = 32;

struct Twin {
  bool skills;
  u32 end_script;   // below the member rows
  u16 used_window;
  u32 messages;     // longs by the message index
};
constexpr Twin kTechTwin = {false, ItemTarget_EndScript, kTechWin_Used, TechMessage_Tbl};
constexpr Twin kSkillTwin = {true, SkillTargets_EndScript, kSkillWin_Used, SkillMessage_Tbl};

u32 target_window(ORBT_CALLER, const Twin& twin) {
  if (window_first_call()) {
    PRINT_MEMBER_LIST(twin.end_script, Window_TargetCursor, kCursorX, kCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_TargetCursor, rd16(Menu_PartySize) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    // The cost is paid here; the list tested it before opening this window.
    MARK_CHOICE();
    D1 = acting_member();
    D2 = 0;
    if (twin.skills) {
      D0 = rd8(Menu_SelectedId);
      JSR(F_0620D2, RA_SELF);
    } else {
      D0 = rd8(rd32(Menu_SelectedRecord) + AbilityRec_Cost);
      JSR(SubtractTP, RA_SELF);
    }
    wr8(Window_DrawMode, 2);
    setw(D0, twin.used_window);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_TargetCursor, 0);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

// The message is typed out on the first call; A, B or C closes it (Start
// does not).
u32 message_window(ORBT_CALLER, const Twin& twin) {
  if (window_first_call()) {
    const u8 index = rd8(Menu_Selection);
    A1 = 0xFFFF0000u | Menu_TextBuffer;
    if (!(twin.skills && index == kAbilityMsg_NoUses)) {
      A0 = acting_record();
      for (u8 b; (b = rd8(A0)) != 0xFE; A0 += 1, A1 += 1) wr8(A1, b);
    }
    A0 = rd32(twin.messages + 4 * index);
    for (u32 k = 0; k < kMessageBytes; k++, A0 += 1, A1 += 1) wr8(A1, rd8(A0));
    PRINT_SCRIPT(0xFFFF0000u | Menu_TextBuffer, window_column() + 1, window_row() + 1, 0, 0);
  }
  if (rd8(Joypad_Pressed) & kPadAnyABC) {
    CLOSE_MESSAGE_WINDOW();
  }
  return RTS();
}

}  // namespace

ORBT_ROUTINE(060552, Win_TechTargetChar) { return target_window(SELF, kTechTwin); }
ORBT_ROUTINE(0618A4, Win_SkillTargetChar) { return target_window(SELF, kSkillTwin); }
ORBT_ROUTINE(0606CE, Win_TechMessage) { return message_window(SELF, kTechTwin); }
ORBT_ROUTINE(061A1A, Win_SkillMessage) { return message_window(SELF, kSkillTwin); }
