// What the interaction does with a dialogue string before and while it is
// shown, written out in each routine that shows one (the interaction
// routine and two of its handlers): the prefix codes at the start of the
// string, and the message window that prints it, waits for a button and
// closes again. They are macros because their calls return from the
// routine that uses them when a callee leaves the stack elsewhere, as the
// routine's own calls would.
#pragma once

#include "game/field/field.h"

// Dialogue string prefix codes.
inline constexpr u8 kDialogueFlagBranch = 0xFA;   // 0xFA f n: flag f set = n strings on
inline constexpr u8 kDialogueEventRequest = 0xF6; // 0xF6 hi lo: run event hi:lo instead
inline constexpr u8 kDialogueNoTurn = 0xF3;       // object dialogue: the speaker keeps facing

// The flag branches at the start of the string at A0, tested with the
// caller's flag test (EventFlags_Test for Dialogue_Bank, ChestFlags_Test
// for the found-item scripts): flag f clear goes on after the byte n; flag
// f set passes n bytes 0xFF counting from n itself, which lands on the
// start of the n-th string after the current one (n = 0 leaves A0 on the
// byte n). Repeated while the next byte is another branch.
#define DIALOGUE_FLAG_BRANCHES(flag_test)        \
  do {                                           \
    while (rd8(A0) == kDialogueFlagBranch) {     \
      D0 = rd8(A0 + 1);                          \
      A0 += 2;                                   \
      JSR(flag_test, RA_SELF);                   \
      if (m68k.Z) {                              \
        A0 += 1;                                 \
      } else {                                   \
        setb(D0, rd8(A0));                       \
        JSR(GetOffsetByID, RA_SELF);             \
      }                                          \
    }                                            \
  } while (0)

// The event request at A0: Event_Request = hi:lo and the event routine
// selected, with nothing shown; true when the string was one. The caller
// then ends its frame instead of opening the message window.
inline bool dialogue_event_request() {
  if (rd8(A0) != kDialogueEventRequest) return false;
  wr16(Event_Request, (u16)(rd8(A0 + 1) << 8 | rd8(A0 + 2)));
  wr16(GameMode_RoutineIndex, 0x000C);
  return true;
}

// The message window over the script at A0 (A3 kept): the talk sound,
// window 1 of the routine's group opened at double speed, the script
// typed at the message speed, then plain frames until A, B or C is
// pressed; then the portrait panels closed, the speaker window the text
// may have left open closed at once, the message window closed at double
// speed, and the controls routine selected again.
#define DIALOGUE_BOX_SHOW_AND_CLOSE()                               \
  do {                                                              \
    wr8(Sound_Queue, 0xF3);                                         \
    movem_push_l(0x0900); /* a0/a3 */                               \
    setw(D0, 1);                                                    \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);                 \
    JSR(Window_Create, RA_SELF);                                    \
    movem_pop_l(0x0900);                                            \
    setw(D3, 1);                                                    \
    D4 = 0;                                                         \
    JSR(RunText, RA_SELF);                                          \
    JSR(DMAPlane_A_VInt, RA_SELF);                                  \
    while ((rd8(Joypad_Pressed) & 0x70) == 0) {                     \
      JSR(VInt_Prepare, RA_SELF);                                   \
    }                                                               \
    JSR(Panel_DestroyAll, RA_SELF);                                 \
    if (rd8(Text_SpeakerOpen) != 0) {                               \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);               \
      JSR(Window_Destroy, RA_SELF);                                 \
      wr8(Text_SpeakerOpen, 0);                                     \
    }                                                               \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);                 \
    JSR(Window_Destroy, RA_SELF);                                   \
    wr16(GameMode_RoutineIndex, 0x0000);                            \
  } while (0)

// The map chunks unpacked again: the window backups lay over them.
#define DIALOGUE_BOX_RELOAD_CHUNKS()          \
  do {                                        \
    A0 = rd32(MapSection_ChunkList);          \
    JSR(Map_LoadChunks, RA_SELF);             \
  } while (0)

// The whole box, for the users that have nothing to do between closing
// the windows and reloading the chunks (Interaction_DisplayDialogue puts
// the map's own dialogue bank back there).
#define DIALOGUE_BOX()                \
  do {                                \
    DIALOGUE_BOX_SHOW_AND_CLOSE();    \
    DIALOGUE_BOX_RELOAD_CHUNKS();     \
  } while (0)
