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
