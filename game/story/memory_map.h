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
inline constexpr u32 VidoWaiting_Obj = Field_ObjectTable + 12 * 0x40;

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
inline constexpr u32 Wreckage_SwapOffset = Field_ShopNumber;  // u16
// The earthquake's shake phase (0 or 1) in the same word, and its frame
// count, whose low two bits 0 request the rumble, in the map's first
// animation counter.
inline constexpr u32 Quake_ShakePhase = Field_ShopNumber;   // u16
inline constexpr u32 Quake_RumbleCount = Map_AnimCounterA;  // u8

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
inline constexpr u32 Event_AnimFrame = Map_AnimCounterA;
inline constexpr u32 Event_AnimPhase = Map_AnimCounterB;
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

// ==== Recovery and town events ===============================================
// The two conversations' person, the fainting priest and the invisible
// block he leaves behind him.
inline constexpr u32 TownTalker_Obj = Field_ObjectTable + 12 * 0x40;
inline constexpr u32 FaintingPriest_Obj = Field_ObjectTable + 21 * 0x40;
inline constexpr u32 PriestBlock_Obj = Field_ObjectTable + 22 * 0x40;
// The inn's night scene: its two figures, and the five party sprite X
// words it keeps while the party is hidden (just above the inn's own saved
// words).
inline constexpr u32 InnNight_Figure1_Obj = Field_ObjectTable + 15 * 0x40;
inline constexpr u32 InnNight_Figure2_Obj = Field_ObjectTable + 16 * 0x40;
inline constexpr u32 InnNight_SpriteXSave = Inn_SavedVariant + 2;  // 5 words, party slots 0-4
// Nemesis art of the scene's picture, unpacked to VRAM tile 0x055C.
inline constexpr u32 InnNight_PictureArt = 0x29DE1E;
