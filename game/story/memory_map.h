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
