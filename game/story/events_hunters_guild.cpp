// The hunters' guild. Each visit looks at the eight jobs in board order:
// the first accepted job not yet paid decides the visit (said about while
// under way, paid for once done); when every job is over the guild says
// so; otherwise the job board opens, a list of the eight jobs with a
// cursor, where a job's description can be read and the job taken. A job's
// state lives only in its story flags.
#include "game/field/field_windows.h"
#include "game/story/event_steps.h"
#include "game/story/text_windows.h"

namespace {

constexpr u8 kSecondBankFrom = 0x1F;  // dialogue numbers read from the second block
constexpr u16 kOnOffer = 0xC000, kPaidLine = 0xA000, kOffBoard = 0xE000;  // line attributes
constexpr u8 kButtonsBCA = 0x70;  // B, C and A in Joypad_Pressed

// The guild's map block loaded again (D0 := its address).
#define DEFAULT_BANK_BACK()                    \
  do {                                         \
    D0 = HuntersGuild_DialogueBank;            \
    JSR(DialogueTreesToRAM, RA_SELF);          \
  } while (0)

// A dialogue step with D0.b = n: from the second block when n is 0x1F or
// more (D0 kept around the load), and the map's block loaded back after it
// in every case.
#define BANK_SWITCHED(...)                               \
  do {                                                   \
    if ((D0 & 0xFF) >= kSecondBankFrom) {                \
      PUSH32(D0);                                        \
      D0 = HuntersGuild_SecondBank;                      \
      JSR(DialogueTreesToRAM, RA_SELF);                  \
      D0 = POP32();                                      \
    }                                                    \
    __VA_ARGS__;                                         \
    DEFAULT_BANK_BACK();                                 \
  } while (0)

// EventFlags_Test on the flag at byte `field` of the job record at A0 + D1.
#define TEST_JOB_FLAG(field)                             \
  do {                                                   \
    setb(D0, rd8(A0 + (D1 & 0xFFFF) + (field)));         \
    JSR(EventFlags_Test, RA_SELF);                       \
  } while (0)

// A text of the map's block printed into the open message window.
#define PRINT_DIALOGUE()                      \
  do {                                        \
    JSR(GetDialogueByID, RA_SELF);            \
    setw(D3, 1);                              \
    D4 = 0;                                   \
    JSR(RunText, RA_SELF);                    \
  } while (0)

#define HOLD_FOR_A_SECOND()                   \
  do {                                        \
    setw(D0, 59);                             \
    JSR(DoMapUpdate_JoypadLoop, RA_SELF);     \
  } while (0)

// The cursor runs until B, C or A is pressed.
#define CURSOR_UNTIL_BUTTON()                                  \
  do {                                                         \
    do {                                                       \
      STEP_CURSOR(Window_Choice2, kGuildJobs - 1);             \
      JSR(DMAPlane_A_VInt, RA_SELF);                           \
    } while ((rd8(Joypad_Pressed) & kButtonsBCA) == 0);        \
  } while (0)

// A0 := the definition of the top window; D0.w := its column + `dx`,
// D1.w := its row + 1.
void top_window_origin(u16 dx) {
  A0 = rd32(Window_GroupBase) + (u32)(rd16(Window_Top) & 0xFFFF) * 8;
  setw(D0, (u16)(rd8(A0 + 2) + dx));
  setw(D1, (u16)(rd8(A0 + 3) + 1));
}

// The board: the eight names, then the rows' markers and the prompt, the
// cursor, and what the choice leads to; closes every window on leaving.
u32 job_board(ORBT_CALLER) {
  D0 = 0x0F;
  JSR(GetDialogueByID, RA_SELF);
  wr8(Sound_Queue, 0xF3);
  STORY_RUN_MESSAGE_TEXT();
  HOLD_FOR_A_SECOND();
  setw(D0, 0x0B);
  JSR(Window_Create, RA_SELF);  // the job list
  top_window_origin(3);
  D4 = 1;
  A1 = HuntersGuild_NameOffsets;
  for (u32 n = 0; n < kGuildJobs; n++) {
    const u32 job = HuntersGuild_JobTable + n * kGuildJobSize;
    A0 = A1 + rd16(A1 + 2 * n);
    setw(D2, kOnOffer);
    movem_push_l(0x0107);  // d0-d2, a0
    setb(D0, rd8(job + GuildJob_Paid));
    JSR(EventFlags_Test, RA_SELF);
    const bool paid = !m68k.Z;
    bool open = true, closed = false;
    if (!paid) {
      setb(D0, rd8(job + GuildJob_Open));
      JSR(EventFlags_Test, RA_SELF);
      open = !m68k.Z;
      setb(D0, rd8(job + GuildJob_Closed));
      JSR(EventFlags_Test, RA_SELF);
      closed = !m68k.Z;
    }
    movem_pop_l(0x0107);
    if (paid) {
      setw(D2, kPaidLine);
    } else {
      if (!open) {
        A0 = HuntersGuild_PlaceholderName;
        setw(D2, kOffBoard);
      }
      if (closed) setw(D2, kOffBoard);
    }
    movem_push_l(0x7FFF);  // d0-d7, a0-a6
    JSR(LoadWindowTiles, RA_SELF);
    movem_pop_l(0x7FFF);
    setw(D1, D1 + 2);
  }

  for (;;) {
    top_window_origin(1);
    setw(D2, kOnOffer);
    D4 = 1;
    A0 = ItemList_RowScript;  // the marker before each row
    for (u32 row = 0; row < kGuildJobs; row++) {
      JSR(LoadWindowTiles, RA_SELF);
      setw(D1, D1 + 2);
    }
    D0 = 0x10;
    PRINT_DIALOGUE();
    INIT_CURSOR(Window_Choice2, 0x0108, 0x0098);
    CURSOR_UNTIL_BUTTON();
    JSR(F_069A32, RA_SELF);  // the arrow left on the row
    wr16(Window_Cursor_Obj, 0);
    JSR(F_069F6A, RA_SELF);  // the sprites rebuilt without the cursor
    if (rd8(Joypad_Pressed) & 0x10) {  // B: the board is left
      D0 = 0x13;
      PRINT_DIALOGUE();
      break;
    }
    wr8(Sound_Queue, 0xF3);
    const u32 n = rd8(Window_Choice2);
    A0 = HuntersGuild_JobTable;
    D1 = n * kGuildJobSize;
    TEST_JOB_FLAG(GuildJob_Paid);
    if (!m68k.Z) {
      D0 = 0x11;
      PRINT_DIALOGUE();
      HOLD_FOR_A_SECOND();
      continue;
    }
    A0 = HuntersGuild_JobTable;
    TEST_JOB_FLAG(GuildJob_Open);
    if (m68k.Z) {
      D0 = 0x12;
      JSR(GetDialogueByID, RA_SELF);
      A0 += 2;  // from the text's third byte
      setw(D3, 1);
      D4 = 0;
      JSR(RunText, RA_SELF);
      HOLD_FOR_A_SECOND();
      continue;
    }
    A0 = HuntersGuild_JobTable;
    TEST_JOB_FLAG(GuildJob_Closed);
    if (!m68k.Z) {
      if (n == 0) {
        D0 = 0x19;
      } else {
        D0 = 0x3A;
        PUSH32(D0);
        D0 = HuntersGuild_SecondBank;
        JSR(DialogueTreesToRAM, RA_SELF);
        D0 = POP32();
      }
      PRINT_DIALOGUE();
      DEFAULT_BANK_BACK();
      HOLD_FOR_A_SECOND();
      continue;
    }
    A0 = HuntersGuild_JobTable;
    setb(D0, rd8(A0 + (D1 & 0xFFFF) + GuildJob_Description));
    BANK_SWITCHED(PRINT_DIALOGUE());
    HOLD_FOR_A_SECOND();
    if (rd8(Text_YesNoResult) != 0) continue;  // no: back to the board
    setb(D0, rd8(HuntersGuild_JobTable + n * kGuildJobSize + GuildJob_Accepted));
    JSR(EventFlags_Set, RA_SELF);
    break;
  }

  CURSOR_UNTIL_BUTTON();
  wr16(Window_Choice1, 0);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);
  JSR(Window_Destroy, RA_SELF);  // the job list
  STORY_CLOSE_TEXT_WINDOWS();
  A0 = rd32(MapSection_ChunkList);
  return Map_LoadChunks();
}

}  // namespace

ORBT_ROUTINE(0718E6, Event_HuntersGuild) {
  A0 = HuntersGuild_JobTable;
  D1 = 0;
  D6 = 0;
  D7 = kGuildJobs - 1;
  do {
    TEST_JOB_FLAG(GuildJob_Accepted);
    if (m68k.Z) goto next;
    TEST_JOB_FLAG(GuildJob_Done);
    if (m68k.Z) {  // under way
      if ((D1 & 0xFF) == 0) {
        D0 = 0xD9;
        JSR(EventFlags_Test, RA_SELF);
        if (!m68k.Z) {  // the first job is withdrawn
          D0 = 0x19;
          PUSH32(D0);
          D0 = HuntersGuild_SecondBank;
          JSR(DialogueTreesToRAM, RA_SELF);
          D0 = POP32();
          JSR(Event_GetAndRunDialogue, RA_SELF);
          DEFAULT_BANK_BACK();
          A0 = HuntersGuild_JobTable;
          D1 = 0;
          setb(D0, rd8(A0 + GuildJob_Accepted));
          JSR(EventFlags_Clear, RA_SELF);
          setb(D0, rd8(A0 + GuildJob_Done));
          return EventFlags_Clear();
        }
      }
      setb(D0, rd8(A0 + (D1 & 0xFFFF) + GuildJob_UnderWayTalk));
      BANK_SWITCHED(JSR(Event_GetAndRunDialogue, RA_SELF));
      return RTS();
    }
    TEST_JOB_FLAG(GuildJob_Paid);
    if (m68k.Z) {  // done: the reward, uncapped
      movem_push_l(0x0102);  // d1, a0
      setb(D0, rd8(A0 + (D1 & 0xFFFF) + GuildJob_PaidTalk));
      BANK_SWITCHED(JSR(Event_GetAndRunDialogue, RA_SELF));
      movem_pop_l(0x0102);
      setb(D0, rd8(A0 + (D1 & 0xFFFF) + GuildJob_Paid));
      JSR(EventFlags_Set, RA_SELF);
      D0 = rd8(HuntersGuild_Rewards + ((D1 & 0xFFFF) >> 3));
      D0 = m68k_mulu(D0, 1000);
      wr32(Party_Money, ADD32(rd32(Party_Money), D0));
      return RTS();
    }
    TEST_JOB_FLAG(GuildJob_Open);
    if (!m68k.Z) {
      setw(D6, D6 + 1);
    } else {
      TEST_JOB_FLAG(GuildJob_Closed);
      if (!m68k.Z) setw(D6, D6 + 1);
    }
  next:
    setw(D1, D1 + kGuildJobSize);
  } while (DBF(D7));
  if ((D6 & 0xFF) == kGuildJobs) {
    D0 = 0x12;
    return Event_GetAndRunDialogue();
  }
  return job_board(SELF);
}
