// The title's option screen (title routine 0x10): checks the save memory,
// offers continue, new game and delete, and shows the three slots side by
// side with a summary read straight from save memory. Continue loads a slot
// and leaves for the field map load (game mode 0x08); new game builds the
// new game's state and leaves for the field's event routine with the
// opening event (game mode 0x0C); delete and cancel come back to the main
// menu, whose save check runs again. The routine keeps the game's flow
// until it leaves the title.
#include "game/kernel/title_options.h"

#include "game/kernel/kernel.h"
#include "game/kernel/save_memory.h"
#include "runtime/core/recomp.h"

namespace {

// Palette line 0, colour 2: the slot cursor's colour, cycled by F_044130.
constexpr u32 kCursorColour = Palette_Buf + 4;

constexpr u16 kSlotCursorType = 0x0358;
constexpr u16 kSlotCursorTile = 0x05E4;

// Object fields.
constexpr u32 kObjFlags = 0x02, kObjAnim = 0x06, kObjTile = 0x16, kObjArt = 0x18;
constexpr u32 kObjVelX = 0x20, kObjX = 0x30, kObjY = 0x34;

// The slot cursor's X position over slot `choice`.
u16 slot_cursor_x(u32 choice) { return (u16)(16 + 96 * (choice & 0xFF)); }

// A4 = the slot cursor, its type's entry of the object table at A0 + D0,
// as the picker calls it.
void slot_cursor_args() {
  A4 = 0xFFFF0000u | SlotCursor;
  D0 = rd16(A4) & 0x7FFCu;
  A0 = FieldObjectsJmpTbl;
}

// Builds the delete message in the number buffer after the level's digits were
// printed there: the slot's mark, the first piece of the text, the level's
// tens and ones, a blank, the second piece, the end.
void build_delete_message(u32 slot) {
  u8 tens = rd8(Text_NumberBuffer + 1), ones = rd8(Text_NumberBuffer + 2);
  A1 = Text_NumberBuffer;
  wr8(A1++, (u8)(slot - 0x65));
  for (A0 = TitleDelete_Text1; rd8(A0) != 0xFE; A0++) wr8(A1++, rd8(A0));
  wr8(A1++, tens);
  wr8(A1++, ones);
  wr8(A1++, 0x00);
  for (A0 = TitleDelete_Text2; rd8(A0) != 0xFE; A0++) wr8(A1++, rd8(A0));
  wr8(A1, 0xFE);
}

// What makes the three slot summaries differ.
struct SlotSummary {
  u32 slot;
  u32 member_tile;
  u32 positions;  // five {X, Y} words
};

// The summary of one slot: its mark on the window's top row; its level and
// money read from save memory (kept in Title_SlotInfo), or the empty text;
// its party read from save memory into Party_Members (scratch until a game
// is loaded or begun) and set up as character objects in the window.
u32 slot_summary(ORBT_CALLER, const SlotSummary& s) {
  const u32 n = s.slot;
  A0 = rd32(Window_GroupBase) + 8 * n;
  const u32 col = rd8(A0 + 2), row = rd8(A0 + 3);
  wr16(Text_NumberBuffer, (u16)((0xA5 + n) << 8 | 0xFE));
  title_text_args(Text_NumberBuffer, col + 2, row, 0xC000, 0, 1);
  JSR(LoadWindowTiles, RA_SELF);

  const u32 base = save_slot_base(n);
  sram_map(true);
  setw(D4, (u32)rd8(base + 0x811) << 8 | rd8(base + 0x813));
  D5 = movep_read_l(base + 0x671);
  sram_map(false);
  wr32(Title_SlotInfo + 4 + 4 * n, D5);
  wr8(Title_SlotInfo + n, (u8)D4);

  const u8 level = (u8)D4;
  if (level == 0 || (level & 0x80)) {
    title_text_args(TitleSlot_EmptyText, col + 2, row + 4, 0xC000, 0, 1);
    JSR(LoadWindowTiles, RA_SELF);
    return RTS();
  }
  D0 = level;
  D1 = 1;
  JSR(Decimal_ThreeDigits, RA_SELF);
  title_text_args(Text_NumberBuffer + 1, col + 8, row + 6, 0xC000, 0, 1);
  JSR(LoadWindowTiles, RA_SELF);
  title_text_args(TitleSlot_LevelLabel, col + 1, row + 6, 0xC000, 0, 1);
  JSR(LoadWindowTiles, RA_SELF);
  D0 = D5;
  D1 = 0;
  JSR(Decimal_TenDigits, RA_SELF);
  title_text_args(Text_NumberBuffer + 3, col + 1, row + 8, 0xC000, 0, 1);
  JSR(LoadWindowTiles, RA_SELF);
  title_text_args(TitleSlot_MoneyLabel, col + 9, row + 8, 0xC000, 0, 1);
  JSR(LoadWindowTiles, RA_SELF);

  sram_map(true);
  for (u32 k = 0; k < 5; k++) wr8(Party_Members + k, rd8(base + 0x615 + 2 * k));
  sram_map(false);

  // One character object per member, up to the end mark.
  D3 = s.member_tile;
  A1 = s.positions;
  A2 = Title_MemberObjects + 320 * n;
  A0 = Party_Members;
  D7 = 4;
  do {
    D0 = rd8(A0++);
    if (D0 & 0x80) break;
    wr16(A2, (u16)(4 * D0 + 4));
    wr32(A2 + kObjArt, Char_SpriteArt + 72 * D0);
    wr16(A2 + kObjTile, (u16)D3);
    wr16(A2 + kObjX, rd16(A1));
    wr16(A2 + kObjY, rd16(A1 + 2));
    wr16(A2 + kObjAnim, 0x000C);
    wr8(A2 + kObjFlags, rd8(A2 + kObjFlags) | 0x10);
    A1 += 4;
    A2 += 64;
    setw(D3, D3 + 8);
  } while (DBF(D7));
  return RTS();
}

}  // namespace

ORBT_ROUTINE(043B18, sub_43B18) { return slot_summary(SELF, {0, 0x0534, TitleSlot_Positions0}); }
ORBT_ROUTINE(043D20, sub_43D20) { return slot_summary(SELF, {1, 0x055C, TitleSlot_Positions1}); }
ORBT_ROUTINE(043F28, sub_43F28) { return slot_summary(SELF, {2, 0x0584, TitleSlot_Positions2}); }

// One frame of the slot cursor's colour cycle: when the timer runs out the
// next of four steps sets its duration and colour 2 of palette line 0.
ORBT_ROUTINE(044130, sub_44130) {
  u8 timer = (u8)(rd8(PalCycle_Timer) - 1);
  wr8(PalCycle_Timer, timer);
  if (!(timer & 0x80)) return RTS();
  u8 step = (u8)((rd8(PalCycle_Step) + 1) & 3);
  wr8(PalCycle_Step, step);
  wr8(PalCycle_Timer, rd8(PalCycle_Colours + step));
  wr16(kCursorColour, rd16(PalCycle_Colours + 2 * step));
  return RTS();
}

ORBT_ROUTINE(043354, TitleRoutine_PickOption) {
  wr8(Sound_Queue, 0xF3);

menu:
  // Every return to the main menu starts here, with the save check.
  wr16(Field_MapNumber, 0x0011);
  wr16(Button_Config, 0);
  D0 = kSlotCursorTile * 32;
  JSR(LoadVRAMAddress, RA_SELF);
  A0 = SlotCursor_Art;
  JSR(NemDecomp, RA_SELF);

  sram_map(true);
  JSR(CheckORB4String, RA_SELF);
  if (m68k.Z) {
    wr8(Save_EmptySlots, 0);
    for (u32 slot = 0; slot < 3; slot++) {
      D0 = slot;
      JSR(F_064D8A, RA_SELF);  // the slot against its checksum
    }
  } else {
    JSR(InitSRAM, RA_SELF);
    wr8(Save_EmptySlots, 7);
  }
  sram_map(false);
  if (rd8(Save_EmptySlots) == 7) goto no_saves;

  // ---- main menu: continue, new game, delete ----
  D0 = 3;
  JSR(Window_Create, RA_SELF);
  title_text_args(TitleMenu_MainScript, title_window_col(3) + 1, title_window_row(3) + 1, 0xC000, 3, 1);
  JSR(LoadWindowTiles, RA_SELF);
  D0 = 0xF0;
  D1 = 0xD8;
  A0 = Window_Choice1;
  JSR(InitWindowCursor, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  for (;;) {
    if (rd8(Joypad_Pressed) & 0xE0) break;
    if (rd8(Joypad_Pressed) & 0x10) {
      // B opens the sound test once the ending has been seen.
      sram_map(true);
      u8 cleared = rd8(SaveMem_ClearFlag);
      sram_map(false);
      if (cleared == 1) return title_sound_test(SELF);
    }
    D0 = 2;
    A0 = Window_Choice1;
    JSR(Win_UpdateCursorUpDown, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }
  wr8(Sound_Queue, 0xF3);
  JSR(F_069A32, RA_SELF);  // the choice keeps its mark
  wr16(A4, 0);
  JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
  JSR(Window_Destroy, RA_SELF);
  switch (rd8(Window_Choice1)) {
    case 0:
    case 2:
      goto picker;
    case 1:
      goto new_game;
    default:
      // The cursor keeps the choice within the three entries.
      m68k_fatal("the title's main menu confirmed a choice beyond its three entries", SELF,
                 rd8(Window_Choice1));
  }

picker:
  // ---- the slot picker, for continue (choice 0) and delete (choice 2) ----
  for (u32 id = 0; id < 3; id++) {
    title_window_at_once();
    D0 = id;
    JSR(Window_Create, RA_SELF);
  }
  if (rd8(Window_Choice1) != 0) {
    sram_map(true);
    wr8(Window_Choice2, rd8(SaveMem_LastSlot));
    sram_map(false);
  }
  JSR(F_043B18, RA_SELF);  // the summaries of slots 0, 1 and 2
  JSR(F_043D20, RA_SELF);
  JSR(F_043F28, RA_SELF);
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  wr16(SlotCursor, kSlotCursorType);
  if (rd8(Window_Choice1) == 0) {
    sram_map(true);
    wr8(Window_Choice2, rd8(SaveMem_LastSlot));
    sram_map(false);
  }
  wr16(SlotCursor + kObjAnim, (u16)(4 * rd8(Window_Choice2)));
  wr16(SlotCursor + kObjX, slot_cursor_x(rd8(Window_Choice2)));
  wr16(SlotCursor + kObjY, 0x0080);
  wr16(SlotCursor + kObjTile, kSlotCursorTile);

picker_frame:
  for (;;) {
    const u8 buttons = rd8(Joypad_Pressed) & 0xF0;
    if (buttons == 0) {
      JSR(F_044130, RA_SELF);  // the slot cursor's colour cycle
      slot_cursor_args();
      JSR_TO(A0 + D0, RA_SELF);
      JSR(Field_LoadSprites, RA_SELF);
      JSR(Field_BuildSprites, RA_SELF);
      JSR(VInt_Prepare, RA_SELF);
      continue;
    }
    // The cursor stops on its slot before anything is done.
    wr16(SlotCursor + kObjX, slot_cursor_x(rd8(Window_Choice2)));
    wr32(SlotCursor + kObjVelX, 0);
    slot_cursor_args();
    JSR_TO(A0 + D0, RA_SELF);
    JSR(Field_LoadSprites, RA_SELF);
    JSR(Field_BuildSprites, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    if (buttons & 0x10) goto cancel;
    if (rd8(Save_EmptySlots) & (1u << (rd8(Window_Choice2) & 7))) {
      // An empty slot cannot be chosen: the press is forgotten.
      wr16(Joypad_Held, 0);
      continue;
    }
    if (rd8(Window_Choice1) == 0) goto do_continue;
    goto do_delete;
  }

cancel:
  A0 = 0xFFFF0000u | SlotCursor;
  D7 = 0x100;  // the cursor and all member objects
  TRAP(0, RA_SELF);
  for (int i = 0; i < 3; i++) {
    title_window_at_once();
    JSR(Window_Destroy, RA_SELF);
  }
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  wr8(Window_Choice1, 0);
  goto menu;

do_continue : {
  wr8(Sound_Queue, 0xF3);
  // The chosen slot's party shows a new frame.
  A0 = (Title_MemberObjects + 320 * rd8(Window_Choice2)) & 0xFFFFFF;
  for (int k = 0; k < 5; k++) {
    wr16(A0 + kObjAnim, 0);
    wr8(A0 + kObjFlags, rd8(A0 + kObjFlags) | 0x40);
    A0 += 64;
  }
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 29;
  JSR(DoMapUpdateLoop, RA_SELF);  // 30 frames
  for (int i = 0; i < 3; i++) {
    title_window_at_once();
    JSR(Window_Destroy, RA_SELF);
  }
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  const u32 slot = rd8(Window_Choice2) & 3u;
  if (slot == 3 || (rd8(Save_EmptySlots) & (1u << slot))) goto new_game;
  sram_map(true);
  wr8(SaveMem_LastSlot, (u8)slot);
  JSR(F_064E62, RA_SELF);  // header and slot into RAM
  sram_map(false);
  // The field's save window keeps the map words in the other order.
  wr16(Field_MapNumber, rd16(Save_Location + 2));
  wr16(Field_MapNumber + 2, rd16(Save_Location));
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 0x02);
  wr8(Field_MoveSpeed, 1);
  wr8(Field_MusicID, 0);
  wr16(Game_Mode, (u16)(rd16(Game_Mode) + 4));  // load the field map
  wr32(Window_Choice1, 0);
  JSR(VInt_Prepare, RA_SELF);
  return RTS();
}

do_delete : {
  wr8(Sound_Queue, 0xF3);
  title_window_at_once();
  D0 = 5;
  JSR(Window_Create, RA_SELF);
  D0 = rd8(Title_SlotInfo + rd8(Window_Choice2));
  D1 = 1;
  JSR(Decimal_ThreeDigits, RA_SELF);
  build_delete_message(rd8(Window_Choice2));
  title_text_args(Text_NumberBuffer, title_window_col(5) + 1, title_window_row(5) + 1, 0xC000, 5,
                  0);
  JSR(LoadWindowTiles, RA_SELF);
  title_window_at_once();
  D0 = 6;
  JSR(Window_Create, RA_SELF);
  title_text_args(Text_YesNoScript, title_window_col(6) + 1, title_window_row(6) + 1, 0xC000, 6, 1);
  JSR(LoadWindowTiles, RA_SELF);
  wr8(Window_Choice3, 1);
  D0 = 0x0168;
  D1 = 0x00D0;
  A0 = Window_Choice3;
  JSR(InitWindowCursor, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  while (!(rd8(Joypad_Pressed) & 0xF0)) {
    D0 = 1;
    A0 = Window_Choice3;
    JSR(Win_UpdateCursorUpDown, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }
  if ((rd8(Joypad_Pressed) & 0x10) || rd8(Window_Choice3) != 0) {
    // No: only the two message windows close.
    wr16(A4, 0);
    JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
    JSR(Window_Destroy, RA_SELF);
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
    JSR(Window_Destroy, RA_SELF);
    goto picker_frame;
  }
  wr8(Sound_Queue, 0xF3);
  JSR(F_069A32, RA_SELF);  // the cursor's picture into the window
  wr16(A4, 0);
  JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
  D0 = 19;
  JSR(DoMapUpdate_DMAPlane_A_Loop, RA_SELF);  // 20 frames
  wr8(Sound_Queue, 0xB9);
  sram_map(true);
  D0 = rd8(Window_Choice2);
  JSR(F_064DC0, RA_SELF);  // the slot zeroed
  sram_map(false);
  JSR(Window_Destroy, RA_SELF);
  title_window_at_once();
  JSR(Window_Destroy, RA_SELF);
  goto cancel;  // the rest as for a cancel
}

no_saves:
  // ---- the menu without saves: new game only ----
  D0 = 4;
  JSR(Window_Create, RA_SELF);
  title_text_args(TitleMenu_NoSavesScript, title_window_col(4) + 1, title_window_row(4) + 1, 0xC000, 4, 1);
  JSR(LoadWindowTiles, RA_SELF);
  D0 = 0xF0;
  D1 = 0xE8;
  A0 = Window_Choice1;
  JSR(InitWindowCursor, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  while (!(rd8(Joypad_Pressed) & 0xE0)) {
    D0 = 0;
    A0 = Window_Choice1;
    JSR(Win_UpdateCursorUpDown, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }
  wr8(Sound_Queue, 0xF3);
  JSR(F_069A32, RA_SELF);  // the cursor's picture into the window
  wr16(A4, 0);
  JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
  D0 = 19;
  JSR(DoMapUpdate_DMAPlane_A_Loop, RA_SELF);
  JSR(Window_Destroy, RA_SELF);

new_game:
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  JSR(F_064EAC, RA_SELF);  // the new game's state
  wr8(Field_MoveSpeed, 1);
  wr8(Field_MusicID, 0);
  wr16(Game_Mode, (u16)(rd16(Game_Mode) + 8));  // the field, without a map load
  wr16(GameMode_RoutineIndex, 0x000C);          // the field's event routine
  wr16(Event_Request, 0x009F);                  // the opening
  wr32(Window_Choice1, 0);
  JSR(VInt_Prepare, RA_SELF);
  return RTS();
}
