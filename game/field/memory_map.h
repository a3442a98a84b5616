// The field's RAM cells and cartridge tables, each under one name at its
// address, with the layout of the records that live there. The game's code,
// its saved games and the host side's enhancements all read this RAM at
// these addresses, so every offset here is part of the interface.
//
// A cell lives in the map of the first area that uses it: cells the kernel
// uses too (Field_ObjectTable, Field_MapNumber, Map_LoadOptions,
// Map_SectionPtrs, Inventory, Party_Money, CharStats, the flag arrays, ...)
// are in game/kernel/memory_map.h, which this header includes, under the
// kernel's names. The field's names for memory the kernel names first are
// defined from the kernel's below.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/types.h"

// ==== Field_ObjectTable =======================================================
// 0xFFC000-0xFFCFFF: 64 FieldObj_Slot records of 64 bytes, slot n at
// + 0x40 n, run in slot order once a field frame by Field_RunObjects. Slot 0
// is the object the player controls, slots 0-4 the party in Party_Members
// order, slots 10 and 11 the window system's cursor and page arrow; map
// objects are placed from slot 12 on. The game's code holds slot addresses
// in the sign-extended form 0xFFFFC000 + 0x40 n.
inline constexpr u32 FieldObj_Size = 0x40;
inline constexpr u32 FieldObj_Count = 64;
// The end of the table, where the battle's object slots start.
inline constexpr u32 Field_ObjectTableEnd =
    ORBT_OVERLAY(Field_ObjectTable, FieldObj_Count * FieldObj_Size);
// Slot 0, the leader's object, as the game's code holds it (sign-extended).
inline constexpr u32 kLeader = 0xFFFF0000u | ORBT_OVERLAY(Field_ObjectTable, 0);

// FieldObj_Slot, offsets from the slot's start (big-endian; 16.16 values
// have the whole pixels in the high word):
inline constexpr u32 FieldObj_Type = 0x00;        // u16: entry x 4 in FieldObjectsJmpTbl;
                                                  // 0 = free; bit 15 = set up (the type
                                                  // routine sets it on its first run)
inline constexpr u32 FieldObj_Flags = 0x02;       // u8: FieldObjFlag_* bits below
inline constexpr u32 FieldObj_MapByte = 0x04;     // u8: second header byte of the mapping
                                                  // drawn last (sprite builder writes it)
inline constexpr u32 FieldObj_Front = 0x05;       // u8: not 0 = drawn in front (slots 5-63)
inline constexpr u32 FieldObj_AnimOffset = 0x06;  // u16: byte offset into the animation table
inline constexpr u32 FieldObj_AnimTable = 0x08;   // u32: cartridge list of script addresses
inline constexpr u32 FieldObj_Mapping = 0x0C;     // u32: Field_SpriteMapping of this frame
inline constexpr u32 FieldObj_Frame = 0x10;       // u8: frame index in the script
inline constexpr u32 FieldObj_FrameTimer = 0x11;  // u8: calls left on this frame
inline constexpr u32 FieldObj_OffScreen = 0x12;   // u8: 1 = off screen
inline constexpr u32 FieldObj_TileBits = 0x13;    // u8: OR-ed into every piece's tile high
                                                  // byte (priority, palette, vertical flip)
inline constexpr u32 FieldObj_Dialogue = 0x14;    // u8: dialogue number for talking
inline constexpr u32 FieldObj_VramTile = 0x16;    // u16: tile word of the first VRAM tile
inline constexpr u32 FieldObj_ArtSource = 0x18;   // u32: uncompressed art of dynamic objects
inline constexpr u32 FieldObj_Work = 0x1C;        // u16: movement and type routines' word
inline constexpr u32 FieldObj_VelX = 0x20;        // s32 16.16 pixels a frame
inline constexpr u32 FieldObj_VelY = 0x24;
inline constexpr u32 FieldObj_StepX = 0x28;  // s16 8.8 pixels left in the step
inline constexpr u32 FieldObj_StepY = 0x2A;
inline constexpr u32 FieldObj_SpriteX = 0x2C;  // u16 VDP sprite coordinates (128 = screen
inline constexpr u32 FieldObj_SpriteY = 0x2E;  //   edge), from FieldObj_CalcSpritePos
inline constexpr u32 FieldObj_PosX = 0x30;     // 16.16 on the object plane's layout
inline constexpr u32 FieldObj_PosY = 0x34;
inline constexpr u32 FieldObj_TargetX = 0x38;  // u16 pixels (chests: four bytes of their own)
inline constexpr u32 FieldObj_TargetY = 0x3A;
inline constexpr u32 FieldObj_WanderW = 0x3C;  // u8 wander box of non-player objects
inline constexpr u32 FieldObj_WanderH = 0x3D;
inline constexpr u32 FieldObj_WanderX = 0x3E;
inline constexpr u32 FieldObj_WanderY = 0x3F;

inline constexpr u32 FieldObj_TypeSetUp = 0x8000;  // type word: the routine ran once
inline constexpr u32 FieldObj_TypeMask = 0x7FFC;   // type word bits the dispatch uses

// FieldObj_Flags bits (bit numbers):       set by            read by
inline constexpr u32 FieldObjFlag_ScreenFixed = 0;  // type routines   FieldObj_CalcSpritePos
inline constexpr u32 FieldObjFlag_Hidden = 1;       // types, events   Field_FillSpriteAttributes
inline constexpr u32 FieldObjFlag_Wrapped = 2;      // Animate2        type routines (clear it)
inline constexpr u32 FieldObjFlag_Solid = 3;        // type routines   object collision
inline constexpr u32 FieldObjFlag_Priority = 4;     // type routines   Field_FillSpriteAttributes
inline constexpr u32 FieldObjFlag_DynamicArt = 5;   // Animate         Field_FillSpriteAttributes
inline constexpr u32 FieldObjFlag_NewFrame = 6;     // Animate2, types Field_FillSpriteAttributes
inline constexpr u32 FieldObjFlag_FlipX = 7;        // (none here)     Field_FillSpriteAttributes

// ==== sprite building ==========================================================
// Field_SpriteFrontList (0xFFEC00, in the kernel's map): 16 words, 0 or the
// low word of a slot address; filled in ascending order by the sorts, drawn
// first, cleared by the builds.
inline constexpr u32 Field_SpriteFrontCount = 16;
// Field_SpriteSortTable: bands of 8 entries by sprite Y, read from the top
// down by the builds, which clear what they read.
//   byte form (Field_LoadSprites):  40 bands of 8 bytes, 0x40 + slot index,
//                                   band (Y - 64) >> 3, 0xFFE600-0xFFE73F
//   word form (Field_LoadSprites2): 32 bands of 8 words, slot address low
//                                   word, band (Y - 96) >> 3, 0xFFE600-0xFFE7FF
// Byte: not 0 = Field_UpdateObjects sorts in the byte form (window
// 64 <= Y < 384), 0 = the word form (96 <= Y < 352).
inline constexpr u32 Field_TallSpriteWindow = 0xFFECF4;
// Cartridge: 16 bytes, the number of tiles of each VDP sprite size byte.
inline constexpr u32 Sprite_SizeTiles = 0x044D26;
// Field_SpriteMapping (cartridge, at FieldObj_Mapping): byte pieces - 1,
// byte copied to FieldObj_MapByte, then 6 bytes a piece:
inline constexpr u32 SpritePiece_Y = 0;      // s8 added to the sprite Y
inline constexpr u32 SpritePiece_Size = 1;   // u8 VDP size byte
inline constexpr u32 SpritePiece_Tile = 2;   // u16 tile word (dynamic art: first tile in the
                                             //   art source, high-byte bit 3 = flip)
inline constexpr u32 SpritePiece_X = 4;      // s8 added to the sprite X
inline constexpr u32 SpritePiece_FlipX = 5;  // s8 used instead when a dynamic object is flipped
inline constexpr u32 SpritePiece_Bytes = 6;
// FieldObj_AnimScript (cartridge): first byte 0x80 + n, n durations, then at
// the first even offset n mapping longs; or first byte n (< 0x80), one
// duration, then n mapping longs.

// ==== object tables in the cartridge =============================================
// FieldObjectsJmpTbl (0x04AA6C, in the kernel's map): 222 four-byte
// branches, entry t / 4 for type word t; entry 0 returns at once.
inline constexpr u32 FieldObj_TypeCount = 222;
inline constexpr u32 TileAnimJmpTbl = 0x04ADE4;             // 7 entries, 0 returns at once
inline constexpr u32 Battle_EnemySpritesJmpTbl = 0x04AE04;  // entry 0 returns at once
// The field routines by GameMode_RoutineIndex (a byte offset, 0x00-0x24).
inline constexpr u32 FieldRoutineTbl = 0x0519AA;  // ten longs
inline constexpr u32 kFieldRoutine_Event = 0x0C;      // an event or cutscene runs: the party
                                                      //   walks to targets the event writes
inline constexpr u32 kFieldRoutine_PlaceName = 0x1C;  // the routine every map load selects
inline constexpr u32 kFieldRoutine_Controls = 0x00;   // the party under the player's control
inline constexpr u32 kFieldRoutine_Menu = 0x04;
inline constexpr u32 kFieldRoutine_Settings = 0x10;
inline constexpr u32 kFieldRoutine_Battle = 0x14;     // the transition into a battle
inline constexpr u32 kFieldRoutine_Interaction = 0x08;
inline constexpr u32 kFieldRoutine_Shop = 0x18;
inline constexpr u32 kFieldRoutine_ItemFound = 0x24;

// ==== the event engine's tables in the cartridge ======================================
// Event_Request (the kernel's word 0xFFECA8): bit 15 clear, an event number
// (an index into EventPtrTbl); bit 15 set, a cutscene number in bits 0-14
// (an index into CutscenePtrTbl). Both tables hold routine addresses.
inline constexpr u32 EventPtrTbl = 0x05A2B4;
inline constexpr u32 kEventCount = 161;
inline constexpr u32 CutscenePtrTbl = 0x05A580;
inline constexpr u32 kCutsceneCount = 34;
// One Sound_ID per formation: the song of a battle an event starts.
inline constexpr u32 Event_BattleMusicTbl = 0x05A63C;
inline constexpr u32 kEventBattleFormations = 28;
inline constexpr u32 kFormation_WhiteFlash = 26;  // the one event battle that fades to white
// 128 bytes in the Palette_Buf layout: the palette a scene starts with.
inline constexpr u32 Scene_StartPalette = 0x09F2BC;

// ==== walking: step tables and the walkers' data in the cartridge ====================
// Direction value (the low word of D0 for every routine that starts or
// checks a step): laid out as the low nibble of Joypad_Held.
inline constexpr u16 kDirUp = 1, kDirDown = 2, kDirLeft = 4, kDirRight = 8;
// Field_LeaderStepOffsets: 11 records of two s16 (dx, dy) in pixels, one per
// direction value 0-10: where the leader's step ends, its own target.
inline constexpr u32 Field_LeaderStepOffsets = 0x04789E;
inline constexpr u32 kLeaderStepDirs = 11;
// Field_StepTable: six blocks of 16 step records, one per direction value
// (record = block + direction x 8). Walking takes the distances from block 0
// and the velocities and facing from block Field_MoveSpeed & 3; vehicles
// take the distances and a refused facing from block 3 and the rest from
// block 3 (+ 1 for the Zoriruvoz) + Field_MoveSpeed & 3.
inline constexpr u32 Field_StepTable = 0x047AA8;
inline constexpr u32 StepTable_BlockBytes = 0x80;
inline constexpr u32 kVehicleStepBlock = 3;
// A step record, 8 bytes (the NPC step tables use the same form):
inline constexpr u32 StepRec_DistX = 0;   // u8 pixels
inline constexpr u32 StepRec_DistY = 1;   // u8 pixels
inline constexpr u32 StepRec_VelX = 2;    // s16 8.8 pixels a frame; the sign is the way
inline constexpr u32 StepRec_VelY = 4;    // s16
inline constexpr u32 StepRec_Facing = 6;  // s8 animation offset; negative keeps the facing
inline constexpr u32 StepRec_Size = 8;
// The party family's animation tables (a 0x10-byte table per character id
// 0-10) and the mapping they show until the first animated frame; their
// art is the kernel's Char_SpriteArt, 72 tiles a character.
inline constexpr u32 PartyMember_AnimTbls = 0x047E44;
inline constexpr u32 PartyMember_AnimTblBytes = 0x10;
inline constexpr u32 PartyMember_Mapping = 0x0482A4;
inline constexpr u32 PartyMember_ArtBytes = 72 * 32;
// The non-player move pickers' pattern lists: picker indexes 0-7, each list
// ended by 0xFF (named by the pickers that read them).
inline constexpr u32 NPC_Pattern_49BDA = 0x049C0E;
inline constexpr u32 NPC_RandomPatterns = 0x049D88;  // eight lists one after another
inline constexpr u32 NPC_Pattern_49E5C = 0x049E90;
inline constexpr u32 NPC_Pattern_49EE0 = 0x049F16;
inline constexpr u32 NPC_Pattern_49F2A = 0x049F60;
inline constexpr u32 NPC_Pattern_49F74 = 0x049FAA;
inline constexpr u32 NPC_Pattern_49FC0 = 0x049FF4;
inline constexpr u32 NPC_Pattern_4A022 = 0x04A05A;
inline constexpr u32 NPC_Pattern_4A0A4 = 0x04A0EC;
inline constexpr u32 NPC_Pattern_4A0A4b = 0x04A0F0;  // when the slot before is its own type
inline constexpr u32 NPC_Pattern_4A0F4 = 0x04A13C;
inline constexpr u32 NPC_Pattern_4A0F4b = 0x04A140;
// NPC_PickDirTbl: 8 bytes, picker index 0-7 to direction value.
inline constexpr u32 NPC_PickDirTbl = 0x04A150;
// NPC_SpeedTbl: three longs by speed class 0-2, each a table of 11 step
// records (direction values 0-10).
inline constexpr u32 NPC_SpeedTbl = 0x04A202;
// NPC_WanderStepTbl: 11 pairs of s8 (dx, dy) in wander-box units.
inline constexpr u32 NPC_WanderStepTbl = 0x04A3FE;
// NPC_FixedStepTbl: 11 step records.
inline constexpr u32 NPC_FixedStepTbl = 0x04A4AC;
// The staged scene objects' animation tables and first mappings.
inline constexpr u32 SceneNPC_AnimTbl = 0x04A504;
inline constexpr u32 InvisibleBlock_AnimTbl = 0x04A554;
inline constexpr u32 ZuvFanatic_AnimTbl = 0x04A598;
inline constexpr u32 FaintedPriest_AnimTbl = 0x04A5C8;
inline constexpr u32 SceneNPC_Mapping = 0x04A7D0;
inline constexpr u32 InvisibleBlock_Mapping = 0x04A890;
inline constexpr u32 ZuvFanatic_Mapping = 0x04A9E4;
inline constexpr u32 FaintedPriest_Mapping = 0x04A9FC;

// ==== the map headers and their tables in the cartridge ============================
// MapHeaderPtrTbl: a long per map number, its Map_Header, read at
// + (map number x 4) as a signed word index.
inline constexpr u32 MapHeaderPtrTbl = 0x100000;
// A Map_Header is one byte stream, read front to back without alignment:
//   chunk-set byte; music byte (0 keeps the music);
//   Kosinski art to VRAM {word tile, long source}, a word with bit 15 ends;
//   Nemesis art {word tile, long source} to VRAM or {0xFFFE, word tile,
//     long source} to RAM from 0xFF0000, a word with bit 15 (not 0xFFFE) ends;
//   Kosinski data to RAM {word offset from 0xFF0000, long source}, 0xFFFF ends;
//   four layout size bytes (Map_LayoutSizes);
//   the scroll block: byte Field_ObjPlane, a byte skipped, word FG follow
//     mode (low byte), two FG step longs only when it is 0, word BG follow
//     mode, two BG step longs only when it is 0;
//   the chunk list (longs, 0xFFFF ends); the update list (bytes, 0xFF
//   ends); the transition and tile-transition lists (0xFFFF ends each);
//   map objects (10-byte records), chests (6-byte records), tile animations
//   (2-byte records), each ended by a word with bit 15 set;
//   the FG and BG layout longs (absent on maps 0 and 1); the dialogue long;
//   the interaction areas (words, 0xFFFF ends); the event triggers (bytes,
//   0xFF ends); the palette long; four bytes (poison, encounters, teleport
//   block, dungeon number); the set-up list (words, 0xFFFF ends).
// Map_ObjectRecord, 10 bytes:
inline constexpr u32 MapObj_Type = 0;      // u16 type word
inline constexpr u32 MapObj_Facing = 2;    // u8 animation offset
inline constexpr u32 MapObj_Dialogue = 3;  // u8
inline constexpr u32 MapObj_Tile = 4;      // u16 VRAM tile word
inline constexpr u32 MapObj_X = 6;         // u16 in 8-pixel units
inline constexpr u32 MapObj_Y = 8;
inline constexpr u32 MapObj_Size = 10;
// Map_ChestRecord, 6 bytes: kind (0 = first kind), content, ChestFlags
// number, content, X and Y in 16-pixel cells. The chest object keeps the
// first four bytes at FieldObj_TargetX + 0..3.
inline constexpr u32 MapChest_Kind = 0;
inline constexpr u32 MapChest_Flag = 2;
inline constexpr u32 MapChest_X = 4;
inline constexpr u32 MapChest_Y = 5;
inline constexpr u32 MapChest_Size = 6;
// The two chest kinds: type word, tile word, Nemesis art (the first kind's
// art has a variant for chunk set 0x32).
inline constexpr u32 kChestType1 = 0x00A0, kChestTile1 = 0x04DC;
inline constexpr u32 kChestType2 = 0x01D4, kChestTile2 = 0x04E6;
inline constexpr u32 kChestSetAltArt = 0x32;
inline constexpr u32 ChestArt_Kind1 = 0x2975AE;
inline constexpr u32 ChestArt_Kind1Alt = 0x2976FA;
inline constexpr u32 ChestArt_Kind2 = 0x297674;
// Vehicle_ArtTbl: three longs, the Nemesis art of vehicles 1-3, decoded to
// RAM 0xFF0000 by every load while one is ridden.
inline constexpr u32 Vehicle_ArtTbl = 0x051AA6;
// Party_LineStepTbl: five 4-byte branches, called at + the line word; each
// steps the placement point (D1 X, D2 Y) and stores it as the next slot's
// target.
inline constexpr u32 Party_LineStepTbl = 0x053642;
inline constexpr u32 kPartyFirstTile = 0x0534;  // member i's tile word: + 8 i
// Party_LineOffsetTbl: 6-byte records of the event line-up (F_05A80C),
// three whole ones: the signed words dx and dy from one member to the
// next, then a word nothing reads.
inline constexpr u32 Party_LineOffsetTbl = 0x05A866;
inline constexpr u32 LineOffset_Size = 6;
// The wrap-around world maps (maps 0 and 1): per map, 16 pieces of 8 rows
// of 128 chunks per layer, and the patch routine of each piece (16 word
// offsets from the table).
inline constexpr u32 Overworld_FGPieceTbl[2] = {0x107DC2, 0x115584};
inline constexpr u32 Overworld_BGPieceTbl[2] = {0x10BE02, 0x1175C4};
inline constexpr u32 Overworld_FGPatchTbl[2] = {0x053BDC, 0x053BFC};
inline constexpr u32 Overworld_BGPatchTbl[2] = {0x053CD4, 0x053CF4};
inline constexpr u32 kPieceBytes = 0x400;  // 8 rows of 128 chunk bytes
// Map_VehiclePaletteTbl: three longs, the line-3 colours of vehicles 1-3
// on maps 0-15.
inline constexpr u32 Map_VehiclePaletteTbl = 0x053F6C;

// ==== tile types, collision and map changes in the cartridge =======================
// Seven tables of 16 routine longs, indexed by TileType x 4: what the type
// under the leader does once a frame (the map-transition tables, the debug
// one while Field_DebugWalk bit 0 is set), and whether a step onto the type
// may be taken (the tile checks: walking, debug, and one per vehicle).
inline constexpr u32 MapTransTbl = 0x045CF2;
inline constexpr u32 MapTransDebugTbl = 0x045D32;
inline constexpr u32 TileCollTbl = 0x045D72;
inline constexpr u32 TileCollDebugTbl = 0x045DB2;
inline constexpr u32 TileCollLandCrawlerTbl = 0x045DF2;  // Vehicle_Mode 1
inline constexpr u32 TileCollIceDiggerTbl = 0x045E32;    // Vehicle_Mode 2
inline constexpr u32 TileCollZoriruvozTbl = 0x045E72;    // Vehicle_Mode 3
inline constexpr u32 kTileTypeCount = 16;
// Bytes per direction value (bit 0 up, 1 down, 2 left, 3 right), 0-11:
// the directions the leader's corner slide tries (clockwise corner open,
// counter-clockwise corner open, second retry), and the offset of the
// direction's cell in Field_AroundTypes (0 = no direction, else 2-9).
inline constexpr u32 Dir_SlideTbl1 = 0x045C16;
inline constexpr u32 Dir_SlideTbl2 = 0x045C22;
inline constexpr u32 Dir_SlideTbl3 = 0x045C2E;
inline constexpr u32 Dir_RingOffsetTbl = 0x045C3A;
inline constexpr u32 kDirTableSize = 12;
// Two signed bytes (dx, dy) per direction value 0-10: the block a
// non-player walker checks, and (doubled) the ice block that breaks.
inline constexpr u32 Dir_ProbeOffsetTbl = 0x045CDC;
// Ice blocks, by direction value: the chunk byte the broken block's BG
// layout cell gets (0-11); the pieces' start (signed bytes dx, dy, 0-10)
// from the leader; the velocities of pieces 1-3 (signed words vx, vy in
// 8.8 pixels a frame, 0-10).
inline constexpr u32 IceBlock_ChunkTbl = 0x04612A;
inline constexpr u32 IceBlock_PieceOffsetTbl = 0x046136;
inline constexpr u32 IceBlock_PieceVelTbl1 = 0x04614C;
inline constexpr u32 IceBlock_PieceVelTbl2 = 0x046178;
inline constexpr u32 IceBlock_PieceVelTbl3 = 0x0461A4;
// Word offsets from the table, one per chunk set, each to a list of the
// set's stairs chunk numbers ended by 0.
inline constexpr u32 Stairs_ChunkListTbl = 0x046260;
// Records by facing word (+0x06) of object type 0x358; the long at + 2 of
// a record is the mapping the object shows.
inline constexpr u32 Obj358_FacingTbl = 0x046508;
// Four places (words X, Y in pixels) of object type 0x160, which reappears
// at one of them chosen at random.
inline constexpr u32 Obj160_PlaceTbl = 0x04B4A4;
// 112 signed bytes, the X velocity in whole pixels of object type 0x174 at
// each place of its path.
inline constexpr u32 Obj174_PathTbl = 0x04B694;
inline constexpr u32 kObj174_PathLength = 112;
// RunEventsJmpTbl: 128 four-byte entries, entry k at + 4 k, the event
// triggers a map's trigger list names by number.
inline constexpr u32 RunEventsJmpTbl = 0x0560E8;
inline constexpr u32 kEventTriggerCount = 128;
// Bytes, the blink durations in runs of object type 0x20C (read from
// index 1 on); a byte with bit 7 set ends the blinking.
inline constexpr u32 Obj20C_BlinkTbl = 0x04DBE6;
// Words, the VRAM tile word of object type 0x224 for each animation frame.
inline constexpr u32 Obj224_TileTbl = 0x04DE1C;
// Fifteen 4-byte entries, the range tests of Map_TransitionRecord.
inline constexpr u32 XYRangeJmpTbl = 0x054782;
inline constexpr u32 kRangeTestCount = 15;
// Map_TransitionRecord, 10 bytes; a list ends with the word 0xFFFF.
inline constexpr u32 MapTrans_X = 0;        // u8 region X in 16-pixel units
inline constexpr u32 MapTrans_Y = 1;        // u8 region Y
inline constexpr u32 MapTrans_Test = 2;     // u16 XYRangeJmpTbl entry 0-14
inline constexpr u32 MapTrans_Map = 4;      // u16 destination map number
inline constexpr u32 MapTrans_EntryX = 6;   // u8 entry X in 16-pixel units
inline constexpr u32 MapTrans_EntryY = 7;   // u8 entry Y
inline constexpr u32 MapTrans_Facing = 8;   // u8 MapEntry_Facing at the destination
inline constexpr u32 MapTrans_Line = 9;     // u8 MapEntry_Line
inline constexpr u32 MapTrans_Size = 10;

// ==== the map set-up routines: their cartridge tables ==============================
// MapDataManagerJmpTbl: 160 four-byte entries, entry k at + 4 k, one per
// routine word of a map's set-up list (the words at MapSection_SetupList,
// 0xFFFF ends; bits 14 and 15 of a word are ignored). MapDataManager runs
// them in list order once per map load; an entry that returns Z clear ends
// the walk.
inline constexpr u32 MapDataManagerJmpTbl = 0x051B64;
inline constexpr u32 kMapSetupEntries = 160;
// The data the entries read, named by entry number or by the labelled
// routine whose code they follow. Colours: words in the console's colour
// format, copied to Palette_Buf as they stand.
inline constexpr u32 MapSetup05_Colours = 0x133E20;  // 16 words, palette line 3
inline constexpr u32 MapSetup05_Cells = 0x051E9A;    // 4 byte pairs {column, row}
inline constexpr u32 MapSetup13_Colours = 0x12F570;  // 16 words, line 3 (entries 13, 15)
inline constexpr u32 MapSetup18_TileA = 0x1353BA;    // 16 words, tile 0x373
inline constexpr u32 MapSetup18_TileB = 0x1353DA;    // 16 words, tile 0x377
// Six-byte records by character id: words X, Y (pixels) and the facing
// (animation offset) of the party member's slot.
inline constexpr u32 MapSetup25_Places = 0x052348;
inline constexpr u32 kMapSetupPlaceBytes = 6;
inline constexpr u32 MapSetup35_Art = 0x121600;      // Nemesis art for tile 0x2DB on
inline constexpr u32 MapSetup40_Colours = 0x052608;  // 5 words
inline constexpr u32 WreckageF1_Colours = 0x052696;  // 9 words, behind the routine's code
inline constexpr u32 WreckageEngine_Colours = 0x0526BE;  // 8 words
inline constexpr u32 MachCenter_Colours = 0x0526E4;      // 13 words
inline constexpr u32 MachCenterB1_Colours = 0x052714;    // 13 words
inline constexpr u32 WeaponPlant_Colours = 0x052744;     // 5 words
inline constexpr u32 VahFort_Colours = 0x052764;         // 13 words
inline constexpr u32 VahFortF2_Colours = 0x052794;       // 10 words
inline constexpr u32 MapSetup48_Colours = 0x0527BE;      // 6 words
inline constexpr u32 MapSetup52_Colours = 0x052848;      // 14 words
inline constexpr u32 MapSetup55_Colours = 0x05289A;      // 5 words
inline constexpr u32 MapSetup64_Colours = 0x052A42;      // 7 words
inline constexpr u32 PlateSys_Colours = 0x052A66;        // 9 words
inline constexpr u32 MapSetup91_Colours = 0x052DDE;      // 7 words
inline constexpr u32 MapSetup129_Cells = 0x0534A6;       // 3 byte pairs {column, row}
// Kosinski-packed layouts that replace a map's own.
inline constexpr u32 MapSetup59_LayoutFG = 0x1C8F7A;
inline constexpr u32 MapSetup59_LayoutBG = 0x1C92BA;
inline constexpr u32 MapSetup60_LayoutBG = 0x1CA2AE;
inline constexpr u32 MapSetup60_LayoutFG = 0x1CA54E;

// ==== the map update routines: their cartridge tables and their RAM cell ==========
// MapUpdateJmpTbl: 64 four-byte entries, entry k at + 4 k, one per byte of
// a map's update list (the bytes at MapSection_UpdateList, 0xFF ends);
// RunMapUpdates calls them in list order once a frame. Every entry returns
// D0 = 0 with Z set.
inline constexpr u32 MapUpdateJmpTbl = 0x054972;
inline constexpr u32 kMapUpdateEntries = 64;
// The colours of the entries' cycles, named by entry number; words in the
// console's colour format. A four-phase table holds a row of four words
// (phases 0-3) per colour, rows 8 bytes apart; a step list a run of words
// per colour, the runs at the offsets each entry gives.
inline constexpr u32 MapUpd01_Colours = 0x054AB0;
inline constexpr u32 MapUpd02_Colours = 0x054B0C;
inline constexpr u32 MapUpd03_Colours = 0x054B62;
inline constexpr u32 MapUpd04_Colours = 0x054BB4;
inline constexpr u32 MapUpd08_Colours = 0x054CBA;
inline constexpr u32 MapUpd09_Colours = 0x054D16;
inline constexpr u32 MapUpd10_Colours = 0x054D72;
inline constexpr u32 MapUpd11_Colours = 0x054DD4;
inline constexpr u32 MapUpd12_Colours = 0x054E1A;
inline constexpr u32 MapUpd14_ColoursA = 0x054EB8;  // 6 steps, counter A
inline constexpr u32 MapUpd14_ColoursB = 0x054ED0;  // 8 steps, counter B
// Entry 17's animated cells: 28 address words (sign-extended short
// addresses, 0x8000-0xFFFF for RAM 0xFF8000 on) in six groups, then four
// tables of 8 bytes, the value of each frame phase (VInt_Counter & 7).
inline constexpr u32 MapUpd17_Cells = 0x05503C;
inline constexpr u32 MapUpd17_Values = 0x055074;
// Entry 18's, laid out the same way.
inline constexpr u32 MapUpd18_Cells = 0x0551C4;
inline constexpr u32 MapUpd18_Values = 0x0551FC;
inline constexpr u32 kCellValueTableBytes = 8;
inline constexpr u32 MapUpd19_Colours = 0x055258;
inline constexpr u32 MapUpd20_Colours = 0x0552AC;
inline constexpr u32 MapUpd21_Colours = 0x055308;
inline constexpr u32 MapUpd22_Colours = 0x055370;
inline constexpr u32 MapUpd23_Colours = 0x0553F8;
inline constexpr u32 MapUpd24_Colours = 0x05546C;
inline constexpr u32 MapUpd25_Colours = 0x0554E8;
inline constexpr u32 MapUpd26_Colours = 0x055550;
inline constexpr u32 MapUpd27_Colours = 0x0555BC;
inline constexpr u32 MapUpd28_Colours = 0x055622;
inline constexpr u32 MapUpd29_Colours = 0x055688;
inline constexpr u32 MapUpd30_Colours = 0x0556DC;
// Entry 31: two lists of up to 16 words, 32 bytes apart.
inline constexpr u32 MapUpd31_Colours = 0x05573E;
inline constexpr u32 MapUpd32_Colours = 0x0557C6;
inline constexpr u32 MapUpd33_Colours = 0x05581A;
inline constexpr u32 MapUpd35_Colours = 0x0558FE;
inline constexpr u32 MapUpd36_Colours = 0x055952;
inline constexpr u32 MapUpd39_Colours = 0x055A3C;
inline constexpr u32 MapUpd40_Colours = 0x055A9A;
inline constexpr u32 MapUpd41_Colours = 0x055B00;
// Entry 42: the four words of a lightning flash.
inline constexpr u32 MapUpd42_Flash = 0x055B78;
inline constexpr u32 MapUpd43_Colours = 0x055BBC;
// Entry 44: 14 bytes, each a colour word's low byte.
inline constexpr u32 MapUpd44_Colours = 0x055C0C;
// Entry 46: the five words of the moving band.
inline constexpr u32 MapUpd46_Band = 0x055C8A;
inline constexpr u32 MapUpd53_Colours = 0x055ED2;
inline constexpr u32 MapUpd54_Colours = 0x055F3E;
// The wave entries' own RAM cell (the step counters are the kernel's
// Map_AnimCounterA and Map_AnimCounterB). u8: the wave phase of the line
// and column waves (entries 49 and 50), +1 a call; the set-up that goes
// with entry 49 clears it.
inline constexpr u32 Map_WaveTimer = 0xFFECFF;

// ==== TileAnim_Slot and Battle_EnemySpriteSlot ======================================
// Two banks of 16 records of 32 bytes: the map's animated tiles and the
// battle's enemy graphics. Each slot's routine (from its jump table) sets
// the fields below; DrawAnimTile carries them to VRAM or a plane buffer.
// The banks themselves (0xFFE800, 0xFFEA00) are in the kernel's map.
inline constexpr u32 AnimSlot_Size = 0x20;
inline constexpr u32 AnimSlot_Count = 16;
inline constexpr u32 AnimSlot_Routine = 0x00;    // u16: entry x 4; 0 = free; bit 15 = set up
inline constexpr u32 AnimSlot_Flags = 0x02;      // u8: AnimSlotFlag_* (other bits: routines')
inline constexpr u32 AnimSlot_Word = 0x04;       // u16: the routine's (tile slots: record byte 1)
inline constexpr u32 AnimSlot_Script = 0x06;     // u32: the data the routine steps through
inline constexpr u32 AnimSlot_FirstTile = 0x0A;  // u8 upload mode: first tile in the art
inline constexpr u32 AnimSlot_Map = 0x0A;        // u32 map-copy mode: the tile map
inline constexpr u32 AnimSlot_StepState = 0x0E;  // 2 bytes of the routine's frame stepping
inline constexpr u32 AnimSlot_Frame = AnimSlot_StepState;           // u8 tile slots: frame index
inline constexpr u32 AnimSlot_FrameTimer = AnimSlot_StepState + 1;  // u8 tile slots: calls left
inline constexpr u32 AnimSlot_VramTile = 0x12;   // u16 upload mode: destination tile
inline constexpr u32 AnimSlot_Width = 0x16;      // u8: plane modes: cells; upload: tiles
inline constexpr u32 AnimSlot_Height = 0x17;     // u8 plane modes: cells
inline constexpr u32 AnimSlot_Art = 0x18;        // u32 upload mode: the art's tile 0
inline constexpr u32 AnimSlot_Column = 0x1C;     // u16 plane modes: cells from the screen's
inline constexpr u32 AnimSlot_Row = 0x1E;        //   left and top edges
inline constexpr u32 AnimSlotFlag_PlaneB = 0;    // plane modes: plane B, else plane A
inline constexpr u32 AnimSlotFlag_Clear = 1;     // clear the rectangle (every call)
inline constexpr u32 AnimSlotFlag_Upload = 5;    // art-upload mode
inline constexpr u32 AnimSlotFlag_Update = 6;    // a new frame is to be shown
inline constexpr u32 AnimSlotFlag_Wrapped = 2;   // the script went back to its first frame
// Battle_EnemySpriteSlot's own fields and bits (the slot routine of an
// enemy's sprite piece; Battle_EnemySpritesJmpTbl):
inline constexpr u32 AnimSlotFlag_Hold = 3;        // the routine returns at once
inline constexpr u32 EnemySprite_Fighter = 0x1C;   // u16: owner's fighter number 1-12
inline constexpr u32 EnemySprite_State = 0x1E;     // u8: EnemySpriteState_* bits
inline constexpr u32 EnemySpriteState_Frozen = 4;  // held on frame 0 by status 0x08
// Routine words: the animator as the enemy set-up creates it, and the
// release that frees the slot on its next call.
inline constexpr u16 kEnemySpriteAnimator = 0x8004, kEnemySpriteRelease = 0x8010;
// The tile-animation routines' scripts: a long per script, each script
// byte 0 = bit 7 form (1: a duration per frame) and bits 0-6 the frame
// count, then the durations and the frame values (first tiles).
inline constexpr u32 TileAnim_ScriptTbl = 0x05175E;

// ==== field control: its cartridge tables ============================================
// The button tables, 16 bytes each, indexed by Field_PendingCommand AND 0x0F:
// the field routine index (a GameMode_RoutineIndex value) a command selects,
// on foot and in a vehicle.
inline constexpr u32 Field_ButtonTable = 0x056014;
inline constexpr u32 Field_VehicleButtonTable = 0x056092;
// One byte per layout chunk number: 0 no terrain background, n the battle
// background n - 1 (Field_BattleTerrain).
inline constexpr u32 Field_TerrainBGTable = 0x0586EC;
// The party-status messages: 32 bytes appended to a fallen member's name,
// and the game-over text.
inline constexpr u32 DeadMessage_Text = 0x2AA372;
inline constexpr u32 GameOver_Text = 0x2AA38E;

// The system window's scripts (FieldRoutine_Settings's window group): the
// options, the second text below them, and the message that saving is not
// possible here.
inline constexpr u32 SystemWin_Script = 0x2AA48A;
inline constexpr u32 SystemWin_LowerScript = 0x2AA4B2;
inline constexpr u32 SaveRefused_Script = 0x2AA522;
// The save windows' scripts: the slot list, the mark of a slot in use, the
// slot prompt, the overwrite question and its prompt, and the text after a
// save (ended by 0xFF), which follows the slot's character.
inline constexpr u32 SaveSlots_Script = 0x2AA4B6;
inline constexpr u32 SaveSlots_UsedMark = 0x2AA4C4;
inline constexpr u32 SaveSlots_Prompt = 0x2AA4C8;
inline constexpr u32 SaveOverwrite_Prompt = 0x2AA4DC;
inline constexpr u32 SaveOverwrite_Script = 0x2AA500;
inline constexpr u32 SaveResult_Script = 0x2AA50C;
// The debug window's scripts: its labels (in the order it prints them) and
// the two marks of a switch.
inline constexpr u32 DebugWin_Heading = 0x2AA65C;
inline constexpr u32 DebugWin_PositionLabels = 0x2AA66A;
inline constexpr u32 DebugWin_MapLabel = 0x2AA6C0;
inline constexpr u32 DebugWin_MapNumberLabels = 0x2AA6CE;
inline constexpr u32 DebugWin_EncounterLabel = 0x2AA6E2;
inline constexpr u32 DebugWin_MarkOn = 0x2AA6E8;
inline constexpr u32 DebugWin_MarkOff = 0x2AA6EA;
inline constexpr u32 DebugWin_PoisonLabel = 0x2AA6EC;
inline constexpr u32 DebugWin_WalkLabel = 0x2AA6F4;
inline constexpr u32 DebugWin_ChunkLabel = 0x2AA6FA;
inline constexpr u32 DebugWin_TeleportLabel = 0x2AA702;

// ==== field work cells 0xFFEC20-0xFFED51 ==========================================
inline constexpr u32 Field_ObjPlane = 0xFFEC24;       // u8: 0 objects on FG, else on BG
inline constexpr u32 Field_FollowModeFG = 0xFFEC25;   // u8: not 0 = the camera follows
inline constexpr u32 Field_FollowModeBG = 0xFFEC26;   //   the leader on that plane
inline constexpr u32 Field_RequestFlags = 0xFFEC27;   // u8: after the field routine: bit 0
                                                      // teleport, 1 run Event_Request, 2 world
                                                      // map, 3 start Field_BattleRequest
inline constexpr u32 Field_PrevMapNumber = 0xFFEC2A;  // u16
// Longs the map load points at sections of the map header (the palette
// section's long is the kernel's Map_SectionPtrs).
inline constexpr u32 MapSection_ChunkList = 0xFFEC2C;
inline constexpr u32 MapSection_UpdateList = 0xFFEC30;
inline constexpr u32 MapSection_TransitionList = 0xFFEC34;
inline constexpr u32 MapSection_TileTransitionList = 0xFFEC38;
inline constexpr u32 MapSection_InteractionAreas = 0xFFEC3C;
inline constexpr u32 MapSection_EventTriggers = 0xFFEC40;
// Field_MapEntry: four words, how the party arrives on the next map; the
// map transitions and the map-number adjustments write it, the party
// placement reads it.
inline constexpr u32 Field_MapEntry = 0xFFEC44;
inline constexpr u32 MapEntry_Facing = ORBT_OVERLAY(Field_MapEntry, 0);  // u16 animation offset
                                                                          //   (+0x06)
inline constexpr u32 MapEntry_Line = Field_MapEntry + 2;  // u16 0, 4, 8, 12, 16: the line
                                                          //   entry of Party_LineStepTbl
inline constexpr u32 MapEntry_X = Field_MapEntry + 4;     // u16 in 8-pixel units
inline constexpr u32 MapEntry_Y = Field_MapEntry + 6;
inline constexpr u32 Field_PendingCommand = 0xFFEC4C;   // u8: latched button command
inline constexpr u32 Menu_AutoConfirm = 0xFFEC4D;       // u8, bit 0
// Map_LoadOptions (the kernel's byte 0xFFEC4E) bits, set before a load by
// whoever asks for it. The load clears bits 0-6 once the header's sections
// are read (before the set-up list) and bit 7 at its end.
inline constexpr u32 MapLoad_KeepForBattle = 0;  // the field's battles: objects, slots and
                                                 // vehicle kept, music kept, followers gathered
inline constexpr u32 MapLoad_SavedPlace = 1;     // the title's continue: the party at
                                                 // Save_LeaderPos
inline constexpr u32 MapLoad_KeepAfterEvent = 2; // a scene's reload: objects, slots and
                                                 // vehicle kept, the party not placed
inline constexpr u32 MapLoad_NoObjects = 3;      // events: no object list, no placement
                                                 // (the field reload: objects, slots and
                                                 // vehicle kept)
inline constexpr u32 MapLoad_NoFadeIn = 7;       // events: the load ends without a fade-in
// u8: not 0 = the map's chunk cells are drawn on plane B with palette line
// 0 and low priority, and Map_LoadChunks forces palette bit 13 into every
// chunk cell. The load clears it; map set-up routines set it.
inline constexpr u32 Map_LayerPaletteSplit = 0xFFEC4F;
// Field_CameraDelta: four s32 16.16, this frame's scroll steps.
inline constexpr u32 Field_CameraDelta = 0xFFEC50;
inline constexpr u32 Field_CameraDeltaFGX = ORBT_OVERLAY(Field_CameraDelta, 0);
inline constexpr u32 Field_CameraDeltaFGY = Field_CameraDelta + 4;
inline constexpr u32 Field_CameraDeltaBGX = Field_CameraDelta + 8;
inline constexpr u32 Field_CameraDeltaBGY = Field_CameraDelta + 12;
// Map_LayoutSizes: bytes FG width, FG height, BG width, BG height, each in
// 32-pixel chunks minus 1.
inline constexpr u32 Map_LayoutSizes = 0xFFEC64;
inline constexpr u32 Map_WidthFG = ORBT_OVERLAY(Map_LayoutSizes, 0);
inline constexpr u32 Map_HeightFG = Map_LayoutSizes + 1;
inline constexpr u32 Map_WidthBG = Map_LayoutSizes + 2;
inline constexpr u32 Map_HeightBG = Map_LayoutSizes + 3;
// Map_RefreshRequests: bytes FG X, FG Y, BG X, BG Y; bit 0 the scroll
// crossed 32 pixels, bit 1 (maps 0 and 1) 256 pixels; the plane streaming
// clears them.
inline constexpr u32 Map_RefreshRequests = 0xFFEC68;
inline constexpr u32 Map_RefreshFGX = ORBT_OVERLAY(Map_RefreshRequests, 0);
inline constexpr u32 Map_RefreshFGY = Map_RefreshRequests + 1;
inline constexpr u32 Map_RefreshBGX = Map_RefreshRequests + 2;
inline constexpr u32 Map_RefreshBGY = Map_RefreshRequests + 3;
// The plane streaming's state: the chunk column and row of the streamed
// plane's scroll (X >> 5, Y >> 5) as of its last call, and the last chunk
// column and row of the layout being drawn (the width and height bytes of
// Map_LayoutSizes, or 127 and 31 on the wrap-around maps); words, the high
// bytes 0.
inline constexpr u32 Map_RefreshChunkPos = 0xFFEC6C;
inline constexpr u32 Map_RefreshChunkRow = Map_RefreshChunkPos + 2;
inline constexpr u32 Map_WrapLimits = 0xFFEC70;
inline constexpr u32 Map_WrapLimitRow = Map_WrapLimits + 2;
inline constexpr u32 MapSection_SetupList = 0xFFEC74;
inline constexpr u32 Field_VehicleTerrain = 0xFFEC7F;  // u8
// Field_CollisionBytes (kernel map): byte + 0 is the TileType the leader
// or vehicle stands on (the map load writes 1, a new game 2), + 1 the value
// + 0 had before the latest refresh, + 2 the type in front of the leader
// (the interaction check's), + 3 to + 14 Field_AroundTypes. The refreshes
// run only while the leader is between steps.
inline constexpr u32 Field_PrevStandType = Field_CollisionBytes + 1;
// 12 bytes: the types around the leader clockwise from west, the first
// four repeated at the end so that every direction's cell has two
// neighbours on each side. In a vehicle each side cell holds the highest
// type of the 2 x 2 blocks its next step covers and the diagonals 0xFF.
inline constexpr u32 Field_AroundTypes = Field_CollisionBytes + 3;
inline constexpr u32 Around_West = 0, Around_NorthWest = 1, Around_North = 2,
                     Around_NorthEast = 3, Around_East = 4, Around_SouthEast = 5,
                     Around_South = 6, Around_SouthWest = 7, Around_West2 = 8,
                     Around_NorthWest2 = 9, Around_North2 = 10, Around_NorthEast2 = 11;
inline constexpr u8 kAroundNoType = 0xFF;  // a vehicle's diagonal cells
// The last of the kernel's Field_CollisionBytes: the map's chunk-set number,
// the first byte of its header, stored by the map load; the stairs and hole
// checks and the chest art choose by it.
inline constexpr u32 Field_ChunkSet = Field_CollisionBytes + 15;
// The collision type in front of the leader that the interaction's counter
// test found (12 = a counter).
inline constexpr u32 Field_FrontType = Field_CollisionBytes + 2;
inline constexpr u8 kTileType_Counter = 12;
// Cursor bytes of the window state after the kernel's Window_Choice1-3
// (0xFFEC9E-0xFFECA0; in the field menus Window_Choice2 is the item row or
// acting member, Window_Choice3 the technique, skill or action row).
inline constexpr u32 Window_TargetCursor = 0xFFECA1;  // u8: target member, yes/no, hand
inline constexpr u32 Window_ListCursor = 0xFFECA2;    // u16: the macro editor's list
// Field_FoundItem: what FieldRoutine_ItemFound hands out, written by the
// interaction's chest test and handlers.
inline constexpr u32 Field_FoundItem = 0xFFECAA;      // to 0xFFECC4
inline constexpr u32 FoundItem_Flag = ORBT_OVERLAY(Field_FoundItem, 0x00);  // u8 flag number
inline constexpr u32 FoundItem_Source = Field_FoundItem + 0x01;    // u8 0 chest object, 1 none
inline constexpr u32 FoundItem_Chest = Field_FoundItem + 0x02;     // u32 the chest's slot
inline constexpr u32 FoundItem_Contents = Field_FoundItem + 0x18;  // u8 item id or hundreds
inline constexpr u32 FoundItem_FlagKind = Field_FoundItem + 0x19;  // u8 0 event, 1 chest,
                                                                   //   other temporary
inline constexpr u32 FoundItem_IsMoney = Field_FoundItem + 0x1A;   // u8 0 an item, else money
// Word: the counter FieldRoutine_Shop serves; byte + 0 the kind (1 = shop),
// byte + 1 its number.
inline constexpr u32 Field_ShopNumber = 0xFFECD0;
inline constexpr u32 Field_DebugWalk = 0xFFECE1;         // u8, bit 0
inline constexpr u32 Field_StepPhase = 0xFFECE2;         // u8
inline constexpr u32 Field_StepCount = 0xFFECE3;         // u8
inline constexpr u32 Field_EncounterCounter = 0xFFECE4;  // u8
// u8: set to 3 when a walker starts a step and to 7 when a vehicle does;
// the field control consumes bits 0 and 1, the vehicle sound bit 2.
inline constexpr u32 Field_StepFlags = 0xFFECE5;
inline constexpr u32 StepFlag_Encounter = 0;  // counts the step for random encounters
inline constexpr u32 StepFlag_Status = 1;     // counts it for the per-step status effects
inline constexpr u32 StepFlag_Vehicle = 2;    // the step was a vehicle's
inline constexpr u32 Field_PoisonActive = 0xFFECE6;      // u8
inline constexpr u32 Field_EncounterEnable = 0xFFECE7;   // u8
// u8, bit 0: the map load took a new song from the header; it sends the
// song (after a frame of silence) and clears the bit.
inline constexpr u32 Field_MusicChange = 0xFFECED;
inline constexpr u32 Field_BattleTransition = 0xFFECEE;  // u8
// u8: the terrain under the party, chosen by the field before a battle; the
// battle takes the background on map 0 and the encounter group in a vehicle
// on map 0 from it.
inline constexpr u32 Field_BattleTerrain = 0xFFECEF;
inline constexpr u32 Field_PlaneRefresh = 0xFFECF6;      // u8: bit 0 send plane A, bit 1 B
inline constexpr u32 MapSection_Dialogue = 0xFFECF8;
inline constexpr u32 Field_BattleRequest = 0xFFECFC;   // u8 formation, 0xFF = random
// u8, written by events and cleared when one ends: bit 0 targets are not
// passed down the follower chain, bit 1 the automatic walk settles Y before
// X, bit 2 the party members do not drive the camera.
inline constexpr u32 Field_PartyWalkFlags = 0xFFECFE;
inline constexpr u32 PartyWalk_HoldTargets = 0;
inline constexpr u32 PartyWalk_VerticalFirst = 1;
inline constexpr u32 PartyWalk_NoCamera = 2;
inline constexpr u32 Field_TeleportBlock = 0xFFED50;   // u8: not 0 forbids the teleport
inline constexpr u32 Field_DungeonNumber = 0xFFED51;   // u8

// Bytes: the low byte of character 0's level word in save slots 0, 1 and 2
// (0 or above 127: the slot is empty), read from save memory by the save
// window; it lies in the field menus' list RAM, which the window clears.
inline constexpr u32 Save_SlotLevels = ORBT_OVERLAY(MenuList_State, 0);

// ==== map RAM ======================================================================
inline constexpr u32 Dialogue_Bank = 0xFF3000;  // the map's strings, each ended by 0xFF
inline constexpr u32 Map_LayoutFG = 0xFFA000;   // a chunk byte per 32 x 32 pixels
inline constexpr u32 Map_LayoutBG = 0xFFB000;
// Map_ChunkDef: 32 bytes at Map_ChunkDefs + 32 n, 4 rows of 4 name-table
// words. Bit 14 of a word is the cell's collision bit, never drawn; bit 13
// the palette bit that Map_LayerPaletteSplit forces on.
inline constexpr u32 ChunkDef_Size = 32;
inline constexpr u16 kChunkCellMask = 0xBFFF;       // drawn: the collision bit off
inline constexpr u16 kChunkCellSplitMask = 0x1FFF;  // plane B under the split
// The animated chunks of the 48-wide layouts.
inline constexpr u32 kAnimChunkFirst = 168, kAnimChunkLast = 175;

// ==== field menu work cells ==========================================================
// MenuList_State (0xFFE200, the kernel's DMA_Queue_End) words: count, last
// page, last index, current page; then list bytes from 0xFFE210.
inline constexpr u32 Menu_TeleportList = 0xFFE250;
inline constexpr u32 Menu_Selection = 0xFFE284;       // u8 message selector
inline constexpr u32 Menu_SelectedId = 0xFFE287;      // u8
inline constexpr u32 Menu_SelectedRecord = 0xFFE288;  // u32 its data record
inline constexpr u32 Menu_TargetKind = 0xFFE28C;      // u8
// The macro choice window's unusable-entry bytes, one per macro m at + m:
// bit i set = entry i cannot be carried out now (its technique or skill
// cannot be paid, its item is not at hand).
inline constexpr u32 MacroEdit_Unusable = 0xFFE326;  // 8 x u8
// u16: the record offset (id x 0x80) of the character the equipment windows
// show.
inline constexpr u32 Equip_ShownRecord = 0xFFE3F4;
// u8, bit 0: set while the item look's window of the members who can equip
// the item is open, so that the look closes it with the description.
inline constexpr u32 Menu_LookEquipOpen = 0xFFE29A;
// Where the item windows build a message before printing it: an item's name
// copied up to its 0xFE, then a cartridge text up to and with its 0xFF (the
// number printers' buffer at other times).
inline constexpr u32 Menu_TextBuffer = ORBT_OVERLAY(MenuList_State, 0x20);
// Teleport_List (Menu_TeleportList): the visited towns of the planet, five a
// page, written by ProcessTownTeleportData and read by the place lists.
inline constexpr u32 Teleport_Count = ORBT_OVERLAY(Menu_TeleportList, 0);  // u16
inline constexpr u32 Teleport_LastPage = Menu_TeleportList + 2;   // u16 (count - 1) div 5
inline constexpr u32 Teleport_LastIndex = Menu_TeleportList + 4;  // u16 (count - 1) mod 5
inline constexpr u32 Teleport_Page = Menu_TeleportList + 6;       // u16 the page shown
// 16 bytes: place k's record index in the planet's town table.
inline constexpr u32 Teleport_Records = Menu_TeleportList + 0x10;
// 16 bytes: place k's index in Place_Names.
inline constexpr u32 Teleport_Names = Menu_TeleportList + 0x20;
inline constexpr u32 Teleport_Table = Menu_TeleportList + 0x30;  // u32 the planet's table
// Bytes cleared together before every teleport check (nine longs).
inline constexpr u32 Teleport_WorkArea = ORBT_OVERLAY(Menu_TeleportList, 0x10);
inline constexpr u32 kTeleportWorkLongs = 9;
inline constexpr u32 kTeleportPerPage = 5;
// UsedEffect_Result: what applying an item, technique or skill in the field
// left for its message and its number windows.
inline constexpr u32 UsedEffect_Bits = ORBT_OVERLAY(Menu_Selection, 0);  // u8, one member: bit 0
                                                                         //   no effect, 1 HP full,
                                                                         //   2 the member is char 6
                                                                         //   or 7, 3 the 6-or-7
                                                                         //   item elsewhere
inline constexpr u32 UsedEffect_Cure = Menu_Selection + 1;    // u8 0 no cure, 1 cured,
                                                              //   2 nothing to cure
inline constexpr u32 UsedEffect_Party = Menu_Selection + 2;   // u8 bit 0 whole party,
                                                              //   bit 1 char 6 or 7 skipped
inline constexpr u32 UsedEffect_Slots = Menu_Selection + 9;   // u8 bit s: slot s's amount shown
inline constexpr u32 UsedEffect_Count = Menu_Selection + 10;  // u8 amounts to show
inline constexpr u32 UsedEffect_Amounts = Menu_Selection + 12;  // 5 x u16 by party slot
// MacroEdit_State: the macro editor's work cells (0xFFE300-0xFFE344), all
// cleared when the editor opens.
inline constexpr u32 MacroEdit_State = 0xFFE300;
// u16 entry (0-4) being drawn.
inline constexpr u32 MacroEdit_DrawIndex = ORBT_OVERLAY(MacroEdit_State, 0);
inline constexpr u32 MacroEdit_LastMember = 0xFFE302;   // u16 party size - 1 (set-up)
inline constexpr u32 MacroEdit_Remaining = 0xFFE304;    // u16 members without an entry - 1
inline constexpr u32 MacroEdit_Written = 0xFFE306;      // u16 entries written in the set-up
inline constexpr u32 MacroEdit_DrawColumn = 0xFFE308;   // u16 screen column of the entry drawn
inline constexpr u32 MacroEdit_DrawRow = 0xFFE30A;      // u16 screen row of the entry drawn
inline constexpr u32 MacroEdit_WorkMacro = 0xFFE310;    // 20 bytes laid out as one macro
inline constexpr u32 MacroEdit_Flags = 0xFFE325;        // u8, bit MacroEdit_Resume
inline constexpr u32 MacroEdit_Resume = 0;              //   a set-up in progress: the choice
                                                        //   step opens its next window
inline constexpr u32 MacroEdit_Members = 0xFFE330;      // 5 bytes: the set-up's first
                                                        //   member list (Party_Members)
// u8: the candidate list came out empty: bit 0 techniques, 1 skills, 2 items.
inline constexpr u32 MacroEdit_NoCandidates = MacroEdit_State + 0x24;
// The macro editor's item candidates (at most 44), after the list ids.
inline constexpr u32 MacroEdit_ItemIds = ORBT_OVERLAY(MenuList_State, 0x60);

// ==== the camp menu ==================================================================
// Menu_Work (0xFFE3C0-0xFFE3FF): the party overview's per-member status
// texts (a long each, a cartridge address or 0) and tile attributes (a word
// each), filled in party order before the overview prints; the party size
// word that CalcWinIDAndCharNum writes.
inline constexpr u32 Overview_StatusTexts = 0xFFE3C0;
inline constexpr u32 Overview_Attributes = 0xFFE3E0;
inline constexpr u32 Menu_PartySize = 0xFFE3F0;  // u16
// 16 bytes by the terrain code under the leader: the vehicles that may be
// deployed there (Field_VehicleTerrain).
inline constexpr u32 Menu_VehicleTerrainTbl = 0x057C02;
// 7 u16 offsets from the table: the option routine of each menu line.
inline constexpr u32 MenuOptions_JmpTbl = 0x057DAA;
// 7 bytes: the base window id of each menu line.
inline constexpr u32 MenuOptions_WindowTbl = 0x05841C;
// Window ids of the camp menu's group.
inline constexpr u16 kMenuWin_Options = 0, kMenuWin_Money = 1, kMenuWin_Overview = 2;
inline constexpr u16 kMenuWin_NoItems = 0x0035, kMenuWin_NoTech = 0x0065,
                     kMenuWin_NoSkill = 0x008C, kMenuWin_MacroSolo = 0x0137;
// The camp menu's texts: the options (a party of several, a party of one),
// the money label, one member's overview labels, the status words.
inline constexpr u32 Menu_OptionsText = 0x2A9F7E;
inline constexpr u32 Menu_OptionsTextSolo = 0x2A9FBA;
inline constexpr u32 Menu_MoneyLabel = 0x2A9FF6;
inline constexpr u32 Overview_Labels = 0x2AA002;
inline constexpr u32 Overview_DownText = 0x2AA01C;
inline constexpr u32 Overview_ParalysedText = 0x2AA022;
inline constexpr u32 Overview_PoisonedText = 0x2AA028;
// Eleven 66-byte records of starting values, one per character id, read in
// order by the new game: w label index, w level, l experience, w HP, w TP,
// 4 b base statistics, 14 b base element properties, 4 b equipment, 16 b
// techniques, 8 b skills, 8 b skill uses.
inline constexpr u32 CharInit_Table = 0x2A8ACA;
// The field's healing effects: 7 records {b effect code, b, w}; the effect
// word is the byte plus the word (bit 15: no amount, bit 11 then the
// answer 1; low byte: the conditions the target keeps).
inline constexpr u32 Heal_EffectTbl = 0x067FA4;
// 4 bytes: the CharStats offset of the statistic a healing skill's selector
// 1-4 names.
inline constexpr u32 Heal_StatOffsetTbl = 0x067F80;
// The item menu's tables: records of 6 bytes {u8 item id, u8 unused, u32
// address}, a record whose first word is 0xFFFF ends each. The key items'
// handlers (each answers D0 = 1, Z clear when the item acted), and the
// texts of the items with a no-effect message of their own.
inline constexpr u32 KeyItem_ActionTbl = 0x05C0D4;
inline constexpr u32 ItemUse_MessageTbl = 0x05C2EA;
inline constexpr u32 ItemTable_RecordSize = 6;
// The item menu's scripts: the list's mark left of each row and its line
// below the last row; the action window's two texts; the fixed message of
// the item message window; the endings printed after an item's name (no
// effect, the discard question, thrown away, cannot be thrown away); the
// target list's mark left of each member and its line below the last.
inline constexpr u32 ItemList_RowScript = 0x2AA0C6;
inline constexpr u32 ItemList_EndScript = 0x2AA0C8;
inline constexpr u32 ItemAction_Labels = 0x2AA0CE;
inline constexpr u32 ItemAction_Choices = 0x2AA0D6;
inline constexpr u32 ItemMessage_Script = 0x2AA0E6;
inline constexpr u32 ItemNoEffect_Ending = 0x2AA0FC;
inline constexpr u32 ItemDiscard_QuestionEnding = 0x2AA132;
inline constexpr u32 ItemDiscarded_Ending = 0x2AA14C;
inline constexpr u32 ItemNotDiscardable_Ending = 0x2AA162;
inline constexpr u32 ItemTarget_RowScript = 0x2AA42C;
inline constexpr u32 ItemTarget_EndScript = 0x2AA846;
// The item look's equipment window contents, then the item descriptions
// (entry id - 1, each ended by 0xFE).
inline constexpr u32 ItemLook_EquipScript = 0x2AE1BC;
inline constexpr u32 Item_Descriptions = 0x2AE1C2;
// The item used-effect window: the text after the used item's name (the
// technique and skill windows' too), the effect texts by item id from
// ItemUsed_FirstId (longs), and the fixed texts the results choose.
inline constexpr u32 UsedEffect_SuffixText = 0x2AA11C;
inline constexpr u32 ItemUsed_MsgTbl = 0x05C054;
inline constexpr u32 kItemUsed_FirstId = 0x7D;
inline constexpr u32 UsedEffect_NoEffectText = 0x2AA9AC;
inline constexpr u32 UsedEffect_SomeSkippedText = 0x2AA926;
inline constexpr u32 UsedEffect_FullHPText = 0x2AA8F6;
inline constexpr u32 UsedEffect_Char67Text = 0x2AA9C6;
inline constexpr u32 UsedEffect_NotChar67Text = 0x2AA9DE;
// The teleports: the visited towns' records by planet (8 bytes: name index,
// a byte, words arrival map, entry X, entry Y), the dungeon exits by dungeon
// number (8 bytes: words map, entry X, entry Y, bytes facing, line), the
// place names (ended by 0xFE each), the place list's end script (its rows
// use ItemList_RowScript), and the teleport messages (three longs by
// Menu_Selection 0-2).
inline constexpr u32 TownTeleport_Planet0 = 0x06115A;
inline constexpr u32 TownTeleport_Planet1 = 0x0611C2;
inline constexpr u32 TownTeleport_Planet2 = 0x06120A;
inline constexpr u32 DungeonExit_Tbl = 0x061212;
inline constexpr u32 Place_Names = 0x2AB8A2;
inline constexpr u32 PlaceList_EndScript = 0x2AA892;
inline constexpr u32 TechTeleport_MessageTbl = 0x060B26;
inline constexpr u32 ItemTeleport_MessageTbl = 0x05CB66;
// The equipment windows' cells (besides Equip_ShownRecord and the party
// size word Menu_PartySize): the shown member's four items with one changed
// for a preview, the bag items the member may equip in bag order with
// their count, the candidate pages (last page, last row on it, the page
// shown; over the party overview's attribute words), the shown member's id,
// the page windows open for the next rebuild to close, the bag count for
// the room tests, the candidate under the cursor (word, id in the low
// byte), a byte cleared with Equip_Flags, the flags and the ids displaced
// by a change.
inline constexpr u32 Equip_Trial = ORBT_OVERLAY(MacroEdit_State, 0);  // 4 x u8
inline constexpr u32 Equip_Candidates = 0xFFE380;       // 40 x u8
inline constexpr u32 Equip_CandidateCount = 0xFFE3A8;   // u16
inline constexpr u32 Equip_LastPage = ORBT_OVERLAY(Overview_Attributes, 0);  // u16
inline constexpr u32 Equip_LastRow = Overview_Attributes + 2;   // u16
inline constexpr u32 Equip_Page = Overview_Attributes + 4;      // u16, 0-4
inline constexpr u32 Equip_ShownChar = 0xFFE3F2;       // u16 character id
inline constexpr u32 Equip_PagesOpen = 0xFFE3F7;       // u8
inline constexpr u32 Equip_BagCount = 0xFFE3F8;        // u16
inline constexpr u32 Equip_Candidate = 0xFFE3FA;       // u16
inline constexpr u32 Equip_FlagsPair = 0xFFE3FC;       // u8, cleared with Equip_Flags
// u8: 2 a change was made (the statistics window hands on to the equipment
// window, which rebuilds the list), 1 the equipment window's slot cursor
// takes the focus, 0 neither.
inline constexpr u32 Equip_Flags = 0xFFE3FD;
inline constexpr u32 Equip_Displaced = 0xFFE3FE;       // u8 item id, 0 none
inline constexpr u32 Equip_Displaced2 = 0xFFE3FF;      // u8 slot 2's, by a two-handed one
// By the equipment window's slot cursor (0-3: slots 3, 1, 2, 4): the
// CharStats offset of the slot, read to find the item and to clear it.
inline constexpr u32 EquipSlot_ReadTbl = 0x05F17A;
inline constexpr u32 EquipSlot_ClearTbl = 0x05FD04;
// Seven 4-byte branch entries by equipment type 1-7 (entry 4 (type - 1)).
inline constexpr u32 EquipItemType_Entries = 0x05F6AE;
// The equipment windows' texts: the member choice's line below its rows,
// the statistics window's labels, the two-handed mark, an empty slot, the
// no-candidates and bag-full messages, a candidate page's line below its
// rows, and blanks over a row's first column.
inline constexpr u32 EquipMembers_EndScript = 0x2AA02E;
inline constexpr u32 EquipStats_Labels = 0x2AA034;
inline constexpr u32 Equip_TwoHandedMark = 0x2AA070;
inline constexpr u32 Equip_EmptySlotText = 0x2AA078;
inline constexpr u32 Equip_NoCandidatesText = 0x2AA084;
inline constexpr u32 Equip_BagFullText = 0x2AA098;
inline constexpr u32 EquipList_EndScript = 0x2AA0B2;
inline constexpr u32 Equip_RowBlankScript = 0x2AA0B8;

// The status pages' cells (Status_Work): the shown member's id and record
// offset (the equipment windows' Equip_ShownChar and Equip_ShownRecord),
// the counts of the two skill lists (u16), the lists in battle and outside
// battle (16 bytes each, ids in record order, 0 = none).
inline constexpr u32 Status_BattleSkillCount = ORBT_OVERLAY(Overview_StatusTexts, 0);
inline constexpr u32 Status_CampSkillCount = 0xFFE3C2;
inline constexpr u32 Status_BattleList = 0xFFE3D0;
inline constexpr u32 Status_CampList = ORBT_OVERLAY(Overview_Attributes, 0);
// The order command's cells (Order_Work): the pick history (pairs {id,
// place taken from}, A3 past the last), the members still to place and the
// new order (5 bytes each, 0xFF after the last), the count still to place,
// the party size, size - 1, the count placed and the new order's window
// (u16 each); the to-place list is repacked through MenuList_State.
inline constexpr u32 Order_History = ORBT_OVERLAY(Status_BattleList, 0);
inline constexpr u32 Order_ToPlace = ORBT_OVERLAY(Overview_Attributes, 0);
inline constexpr u32 Order_NewOrder = 0xFFE3E5;
inline constexpr u32 Order_LeftCount = 0xFFE3F6;
inline constexpr u32 Order_Size = ORBT_OVERLAY(Equip_BagCount, 0);
inline constexpr u32 Order_SizeLess1 = ORBT_OVERLAY(Equip_Candidate, 0);
inline constexpr u32 Order_PlacedCount = ORBT_OVERLAY(Equip_FlagsPair, 0);
inline constexpr u32 Order_NewOrderWindow = ORBT_OVERLAY(Equip_Displaced, 0);
// The talk command: its records {u8 event flag, u8 talk entry}, the first
// whose flag is set choosing, ended by the word 0xFFFF; the two Kosinski
// banks of the party's conversations (entries below kTalk_HighBankFirst in
// the first, the rest in the second, each counted from its bank's start);
// the label of a party and of a member alone.
inline constexpr u32 Talk_FlagTable = 0x05DF52;
inline constexpr u32 Talk_BankLow = 0x1F4F70;
inline constexpr u32 Talk_BankHigh = 0x1F5A70;
inline constexpr u32 kTalk_HighBankFirst = 26;
inline constexpr u32 Talk_LabelText = 0x2AA0BA;
inline constexpr u32 Talk_LabelTextSolo = 0x2AA0C0;
// The map and flag of the one talk that the table does not choose: there,
// until the flag is set, entry kTalk_OverrideEntry.
inline constexpr u16 kTalk_OverrideMap = 0x00FE;
inline constexpr u8 kTalk_OverrideFlag = 0xE7, kTalk_OverrideEntry = 0x32;
// The state command's choice window contents; the order command's line
// below its list and the message of a member alone (the list's row mark is
// the item target list's); the party objects' looks by character id (longs:
// art source, animation table).
inline constexpr u32 StateOptions_Script = 0x2AA3B4;
inline constexpr u32 Order_EndScript = 0x2AA436;
inline constexpr u32 Order_AloneScript = 0x2AA470;
inline constexpr u32 Order_ArtTbl = 0x05E732;
inline constexpr u32 Order_AnimTbl = 0x05E75E;
// The status pages: the member list's line below its rows (its rows are
// marked with ItemTarget_RowScript); the portraits by character id (longs:
// Nemesis art to tile kStatus_PortraitTile on, a 10 x 10 map of name-table
// words); the characters' labels (each ended by 0xFF, CharStats + 0x06
// chooses); a number per character (words, 0 none); the page's label
// scripts and the empty slot (the second hand of a two-handed weapon shows
// Equip_TwoHandedMark).
inline constexpr u32 Status_EndScript = 0x2AA42E;
inline constexpr u32 Status_PortraitArtTbl = 0x05D548;
inline constexpr u32 Status_PortraitMapTbl = 0x05D574;
inline constexpr u16 kStatus_PortraitTile = 0x0580;
inline constexpr u32 Char_LabelList = 0x2A8DD8;
inline constexpr u32 Char_StatusNumberTbl = 0x2A8E12;
inline constexpr u32 Status_LabelsScript = 0x2AA3C6;
inline constexpr u32 Status_StatsScript = 0x2AA3E6;
inline constexpr u32 Status_EmptySlotScript = 0x2AA43C;
// The experience window: its labels; per character id the level of its
// first per-level record (bytes) and the address of those 22-byte records
// (longs; the first long of level L's is the experience that reaches L + 1).
inline constexpr u32 StatusExp_Script = 0x2AA422;
inline constexpr u32 Status_FirstLevelTbl = 0x05D72E;
inline constexpr u32 Status_LevelRecTbl = 0x05D73A;
inline constexpr u32 kLevelRec_Size = 22;
// The technique and skill pages' titles (in battle, outside battle) and
// the mark between a skill's uses left and its full count.
inline constexpr u32 StatusTech_BattleTitle = 0x2AA446;
inline constexpr u32 StatusTech_CampTitle = 0x2AA450;
inline constexpr u32 StatusSkill_BattleTitle = 0x2AA45A;
inline constexpr u32 StatusSkill_CampTitle = 0x2AA464;
inline constexpr u32 StatusSkill_UsesMark = 0x2AAA44;  // the skill list windows' mark too

// The battle-macro editor's cartridge data: the erase question, the line
// under a member list (step s at + 2 s), the messages of an empty candidate
// list (the words after the member's name; the item one is
// ItemMessage_Script), the set-up question and the message for a party of
// one.
inline constexpr u32 MacroErase_Question = 0x2AA304;
inline constexpr u32 MacroEdit_StepTexts = 0x2AA32A;
inline constexpr u32 MacroNoTech_Words = 0x2AA84A;
inline constexpr u32 MacroNoSkill_Words = 0x2AAA06;
inline constexpr u32 MacroSetup_Question = 0x2AA334;
inline constexpr u32 MacroAlone_Message = 0x2AA356;

// ==== the system window's settings windows ==========================================
// The speed windows' contents (both) and prompts, the layout window's two
// contents texts, its prompt and the message after a layout is chosen.
inline constexpr u32 Settings_SpeedText = 0x2AA53E;
inline constexpr u32 Settings_MessageSpeedPrompt = 0x2AA55E;
inline constexpr u32 Settings_BattleSpeedPrompt = 0x2AA574;
inline constexpr u32 Settings_LayoutText = 0x2AA58A;
inline constexpr u32 Settings_LayoutText2 = 0x2AA618;
inline constexpr u32 Settings_LayoutPrompt = 0x2AA620;
inline constexpr u32 Settings_LayoutChosenText = 0x2AA638;

// ==== the save block after the event flags ============================================
// The four flag arrays of 32 bytes (EventFlags at 0xFFF100 first): flag n is
// bit 7 - (n mod 8) of byte n div 8. Saved games and the host's weather
// read this layout.
inline constexpr u32 FlagArray_Bytes = 32;
inline constexpr u32 TempEveFlags = 0xFFF140;
// Party_Members (0xFFF40A, in the kernel's map): five character ids, the
// first negative byte ends the party; place n owns object slot n.
inline constexpr u32 Party_Places = 5;
inline constexpr u32 Inventory_Size = 40;
inline constexpr u32 Vehicle_Mode = 0xFFF43C;  // u16, 0 on foot
inline constexpr u32 CharStats_Size = 0x80;
// A character's HP and maximum HP (words) and status byte in its CharStats
// record; the field reads and changes the poisoned, paralysed and down bits
// (bit numbers).
inline constexpr u32 CharStat_HP = 0x0E;
inline constexpr u32 CharStat_MaxHP = 0x10;
inline constexpr u32 CharStat_Status = 0x16;
inline constexpr u32 CharStatus_Poisoned = 0, CharStatus_Paralysed = 1, CharStatus_Down = 2;

// ==== talking and examining: the interaction's cartridge tables =====================
// By the leader's facing word (0, 4, 8, 12): pairs of s8 (dx, dy) at
// + facing / 2, single bytes at + facing / 4.
inline constexpr u32 Interaction_DirCodeTbl = 0x058D4C;     // u8: direction code, low 4 bits
inline constexpr u32 Interaction_AreaPointTbl = 0x058EAE;   // (dx, dy): the area test point
inline constexpr u32 Interaction_ChunkPointTbl = 0x058F0A;  // (dx, dy): the chunk test point
inline constexpr u32 Interaction_CounterCellTbl = 0x059158; // u8: Field_AroundTypes cell
                                                            //   from + 2, low 4 bits
inline constexpr u32 Interaction_CounterPointTbl = 0x05915C;  // (dx, dy): across the counter
// Seven s16 offsets from the table, the handlers an area or chunk selects.
inline constexpr u32 Interaction_HandlerTbl = 0x058836;
// Seven longs, Kosinski dialogue sets: one per Flight_Destination 0-5, and set 6
// for planet 0's strings 0x7F-0xFF.
inline constexpr u32 Interaction_DialogueSets = 0x058934;
// s16 offsets from the table by the map's chunk set, each to a list of
// 6-byte records {u8 chunk number (0 ends), u8 unused, u32 parameter}.
inline constexpr u32 Interaction_ChunkTable = 0x058F12;
inline constexpr u32 ChunkRec_Chunk = 0, ChunkRec_Param = 2, ChunkRec_Size = 6;
// u16 Event_Request values by the GetEvent handler's parameter.
inline constexpr u32 Interaction_EventTbl = 0x064F22;
// One text script per character id, separated by 0xFF: the leader's
// remark when nothing is in front.
inline constexpr u32 Interaction_NothingTexts = 0x1FE660;
// The text printed after the amount of money found, ended by 0xFF.
inline constexpr u32 MoneyFound_Suffix = 0x2AAACA;
// Interaction_AreaRecord, 10 bytes, in the list at
// MapSection_InteractionAreas; 0xFFFF at + 0 ends the list.
inline constexpr u32 Area_X = 0;        // u16 left edge in 8-pixel units
inline constexpr u32 Area_Y = 2;        // u16 top edge in 8-pixel units
inline constexpr u32 Area_Test = 4;     // u16 XYRangeJmpTbl entry
inline constexpr u32 Area_FlagKind = 6; // u8 0 EventFlags, 1 ChestFlags, else TempEveFlags
inline constexpr u32 Area_Flag = 7;     // u8 flag number; kind 0 number 0 = no flag
inline constexpr u32 Area_Handler = 8;  // u8 Interaction_HandlerTbl entry 0-6
inline constexpr u32 Area_Param = 9;    // u8
inline constexpr u32 Area_Size = 10;
// The chest record bytes the map copies into a chest object's slot (the
// chest types are kChestType1 and kChestType2 above).
inline constexpr u32 Chest_IsMoney = 0x39;  // u8 0 an item, else money
inline constexpr u32 Chest_Flag = 0x3A;     // u8 ChestFlags number
inline constexpr u32 Chest_Contents = 0x3B; // u8 item id or money in hundreds
// Map objects from this slot on are the ones the player can talk to.
inline constexpr u32 kFirstMapObjectSlot = 12;
// What the examined chest object holds besides the record bytes: its
// animation word (4 open, 0 closed) and the chest's kind byte (0 or not,
// which names it).
inline constexpr u32 Chest_Kind = 0x38;     // u8
inline constexpr u16 kChestAnimOpen = 4, kChestAnimClosed = 0;
// The item-found routine and its bag-full dialogue: the end flag and the
// focus flag in Field_ShopNumber's two bytes, and their cells in Menu_Work
// (the party size word Menu_PartySize is CalcWinIDAndCharNum's).
inline constexpr u32 ChestMenu_Done = ORBT_OVERLAY(Field_ShopNumber, 0);       // u8 0xFF: the dialogue
                                                                               //   is over
inline constexpr u32 ChestMenu_BagFocus = ORBT_OVERLAY(Field_ShopNumber, 1);   // u8 0xFF: the bag list
                                                                               //   had the focus once
inline constexpr u32 ChestMenu_ChoseFound = ORBT_OVERLAY(Menu_PartySize, 8);   // u8 0xFF the found
                                                                               //   item picked, 0 a
                                                                               //   bag item
inline constexpr u32 ChestMenu_ChosenItem = ORBT_OVERLAY(Menu_PartySize, 10);  // u16 the picked item
inline constexpr u32 ChestMenu_BagPage = ORBT_OVERLAY(Menu_PartySize, 12);     // u16 bag page 0-4
inline constexpr u32 ChestMenu_FoundItem = ORBT_OVERLAY(Menu_PartySize, 14);  // u16 the found item
// The find's texts: an emptied chest, the chest's name by kind and the text
// after it, the taken item's ending, the bag-full message, the dialogue's
// prompt, the refusal of a kept bag item, the choices (bag item, found
// item), the throw-away questions (bag item, found item), the endings of a
// left found item, a thrown bag item, the found item taken instead of a
// thrown one, a used item, the found item taken instead of a used one.
inline constexpr u32 Found_EmptyText = 0x2AA70A;
inline constexpr u32 Found_ChestName0 = 0x2AA71E;
inline constexpr u32 Found_ChestName1 = 0x2AA724;
inline constexpr u32 Found_ChestSuffix = 0x2AA728;
inline constexpr u32 Found_TakenEnding = 0x2AA73A;
inline constexpr u32 Found_BagFullText = 0x2AA748;
inline constexpr u32 ChestMenu_PromptText = 0x2AA75A;
inline constexpr u32 ChestMenu_KeptText = 0x2AA776;
inline constexpr u32 ChestMenu_BagChoices = 0x2AA81E;
inline constexpr u32 ChestMenu_FoundChoices = 0x2AA82C;
inline constexpr u32 ChestMenu_BagQuestion = 0x2AA796;
inline constexpr u32 ChestMenu_FoundQuestion = 0x2AA7FC;
inline constexpr u32 ChestMenu_LeftEnding = 0x2AA7BC;
inline constexpr u32 ChestMenu_ThrownEnding = 0x2AA7DA;
inline constexpr u32 ChestMenu_TakenInsteadEnding = 0x2AA7CC;
inline constexpr u32 ChestMenu_UsedEnding = 0x2AA7E6;
inline constexpr u32 ChestMenu_TakenForUsedEnding = 0x2AA7F0;
// Longs by item id from kChestMessage_FirstId: the address one byte before
// the use message of a found item.
inline constexpr u32 Chest_MessageTable = 0x0678BE;
inline constexpr u8 kChestMessage_FirstId = 125;

// ==== the town counters: the shop routine's cells and cartridge tables ===============
// TownService_Table: 8-byte records {u16 map, u16 X, u16 Y, u16 service
// word}, searched in order by map and the exact position of the object the
// party talks to; a map word of 0xFFFF ends it. The service word goes whole
// into Field_ShopNumber.
inline constexpr u32 TownService_Table = 0x068394;
inline constexpr u32 TownService_RecordSize = 8;
// Field_ShopNumber's bytes: the counter kind (0 inn, 1 shop, 2 special
// counter; any other value is served as an inn) and the counter number.
inline constexpr u32 Shop_Kind = ORBT_OVERLAY(Field_ShopNumber, 0);
inline constexpr u32 Shop_Number = Field_ShopNumber + 1;
inline constexpr u8 kShopKind_Inn = 0, kShopKind_Shop = 1, kShopKind_Special = 2;
// The special counter that sells without the buy or sell choice.
inline constexpr u8 kShop_DirectCounter = 29;
// The counter tables, by counter number n: Inn_InfoTable 2 bytes {text
// variant, price per party member}; Shop_InfoTable 2 bytes {text variant,
// name index}; Shop_NameTable longs, the name texts by name index (ended by
// 0xFF); Shop_ItemLists the counters' item id lists, each ended by 0xFF;
// Shop_PictureTable longs by kind x 4 (kind 2 takes the shops' entry 4),
// each a table of longs by n x 4 naming the Nemesis art of the picture.
inline constexpr u32 Shop_PictureTable = 0x067FFE;
inline constexpr u32 Inn_InfoTable = 0x068112;
inline constexpr u32 Shop_InfoTable = 0x068136;
inline constexpr u32 Shop_NameTable = 0x068198;
inline constexpr u32 Shop_ItemLists = 0x0681A4;
// Fifteen tables of four longs, one long per text variant: the counter's
// messages (texts for RunText; those copied into a composed message end
// with 0xFF). Message n's table is at Shop_MessageTables + 16 n.
inline constexpr u32 Shop_MessageTables = 0x0682A4;
inline constexpr u8 ShopMsg_Goodbye = 0, ShopMsg_BuyDeclined = 1, ShopMsg_SaleAfterName = 2,
                    ShopMsg_SaleAfterPrice = 3, ShopMsg_SaleDeclined = 4, ShopMsg_BagFull = 5,
                    ShopMsg_NoMoney1 = 6, ShopMsg_NoMoney2 = 7, ShopMsg_BuyDone = 8,
                    ShopMsg_BuyAfterName = 9, ShopMsg_SellPrompt = 10, ShopMsg_AnythingElse = 11,
                    ShopMsg_NothingToSell = 12, ShopMsg_SellPromptAgain = 13,
                    ShopMsg_CannotSell = 14;
// The counters' fixed texts: the buy or sell choice's contents, the shop
// greeting's parts before and after the shop's name (text variant 0, and
// any other), the special counters' greetings, the inn's greeting and the
// part of its price message after the number (variant 0, any other).
inline constexpr u32 Shop_ChoiceText = 0x2AE1AE;
inline constexpr u32 Shop_GreetingHead = 0x2AC26E;
inline constexpr u32 Shop_GreetingHeadAlt = 0x2AC49C;
inline constexpr u32 Shop_GreetingTail = 0x2AC284;
inline constexpr u32 Shop_GreetingTailAlt = 0x2AC4AC;
inline constexpr u32 Counter29_Greeting = 0x2AC6B4;
inline constexpr u32 SpecialCounter_Greeting = 0x2AC6DA;
inline constexpr u32 Inn_Greeting = 0x2AC0DE;
inline constexpr u32 Inn_GreetingAlt = 0x2AC1B2;
inline constexpr u32 Inn_PriceTail = 0x2AC0F8;
inline constexpr u32 Inn_PriceTailAlt = 0x2AC1CC;
// The counter picture: its art unpacked to VRAM from this tile, placed by
// the portraits' 6 x 6 tile map (Text_SpeakerMap) at screen cell (6, 7).
inline constexpr u16 kShopPictureTile = 0x055C;
// The counter's cells in Menu_Work (0xFFE3E0-0xFFE3FF; over the camp
// menu's names): the sell pages (bag count, page shown, last index on the
// last page, last page), the inn's price, the text variant (0-3: the long
// of every message table used), the shop's name index, the item list
// (ROM address; at an inn the word CalcWinIDAndCharNum writes, the party
// size), its length, the buy-list row described (0x00FF none), the price
// under the cursor or offered, the bag count at a purchase, the item
// offered for sale, bit 0 the sell pages reopen after a sale, bit 0 the
// equipment window is open over the buy list.
inline constexpr u32 ShopMenu_Work = ORBT_OVERLAY(Overview_Attributes, 0);
inline constexpr u32 ShopMenu_SellCount = ORBT_OVERLAY(ShopMenu_Work, 0x00);      // u16
inline constexpr u32 ShopMenu_SellPage = ORBT_OVERLAY(ShopMenu_Work, 0x02);       // u16, 0-4
inline constexpr u32 ShopMenu_SellLastEntry = ORBT_OVERLAY(ShopMenu_Work, 0x04);  // u16 (count - 1) & 7
inline constexpr u32 ShopMenu_SellLastPage = ShopMenu_Work + 0x06;                // u16 (count - 1) >> 3
inline constexpr u32 ShopMenu_InnPrice = ShopMenu_Work + 0x0C;                    // u16
inline constexpr u32 ShopMenu_Variant = ShopMenu_Work + 0x0E;                     // u8
inline constexpr u32 ShopMenu_NameIndex = ShopMenu_Work + 0x0F;                   // u8
inline constexpr u32 ShopMenu_ItemList = ORBT_OVERLAY(ShopMenu_Work, 0x10);       // u32
inline constexpr u32 ShopMenu_ItemCount = ORBT_OVERLAY(ShopMenu_Work, 0x14);      // u16, 1-6
inline constexpr u32 ShopMenu_Described = ORBT_OVERLAY(ShopMenu_Work, 0x16);      // u16 row, 0x00FF none
inline constexpr u32 ShopMenu_Price = ORBT_OVERLAY(ShopMenu_Work, 0x18);          // u16
inline constexpr u32 ShopMenu_BagCount = ORBT_OVERLAY(ShopMenu_Work, 0x1A);       // u16
inline constexpr u32 ShopMenu_SaleItem = ORBT_OVERLAY(ShopMenu_Work, 0x1C);       // u8 item id
inline constexpr u32 ShopMenu_SellAgain = ORBT_OVERLAY(ShopMenu_Work, 0x1D);      // u8, bit 0
inline constexpr u32 ShopMenu_EquipOpen = ORBT_OVERLAY(ShopMenu_Work, 0x1E);      // u8, bit 0
// Where the counter composes its messages (greetings, the inn's price, the
// purchase question; cleared on entry, 32 bytes) and the sale question.
inline constexpr u32 Shop_TextBuffer = ORBT_OVERLAY(MenuList_State, 0);
inline constexpr u32 Shop_SaleTextBuffer = ORBT_OVERLAY(MacroEdit_State, 0);
// The counter's cursors are the window state's bytes: Window_Choice2 the buy
// or sell choice (and the inn's yes or no), Window_Choice3 the buy list and
// sell pages' row, Window_TargetCursor the purchase and sale yes or no.
// The buy list's and sell pages' texts (a buy-list row is marked with
// ItemTarget_RowScript, a sell-page row with ItemList_RowScript, and the
// equipment window's line below the names is ItemLook_EquipScript): the item
// descriptions shown under the buy list (entry id - 1, each ended by 0xFF)
// and the goodbye of the counter that sells without the choice.
inline constexpr u32 Shop_ItemDescriptions = 0x2AC944;
inline constexpr u32 Counter29_Goodbye = 0x2AC674;

// ==== the place-name window ========================================================
// PlaceName_Table: 6-byte records searched in order, the first whose map
// and previous map match chooses; a map word of 0xFFFF ends the table.
inline constexpr u32 PlaceName_Table = 0x0664BC;
inline constexpr u32 PlaceRec_Map = 0;        // u16, against Field_MapNumber
inline constexpr u32 PlaceRec_PrevMap = 2;    // u16, against Field_PrevMapNumber
inline constexpr u32 PlaceRec_NameIndex = 4;  // u8, the name after that many 0xFE in Place_Names
inline constexpr u32 PlaceRec_Area = 5;       // u8: below 0x80 the TownFlags flag to set,
                                              //   kPlaceArea_None none, else 0x80 + dungeon
inline constexpr u32 PlaceRec_Size = 6;
inline constexpr u8 kPlaceArea_None = 0xFE;
// While the name is shown (MenuList_State, cleared when the routine starts):
// the frames left (u16), the record's name index (u8) and the name's
// address (u32).
inline constexpr u32 PlaceName_Countdown = ORBT_OVERLAY(MenuList_State, 0);
inline constexpr u32 PlaceName_Index = ORBT_OVERLAY(MenuList_State, 2);
inline constexpr u32 PlaceName_Text = ORBT_OVERLAY(MenuList_State, 4);

// ==== the world-map screen (field routine 0x20) =====================================
// The picture of a whole overworld, by bit 0 of the map number: a grid of
// 128 rows of 128 bytes, one byte per 2 x 2 pixels, read from where the
// overworld's background pieces start.
inline constexpr u32 WorldMap_Grid[2] = {Overworld_BGPieceTbl[0], Overworld_BGPieceTbl[1]};
inline constexpr u32 kWorldMapGridBytes = 0x4000;
// By a grid byte: one byte of two 4-bit pixels (left in the high nibble),
// for both pixel rows of the block.
inline constexpr u32 WorldMap_ColourTbl[2] = {0x066986, 0x066A5A};
// 16 pairs of signed bytes {X step, Y step} in pixels a frame, by the
// direction bits of Joypad_Held.
inline constexpr u32 WorldMap_ScrollSteps = 0x0668CA;
// The caption window's contents scripts.
inline constexpr u32 WorldMap_Caption[2] = {0x066B02, 0x066B08};
// While the picture is built: eight grid rows, and the 64 tiles made of them.
inline constexpr u32 WorldMap_GridRows = ORBT_OVERLAY(Shared_RAM, 0);
inline constexpr u32 WorldMap_Tiles = Shared_RAM + 0x400;

// ==== the inn's rest ===================================================================
// The inn's texts (variant 0, any other variant): going to sleep, the
// morning after, the rest declined; too little money is one text for both.
inline constexpr u32 Inn_SleepText = 0x2AC148;
inline constexpr u32 Inn_SleepTextAlt = 0x2AC21C;
inline constexpr u32 Inn_MorningText = 0x2AC166;
inline constexpr u32 Inn_MorningTextAlt = 0x2AC236;
inline constexpr u32 Inn_DeclineText = 0x2AC18E;
inline constexpr u32 Inn_DeclineTextAlt = 0x2AC24E;
inline constexpr u32 Inn_NoMoneyText = 0x2AC11A;
// The inn whose night can hold the story's scene, and the event flags
// that, either set, leave it out.
inline constexpr u16 kInn_NightSceneCounter = 0x0006;
inline constexpr u8 kInn_NightSceneFlagA = 0x42, kInn_NightSceneFlagB = 0x46;
// Kept while the night scene runs over the inn's windows: Palette_Target
// (64 colours), and the inn's price, Field_ShopNumber and text variant
// words.
inline constexpr u32 Inn_PaletteSave = 0xFF1300;
inline constexpr u32 Inn_SavedPrice = 0xFF1400;    // u16
inline constexpr u32 Inn_SavedCounter = 0xFF1402;  // u16
inline constexpr u32 Inn_SavedVariant = 0xFF1404;  // u16

// ==== field names for memory the kernel names first ================================
// the save block opens with the flag arrays
inline constexpr u32 EventFlags = ORBT_OVERLAY(Save_Block, 0);
inline constexpr u32 MenuList_Page = MenuList_State + 6;  // u16: the page shown
inline constexpr u32 MenuList_Count = ORBT_OVERLAY(MenuList_State, 0);  // u16
inline constexpr u32 MenuList_LastPage = MenuList_State + 2;   // u16 (count - 1) >> 3
inline constexpr u32 MenuList_LastIndex = MenuList_State + 4;  // u16 (count - 1) & 7
// The technique and skill lists' ids, eight a page.
inline constexpr u32 MenuList_Entries = MenuList_State + 0x10;
// While the field runs, Shared_RAM holds the map's 256 chunk records of 32
// bytes.
inline constexpr u32 Map_ChunkDefs = ORBT_OVERLAY(Shared_RAM, 0);
// Work area of the map effects in Scratch_RAM.
inline constexpr u32 Map_WorkBuf = ORBT_OVERLAY(Scratch_RAM, 0);
// The art the map load unpacks into RAM (and a ridden vehicle's art): the
// tile-animation slots and some object types take their frames from here.
inline constexpr u32 Map_RamArt = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 RNG_Byte = RNG_Seed + 1;  // the byte read after each draw
// The leader's pixel position as the save window stores it: words X, Y.
inline constexpr u32 Save_LeaderPos = Save_Location + 4;
// The sprite builder's state between objects lives in the first four bytes
// of Palette_Sent, so the frame wait after every build finds the palette
// changed and sends it again. The builder sets both with one long store.
// u16: low byte = next link
inline constexpr u32 Field_SpriteNextLink = ORBT_OVERLAY(Palette_Sent, 0);
inline constexpr u32 Field_SpriteWritePtr = Palette_Sent + 2;  // u16: low word of the next entry
inline constexpr u32 kSpriteBuildStart = 0x0001FC00;           // link 1, entry 0
