// The dialogue runners that story events and cutscenes show their lines
// with. Each opens the message window, prints one script and then ends the
// scene's text in its own way: with or without the talk sound and a wait
// for A, B or C, closing or keeping the portrait panels, closing the
// windows or only forgetting them, with or without a fade to black. Each
// has an entry just before it that takes the script by its number in
// Dialogue_Bank. A3 comes back as it came; the other registers are the
// callees'.
#include "game/field/field.h"

namespace {

inline constexpr u8 kTalkSound = 0xF3;
inline constexpr u32 kMessageWindow = 1;
inline constexpr u8 kButtonsABC = 0x70;

inline void set_draw_mode(u8 bits) { wr8(Window_DrawMode, rd8(Window_DrawMode) | bits); }

// How a runner ends the scene's text after printing.
enum class Ending {
  Close,        // panels, then the windows, then the chunks
  Forget,       // nothing closed: the window and panel counts dropped
  KeepPanels,   // the windows and the chunks; the panels stay open
  FadeThenPanels,  // the windows, a fade to black, the panels, the chunks
};

struct Runner {
  bool sound;           // the talk sound first
  bool typed_by_text;   // RunText, else the cutscene printer RunText3
  bool wait;            // frames until A, B or C is pressed
  Ending ending;
};

inline constexpr Runner kRunner1{true, true, true, Ending::Close};
inline constexpr Runner kRunner2{true, true, true, Ending::Forget};
inline constexpr Runner kRunner3{true, true, true, Ending::KeepPanels};
inline constexpr Runner kRunner4{false, false, false, Ending::KeepPanels};
inline constexpr Runner kRunner5{true, true, true, Ending::FadeThenPanels};

// The runners' common body on the script at A0: the message window opened
// at double speed, the script printed at the message speed, one frame with
// plane A sent, the wait (plane A sent every frame); then the ending. The
// speaker window the text may have left open is closed at once before the
// message window closes at double speed.
u32 run_dialogue(ORBT_CALLER, const Runner& r) {
  if (r.sound) wr8(Sound_Queue, kTalkSound);
  movem_push_l(0x0900);  // a0/a3
  D0 = kMessageWindow;
  set_draw_mode(2);
  JSR(Window_Create, RA_SELF);
  movem_pop_l(0x0900);
  D3 = 1;
  D4 = 0;
  if (r.typed_by_text) {
    JSR(RunText, RA_SELF);
  } else {
    JSR(RunText3, RA_SELF);
  }
  JSR(DMAPlane_A_VInt, RA_SELF);
  if (r.wait) {
    while ((rd8(Joypad_Pressed) & kButtonsABC) == 0) JSR(DMAPlane_A_VInt, RA_SELF);
  }

  if (r.ending == Ending::Forget) {
    // Everything stays drawn; the next window starts a new stack at the
    // start of the backups, and the chunks are not unpacked again.
    D0 = 0;
    wr8(Panel_Count, 0);
    wr8(Window_Count, 0);
    wr8(Text_SpeakerOpen, 0);
    flags_move32(D0);
    return RTS();
  }

  if (r.ending == Ending::Close) JSR(Panel_DestroyAll, RA_SELF);
  const u8 speaker = rd8(Text_SpeakerOpen);
  wr8(Text_SpeakerOpen, speaker & ~1u);
  if (speaker & 1) {
    set_draw_mode(1);
    JSR(Window_Destroy, RA_SELF);
  }
  set_draw_mode(2);
  JSR(Window_Destroy, RA_SELF);
  if (r.ending == Ending::FadeThenPanels) {
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    JSR(Panel_DestroyAll, RA_SELF);
  }
  A0 = rd32(MapSection_ChunkList);  // the backups lay over the chunks
  JSR(Map_LoadChunks, RA_SELF);
  return RTS();
}

}  // namespace

// Runner 1: the talk sound, the wait, and everything closed again.
ORBT_ROUTINE(05AC66, Event_GetAndRunDialogue) {
  JSR(GetDialogueByID, RA_SELF);
  return Event_RunDialogue();
}
ORBT_ROUTINE(05AC6C, Event_RunDialogue) { return run_dialogue(SELF, kRunner1); }

// Runner 2: as runner 1, but nothing is closed: the window and panel
// bookkeeping is only cleared, and the text stays on the screen. D0 = 0
// with Z set.
ORBT_ROUTINE(05ACDC, Event_GetAndRunDialogue2) {
  JSR(GetDialogueByID, RA_SELF);
  return Event_RunDialogue2();
}
ORBT_ROUTINE(05ACE2, Event_RunDialogue2) { return run_dialogue(SELF, kRunner2); }

// Runner 3: as runner 1, but the portrait panels stay open for a later
// runner.
ORBT_ROUTINE(05AD32, Event_GetAndRunDialogue3) {
  JSR(GetDialogueByID, RA_SELF);
  return Event_RunDialogue3();
}
ORBT_ROUTINE(05AD38, Event_RunDialogue3) { return run_dialogue(SELF, kRunner3); }

// Runner 4: the cutscene printer, no sound and no wait; the panels stay
// open.
ORBT_ROUTINE(05ADA2, Event_GetAndRunDialogue4) {
  JSR(GetDialogueByID, RA_SELF);
  return Event_RunDialogue4();
}
ORBT_ROUTINE(05ADA8, Event_RunDialogue4) { return run_dialogue(SELF, kRunner4); }

// Runner 5: as runner 1, but the screen fades to black after the windows
// close and the panels close in the dark. The screen stays dark.
ORBT_ROUTINE(05ADF8, Event_GetAndRunDialogue5) {
  JSR(GetDialogueByID, RA_SELF);
  return Event_RunDialogue5();
}
ORBT_ROUTINE(05ADFE, Event_RunDialogue5) { return run_dialogue(SELF, kRunner5); }

// Closes every open portrait panel, the last opened first, one frame each
// with both planes sent. D0 = 0 when none was open, else 0x0000FFFF; the
// other registers kept.
ORBT_ROUTINE(05AE74, Panel_DestroyAll) {
  D0 = rd8(Panel_Count);
  flags_move8(D0);
  if (m68k.Z) return RTS();
  setw(D0, D0 - 1);
  do {
    movem_push_l(0x1FFF);  // d0-d7/a0-a4
    JSR(Panel_Destroy, RA_SELF);
    JSR(DMAPlanes_VInt, RA_SELF);
    movem_pop_l(0x1FFF);
  } while (DBF(D0));
  return RTS();
}
