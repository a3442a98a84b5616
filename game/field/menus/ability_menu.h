// What the camp menu's technique and skill windows share: their window
// ids, the ability record fields they read, their cartridge scripts and
// message tables, and the acting member (the party slot in Window_Choice2).
#pragma once

#include "game/battle/memory_map.h"
#include "game/field/field_windows.h"

// Window ids of the camp menu's group. A page p of the technique list is
// kTechWin_ListBase + 8 p, plus 7 - the last index on the last page; the
// skill list has one page, kSkillWin_ListBase + 7 - the last index. The
// target windows add the party's empty places.
inline constexpr u16 kTechWin_ListBase = 0x51, kTechWin_Targets = 0x61, kTechWin_Message = 0x65,
                     kTechWin_PlaceList = 0x66, kTechWin_TeleportMessage = 0x75,
                     kTechWin_Used = 0x76, kTechWin_Amounts = 0x77;
inline constexpr u16 kSkillWin_ListBase = 0x80, kSkillWin_Targets = 0x88,
                     kSkillWin_Message = 0x8C, kSkillWin_Used = 0x8D, kSkillWin_Amounts = 0x8E;

// TechData and SkillData records (8 bytes, id n at + 8 n): byte + 1 a
// technique's TP cost, byte + 2 high nibble where it may be used, low
// nibble the target kind (bit 0 the whole party).
inline constexpr u32 kAbilityRecordSize = 8;
inline constexpr u32 AbilityRec_Cost = 1, AbilityRec_Range = 2;
inline constexpr u8 kAbilityOutsideBattle = 0x20;
inline constexpr u32 kTechSlots = 16, kSkillSlots = 8;

// The techniques that teleport: to a visited town, out of the dungeon.
inline constexpr u8 kTech_TownTeleport = 39, kTech_DungeonEscape = 40;

// Menu_Selection's message index for the message windows.
inline constexpr u8 kAbilityMsg_Nothing = 0, kAbilityMsg_Paralysed = 1, kAbilityMsg_Down = 2,
                    kAbilityMsg_NotEnoughTP = 2, kAbilityMsg_NoUses = 3;

// Scripts: below the member rows of the member and target windows, below
// the list's last row, the skill list's uses column.
inline constexpr u32 TechMembers_EndScript = 0x2AA83A;
inline constexpr u32 SkillMembers_EndScript = 0x2AA9F6;
inline constexpr u32 TechList_EndScript = 0x2AA840;
inline constexpr u32 SkillList_EndScript = 0x2AA9FC;
inline constexpr u32 SkillTargets_EndScript = 0x2AAA02;
// The message windows' texts, longs by the message index (three for
// techniques, four for skills).
inline constexpr u32 TechMessage_Tbl = 0x060772;
inline constexpr u32 SkillMessage_Tbl = 0x061AC4;

// The acting member's character id and CharStats record.
inline u8 acting_member() { return rd8(Party_Members + rd8(Window_Choice2)); }
inline u32 acting_record() { return CharStats + CharStats_Size * acting_member(); }
