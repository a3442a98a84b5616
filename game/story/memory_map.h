// The story events' and cutscenes' RAM cells and cartridge tables, each under
// one name at its address. The events run on the field's machinery and use
// its cells under the field's and the kernel's names (this header includes
// both); a cell lives here only when the story code is the first to use it.
#pragma once

#include "game/field/memory_map.h"
#include "runtime/core/types.h"

// ==== Short scenes ==========================================================
// The bio-plant door: three steps of 3 bytes and the end byte 0xFF. A step:
// + 0 frames to wait after it minus one, + 1 the background chunk of the
// leader's cell, + 2 that of the cell 32 pixels below it.
inline constexpr u32 BioPlantDoor_StepTbl = 0x06B9A4;
inline constexpr u32 kDoorStepSize = 3;
// The Ruvedo man's slot (a walker of type word 0x00BC that clears itself
// once off screen).
inline constexpr u32 RuvedoMan_Obj = Field_ObjectTable + 17 * 0x40;

// ==== Vehicles ================================================================
// One Nemesis block of all three vehicles' art, unpacked into RAM 0xFF0000.
inline constexpr u32 Vehicle_BoardingArt = 0x296320;
// 16 colours each, copied into palette line 3 when boarding.
inline constexpr u32 Vehicle_LandCrawlerColours = 0x29754E;
inline constexpr u32 Vehicle_IceDiggerColours = 0x29756E;
inline constexpr u32 Vehicle_ZoriruvozColours = 0x29758E;
// The low byte of each character's party object type word, by character id.
inline constexpr u32 Vehicle_MemberTypeTbl = 0x06C034;
// The contents script of the "cannot get off here" message.
inline constexpr u32 Vehicle_GetOffRefusalText = 0x06C024;
inline constexpr u8 kVehicleSong = 0x8D;

// ==== Characters joining ===================================================
// Ziri standing on the field before she joins, and Vido walking near the
// basement before he does.
inline constexpr u32 ZiriWaiting_Obj = Field_ObjectTable + 19 * 0x40;
inline constexpr u32 VidoWaiting_Obj = ORBT_OVERLAY(Field_ObjectTable, 12 * 0x40);

// ==== Buildings appearing ====================================================
// Rubble of a rising building: 24 records of 8 bytes, scanned in order:
// + 0 u16 the scene counter value that makes it, + 2 u16 X, + 4 u16 Y,
// + 6 u16 its art's tile word.
inline constexpr u32 MachineCenter_RubbleTbl = 0x06B634;
inline constexpr u32 VarkSpaceport_RubbleTbl = 0x06B86E;
inline constexpr u32 IlvaSpaceport_RubbleTbl = 0x06C1BC;
inline constexpr u32 kRubbleRecords = 24, kRubbleRecordSize = 8;

// ==== The staged meeting =====================================================
// The art of the meeting's animated object (a Nemesis block, to VRAM tile
// 0x0580).
inline constexpr u32 MeetingSuvo_EffectArt = 0x1D48FA;

// ==== Party scenes: scratch cells =============================================
// The wrecked-engine scene keeps character 5's slot offset (place x 0x40)
// in the shop counter's word and clears it at its end.
inline constexpr u32 Wreckage_SwapOffset = ORBT_OVERLAY(Field_ShopNumber, 0);  // u16
// The earthquake's shake phase (0 or 1) in the same word, and its frame
// count, whose low two bits 0 request the rumble, in the map's first
// animation counter.
inline constexpr u32 Quake_ShakePhase = ORBT_OVERLAY(Field_ShopNumber, 0);  // u16
inline constexpr u32 Quake_RumbleCount = ORBT_OVERLAY(Map_AnimCounterA, 0);  // u8

// ==== Party scenes: cartridge data =============================================
// LandCrawler_PartySpots: 4 records of 6 bytes { u16 character, u16 X, u16 Y }.
inline constexpr u32 LandCrawler_PartySpots = 0x06E0D2;
inline constexpr u32 LandCrawler_SpotCount = 4;
// Quake_ShakeSteps, Quake_ShakeSteps2: 2 records each of the four
// Field_CameraDelta longs (FG X, FG Y, BG X, BG Y).
inline constexpr u32 Quake_ShakeSteps = 0x06E6B6;
inline constexpr u32 Quake_ShakeSteps2 = 0x06E73A;
// PlateGlow_Colours: colour words ended by a word with bit 15 set.
inline constexpr u32 PlateGlow_Colours = 0x06E908;
// WandBurst_Table: 18 records { s16 X, s16 Y, s16 X speed, s16 Y speed },
// speeds in 1/256 pixel a frame.
inline constexpr u32 WandBurst_Table = 0x06EBD2;
inline constexpr u32 WandBurst_Count = 18;
inline constexpr u32 WandProp_Art = 0x1D5DF0;      // Nemesis, VRAM tile 0x02E6
inline constexpr u32 WandProp_Palette = 0x1DE098;  // 16 colours for line 3
// ZuvBarrier_Colours: three rows of seven colour words, for palette line 3
// colours 1, 2 and 3; fade step k takes word k of each row.
inline constexpr u32 ZuvBarrier_Colours = 0x06EE16;
inline constexpr u32 Dovrin_FiguresArt = 0x1D49B0;        // Nemesis, VRAM tile 0x04A5
inline constexpr u32 Duvrus_SinkingFigureArt = 0x1D4E86;  // Nemesis, VRAM tile 0x0347
inline constexpr u32 Duvrus_SecondFigureArt = 0x1D51C4;   // Nemesis, VRAM tile 0x0580
// ==== Lifts =======================================================================
// Door chunk lists: pairs {hold count, chunk number} written one a frame into
// the door's layout cell, ended by a count byte 0xFF. The count is a busy
// wait of count + 1 empty passes, not frames.
inline constexpr u32 ElevatorDoor_OpeningChunks = 0x06C334;  // the door in front of the lift
inline constexpr u32 ElevatorDoor_ArrivalChunks = 0x06C46E;  // the door behind the party

// ==== Moving platforms ===========================================================
// Per platform two start records (6 bytes: word X, word Y of the resting
// platform, the two chunks written at its cells) and two ride records (8
// bytes: signed word speed in 1/256 pixel a frame, word X and word Y of the
// destination cells, the two chunks written there); the second of each pair
// is used while the platform's TempEveFlags flag is set.
inline constexpr u32 PlatformStart_Size = 6;
inline constexpr u32 PlatformStart_X = 0, PlatformStart_Y = 2, PlatformStart_Chunks = 4;
inline constexpr u32 PlatformRide_Size = 8;
inline constexpr u32 PlatformRide_Speed = 0, PlatformRide_X = 2, PlatformRide_Y = 4,
                     PlatformRide_Chunks = 6;
inline constexpr u32 VahFortPlatform1_Starts = 0x06C5EC;
inline constexpr u32 VahFortPlatform1_Rides = 0x06C5F8;
inline constexpr u32 VahFortPlatform2_Starts = 0x06C77C;
inline constexpr u32 VahFortPlatform2_Rides = 0x06C788;
inline constexpr u32 WpnPlntPlatform1_Starts = 0x06C90C;
inline constexpr u32 WpnPlntPlatform1_Rides = 0x06C918;
inline constexpr u32 WpnPlntPlatform2_Starts = 0x06CA9C;
inline constexpr u32 WpnPlntPlatform2_Rides = 0x06CAA8;
inline constexpr u32 WpnPlntPlatform3_Starts = 0x06CC2C;
inline constexpr u32 WpnPlntPlatform3_Rides = 0x06CC38;
inline constexpr u32 WpnPlntPlatform4_Starts = 0x06CDB8;
inline constexpr u32 WpnPlntPlatform4_Rides = 0x06CDC4;

// ==== The Duzo and Zedova scene ==================================================
// Frame number and phase of an event animation; the scene uses the phase
// byte as its countdown and the frame byte as the switch that lets it run
// (set by the scene's own objects).
inline constexpr u32 Event_AnimFrame = ORBT_OVERLAY(Map_AnimCounterA, 0);
inline constexpr u32 Event_AnimPhase = ORBT_OVERLAY(Map_AnimCounterB, 0);
// Still effects: 14 records of word countdown value, word X, word Y.
inline constexpr u32 ZedovaScene_StillEffects = 0x06DA64;
inline constexpr u32 ZedovaStill_Size = 6;
// Moving effects: 14 records of byte countdown value, byte facing, word X,
// word Y, signed word X and Y speeds in 1/256 pixel a frame.
inline constexpr u32 ZedovaScene_MovingEffects = 0x06DB20;
inline constexpr u32 ZedovaMoving_Size = 10;
inline constexpr u32 ZedovaScene_EffectRecords = 14;
// Nemesis art of the scene and its colours for palette line 3.
inline constexpr u32 ZedovaScene_FigureArt = 0x1D628C;    // to tile 0x0179
inline constexpr u32 ZedovaScene_FigureArt2 = 0x1D642E;   // to tile 0x0191
inline constexpr u32 ZedovaScene_MovingArt = 0x1D6A2E;    // to tile 0x01FB
inline constexpr u32 ZedovaScene_StillArt = 0x1D6BC8;     // to tile 0x020C
inline constexpr u32 ZedovaScene_Colours = 0x1DE0B8;

// ==== The ending and the credits ===============================================
// The ending's dialogue block (Kosinski), unpacked into Dialogue_Bank at its
// start: strings 0x09-0x0C of the story, 0x12-0x15 the epilogue's lines.
inline constexpr u32 Ending_DialogueBank = 0x1FC920;
// 16 colours: palette line 0 that the last picture scene turns to.
inline constexpr u32 Ending_Scene5Colours = 0x2EEA04;
// The credits' work cells, live from the credits' set-up to the final
// screen (the title's intro uses the same words while it runs).
// Word, pixels scrolled so far; its low 6 bits are the page tables' key.
inline constexpr u32 Credits_ScrollCount = ORBT_OVERLAY(Title_LineIndex, 0);
// Word, picture rows copied into the scrolling plane in the current phase.
inline constexpr u32 Credits_RowCount = ORBT_OVERLAY(Title_LineTimer, 0);
// Byte: bit 0 plane A to be sent, bit 1 plane B to be sent, bits 2-6 page
// fades running (line-3 in, name in, line-3 out, name out, last line-3 in),
// bit 7 the last fade done. Enters the credits as the title left it (0).
inline constexpr u32 Credits_Flags = ORBT_OVERLAY(TitleIntro_Flags, 0);
// Words, +1 at each layout command and at each name command 4; the page
// index is the count shifted right by 3 (a key fires on 8 frames).
inline constexpr u32 Credits_LayoutCount = ORBT_OVERLAY(Title_SkipIntro, 0);
inline constexpr u32 Credits_NameCount = 0xFFED98;
// Word, cleared at the credits' set-up.
inline constexpr u32 Credits_SpareWord = 0xFFED9A;
// Byte, step 0-7 of the running line-3 fade.
inline constexpr u32 Credits_FadeStep = ORBT_OVERLAY(Map_AnimCounterA, 0);
// 20 pairs of words (plane A, plane B), the vertical scroll of each 16-pixel
// column, built each frame of the last two phases.
inline constexpr u32 Credits_ColumnScroll = ORBT_OVERLAY(Map_LayoutFG, 0);
// The pictures unpacked as plane maps 16 cells wide: plane B's 128 rows,
// then plane A's.
inline constexpr u32 Credits_PictureB = ORBT_OVERLAY(Scratch_RAM, 0x1000);
inline constexpr u32 Credits_PictureA = ORBT_OVERLAY(Scratch_RAM, 0x2000);
// Cartridge data of the credits.
inline constexpr u32 Credits_PictureBTiles = 0x1DE278;  // Kosinski, to VRAM 0x2000
inline constexpr u32 Credits_PictureATiles = 0x1DEA48;  // Kosinski, to VRAM 0x4000
// {word first tile, long Nemesis art}, ended by a word with bit 15 set.
inline constexpr u32 Credits_ArtList = 0x07A26C;
inline constexpr u32 Credits_Colours = 0x1DF53A;       // 32 colours, lines 0 and 1
inline constexpr u32 Credits_PageColours = 0x1DF57A;   // 16 colours, line 3
// Enigma maps 16 cells wide: four parts of plane B's picture, plane A's.
inline constexpr u32 Credits_PictureBMap1 = 0x1DF09C;
inline constexpr u32 Credits_PictureBMap2 = 0x1DF17C;
inline constexpr u32 Credits_PictureBMap3 = 0x1DF294;
inline constexpr u32 Credits_PictureBMap4 = 0x1DF3E0;
inline constexpr u32 Credits_PictureAMap = 0x1DF4C2;
// The closing ramp: colour words whose windows of 8 from word 14 down to
// word 1 become colours 2-9 of line 1; then 5 pairs for colours 14-15.
inline constexpr u32 Credits_RampColours = 0x07A274;
inline constexpr u32 Credits_RampPairs = 0x07A2A0;
// Page tables: {key 0x00-0x3F, command 0x00-0x0C} pairs, ended by a key
// byte 0xFF. The first serves the first two phases, the second the last.
inline constexpr u32 Credits_PageTbl1 = 0x07A522;
inline constexpr u32 Credits_PageTbl2 = 0x07A548;
// 8 rows of 5 colour words: colours 2-6 of line 3 at fade step k.
inline constexpr u32 Credits_FadeColourTbl = 0x07A6DE;
// Scripts one after another, each ended by 0xFF: the name lines (RunText2)
// and the layout pages (LoadWindowTiles).
inline constexpr u32 Credits_NameTexts = 0x1FEB42;
inline constexpr u32 Credits_LayoutTexts = 0x1FEE26;
// The final screen: the closing picture's art (Nemesis, to tile 0x580), its
// 12 x 4 Enigma map and the 16 colours of its palette line 2.
inline constexpr u32 Ending_ClosingArt = 0x1DEEB8;
inline constexpr u32 Ending_ClosingMap = 0x1DF52C;
inline constexpr u32 Ending_ClosingColours = 0x1DF59A;
// ==== The new game's opening ======================================================
// The opening's dialogue bank (Kosinski), loaded before each of its
// dialogues; strings 0x36-0x39 are spoken, 0x3A-0x41 are narration lines.
inline constexpr u32 Opening_DialogueBank = 0x1EBA90;
// The narrated picture: Nemesis art to VRAM tile 0x0010 and its Enigma map
// of 40 x 16 cells (base tile word 0x2010); its colours are
// Portraits_BgColours.
inline constexpr u32 Opening_PictureArt = 0x1CF1F2;
inline constexpr u32 Opening_PictureMap = 0x1D25BE;
// The slot swap's scratch copy of slot 0 (64 bytes).
inline constexpr u32 Opening_SwapBuffer = ORBT_OVERLAY(MenuList_State, 0);
// Colour 15 of palette line 2, stepped by the scenes whose text fades: the
// opening's narration (0x0666 grey up to 0x0EEE white), the epilogue's
// lines and the credits' names.
inline constexpr u32 Story_TextColour = Palette_Buf + 0x5E;

// ==== Cutscenes ====================================================================
inline constexpr u32 Cutscene_DialogueBankA = 0x1E0BA0;  // Kosinski dialogue banks
inline constexpr u32 Cutscene_DialogueBankB = 0x1E1980;
inline constexpr u32 Cutscene_DialogueBankZiva = 0x1F7190;
inline constexpr u32 MeetingZiva_FigureArt = 0x1289FA;  // Nemesis, VRAM tile 0x04A5
inline constexpr u32 Alzvine_PropArt = 0x12951A;        // Nemesis, VRAM tile 0x03A5
// The crash landing. Its warning light blinks colour 1 of palette line 0
// (Palette_Line0Colour1) with its countdown (frames to the next change,
// reloaded with 10) and its phase (bit 0 set = lit) in the map's animation
// counters.
inline constexpr u32 CrashLight_Counter = ORBT_OVERLAY(Map_AnimCounterA, 0);
inline constexpr u32 CrashLight_Phase = ORBT_OVERLAY(Map_AnimCounterB, 0);
// Wreckage flying off the ship: 44 records of 12 bytes { u16 scroll pass
// that starts it, u16 X, u16 Y, u16 speed right, u16 speed up (unsigned,
// 1/256 pixel a frame), u16 animation number }.
inline constexpr u32 CrashLanding_WreckageTbl = 0x076EDA;
inline constexpr u32 kWreckageRecords = 44, kWreckageRecordSize = 12;
// The flash: pairs { frames - 1, colour byte } ended by a byte 0xFF.
inline constexpr u32 CrashLanding_FlashTbl = 0x07713E;
// The wreck's background: records of the four chunk numbers of a 2 x 2
// block of the plane B layout (top-left, top-right, bottom-left,
// bottom-right) ended by a byte 0xFF.
inline constexpr u32 CrashLanding_WreckChunks = 0x076E58;
// The wreckage art (Nemesis) and its first VRAM tile.
inline constexpr u32 CrashLanding_WreckageArt = 0x1D547C;
inline constexpr u16 kWreckageTile = 0x02C3;
// The wounded-member and picture-story cutscenes: their conversations'
// dialogue bank and the bank the field takes back afterwards (Kosinski),
// and the figure art of the person who walks with Vido (Nemesis, VRAM tile
// 0x2B8), which the picture story swaps for another figure after his walk.
inline constexpr u32 ZiriWounded_DialogueBank = 0x1E32A0;
inline constexpr u32 ZiriWounded_FieldBank = 0x1E2680;
inline constexpr u32 ZiriWounded_FigureArt = 0x139FF8;
inline constexpr u32 ZycoWand_FigureArt2 = 0x121EAC;
// Zuv's defeat: the bank of its last narration (Kosinski) and the two
// chunk animations of the foreground layout (3-byte records of chunk
// numbers, ended by a byte 0xFF).
inline constexpr u32 ZuvDefeated_DialogueBank = 0x1F9020;
inline constexpr u32 ZuvDefeated_ChunkAnim1 = 0x075F34;
inline constexpr u32 ZuvDefeated_ChunkAnim2 = 0x075FA8;
// The first Dara Zuraz's light show in palette line 1: records of 4 bytes
// {frames - 1 the state is held, byte offset of the colour in the line,
// u16 colour}, ended by a byte 0xFF.
inline constexpr u32 DaraZuraz_LightShowTbl = 0x077332;
inline constexpr u32 kLightShowRecordSize = 4;
// Zovo lying on the ground (Nemesis) and its first VRAM tile.
inline constexpr u32 ZovoSick_LyingArt = 0x1D78CA;
inline constexpr u16 kZovoLyingTile = 0x037F;

// ==== Dialogue events and the home rest ========================================
// Kosinski dialogue banks the events load into Dialogue_Bank themselves.
inline constexpr u32 ZovoTemple_DialogueBank = 0x1E99F0;   // outside the temple
inline constexpr u32 EzdarGuards_DialogueBank = 0x1EDCA0;  // the guards' warning
inline constexpr u32 EzdarGuards_AfterBank = 0x1EE9B0;     // what they say after it

// ==== Block doors ===============================================================
// 2 x 2 blocks of background chunks opened a record at a time: records of
// 5 bytes {hold count, chunk top-left, top-right, bottom-left, bottom-right},
// ended by a count byte 0xFF. Each record holds count + 1 frames.
inline constexpr u32 VuzaDefeated_BlockChunks = 0x06FBC4;  // at most 8 records
inline constexpr u32 SilenceTmDoor_BlockChunks = 0x06FC5C; // at most 5 records
inline constexpr u32 kBlockRecordSize = 5;

// ==== The Varudek tower =========================================================
// Door chunk tables: records of 3 bytes {hold count, chunk of the upper
// cell, chunk of the lower cell}, ended by a count byte 0xFF; each record
// holds count + 1 frames with the plane redrawn every frame.
inline constexpr u32 VarudekDoorOpening1_Chunks = 0x06F4D4;  // at most 9 records
inline constexpr u32 VarudekDoorOpening2_Chunks = 0x06F588;
inline constexpr u32 VarudekDoorEntered1_Chunks = 0x06F714;  // at most 5 records
inline constexpr u32 VarudekDoorEntered2_Chunks = 0x06F894;
inline constexpr u32 kTowerDoorRecordSize = 3;
// The eye's three frames: Kosinski blocks unpacked one after the other into
// the scratch RAM, 0x9E0 bytes (79 tiles) each, the frame shown sent to
// VRAM 0x4060. The eye's frame number and phase are Event_AnimFrame and
// Event_AnimPhase.
inline constexpr u32 VarudekEye_FrameArt0 = 0x1C7460;
inline constexpr u32 VarudekEye_FrameArt1 = 0x1C79F0;
inline constexpr u32 VarudekEye_FrameArt2 = 0x1C7FE0;
inline constexpr u32 VarudekEye_Frames = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 kVarudekEyeFrameSize = 0x9E0;
inline constexpr u32 kVarudekEyeVram = 0x4060;

// ==== The grave and the dusk torch ================================================
// Kosinski dialogue banks of the torch scenes.
inline constexpr u32 DuskTorch_DialogueBank = 0x1F9580;
inline constexpr u32 DuskTorch_AfterTheftBank = 0x1FA480;
// Nemesis art: the thieves (to VRAM tile 0x036E) and the figures the torch
// calls up (to VRAM tile 0x03AF).
inline constexpr u32 DuskTorch_ThievesArt = 0x1B1D06;
inline constexpr u32 DuskTorch_FiguresArt = 0x1D712C;

// ==== The meeting with a palette animation ========================================
// Ze Vuda's picture: Nemesis art (to VRAM tile 0x0260), an Enigma map of
// 40 x 28 cells (decoded into the scratch RAM with base word 0x0260), and
// its 16 colours for palette line 0 (line 1 stays black).
inline constexpr u32 ZeVuda_PictureArt = 0x1DB2C8;
inline constexpr u32 ZeVuda_PictureMap = 0x1DDE0A;
inline constexpr u32 ZeVuda_PictureColours = 0x1DE258;
// The field's 32 colours for lines 0 and 1 after the picture.
inline constexpr u32 ZeVuda_FieldColours = 0x18711A;
// The colours that slide in: the final values of colours 2-10 of line 0
// (9 words), just before the colour cycle's code.
inline constexpr u32 ZeVuda_SlideColours = 0x070626;
// The colour cycle: 11 words for colour 11 of line 0, then 11 for colour 12;
// the step (0-10) is Event_AnimPhase.
inline constexpr u32 ZeVuda_CycleColours = 0x070672;
inline constexpr u32 kZeVudaCycleSteps = 11;
// ==== Forced battles, trees, the villain and the question ======================
// The tower of anger's steps: for facing codes 0, 4, 8 and 0x0C, at the
// facing code / 2, a pair of signed bytes (X step, Y step) in whole pixels
// a frame.
inline constexpr u32 AngerTower_StepTbl = 0x071572;
// The dialogue bank shown among the carnivorous trees is DuskTorch_DialogueBank.
// The villain's art (Nemesis, to VRAM tile 0x0371).
inline constexpr u32 Zuzerez_Art = 0x1D7710;
// The last of character 0's sixteen technique bytes, where the question's
// refusal puts the technique it gives.
inline constexpr u32 ReFaze_GivenTechnique = CharStats + 0x61;
// ==== Recovery and town events ===============================================
// The two conversations' person, the fainting priest and the invisible
// block he leaves behind him.
inline constexpr u32 TownTalker_Obj = ORBT_OVERLAY(Field_ObjectTable, 12 * 0x40);
inline constexpr u32 FaintingPriest_Obj = Field_ObjectTable + 21 * 0x40;
inline constexpr u32 PriestBlock_Obj = Field_ObjectTable + 22 * 0x40;
// The inn's night scene: its two figures, and the five party sprite X
// words it keeps while the party is hidden (just above the inn's own saved
// words).
inline constexpr u32 InnNight_Figure1_Obj = ORBT_OVERLAY(Field_ObjectTable, 15 * 0x40);
inline constexpr u32 InnNight_Figure2_Obj = Field_ObjectTable + 16 * 0x40;
inline constexpr u32 InnNight_SpriteXSave = Inn_SavedVariant + 2;  // 5 words, party slots 0-4
// Nemesis art of the scene's picture, unpacked to VRAM tile 0x055C.
inline constexpr u32 InnNight_PictureArt = 0x29DE1E;

// ==== The Anger tower's top ========================================================
// Party_Members as it was while Dada goes up alone: the first four places
// in the long at 0xFFED54, the fifth in the byte after it.
inline constexpr u32 Party_MembersSaved = 0xFFED54;
inline constexpr u32 Party_MembersSavedFifth = 0xFFED58;

// ==== Rocky ========================================================================
// Three records of 4 bytes, one per map Rocky is met on: + 0 the map
// number's low byte, + 1 the dialogue said as he runs off, + 2 the story
// flag set after the run, + 3 the dialogue said when he is caught.
inline constexpr u32 RockyPlaceTable = 0x072866;
inline constexpr u32 kRockyPlaceSize = 4;

// ==== The hunters' guild ============================================================
// Eight jobs in board order, 8 bytes each: story flags + 0 accepted, + 1
// done (set by the job's own story), + 2 paid; dialogue numbers + 3 the
// description (ending in a yes/no question), + 4 said while under way,
// + 5 said when paid; story flags + 6 open (on offer), + 7 closed.
inline constexpr u32 HuntersGuild_JobTable = 0x071D74;
inline constexpr u32 kGuildJobs = 8, kGuildJobSize = 8;
inline constexpr u32 GuildJob_Accepted = 0, GuildJob_Done = 1, GuildJob_Paid = 2,
                     GuildJob_Description = 3, GuildJob_UnderWayTalk = 4, GuildJob_PaidTalk = 5,
                     GuildJob_Open = 6, GuildJob_Closed = 7;
// A byte per job: its reward in thousands.
inline constexpr u32 HuntersGuild_Rewards = 0x071DB4;
// A word per job: the offset from this table of the job name's script.
inline constexpr u32 HuntersGuild_NameOffsets = 0x071DBC;
// The name shown for a job not on offer yet.
inline constexpr u32 HuntersGuild_PlaceholderName = 0x071E46;
// The guild's two dialogue blocks (Kosinski): the map's own, and the one
// holding the strings from 0x1F on.
inline constexpr u32 HuntersGuild_DialogueBank = 0x1F1AD0;
inline constexpr u32 HuntersGuild_SecondBank = 0x1F2400;

// ==== The fifth party member ========================================================
// Five candidates, 8 bytes each: + 0 u16 X and + 2 u16 Y of the place where
// the candidate stands (pixels), + 4 the character id, + 5 the dialogue of
// their talk (+ 2 the join question, + 3 the farewell), + 6 the story flag
// set when chosen, + 7 added to 0x82BC for the type word of their object
// standing on the map. Candidate k stands in object slot 17 + k.
inline constexpr u32 CandidateTable = 0x072182;
inline constexpr u32 kCandidates = 5, kCandidateSize = 8;
inline constexpr u32 Candidate_X = 0, Candidate_Y = 2, Candidate_Character = 4,
                     Candidate_Dialogue = 5, Candidate_Flag = 6, Candidate_StandingType = 7;
inline constexpr u32 kCandidateFirstSlot = 17;
// A byte per candidate: the low byte of their party object's type word.
inline constexpr u32 Candidate_PartyTypes = 0x0721AA;
// Pairs of signed bytes (X, Y) by the leader's facing code / 2: the spot in
// front of the leader.
inline constexpr u32 Candidate_FrontSteps = 0x0721B0;
// Five longs: records whose words + 0x10 and + 0x14 are copied to + 0x0E
// and + 0x12 and whose byte + 0x16 is cleared as the event starts.
inline constexpr u32 Candidate_ResetList = 0x0721B8;
// The chosen candidate and the party place that the newcomer takes.
inline constexpr u32 Candidate_Chosen = ORBT_OVERLAY(Window_Choice2, 0);
inline constexpr u32 Candidate_ReplacedPlace = ORBT_OVERLAY(Window_Choice3, 0);

// ==== Side quests =============================================================
// King Rerur's victory scene: colour words for palette line 3, ended by
// 0xFFFF (the first word is always copied).
inline constexpr u32 RerurVictory_Colours = 0x0730FC;
// ==== Space travel ==============================================================
// The cockpit menu's list: word, the number of destinations offered; byte,
// the mask (bit 7 - d set = destination d, 0-5, on offer); six bytes, the
// ids offered in menu order (the ship's present destination left out).
inline constexpr u32 Flight_DestCount = 0xFFED40;
inline constexpr u32 Flight_DestMask = 0xFFED42;
inline constexpr u32 Flight_DestList = 0xFFED43;
inline constexpr u32 kFlightDestinations = 6;
// The message naming the chosen destination: byte 0xFD, the name, the
// message's tail, byte 0xFF. The 32 bytes before it are cleared first.
inline constexpr u32 Cockpit_MessageBuf = ORBT_OVERLAY(MenuList_State, 0x20);
// {story flag, mask} byte pairs ended by the word 0xFFFF; the first pair
// whose flag is set gives the mask, else the mask byte of the pair at
// Flight_DestFlagDefault.
inline constexpr u32 Flight_DestFlagTbl = 0x063EF2;
inline constexpr u32 Flight_DestFlagDefault = 0x063EFE;
// Six records of 8 bytes: {map the ship stands on, take-off scene map,
// entry X, entry Y} (words, the entry in 8-pixel cells).
inline constexpr u32 Flight_TakeoffTbl = 0x064B02;
inline constexpr u32 kTakeoffRecordSize = 8;
// Six records of 6 bytes by destination id: {map, entry X, entry Y}, the
// landing scene and the port the party leaves the ship on. The cockpit's
// B looks the map the ship stands on up among the port maps.
inline constexpr u32 Flight_LandingTbl = 0x064B34;
inline constexpr u32 Flight_PortTbl = 0x064B5A;
inline constexpr u32 kFlightRecordSize = 6;
// Texts: 0xFE-ended destination names by id; the first window's contents;
// the message's tail after the name (0xFF-ended). Each list line starts
// with the item list's row script.
inline constexpr u32 Flight_DestNames = 0x2AAA7A;
inline constexpr u32 Cockpit_InfoText = 0x2AAA46;
inline constexpr u32 Cockpit_MessageTail = 0x2AAA60;
// The cockpit screen: Nemesis art (to tiles 0x100 and 0x1EB), Enigma maps
// of plane A and plane B, the pieces drawn over destinations 2, 4 and 5
// when they are not on offer, and the 32 colours of lines 0 and 1.
inline constexpr u32 Cockpit_Art = 0x1D7FAE;
inline constexpr u32 Cockpit_Art2 = 0x1D8A0E;
inline constexpr u32 Cockpit_MapA = 0x1DDB88;
inline constexpr u32 Cockpit_MapB = 0x1DDC2A;
inline constexpr u32 Cockpit_Dest2Piece1 = 0x1DDBFE;
inline constexpr u32 Cockpit_Dest2Piece2 = 0x1DDC06;
inline constexpr u32 Cockpit_Dest2Piece3 = 0x1DDC20;
inline constexpr u32 Cockpit_Dest4Piece = 0x1DDC12;
inline constexpr u32 Cockpit_Dest5Piece = 0x1DDBF2;
inline constexpr u32 Cockpit_Colours = 0x1DE158;
// The ship on the field: Nemesis art (to tile 0x580) and 16 colours of
// palette line 2, the first ship and the second (story flag 0x80).
inline constexpr u32 FlightShip_Art1 = 0x1D7E08;
inline constexpr u32 FlightShip_Colours1 = 0x1DE0F8;
inline constexpr u32 FlightShip_Art2 = 0x1D79B4;
inline constexpr u32 FlightShip_Colours2 = 0x1DE0D8;
// The space view: the narration script's address, the destination
// sprite's Nemesis art and its 16 colours of line 0, by destination (longs);
// four rows of eight colours cycled through line 3.
inline constexpr u32 Flight_CaptionTbl = 0x2AAADE;
inline constexpr u32 Flight_DestArtTbl = 0x064538;
inline constexpr u32 Flight_DestPalTbl = 0x064550;
inline constexpr u32 Flight_PalCycleTbl = 0x064BDE;
// Its background (Nemesis art to tile 0x400, an Enigma map of 40 x 18
// cells), the two ships' art (to tile 0x100) with their plain tile maps,
// and the colours of lines 1 and 3.
inline constexpr u32 SpaceView_BackArt = 0x1D932C;
inline constexpr u32 SpaceView_BackMap = 0x1DD922;
inline constexpr u32 SpaceView_ShipArt1 = 0x1D900C;
inline constexpr u32 SpaceView_ShipMap1 = 0x1DD8AA;
inline constexpr u32 SpaceView_ShipArt2 = 0x1D8A1E;
inline constexpr u32 SpaceView_ShipMap2 = 0x1DD76A;
inline constexpr u32 SpaceView_Line1Colours = 0x1DE118;
inline constexpr u32 SpaceView_Line3Colours = 0x1DE138;
// The third planet's arrival: its dialogue bank (Kosinski), and the colour
// animation: frame counts (a byte a step, 0xFF ends) and nine colour words
// a step for colours 7-15 of line 1.
inline constexpr u32 Sothen_DialogueBank = 0x1FAAC0;
inline constexpr u32 Sothen_FrameCounts = 0x0782D2;
inline constexpr u32 Sothen_Colours = 0x0782DA;
// The sabotaged cockpit's destinations: the mask is the second byte of
// this pair (the story's flags are not read).
inline constexpr u32 Sabotage_DestMaskRecord = 0x076586;
// ==== The Dominators, the Rarid clinic, the strip club and Vivod ==============
// The Dominators' flash: 9 words, the values of line 0's colour 12 ended by
// a word with bit 15 set, the values of colour 13 five words after their
// colour-12 partners.
inline constexpr u32 DominatorsFlash_ColourTbl = 0x07339A;
// The clinic's spots: 4 records of 8 bytes {u16 leader X, u16 leader Y,
// u32 address of the object spoken to}.
inline constexpr u32 RaridClinic_SpotTbl = 0x073420;
inline constexpr u32 kRaridClinicSpots = 4;
inline constexpr u32 kRaridClinicSpotSize = 8;
// Nemesis art of the club's props after the show (to VRAM tile 0x0372).
inline constexpr u32 StripClub_PropArt = 0x14A1CC;
// Kosinski dialogue banks of Vivod: the guards' reprimand, then the one
// the map keeps after it.
inline constexpr u32 VivodGuards_DialogueBank = 0x1FD7A0;
inline constexpr u32 Vivod_AfterReprimandBank = 0x1DF600;
