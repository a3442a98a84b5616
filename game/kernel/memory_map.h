// The kernel's memory map: every RAM cell and cartridge table the kernel's
// routines use, at the cartridge's addresses, with its layout. One name per
// address. Where the game uses the same RAM for different things at
// different times, the area has one name and each use is written from it,
// with the time it is live; a use that shares its address with another name
// is marked ORBT_OVERLAY (below). A cell lives in the map of the first area
// that uses it, so cells of the field and later areas that the kernel or the
// host side uses stand here; the later areas' maps include this one.
//
// Addresses are 24-bit. A routine that loads a RAM address into an address
// register the way the game does (a short absolute address, sign-extended)
// writes 0xFFFF0000 | name. Ports and other hardware addresses are in
// runtime/core/hw_map.h. This header depends on nothing but the core types,
// so the host side reads the game's state by the same names.
#pragma once

#include "runtime/core/types.h"

// A name for RAM that another name already covers, for another meaning: a
// use of an area the game uses for different things at different times, a
// cell at the start of a block that has a name of its own, or the end of a
// table where the next area starts. It is written from the name it lies
// over (or the table it ends), with its offset: ORBT_OVERLAY(Scratch_RAM, 0).
// The build refuses a second name of an address (defined as another name or
// as the same number) unless it is written so; a cartridge address has one
// name only.
#define ORBT_OVERLAY(area, offset) ((area) + (offset))

// =============================================================================
// Work RAM
// =============================================================================

// ---- 0xFF0000-0xFF4FFF: scratch -------------------------------------------------
// Free RAM that the screens and printers below use in turn; whoever uses it
// after another user sets up what it needs. The stack grows down from
// Stack_Top.
// Battle raster effects also put handler code at its start (HInt_Mode 0x3C,
// 0x40 write its first word), and the start-up and screen set-ups decompress
// maps into it before copying them to a plane buffer.
inline constexpr u32 Scratch_RAM = 0xFF0000;
// The supervisor stack's top as the start-up and restarts set it (A7 =
// 0xFFFF0000 | it); the stack grows down into the scratch RAM.
inline constexpr u32 Stack_Top = 0xFF4FF0;
// Live during the maker logo: word, animation step 0-21. Cleared with
// LogoCycle_Timer as a long by GameMode_Vantor; DoVantorPaletteCycling
// steps both.
inline constexpr u32 LogoCycle_Step = ORBT_OVERLAY(Scratch_RAM, 0);
// Live during the maker logo: word, frames since the last step.
inline constexpr u32 LogoCycle_Timer = Scratch_RAM + 2;
// Live while the title art dissolves (intro and press start): 0x1740 bytes,
// Title_Art ANDed with the dissolve's mask, sent to VRAM 0x0200. Between
// dissolves the intro expands the title art maps here.
inline constexpr u32 Title_MaskedArt = ORBT_OVERLAY(Scratch_RAM, 0);
// Live while RunText2 prints (title and cutscene lines): 32 glyph slots of
// 64 bytes (0xFF0000-0xFF07FF), slot c = column c's glyph as its top and
// bottom 8 x 8 tiles; sent to VRAM by DMA.
inline constexpr u32 RunText2_GlyphBuf = ORBT_OVERLAY(Scratch_RAM, 0);
// Live while portrait panels are open: for each open panel in opening order,
// its id word and then its plane A cells, (width + 1) x (height + 1) words;
// its plane B cells lie 0x1000 bytes above its plane A cells. Written by
// Panel_Create, read back by Panel_Destroy; next free byte in
// Panel_BackupNext.
inline constexpr u32 Panel_Backup = ORBT_OVERLAY(Scratch_RAM, 0);
// Live during the title intro: the four background maps expanded from
// TitleIntro_BackgroundMaps (8 x 28, 8 x 28, 6 x 28, 26 x 28 words) at
// + 0, + 0x1C0, + 0x380 and + 0x4D0.
inline constexpr u32 TitleIntro_Backgrounds = ORBT_OVERLAY(Scratch_RAM, 0x1000);
// Live from the title intro until the title is left: 186 tiles (0x1740
// bytes) of title art, decompressed by the intro from Title_ArtNem1 and
// Title_ArtNem2 (at + 0x1040); read by the dissolves.
inline constexpr u32 Title_Art = ORBT_OVERLAY(Scratch_RAM, 0x2000);
// Live while a battle raster effect runs: the horizontal-interrupt handler
// code the Grov technique objects write (HInt_Target points here); raster
// mode 0x3C makes its first instruction a bare RTE, mode 0x40 a MOVE.L
// immediate, mode 0x44 changes the word at + 8.
inline constexpr u32 Battle_GrovRasterCode = ORBT_OVERLAY(Scratch_RAM, 0);

// ---- 0xFF5000-0xFF53CF: the sound driver ----------------------------------------
// Sound_Vars: the driver's 64-byte work area, addressed through A6 inside the
// driver; its cells are the Sound_Vars:: offsets of sound_driver.h. Written
// by the driver's tick (UpdateSound); the host side reads the fade level,
// the pause state and the song's voice table pointer at the start of every
// tick.
namespace Sound_Vars {
inline constexpr u32 Address = 0xFF5000;
}
// Four request bytes (0xFF500A-0xFF500D), 0 = empty: any game code stores a
// sound id (0x81-0xFE) into the first free one; the driver's tick takes them.
// Before each vertical interrupt the host's replacement effects read them
// and clear those they play; rumble reads them.
inline constexpr u32 Sound_Queue = 0xFF500A;
// The 48-byte track records (Sound_Track:: offsets), addressed through A5:
// music 1-10, effects 1-6, special effects 1-3.
inline constexpr u32 Sound_MusicTracks = 0xFF5040;
inline constexpr u32 Sound_EffectTracks = 0xFF5220;
inline constexpr u32 Sound_SpecialTracks = 0xFF5340;

// ---- 0xFF6000-0xFF7FFF: shared scratch ------------------------------------------
// Used in turn by the field's map chunk definitions (reloaded when the last
// window closes), the window stack and backups, the raster line table,
// decompression buffers and Text_Buffer.
inline constexpr u32 Shared_RAM = 0xFF6000;
// Live while windows are open: 32 words, entry n = the low word of open
// window n's backup block (0xFFFF0000 | word); the blocks follow from
// 0xFF6040, {id word, previous top id word, saved cells}. Written by
// Window_Create and Window_Destroy.
inline constexpr u32 Window_Stack = ORBT_OVERLAY(Shared_RAM, 0);
// The first backup block, right after the stack's 32 entries; while no
// window is open Window_BackupNext holds its low word and the area holds
// the field's chunk definitions instead.
inline constexpr u32 Window_Backups = Window_Stack + 0x40;
// Live while a raster effect runs and no window is open: 224 words, one per
// display line for the next frame. Written by F_00063E's modes (mode 0x00
// from Raster_Step), read by the horizontal interrupt handlers.
inline constexpr u32 Raster_Line_Table = ORBT_OVERLAY(Shared_RAM, 0);
// Live while a portrait panel is drawn: a layer's map expanded by
// Panel_Draw (width x height words) before it is copied to a plane buffer.
inline constexpr u32 Panel_MapBuffer = Shared_RAM + 0x800;
// Live while a message printer runs (0xFF7000-0xFF7FFF): two text lines of
// 32 glyph slots of 8 x 16 pixels, mirrored in VRAM tiles 0x580-0x5FF.
// Written by ParseText and TextCharacterToVRAM, sent by TextToVRAM; open
// windows' backups must end below it.
inline constexpr u32 Text_Buffer = Shared_RAM + 0x1000;

// ---- 0xFF8000-0xFF9FFF: plane buffers -------------------------------------------
// Images of the plane name tables, 64 x 32 cells of one word, row stride 128
// bytes. Written by every screen; sent by DMAPlane_A_VInt, DMAPlane_B_VInt,
// DMAPlanes_VInt through DMA_Queue.
inline constexpr u32 PlaneABuf = 0xFF8000;  // plane A (VRAM 0xC000)
inline constexpr u32 PlaneBBuf = 0xFF9000;  // plane B (VRAM 0xE000)

// ---- 0xFFC000-0xFFDFFF: field objects -------------------------------------------
// Field_ObjectTable: 64-byte object slots, slot n at + 64 n, run by the field
// object engine through FieldObjectsJmpTbl by the type word at + 0.
inline constexpr u32 Field_ObjectTable = 0xFFC000;
// Slot 10: the menu cursor (type 0x0034). Set up by InitWindowCursor and the
// cursor movers, cleared by the yes/no choice and the window code.
inline constexpr u32 Window_Cursor_Obj = Field_ObjectTable + 10 * 0x40;
// Slot 11: the text engine's page-wait arrow (type 0x0030). Set up and
// cleared by RunText and LoadWindowTiles at a page wait.
inline constexpr u32 Window_Arrow_Obj = Field_ObjectTable + 11 * 0x40;
// Live on the title's option screen: slot 12, the slot cursor (type 0x0358).
inline constexpr u32 SlotCursor = ORBT_OVERLAY(Field_ObjectTable, 12 * 0x40);
// Live on the title's option screen: slots 13-27, party member k (0-4) of
// save slot n at + 320 n + 64 k, set up by the slot summaries.
inline constexpr u32 Title_MemberObjects = ORBT_OVERLAY(Field_ObjectTable, 13 * 0x40);

// ---- 0xFFE000-0xFFE7FF: queues and menu RAM -------------------------------------
// 32 slots of 16 bytes: VDP register writes for length and source, then the
// VRAM-write command with DMA. Filled by QueueDMACommands, sent and emptied
// by VInt; count in DMA_Queue_Count. Its room ends at MenuList_State.
inline constexpr u32 DMA_Queue = 0xFFE000;
// From here on the field menus' RAM: MenuList_State (8 bytes: word count,
// word last page, word last entry on it, word current page), then their
// list bytes. Cleared (32 bytes) when the field menu opens.
inline constexpr u32 MenuList_State = 0xFFE200;
// Live while Nemesis art is decoded (NemDecomp, the pattern-load queue):
// 256 words, one per 8-bit code prefix, built by Nem_BuildCodeTable
// (0xFFE200-0xFFE3FF).
inline constexpr u32 Nem_CodeTable = ORBT_OVERLAY(MenuList_State, 0);
// Live on the title's option screen: byte + n = low byte of save slot n's
// level word; long + 4 + 4n = its money. Written from save memory by the
// slot summaries.
inline constexpr u32 Title_SlotInfo = ORBT_OVERLAY(MenuList_State, 0);
// Live on the sound test: byte, the entry shown, 0-47.
inline constexpr u32 SoundTest_Index = ORBT_OVERLAY(MenuList_State, 0);
// Live on the sound test: byte, the id the last C press requested.
inline constexpr u32 SoundTest_LastId = MenuList_State + 1;
// Live on the sound test: byte, bit 0 = redraw the entry window this frame.
inline constexpr u32 SoundTest_Redraw = ORBT_OVERLAY(MenuList_State, 2);
// The number printers' output (Decimal_ThreeDigits and its kin): the digit
// characters, most significant first, ended by 0xFE; also where small
// scripts are built (the title's delete message). Printed by
// LoadWindowTiles.
inline constexpr u32 Text_NumberBuffer = MenuList_State + 0x20;
// PLC_Queue: the pattern-load queue, 8 entries of 6 bytes (0xFFE400-0xFFE42F):
// long Nemesis stream (the head's read pointer once started, 0 = none), word
// VRAM byte address of its next tile. Filled by LoadPLC, worked off by
// ProcessNemQueue / ProcessNemQueue2, which keep the decoder's state in the
// cells after it between calls.
inline constexpr u32 PLC_Queue = 0xFFE400;
inline constexpr u32 PLC_HeadVram = PLC_Queue + 4;  // word, the head entry's VRAM address
inline constexpr u32 PLC_SavedA3 = 0xFFE440;   // long, the row writer in use
inline constexpr u32 PLC_SavedD0 = 0xFFE444;   // long; D1, D2, D5, D6 follow
inline constexpr u32 PLC_SavedD1 = 0xFFE448;
inline constexpr u32 PLC_SavedD2 = 0xFFE44C;
inline constexpr u32 PLC_SavedD5 = 0xFFE450;
inline constexpr u32 PLC_SavedD6 = 0xFFE454;
inline constexpr u32 PLC_TilesLeft = 0xFFE458;      // word, in the head; 0 = none in progress
inline constexpr u32 PLC_TilesThisCall = 0xFFE45A;  // word, tiles still allowed this call
inline constexpr u32 PLC_RamPointer = 0xFFE480;     // long, set by the caller of the RAM form
inline constexpr u32 PLC_Budget = 0xFFE484;         // word, tiles decoded per call
// Byte, non-zero while the queue is decoded into RAM: set by the final
// bosses' attack objects, cleared by ProcessNemQueue2 at the end; while it
// is set GameMode_Battle does not run UpdateNemQueue.
inline constexpr u32 Battle_NemQueueHold = 0xFFE486;
// Field_SpriteSortTable (0xFFE600-0xFFE7FF): the field's sprite order lists;
// the Y list's bytes (0x40 + slot, 0 = empty) from 0xFFE600, walked from
// 0xFFE73F down by Field_BuildSprites. The menu cursor enters itself here.
inline constexpr u32 Field_SpriteSortTable = 0xFFE600;

// TileAnim_Slot: 16 records of 32 bytes (slot n at + 32 n), the field map's
// animated tiles; Battle_EnemySpriteSlot: 16 more of the same layout, the
// battle's enemy graphics. The title clears both banks (0xFFE800-0xFFEBFF).
inline constexpr u32 TileAnim_Slot = 0xFFE800;
inline constexpr u32 Battle_EnemySpriteSlot = 0xFFEA00;

// ---- 0xFFEC00-0xFFEDFF: field, window, text and title cells ---------------------
// 16 words: the low words of the field objects drawn before all others, 0 =
// empty, filled from the first free word by Field_LoadSprites. The title
// clears 0xFFEC00-0xFFECFF from here.
inline constexpr u32 Field_SpriteFrontList = 0xFFEC00;
// Word, the current game mode's own routine, a byte offset into its routine
// table (TitleRoutineTbl in the title). Written by the mode's routines.
inline constexpr u32 GameMode_RoutineIndex = 0xFFEC20;
// Word, the field map to load, then the previous map's word. Set by the
// title's option screen (0x0011 on entry, from Save_Location on continue).
inline constexpr u32 Field_MapNumber = 0xFFEC28;
// Byte, how the next map load places the party; bit 1 = at the saved
// position (set by the title's continue).
inline constexpr u32 Map_LoadOptions = 0xFFEC4E;
// 16 bytes: the 4-bit block types under and around the leader. A new game
// writes 2 to the first.
inline constexpr u32 Field_CollisionBytes = 0xFFEC80;
// Window_State (0xFFEC90-0xFFECA4): written by Window_Create and
// Window_Destroy unless said otherwise.
inline constexpr u32 Window_Top = 0xFFEC90;         // word, the window whose handler runs
inline constexpr u32 Window_Previous = 0xFFEC92;    // word, the window on top before it
inline constexpr u32 Window_GroupBase = 0xFFEC94;   // long, the Window_Group in use
// Word, low word of the next free backup byte; 0x6040 when none is open.
// The host side reads it: above 0x6040 a window is open.
inline constexpr u32 Window_BackupNext = 0xFFEC98;
// Byte, open windows: +1 by Window_Create after drawing, -1 by Window_Destroy
// first; callers may clear it to drop the whole stack.
inline constexpr u32 Window_Count = 0xFFEC9A;
// Byte, bit 0: the top window's handler has done its set-up. Set by the
// handlers, cleared by callers that change the top window.
inline constexpr u32 Window_SetUp = 0xFFEC9B;
// Byte, draw mode: bit 0 at once (taken by one draw or restore), bit 1 fast,
// bit 2 the fast phase. Set by callers before opening or closing.
inline constexpr u32 Window_DrawMode = 0xFFEC9C;
// Byte, the speaker's position in the field menu (F4's slot byte), read by
// the text engine to place the portrait.
inline constexpr u32 Text_SpeakerSlot = 0xFFEC9D;
// Bytes, the menu choices of the first, second and third level (the title:
// the main menu's choice, which also tells the slot picker continue 0 or
// delete 2; the save slot; yes 0 / no 1). Set by the cursor routines and the
// handlers; the long 0xFFEC9E-0xFFECA1 is cleared when the last window
// closes and when the title is left.
inline constexpr u32 Window_Choice1 = 0xFFEC9E;
inline constexpr u32 Window_Choice2 = 0xFFEC9F;
inline constexpr u32 Window_Choice3 = 0xFFECA0;
// Byte, 1 while the text engine's speaker window is open; cleared by the
// speaker window closers.
inline constexpr u32 Text_SpeakerOpen = 0xFFECA4;
// Word, the event the field runs next; bit 15 = a cutscene. The new game
// sets 0x009F (the opening); the text engine reads bit 15.
inline constexpr u32 Event_Request = 0xFFECA8;
// 6 bytes: 0x4EF9 (JMP absolute long) and the long target of the horizontal
// interrupt, the level-4 vector's target. Start-up writes both, the target
// 0x000758 (HInt, a bare return); raster effects change the target.
inline constexpr u32 HInt_Jump = 0xFFECB0;
inline constexpr u32 HInt_Target = 0xFFECB2;
// Word, raster mode: a byte offset into Raster_ModeTbl, read by F_00063E.
inline constexpr u32 HInt_Mode = 0xFFECB8;
// Word, byte offset of the current line's word in Raster_Line_Table: 0 at
// each frame, +2 per horizontal interrupt.
inline constexpr u32 Raster_LineIndex = 0xFFECBA;
// Long, 16.16 step of raster mode 0x00 (F_000652).
inline constexpr u32 Raster_Step = 0xFFECBC;
// Long, where the current map's header holds its palette section; set by the
// map load, read by the palette text action.
inline constexpr u32 Map_SectionPtrs = 0xFFECD2;
// Byte, cleared by the start-up right after its RAM clear; no other use is
// known.
inline constexpr u32 Startup_ClearedByte = 0xFFECC5;
// Byte, the party's walking speed; set to 1 by the title when it leaves.
inline constexpr u32 Field_MoveSpeed = 0xFFECE0;
// Byte, the field's current music id; set to 0 by the title when it leaves.
inline constexpr u32 Field_MusicID = 0xFFECEC;
// Word, the low word of A0 where RunText stopped at F7, FE or FF; callers go
// on with A0 = 0xFFFF0000 | it.
inline constexpr u32 Text_Resume_Ptr = 0xFFECF0;
// Bytes, the step counters of the map's palette animations (the map update
// lists). TextAction_ZuvEyesRed counts its steps in Map_AnimCounterA and
// leaves the count there.
inline constexpr u32 Map_AnimCounterA = 0xFFECF2;
inline constexpr u32 Map_AnimCounterB = 0xFFECF3;
// Live on the title's option screen: the slot cursor's colour cycle
// (F_044130): frames left of the current colour, and its step 0-3.
inline constexpr u32 PalCycle_Timer = ORBT_OVERLAY(Map_AnimCounterA, 0);
inline constexpr u32 PalCycle_Step = ORBT_OVERLAY(Map_AnimCounterB, 0);
// Byte, set to 1 by cutscenes before a dialogue for the cutscene layout;
// cleared by RunText at F7, FE and FF.
inline constexpr u32 Text_CutsceneMode = 0xFFECFD;
// Panel_State (0xFFED00-0xFFED3F): the stack of open portrait panels,
// written by Panel_Create and Panel_Destroy; the event engine reads and
// clears the count.
inline constexpr u32 Panel_Top = 0xFFED00;         // word, id of the top panel
inline constexpr u32 Panel_Count = 0xFFED02;       // byte, open panels 0-8
inline constexpr u32 Panel_BackupNext = 0xFFED04;  // word, low word of the next free byte
inline constexpr u32 Panel_Work = 0xFFED08;        // long, end of the plane A copy just made
inline constexpr u32 Panel_RecordCopy = 0xFFED10;  // 30 bytes, the Panel_Record in hand
inline constexpr u32 Panel_Starts = 0xFFED30;      // 8 words, each open panel's backup start
// Byte, frames per step minus one of the event engine's palette fades and of
// the alarm tint; set by their callers (the alarm text action clears it).
inline constexpr u32 Palette_StepDelay = 0xFFED52;
// Byte, the answer of the last yes/no choice (F5): 0 yes, 1 no.
inline constexpr u32 Text_YesNoResult = 0xFFED53;
// Byte, bit n = save slot n holds no game. Rebuilt each time the title's
// option screen starts (InitSRAM clears it, the slot check sets bits); read
// by the option screen's pickers.
inline constexpr u32 Save_EmptySlots = 0xFFED59;
// Byte, RunText2's characters placed on the line (0-32), or the column to
// print in single-character mode; only RunText2 uses it.
inline constexpr u32 RunText2_Column = 0xFFED5A;
// Byte, RunText3's characters typed on the page (wrapping); 0 at a page
// break and at F7, FE and FF.
inline constexpr u32 RunText3_CharCount = 0xFFED5B;
// The title's work words: the intro counts scrolled pixels and copied rows
// in them, the scrolling text printed lines and frames to the next line.
inline constexpr u32 Title_LineIndex = 0xFFED90;  // word
inline constexpr u32 Title_LineTimer = 0xFFED92;  // word
// Byte, the intro's requests: bit 0 plane A changed, 1 plane B changed, 2/3
// fade in line 1/2, 4/5 fade out line 1/2.
inline constexpr u32 TitleIntro_Flags = 0xFFED95;
// Byte, bit 0: the intro skips its text once (set by Start during the
// scrolling text, cleared by the intro).
inline constexpr u32 Title_SkipIntro = 0xFFED96;
inline constexpr u32 Title_DissolveStep = 0xFFEDA0;  // byte, frame counter of a dissolve
inline constexpr u32 Title_DissolveMask = 0xFFEDA1;  // byte, one bit per pixel column shown

// ---- 0xFFEE00-0xFFEEFF: battle flags --------------------------------------------
// Byte, 0xFF while a technique's raster effect runs; set and cleared by the
// technique objects. VInt then lowers the interrupt mask to 3 around the
// sound tick so horizontal interrupts can come.
inline constexpr u32 Battle_RasterActive = 0xFFEE5B;
// Word, set to 0x0077 by raster mode 0x44 (with the handler's word at + 8).
inline constexpr u32 Raster_Mode44Word = 0xFFEEA0;

// ---- 0xFFEF00-0xFFEFFF: kernel cells --------------------------------------------
// Signed word, the game mode: a byte offset into GameMode_Table (0x00 logo,
// 0x04 title, 0x08 field map load, 0x0C field, 0x10 battle load, 0x14
// battle). Written by the modes; read by the main loop, the window groups
// and the frame loop (widescreen battles).
inline constexpr u32 Game_Mode = 0xFFEF00;
// Bytes, joypad 1 after remapping by Button_Config: bit 0 up, 1 down, 2 left,
// 3 right, 4 B, 5 C, 6 A, 7 start. Written by ReadJoypads in VInt: held,
// then the new presses plus the direction auto-repeat.
inline constexpr u32 Joypad_Held = 0xFFEF02;
inline constexpr u32 Joypad_Pressed = 0xFFEF03;
inline constexpr u32 Joypad_RepeatCount = 0xFFEF04;  // signed byte, frames to the next repeat
inline constexpr u32 Joypad_RepeatDelay = 0xFFEF08;  // signed byte, delay before repeating
// Word, the command last written for VDP register 1 (0x81nn); bit 4 of its
// low byte is the DMA enable. Written by the display and DMA switches.
inline constexpr u32 VDP_Reg1_Mirror = 0xFFEF0A;
// Long, the random number state; stepped by UpdateRNGSeed.
inline constexpr u32 RNG_Seed = 0xFFEF0C;
// Byte, 0xFF from VInt_Prepare's wait until VInt has done the frame's video
// work, then 0. The frame loop reads it to know the game waits.
inline constexpr u32 VInt_Pending = 0xFFEF12;
// Word, the second command word of an immediate transfer (F_042082), written
// to the VDP from this cell.
inline constexpr u32 DMA_TriggerWord = 0xFFEF14;
// Word, +1 at each vertical interrupt that did its video work; wraps.
inline constexpr u32 VInt_Counter = 0xFFEF1C;
// Word, filled DMA_Queue slots; QueueDMACommands +1, CheckDMAQueue (in VInt)
// back to 0.
inline constexpr u32 DMA_Queue_Count = 0xFFEF1E;
// Word, the VDP status VInt read at the start of its video work.
inline constexpr u32 VInt_StatusCopy = 0xFFEF22;
// Byte, non-zero: VInt sends Palette_Buf this frame. VInt_Prepare sets it
// (0xFF) when Palette_Buf differs from Palette_Sent and clears it when not;
// screens that load a palette set it too.
inline constexpr u32 Palette_DMA_Flag = 0xFFEF26;
// Four longs, 16.16 (the high words are pixels): plane A vertical, plane A
// horizontal, plane B vertical, plane B horizontal. Sent by VInt.
inline constexpr u32 PlaneScroll = 0xFFEF90;
inline constexpr u32 PlaneA_ScrollY = ORBT_OVERLAY(PlaneScroll, 0);
inline constexpr u32 PlaneA_ScrollX = PlaneScroll + 4;
inline constexpr u32 PlaneB_ScrollY = PlaneScroll + 8;
inline constexpr u32 PlaneB_ScrollX = PlaneScroll + 12;

// ---- 0xFFF000-0xFFFAFF: the saved game ------------------------------------------
// Save_Header: 256 bytes, the RAM image of the save memory's header (the
// signature at + 2). Read from save memory by the loads and the new game,
// written back by TransferToSRAM.
inline constexpr u32 Save_Header = 0xFFF000;
// Word, 0 then the slot of the game in play (Save_LastSlot); the new game
// writes it 0, a store writes 0 and the slot.
inline constexpr u32 Save_SlotWord = 0xFFF012;
inline constexpr u32 Save_LastSlot = 0xFFF013;   // byte, slot 0-2
inline constexpr u32 Save_Checksums = 0xFFF014;  // three words, one per slot
// Save_Block: 2,560 bytes (to 0xFFFAFF), the whole game state, stored in and
// loaded from a save slot as one image; summed by SumSRAMBytes.
inline constexpr u32 Save_Block = 0xFFF100;
// 32 bytes of chest flags; the new game copies NewGame_ChestFlags in.
inline constexpr u32 ChestFlags = 0xFFF120;
// Town flags, flag n = bit 7 - (n mod 8) of byte n / 8; the new game sets
// flags 0, 16 and 25.
inline constexpr u32 TownFlags = 0xFFF160;
// Byte, the space flight's destination, which names the world the party is
// on; the new game clears its word.
inline constexpr u32 Flight_Destination = 0xFFF400;
// 8 bytes, the party's place as the save windows store it; the title's
// continue copies the long at + 0 into Field_MapNumber with its words
// exchanged.
inline constexpr u32 Save_Location = 0xFFF402;
// 6 bytes, character ids in party order, 0xFF = none; the new game sets
// characters 0 and 1.
inline constexpr u32 Party_Members = 0xFFF40A;
inline constexpr u32 Inventory = 0xFFF410;    // 40 item ids
inline constexpr u32 Party_Money = 0xFFF438;  // long
// Word, the button layout as 2 x layout (0-5), a byte offset into
// ButtonMappingTbl. Reset to 0 by the title; read by ReadJoypads.
inline constexpr u32 Button_Config = 0xFFF43E;
// Word, frames of delay after a typed character minus one (0-4 in the low
// byte; 2 in a new game). Read by the message printers.
inline constexpr u32 Message_Speed = 0xFFF440;
// Word, the battle message speed (0-4 in the low byte; 2 in a new game).
inline constexpr u32 Battle_Speed = 0xFFF442;
// 160 bytes of battle macros; the new game copies NewGame_Macros in.
inline constexpr u32 Macro_Table = 0xFFF444;
// 11 records of 0x80 bytes, one per character: the name (ended by 0xFE)
// first, then the statistics.
inline constexpr u32 CharStats = 0xFFF500;
// Three records of 0x20 bytes: word HP, word maximum HP, byte + 4, bytes + 6
// to + 0x15.
inline constexpr u32 Vehicle_Stats = 0xFFFA80;

// ---- 0xFFFB00-0xFFFFFF: palettes, sprites, warm start ---------------------------
// 64 colours (four lines of 16) the game wants shown; sent by VInt when
// Palette_DMA_Flag is set. Colour n of line l at + 0x20 l + 2 n.
inline constexpr u32 Palette_Buf = 0xFFFB00;
// Line 0's colours from colour 1 (the Verazi darkener works on colours
// 1-13; the crash landing's warning light blinks colour 1).
inline constexpr u32 Palette_Line0Colour1 = Palette_Buf + 2;
// Colour n of palette line 2 at + 2 n, and of line 3.
inline constexpr u32 Palette_Line2 = Palette_Buf + 0x40;
inline constexpr u32 Palette_Line3 = Palette_Buf + 0x60;
// 64 colours the fades aim at (or save to).
inline constexpr u32 Palette_Target = 0xFFFB80;
// 80 sprites of 8 bytes, sent by VInt every frame it does video work.
inline constexpr u32 SpriteTableBuf = 0xFFFC00;
inline constexpr u32 SpriteTable_Entries = 80;
// The sign-extended address of the entry past the last, where Palette_Sent
// starts: the list is full when the write pointer reaches it.
inline constexpr u32 SpriteTable_FullPtr =
    0xFFFF0000u | ORBT_OVERLAY(SpriteTableBuf, 8 * SpriteTable_Entries);
// 64 colours, Palette_Buf as of the last VInt_Prepare that found a change.
inline constexpr u32 Palette_Sent = 0xFFFE80;
// 256 bytes that a restart keeps while WarmStart_Marker holds "init"; a cold
// start clears them.
inline constexpr u32 WarmStart_RAM = 0xFFFF00;
// Long, "init" once start-up has run.
inline constexpr u32 WarmStart_Marker = WarmStart_RAM + 0xFC;
inline constexpr u32 kWarmStartInit = 0x696E6974;  // "init"

// =============================================================================
// Cartridge
// =============================================================================

// ---- 0x000000-0x03FFFF ----------------------------------------------------------
inline constexpr u32 StartupValues = 0x0002AE;     // 108 bytes read in order by EntryPoint
inline constexpr u32 GameMode_Table = 0x0003DC;    // 7 longs, the mode routines by Game_Mode
inline constexpr u32 Raster_ModeTbl = 0x000652;    // a branch per raster mode, at + HInt_Mode
inline constexpr u32 ButtonMappingTbl = 0x0008D8;  // 6 word offsets from it, by Button_Config
inline constexpr u32 NewGame_CharNames = 0x02A8DA;  // 11 character names, each ended by 0xFF

// ---- 0x040000-0x04FFFF ----------------------------------------------------------
inline constexpr u32 LogoBackdropTbl = 0x0411B8;      // 8 bytes: blue of colours 0 and 1
inline constexpr u32 LogoBlueWaveTbl = 0x0411C0;      // 8 bytes: blue of colours 2-6
inline constexpr u32 LogoGreenRedWaveTbl = 0x0411C8;  // 8 bytes: green and red of colours 8-13
inline constexpr u32 LogoArt = 0x0411D0;              // Nemesis, to tiles 16 on
inline constexpr u32 LogoMap = 0x0415BC;              // Enigma, 17 x 5 cells
inline constexpr u32 EnigmaMaskTbl = 0x041BB8;   // the mask of the k low bits at + 2k, k = 1-16
inline constexpr u32 HexDigitTbl = 0x042014;     // 16 bytes: hex digit n's glyph from tile 0x7C0
inline constexpr u32 VDPSetupValues = 0x042346;  // 19 register words for MainGameVDPSetup
inline constexpr u32 SineTbl = 0x0423CC;         // 128 bytes: a half turn of sine
inline constexpr u32 TitleRoutineTbl = 0x0424DE;  // five longs, by GameMode_RoutineIndex
// {word tile, long Nemesis art}, ended by bit 15
inline constexpr u32 TitleIntro_ArtList = 0x0429BC;
inline constexpr u32 TitleIntro_EventTbl = 0x042A18;  // six 4-byte branches, one per event type
inline constexpr u32 TitleIntro_Events = 0x042A30;    // {trigger, type, argument}, ended by 0xFF
inline constexpr u32 PressStart_Colours = 0x042CE6;   // 32 colours
inline constexpr u32 Portraits_WipeTiles = 0x042FDA;  // 16 tiles: the animated tile 0
inline constexpr u32 Portraits_BorderTile = 0x0431DA;  // to tile 13
// {word tile, long Nemesis / Kosinski art}, ended by bit 15
inline constexpr u32 Portraits_NemList = 0x0431FA;
inline constexpr u32 Portraits_KosList = 0x043202;
// The title slot summaries' member positions: five {word X, word Y} per
// slot 0, 1, 2.
inline constexpr u32 TitleSlot_Positions0 = 0x043D0C;
inline constexpr u32 TitleSlot_Positions1 = 0x043F14;
inline constexpr u32 TitleSlot_Positions2 = 0x04411C;
// The slot cursor's colour cycle: bytes = frames, words = colours, by step.
inline constexpr u32 PalCycle_Colours = 0x04415E;
inline constexpr u32 NewGame_Macros = 0x044592;      // 160 bytes, to Macro_Table
inline constexpr u32 NewGame_ChestFlags = 0x044632;  // 32 bytes, to ChestFlags
// The field object types' routines, by type word / 4; the window code runs
// its cursor objects through it.
inline constexpr u32 FieldObjectsJmpTbl = 0x04AA6C;

// ---- 0x060000-0x0FFFFF ----------------------------------------------------------
inline constexpr u32 Save_Signature = 0x064D7A;  // 15 bytes, also at save bytes 2-16
// Word offsets from the table of the field routines' window groups, by
// GameMode_RoutineIndex / 2.
inline constexpr u32 Window_FieldGroupTable = 0x06899C;
inline constexpr u32 Window_DefaultGroup = 0x069780;  // the group of the modes other than 0x0C
inline constexpr u32 Win_GenericScript = 0x069826;    // the contents Win_Generic prints
inline constexpr u32 Decimal_PlaceValues = 0x06A038;  // ten longs, 10^9 down to 1
// Three sets of 16 bytes (+ 0, + 0x10, + 0x20): character of digit d at + d.
inline constexpr u32 Decimal_DigitSets = 0x06A060;
// Longs, entry n (1-39) = speaker n's Nemesis portrait art; entry 0 unused.
inline constexpr u32 Text_SpeakerArt = 0x06A4B0;
// The host's portraits of the 11 characters: Text_SpeakerArt from entry 1.
inline constexpr u32 Portrait_ArtTable = Text_SpeakerArt + 4;
inline constexpr u32 TextAction_Table = 0x06A550;  // 13 signed word offsets from the table
inline constexpr u32 ZuvEyesRed_ColourSteps = 0x06A674;  // four colour words a step
inline constexpr u32 ZuvEyesRed_HoldFrames = 0x06A6A4;   // frames - 1 a step; bit 7 ends
inline constexpr u32 Text_AreaMap = 0x06A7F8;            // 32 x 4 cell words
inline constexpr u32 RunText2_CellTable = 0x06AB98;      // cell words: top row, then bottom
inline constexpr u32 Panel_RecordBanks = 0x06B2B6;       // longs: arrays of 64 records
// 16 colours of the host's character portraits.
inline constexpr u32 Portrait_Palette = 0x09F2FC;
// The sound driver's tables.
inline constexpr u32 FM3OpRegTable = 0x0D0490;              // 4 register pairs
inline constexpr u32 PanAnimTables = 0x0D0530;              // pan table addresses, from number 1
inline constexpr u32 Sound_FMChannelTable = 0x0D07D2;       // channel of a song's n-th FM/DAC track
inline constexpr u32 Sound_PSGChannelTable = 0x0D07DA;      // channel of a song's n-th PSG track
inline constexpr u32 Sound_MusicTrackByChannel = 0x0D089A;  // 8 RAM addresses
inline constexpr u32 Sound_EffectTrackByChannel = 0x0D08BA; // 8 RAM addresses
inline constexpr u32 FMFreqTable = 0x0D0DE2;                // 12 F-numbers
inline constexpr u32 cfJumpTable = 0x0D1038;                // 31 branches, flags 0xE0-0xFE
inline constexpr u32 PSGFreqTable = 0x0D0FA2;               // tone periods
inline constexpr u32 FMAMRegs = 0x0D11A6;                   // 4 register bases
inline constexpr u32 FMCarrierMasks = 0x0D1290;             // 8 bytes, one per algorithm
inline constexpr u32 FMVoiceRegOrder = 0x0D1308;            // 24 register bases
inline constexpr u32 FM3OffsetTable = 0x0D1410;             // words
inline constexpr u32 Sound_Z80Program = 0x0D153E;           // 1,314 bytes
inline constexpr u32 ModEnvTable = 0x0D1A80;                // envelope addresses, from number 1
inline constexpr u32 PSGVolEnvTable = 0x0D1B44;             // envelope addresses, from number 1
inline constexpr u32 Song_Table = 0x0D1C40;                 // 52 header addresses
inline constexpr u32 Sound_PriorityTable = 0x0D1D10;        // 127 bytes for ids 0x81-0xFF
inline constexpr u32 Sound_EffectTable = 0x0DE4B6;          // 67 header addresses
inline constexpr u32 Sound_SpecialTable = 0x0DE5C2;         // 3 header addresses

// ---- 0x100000-0x2FFFFF ----------------------------------------------------------
inline constexpr u32 Title_ArtNem1 = 0x1CC47A;  // Nemesis, to Title_Art
inline constexpr u32 Title_ArtNem2 = 0x1CCEAA;  // Nemesis, to Title_Art + 0x1040
inline constexpr u32 SlotCursor_Art = 0x1D2096;  // Nemesis
inline constexpr u32 Title_ArtMapA = 0x1D20F2;   // Enigma, 17 x 13
inline constexpr u32 Title_ArtMapB = 0x1D2126;   // Enigma, 29 x 3
inline constexpr u32 TitleIntro_RowMap2 = 0x1D2152;  // Enigma, 17 x 1
inline constexpr u32 TitleIntro_RowMap1 = 0x1D2160;  // Enigma, 18 x 1
// The four background maps (Enigma, base 0x60E3).
inline constexpr u32 TitleIntro_BackgroundMaps[4] = {0x1D2172, 0x1D223E, 0x1D22CA, 0x1D236C};
inline constexpr u32 Portraits_BgMap = 0x1D2710;      // Enigma, 40 x 16
inline constexpr u32 TitleIntro_Palette = 0x1D29BC;   // 64 colours
inline constexpr u32 Portraits_BgColours = 0x1D2A3C;  // 64 colours
// The characters' sprite art; the title's member objects take + 72 x the
// character id as their art.
inline constexpr u32 Char_SpriteArt = 0x290000;
// 16 colours, also line 2 of every field map's palette.
inline constexpr u32 PressStart_Line2Colours = 0x296300;
inline constexpr u32 Text_SpeakerMap = 0x2A2B36;  // 6 x 6 name-table words of a portrait
inline constexpr u32 Text_Font = 0x2A3542;        // 128 glyphs of 16 bytes, 8 x 16 one bit a pixel
// The title option screen's window scripts.
inline constexpr u32 TitleMenu_NoSavesScript = 0x2A9ED8;
inline constexpr u32 TitleMenu_MainScript = 0x2A9EE0;
inline constexpr u32 TitleSlot_LevelLabel = 0x2A9F04;
inline constexpr u32 TitleSlot_MoneyLabel = 0x2A9F0C;
inline constexpr u32 TitleSlot_EmptyText = 0x2A9F0E;
inline constexpr u32 TitleDelete_Text1 = 0x2A9F16;
inline constexpr u32 TitleDelete_Text2 = 0x2A9F1A;
// The sound test's window scripts and kind labels (kind byte 0, not 0).
inline constexpr u32 SoundTest_Window7Script = 0x2A9F3A;
inline constexpr u32 SoundTest_Window8Script = 0x2A9F50;
inline constexpr u32 SoundTest_KindLabel0 = 0x2A9F6A;
inline constexpr u32 SoundTest_KindLabel1 = 0x2A9F74;
inline constexpr u32 Text_YesNoScript = 0x2AA126;   // the yes/no window's contents
inline constexpr u32 TitleIntro_Texts = 0x2AAB9C;   // text scripts, each ended by 0xFF
inline constexpr u32 ScrollingText_Lines = 0x2AAC68;  // 44 scripts, each ended by 0xFF
// Names in the game's text code, each ended by 0xFE, one after the other:
// items 1-255, techniques 1-40, skills 1-54; the skill names end where
// Item_MessageNames (item names ended by 0xFF) begins.
inline constexpr u32 Item_Names = 0x2AAFB4;
inline constexpr u32 Technique_Names = 0x2AB622;
inline constexpr u32 Skill_Names = 0x2AB702;
inline constexpr u32 Item_MessageNames = 0x2ABA70;
inline constexpr u32 SoundTest_Names = 0x2AFA28;    // 48 scripts ended by 0xFE
inline constexpr u32 SoundTest_Entries = 0x2AFCDE;  // 48 x {sound id, kind}
// The four portraits' maps (Enigma), in the order the title shows them.
inline constexpr u32 Portraits_Map1 = 0x2F478E;
inline constexpr u32 Portraits_Map2 = 0x2F4870;
inline constexpr u32 Portraits_Map3 = 0x2F481C;
inline constexpr u32 Portraits_Map4 = 0x2F48F6;
inline constexpr u32 Portraits_Colours = 0x2F4994;  // 64 colours
