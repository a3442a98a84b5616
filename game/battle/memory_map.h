// The battle's RAM cells and cartridge tables, each under one name at its
// address, with the layout of the records that live there. The battle's
// routines, its objects, its messages and the host side's modern battle
// menus all read this RAM at these addresses, so every offset here is part
// of the interface.
//
// A cell lives in the map of the first area that uses it: cells the kernel
// or the field uses too (Battle_RasterActive, Battle_NemQueueHold,
// Battle_EnemySpriteSlot, Field_BattleRequest, Vehicle_Mode, Party_Members,
// CharStats, ...) are in the kernel's and the field's maps, which this
// header includes, under their names. The battle's names for memory those
// maps name first are defined from their names below.
//
// Widths: "b" byte, "w" word, "l" long, all big-endian. "input" marks what
// is live while commands are entered, "turns" what is live while turns are
// carried out: several stretches hold different things at those times.
#pragma once

#include "game/field/memory_map.h"
#include "runtime/core/types.h"

// =============================================================================
// Work RAM
// =============================================================================

// ---- 0xFF0000-0xFF3FFF: work planes, art copies, window images --------------
// Battle_WindowScratch: a work plane of 64 x 32 cells (128-byte rows) in
// which windows, lists and macro windows are composed before they are
// packed. Loading uses the same RAM as its unpack buffer (formations, the
// encounter grid and groups, the vehicle panel's map).
inline constexpr u32 Battle_WindowScratch = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 Battle_UnpackBuf = ORBT_OVERLAY(Scratch_RAM, 0);
// Battle_PartyMonoArt: 0xFF1000-0xFF23FF, five 1 KB one-colour copies of
// the party members' art, copy n - 1 for party slot n. Written at load by
// F_007DAE; read by the party's damage flashes.
inline constexpr u32 Battle_PartyMonoArt = ORBT_OVERLAY(Scratch_RAM, 0x1000);
inline constexpr u32 Battle_PartyMonoArtSize = 0x400;
// Battle_WindowSave: 0xFF2400-0xFF2A8F, a clean copy of plane A rows 0-20,
// columns 0-39, 80 bytes a row (row r at + 80 r). Windows restore the
// background from it. Rows 15-20 (Battle_FigureRowSave) are the message
// rows; in a vehicle battle they hold the vehicle panel (F_007382),
// elsewhere the party panels and figures.
inline constexpr u32 Battle_WindowSave = 0xFF2400;
inline constexpr u32 Battle_WindowSaveRow = 80;
inline constexpr u32 Battle_FigureRowSave = Battle_WindowSave + 15 * Battle_WindowSaveRow;
// Battle_PaletteObjSlots: 0xFF2A90-0xFF2C8F, 32 palette objects of 16 bytes:
// w routine (0 = free), w, w (loading writes 0), b flags (Battle_LoadPaletteObj
// clears it; bit 1 is cleared in every object it passes), ... Run once a
// battle frame by Battle_UpdatePaletteObjs. Battle_LoadPaletteObj returns
// Battle_PaletteObjSpare when all 32 are in use.
inline constexpr u32 Battle_PaletteObjSlots = 0xFF2A90;
inline constexpr u32 PaletteObj_Size = 16;
inline constexpr u32 PaletteObj_Count = 32;
// The record after the table, which Battle_LoadPaletteObj hands out when all
// 32 are in use; the runner never visits it, and the slots end where it
// starts.
inline constexpr u32 Battle_PaletteObjSpare =
    Battle_PaletteObjSlots + PaletteObj_Count * PaletteObj_Size;
inline constexpr u32 PaletteObj_Routine = 0x00;  // w
inline constexpr u32 PaletteObj_Word4 = 0x04;    // w, 0 from its creator at load
// The party panel window's frame while F_007382 draws it (36 x 6 words).
inline constexpr u32 Battle_PanelFrameBuf = ORBT_OVERLAY(Dialogue_Bank, 0);
// Packed window images: the main options, one-line windows and the macro
// letter window; the member command window and the vehicle skill window;
// the macro character window (to 0xFF371F).
inline constexpr u32 Battle_MainWindowImage = 0xFF3500;
inline constexpr u32 Battle_ComdWindowImage = 0xFF3580;
inline constexpr u32 Battle_MacroCharWindowImage = 0xFF35AA;
// Battle_ListPages: 0xFF3600-0xFF40FF, input: packed page images of the
// technique, skill and item windows (the item pages reach 0xFF40FF). The
// uses below share it at other times.
inline constexpr u32 Battle_ListPages = 0xFF3600;
// Turns: the action-name window's image, 12 x 3 words.
inline constexpr u32 Battle_ActionNameImage = Battle_ListPages + 0x100;
// The macro window: six bytes per macro, the checks of its entries.
inline constexpr u32 Battle_MacroChecks = Battle_ListPages + 0x200;
// Turns: the combination buffers.
inline constexpr u32 Battle_ComboCount = Battle_ListPages + 0x230;       // w
inline constexpr u32 Battle_ComboCandidates = Battle_ListPages + 0x232;  // 16 b
inline constexpr u32 Battle_ComboCodes = Battle_ListPages + 0x250;       // 4 b
inline constexpr u32 Battle_ComboWork = Battle_ListPages + 0x254;        // 3 b, the set-up's

// ---- 0xFF4000-0xFF47FF: the battle work RAM -------------------------------------
// Cleared (512 longs) by GameMode_LoadBattle: the end of the list pages,
// Battle_Vars, Battle_EnemyStats, Battle_Fighters, Battle_VehicleStats.
inline constexpr u32 Battle_WorkRAM = 0xFF4000;
inline constexpr u32 Battle_WorkRAMLongs = 512;

// Battle_Vars (0xFF4100-0xFF41FF): the battle work area. Every cell starts
// at 0 in a new battle.
inline constexpr u32 Battle_Vars = 0xFF4100;
// w: the battle routine, a byte offset into Battle_RoutineTbl (even,
// 0x00-0x22). Written by the battle routines, the input routines, the
// action routines and their objects; read by RunBattleRoutines.
inline constexpr u32 Battle_Routine = ORBT_OVERLAY(Battle_Vars, 0x00);
inline constexpr u32 Battle_NextRoutine = Battle_Vars + 0x02;  // w: the routine after a wait
// w: frames of a wait, counted down; while loading, the scroll-in counter
// (14 down to 0, then below).
inline constexpr u32 Battle_RoutineTimer = Battle_Vars + 0x04;
// w: party position 0-4 whose command is entered (its low byte alone in
// many routines); cleared with Battle_InputRoutine by one long write.
inline constexpr u32 Battle_InputMember = Battle_Vars + 0x06;
// w: input routine, 1-based into Battle_InputRoutineTbl, 0 = none; bit 15 =
// the routine's window is open (set by the routine, masked off by
// RunBattleRoutines2).
inline constexpr u32 Battle_InputRoutine = Battle_Vars + 0x08;
inline constexpr u32 InputRoutine_WindowOpen = 0x8000;
// Battle_Commands: per fighter slot 1-9 at + 4 (slot - 1): b command, b id,
// w target slot (negative = a whole side). Commands: 1 attack, 2 technique,
// 3 skill, 4 item, 5 defend, 6 vehicle attack, 7 vehicle skill; on foot the
// panel drawer rewrites the party's bytes every frame (8 down, 6
// paralysed, 7 asleep, 9 empty position, above 5 back to 0 for a member
// who can act). Cleared (nine longs) at the end of each round.
inline constexpr u32 Battle_Commands = Battle_Vars + 0x0A;
inline constexpr u32 Command_Size = 4;
inline constexpr u32 Command_Code = 0;    // b
inline constexpr u32 Command_Id = 1;      // b
inline constexpr u32 Command_Target = 2;  // w
inline constexpr u32 Cmd_Attack = 1, Cmd_Technique = 2, Cmd_Skill = 3, Cmd_Item = 4, Cmd_Defend = 5,
                     Cmd_VehicleAttack = 6, Cmd_VehicleSkill = 7;
// The icon codes the panel drawer forces for a member who cannot act.
inline constexpr u32 Cmd_IconParalysed = 6, Cmd_IconAsleep = 7, Cmd_IconDown = 8, Cmd_IconEmpty = 9;
// Input: the member's technique list, 16 b (bit 7 = too little TP).
inline constexpr u32 Battle_TechList = Battle_Vars + 0x2E;
// Battle_Action, turns: w turn number (1-based entry of Battle_TurnOrder),
// w actor slot (its low byte alone in many routines), w target slot
// (negative = the whole opposing side), b command (8 = a combination), b
// id (technique, skill, item or combination 1-14), b b further ids.
inline constexpr u32 Battle_Action = Battle_Vars + 0x40;
inline constexpr u32 Battle_TurnNumber = ORBT_OVERLAY(Battle_Action, 0);  // w
inline constexpr u32 Battle_Actor = Battle_Action + 2;                     // w
inline constexpr u32 Battle_Target = Battle_Action + 4;                    // w
inline constexpr u32 Battle_ActionCommand = Battle_Action + 6;             // b
inline constexpr u32 Battle_ActionId = Battle_Action + 7;                  // b
inline constexpr u32 Battle_ActionIds2 = Battle_Action + 8;                // b, b
// Input: (skill id with bit 7 = not usable now, uses left) pairs, 8 x 2 b;
// the same bytes as the turn cells from Battle_Actor on.
inline constexpr u32 Battle_SkillList = ORBT_OVERLAY(Battle_Actor, 0);
// Turns: b count of standing party members, then their slots (5 b).
inline constexpr u32 Battle_StandingMembers = Battle_Vars + 0x4A;
// Turns: per slot 1-9 the hit of the current action: 0xFF not hit, 0 hit, 1
// critical; 0xFF4159-0xFF4161 are set to 0xFF with it.
inline constexpr u32 Battle_TargetResults = Battle_Vars + 0x50;
// Input: item ids, the member's equipped items first, then the bag (44 b).
inline constexpr u32 Battle_ItemList = Battle_Vars + 0x52;
// Turns: per slot 1-9 at + 2 (slot - 1) the signed damage word of the
// current action's hit on that slot, read by Fighter_TakeDamage (and by
// rumble); the same bytes as Battle_ItemList from + 8 on.
inline constexpr u32 Battle_TargetDamage = Battle_Vars + 0x5A;
// Battle_Damage, turns: b result flags of the current hit (non-zero holds
// the end-of-action routines; cleared before each turn); w the damage or
// healing amount (at command-input start: the number of standing members).
inline constexpr u32 Battle_DamageFlags = Battle_Vars + 0x6C;
inline constexpr u32 Battle_DamageAmount = Battle_Vars + 0x6E;
// w: the number of party members readied for command input (F_005380).
inline constexpr u32 Battle_ReadyMembers = ORBT_OVERLAY(Battle_DamageAmount, 0);
// Turns: per slot 1-9 two effect codes for the effect messages at + 2 (slot
// - 1); 0xFF = reached by a combination, 14 = woke up.
inline constexpr u32 Battle_EffectTargets = Battle_Vars + 0x70;
inline constexpr u32 Battle_RangeCode = Battle_Vars + 0x82;       // b, 0-9
inline constexpr u32 Battle_EffectFlags = Battle_Vars + 0x83;     // b
inline constexpr u32 Battle_MessageState = Battle_Vars + 0x84;    // 6 b, the message windows'
inline constexpr u32 Battle_ActionEndDelay = Battle_Vars + 0x8A;  // w, frames
// w: width reached by the window being opened or closed.
inline constexpr u32 Battle_WindowSize = Battle_Vars + 0x8C;
inline constexpr u32 Battle_EffectMsgState = Battle_Vars + 0x8E;  // b, b
// w: input: the item window's build step; after a victory the results
// chain's step, followed by its cells to 0xFF419F.
inline constexpr u32 Battle_ItemBuildStep = Battle_Vars + 0x90;
inline constexpr u32 Battle_ResultsStep = ORBT_OVERLAY(Battle_ItemBuildStep, 0);
// Battle_Cursors: w main option (0 Command, 1 Macro, 2 Run; after a victory
// the level-up display's step); 5 w command cursors (in a vehicle battle
// the first holds the skill line in bits 0-1 and bit 15 = a skill was
// chosen, its low byte the skill cursor); w enemy target (the n-th
// occupied enemy slot); 5 w technique cursors (4 page + line); w ally
// target; 5 w skill cursors; 5 w item cursors (cleared each round).
inline constexpr u32 Battle_Cursors = Battle_Vars + 0xA0;
inline constexpr u32 Battle_MainCursor = ORBT_OVERLAY(Battle_Cursors, 0x00);
inline constexpr u32 Battle_CommandCursors = Battle_Cursors + 0x02;
// b: in a vehicle battle, the line of the vehicle skill chosen (read by
// F_0068C0 as the count of set skill bits to pass).
inline constexpr u32 Battle_VehicleSkillCursor = Battle_CommandCursors + 1;
inline constexpr u32 Battle_EnemyTargetCursor = Battle_Cursors + 0x0C;
inline constexpr u32 Battle_TechCursors = Battle_Cursors + 0x0E;
inline constexpr u32 Battle_AllyTargetCursor = Battle_Cursors + 0x18;
inline constexpr u32 Battle_SkillCursors = Battle_Cursors + 0x1A;
inline constexpr u32 Battle_ItemCursors = Battle_Cursors + 0x24;
// Battle_Rewards: w experience, w money won so far (each saturating at
// 0xFFFF).
inline constexpr u32 Battle_Rewards = Battle_Vars + 0xCE;
inline constexpr u32 Battle_RedCursorTimer = Battle_Vars + 0xD2;  // w, frames of the blink phase
inline constexpr u32 Battle_RedCursorPhase = Battle_Vars + 0xD4;  // w, 0 bright, 1 dim
// w: macro cursor 0-7; bit 15 = a macro was applied.
inline constexpr u32 Battle_MacroNumber = Battle_Vars + 0xD6;
// b: 0xFF when this round's commands come from a macro.
inline constexpr u32 Battle_MacroRound = Battle_Vars + 0xD8;
// Battle_Formation: the 16-byte formation record (Battle_SetupEnemyData).
inline constexpr u32 Battle_Formation = Battle_Vars + 0xF0;
inline constexpr u32 Formation_Agility = 0;     // b, the enemies' side in the surprise roll
inline constexpr u32 Formation_Escape = 1;      // b, 0xF0 or more: no escape
inline constexpr u32 Formation_DropChance = 2;  // b
inline constexpr u32 Formation_DropItem = 3;    // b
inline constexpr u32 Formation_Byte4 = 4;       // b, a thrown-weapon object's
inline constexpr u32 Formation_GroupMask1 = 5;  // b, entries named by slot 10 (bits 0-3)
inline constexpr u32 Formation_GroupMask2 = 6;  // b, entries named by slot 11
inline constexpr u32 Formation_Entries = 7;     // (b enemy id, b placement) pairs, id 0xFF ends
inline constexpr u32 Formation_Size = 16;
// The placement byte: bits 0-6 the screen X (128 + 8 x value), bit 7 the
// second enemy palette line.
inline constexpr u32 Placement_SecondPalette = 0x80;

// Battle_EnemyStats: four statistics blocks of 128 bytes for enemy slots
// 6-9 (block n for formation entry n). Written by F_007F22.
inline constexpr u32 Battle_EnemyStats = 0xFF4200;
// Battle_Fighters: twelve Battle_FighterSlot records of 64 bytes, slot n at
// + 64 (n - 1): party 1-5 (the vehicle in slot 1), enemies 6-9, the two
// enemy-group name windows 10-11, the action-name window 12.
inline constexpr u32 Battle_Fighters = 0xFF4400;
// The vehicle's statistics block in a vehicle battle (FillBattleStats).
inline constexpr u32 Battle_VehicleStats = 0xFF4700;

// Battle_FighterSlot, offsets from the slot's start:
inline constexpr u32 Fighter_Size = 0x40;
inline constexpr u32 Fighter_Count = 12;
// w class: 0 empty; party slots their slot number (1-5), enemies slot + 2
// (8-11), slot 10 class 6, slot 11 class 7, slot 12 class 12; 1-based into
// Battle_FighterClassTbl; zero or negative is never run.
inline constexpr u32 Fighter_Class = 0x00;
// w routine: 1-based into the class's routine list, 0 = none; its low byte
// is often read and written alone.
inline constexpr u32 Fighter_Routine = 0x02;
inline constexpr u32 Fighter_RoutineLow = 0x03;
inline constexpr u32 Fighter_Stats = 0x04;      // l, the statistics block
inline constexpr u32 Fighter_ArtRecord = 0x08;  // l, party: the CharBattleArtTbl record
inline constexpr u32 Fighter_X = 0x0C;          // w, sprite X (128 = the screen's left edge)
inline constexpr u32 Fighter_Vram = 0x0E;       // w, VRAM address of the fighter's tiles
inline constexpr u32 Fighter_KindVram = 0x10;   // w, enemies: VRAM address of the kind's art
// w: enemies and slots 10-11: the enemy id; the vehicle: vehicle number +
// 11; slot 12: the ability id shown. Party: its low byte Fighter_CharId is
// the character id + 1 (the high byte 0).
inline constexpr u32 Fighter_Id = 0x12;
inline constexpr u32 Fighter_CharId = 0x13;
inline constexpr u32 Fighter_KindArt = 0x14;  // l, enemies: RAM of the kind's piece art
inline constexpr u32 Fighter_BodyBuf = 0x18;  // l, enemies: RAM of the kind's body buffer
// w: a timer of the fighter routines, kept 0 in empty party slots.
inline constexpr u32 Fighter_Timer = 0x1C;
// w: enemies: palette bits 0x0020 (line 1) or 0x0040 (line 2).
inline constexpr u32 Fighter_Palette = 0x1E;
// l: party: its one-colour copy in Battle_PartyMonoArt; enemies: the
// kind's two-colour copy.
inline constexpr u32 Fighter_AltArt = 0x20;
// w: ability id of the current action (0 = a plain attack); an enemy's
// chosen action is its low byte.
inline constexpr u32 Fighter_AbilityId = 0x24;
// b: enemies: the behaviour's event bits; bit 3 = ambush (set by the
// surprise roll when the enemies open).
inline constexpr u32 Fighter_EventBits = 0x2A;
inline constexpr u32 FighterEvent_Ambush = 3;
// Slot classes and fixed values of the slots loading fills.
inline constexpr u32 Class_GroupName1 = 6, Class_GroupName2 = 7, Class_FirstEnemy = 8,
                     Class_ActionName = 12;
inline constexpr u32 Slot_FirstEnemy = 6, Slot_GroupName1 = 10, Slot_GroupName2 = 11,
                     Slot_ActionName = 12;
// The name windows' use of their fighter slots (10-12): w the window's
// top-left cell as a byte offset in a 64-cell plane, l the RAM of its
// packed 12 x 3 image, w the width reached while it grows or shrinks, b
// non-zero = the window is not shown. Fighter_Id holds the enemy id (10,
// 11) or the ability id shown (12).
inline constexpr u32 Fighter_NamePlace = 0x0C;   // w
inline constexpr u32 Fighter_NameImage = 0x14;   // l
inline constexpr u32 Fighter_NameWidth = 0x18;   // w
inline constexpr u32 Fighter_NameHidden = 0x20;  // b

// The statistics block (128 bytes): CharStats records, Battle_EnemyStats
// blocks and Battle_VehicleStats share this layout. "In force" is the
// battle value that effects change; "equipped" the value it is restored to.
inline constexpr u32 Stats_Size = 0x80;
inline constexpr u32 Stats_Name = 0x00;    // 14 b (party: ended by 0xFE)
inline constexpr u32 Stats_Kind = 0x06;    // w, party (5 = android)
inline constexpr u32 Stats_Level = 0x08;   // w
inline constexpr u32 Stats_Exp = 0x0A;     // l
inline constexpr u32 Stats_HP = 0x0E;      // w
inline constexpr u32 Stats_MaxHP = 0x10;   // w
inline constexpr u32 Stats_TP = 0x12;      // w (enemies: the byte is EnemyData + 2)
inline constexpr u32 Stats_MaxTP = 0x14;   // w (enemies: the byte is the plain attack's
                                           //   added effect code)
inline constexpr u32 Stats_Status = 0x16;  // b, Status_* bits
// Four statistics as byte triples (base, equipped, in force).
inline constexpr u32 Stats_Stat1 = 0x18;
inline constexpr u32 Stats_Power = 0x1B;    // technique power in force at + 2
inline constexpr u32 Stats_Agility = 0x1E;  // in force at + 2 orders the turns
inline constexpr u32 Stats_Dexterity = 0x21;
inline constexpr u32 Triple_Base = 0, Triple_Equipped = 1, Triple_InForce = 2;
// Word pairs (equipped, in force).
inline constexpr u32 Stats_Attack = 0x24;
inline constexpr u32 Stats_Defence = 0x28;
inline constexpr u32 Stats_MagicDefence = 0x2C;
inline constexpr u32 Pair_Equipped = 0, Pair_InForce = 2;
// 14 susceptibility byte pairs (in force, base).
inline constexpr u32 Stats_Susceptibility = 0x30;
inline constexpr u32 Stats_SusceptibilityCount = 14;
inline constexpr u32 Stats_Equipment = 0x4C;   // 4 b, +0 and +1 the hands
inline constexpr u32 Stats_Elements = 0x50;    // 2 b, party
inline constexpr u32 Stats_Techniques = 0x52;  // 16 b, party
inline constexpr u32 Stats_Skills = 0x62;      // 8 b, party; the vehicle: one bit a skill
inline constexpr u32 Stats_SkillUses = 0x6A;   // 8 x 2 b, party and the vehicle
// Enemies.
inline constexpr u32 Stats_EnemyConditions = 0x50;  // 4 b, the behaviour's condition numbers
inline constexpr u32 Stats_EnemyBytes54 = 0x54;     // 4 b
inline constexpr u32 Stats_EnemyActions = 0x58;     // 8 b, the action list
inline constexpr u32 Stats_ExpReward = 0x60;        // w
inline constexpr u32 Stats_MoneyReward = 0x62;      // w
inline constexpr u32 Stats_EnemyId = 0x68;          // w
// Status bits and the masks the battle tests.
inline constexpr u32 Status_Poisoned = 0x01, Status_Paralysed = 0x02, Status_Down = 0x04,
                     Status_Asleep = 0x08, Status_Sealed = 0x10, Status_Asleep2 = 0x20,
                     Status_Down2 = 0x40, Status_WokeUp = 0x80;
inline constexpr u32 StatusMask_NoCommand = 0x6E;  // no command and no turn entry
inline constexpr u32 StatusMask_LosesTurn = 0xEE;
inline constexpr u32 StatusMask_EndsCombo = 0xCE;
inline constexpr u32 StatusMask_InvalidTarget = 0xC4;
inline constexpr u32 StatusMask_Down = 0x44;
inline constexpr u32 StatusMask_NotStanding = 0x46;
inline constexpr u32 StatusMask_Asleep = 0x28;
inline constexpr u32 StatusMask_Held = 0x2A;  // paralysed or asleep (the panels)

// ---- 0xFF6000 on, 0xFFA000 on: enemy art --------------------------------------
// Each enemy kind's body buffers (two of the body's size: the assembled
// body and its two-colour copy) from Shared_RAM up, and each kind's piece
// art from the field's layout RAM up, allocated in slot order by
// F_007960 through Battle_BodyBufNext and Battle_KindArtNext.
inline constexpr u32 Battle_BodyBufs = ORBT_OVERLAY(Shared_RAM, 0);
inline constexpr u32 Battle_KindArtBufs = ORBT_OVERLAY(Map_LayoutFG, 0);

// ---- 0xFFD000-0xFFDFFF: battle objects -------------------------------------------
// 64 Battle_ObjectSlot records of 64 bytes, slot n at + 64 n; w type (0 =
// free), w at + 2 (flag byte, byte). Slot 0 is the command cursor, slot 1
// the target cursor. Run once a battle frame by Battle_RunObjects.
inline constexpr u32 Battle_ObjectSlots = 0xFFD000;
inline constexpr u32 BattleObj_Size = 0x40;
inline constexpr u32 BattleObj_Count = 64;
inline constexpr u32 BattleObj_LastSlot =
    Battle_ObjectSlots + (BattleObj_Count - 1) * BattleObj_Size;
inline constexpr u32 BattleObj_Type = 0x00;   // w
inline constexpr u32 BattleObj_Word2 = 0x02;  // w, cleared when the slot is handed out
// The command menus' cursor objects: slot 0 the member's command cursor
// (type 4; 8, the cursor that does not animate, while an attack's target
// is chosen), slot 1 the target cursor (type 12 over the enemies; 16, 20 or
// 24 over the party). A menu ends one by clearing its type word; 0x8004
// brings the command cursor back without its first-run set-up.
inline constexpr u32 Battle_ComdCursorObj = ORBT_OVERLAY(Battle_ObjectSlots, 0);
inline constexpr u32 Battle_TargetCursorObj = Battle_ObjectSlots + BattleObj_Size;
// Start slots Battle_LoadObject allocates from: the weapon, trail and shot
// objects from slot 2, the weapon effect objects (with the fighter slot of
// the target they play at in their long + 0x38) from slot 7, the children
// of bank 800's attacks from slot 32, the sound objects, the end-of-battle
// timer and the prepared enemy attack object from slot 40.
inline constexpr u32 BattleObj_Slot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot7 = Battle_ObjectSlots + 7 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot16 = Battle_ObjectSlots + 16 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot32 = Battle_ObjectSlots + 32 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot40 = Battle_ObjectSlots + 40 * BattleObj_Size;
inline constexpr u32 ObjType_ComdCursor = 4, ObjType_ComdCursorFixed = 8,
                     ObjType_EnemyTargetCursor = 12, ObjType_AllyTargetCursor = 16;
// The field's Battle_EnemySpriteSlot: its last record.
inline constexpr u32 Battle_EnemySpriteLast =
    Battle_EnemySpriteSlot + (AnimSlot_Count - 1) * AnimSlot_Size;

// ---- 0xFFEE00-0xFFEEFF: battle flags ----------------------------------------------
// Cleared (64 longs) at load. Battle_RasterActive (0xFFEE5B) is in the
// kernel's map.
inline constexpr u32 Battle_Flags = 0xFFEE00;
// b: who acts in the opening round: 0 both sides with command input,
// negative the enemies alone, positive the party alone. Set by the
// surprise roll (F_00B62A) and after a failed escape; cleared by the turn
// order.
inline constexpr u32 Battle_OpeningSide = Battle_Flags + 0x45;
inline constexpr u32 Battle_MessageTimer = Battle_Flags + 0x46;  // w, the message windows'
// b: 0xFF while the enemy-group name windows are shown or redrawn.
inline constexpr u32 Battle_GroupNamesBusy = Battle_Flags + 0x48;
// b: 0xFF while the current action aims at a whole side.
inline constexpr u32 Battle_GroupTarget = Battle_Flags + 0x49;
// w: the source of the current effect: 0 physical, 1 enemy skill, 2
// technique, 3 skill, 4 item.
inline constexpr u32 Battle_EffectSource = Battle_Flags + 0x4A;
// The enemy art allocation (F_007960 and its steps), in use while the
// enemies are placed:
inline constexpr u32 Battle_BodyBufNext = Battle_Flags + 0x4C;    // l, next body buffer
inline constexpr u32 Battle_KindArtNext = Battle_Flags + 0x50;    // l, next kind's piece art
inline constexpr u32 Battle_EnemyVramNext = Battle_Flags + 0x54;  // w, next enemy tiles
inline constexpr u32 Battle_LastKindVram = Battle_Flags + 0x56;   // w, the kind loaded last
inline constexpr u32 Battle_PartyVramNext = Battle_Flags + 0x58;  // w, next party tiles
inline constexpr u32 Battle_NewKindFlag = Battle_Flags + 0x5A;    // b, 0xFF after a kind load
// b: the sound of the current blow (ClsRngAttack_SoundTbl by art kind).
inline constexpr u32 Battle_CloseRangeSoundID = Battle_Flags + 0x61;
inline constexpr u32 Battle_EndState64 = Battle_Flags + 0x64;     // the last message's
// w: frames a message window stays: 12 x (Battle_Speed + 1), set at
// load.
inline constexpr u32 Battle_MessageTime = Battle_Flags + 0x66;
inline constexpr u32 Battle_EndState68 = Battle_Flags + 0x68;    // the last message's
// b: 0xFF while one of the large technique and skill animations runs; the
// palette steps make no step then on maps 0x100-0x108.
inline constexpr u32 Battle_LargeAnimRunning = Battle_Flags + 0x69;
// 5 b: per member 0-4 the bag position its item command reserved (0 none).
inline constexpr u32 Battle_ItemReserved = Battle_Flags + 0x6A;
// Battle_EffectVars (0xFFEE80-0xFFEEE7): the coordination bytes of one
// attack's objects.
inline constexpr u32 Battle_EffectVars = Battle_Flags + 0x80;
// b: 0xFF while a message or effect sequence runs; the battle routines
// wait for 0.
inline constexpr u32 Battle_Handshake = Battle_EffectVars + 0x02;
// b: 0xFF from some bosses' initialisers: the opening roll makes the
// enemies open the battle, and those bosses' attack routines play their
// opening attack on their first turn and clear it.
inline constexpr u32 Battle_BossOpening = Battle_EffectVars + 0x07;
// w: the enemy behaviour's previous action roll.
inline constexpr u32 Battle_LastEnemyRoll = Battle_EffectVars + 0x28;

// ---- kernel cells -----------------------------------------------------------------
// 16 bytes: PlaneScroll as the field left it, saved at load and put back by
// the battle's last message.
inline constexpr u32 PlaneScroll_Saved = 0xFFEF80;
// Battle_TurnOrder: nine entries of 4 bytes: w fighter slot (0 = none), w
// order key, the highest key first. Rebuilt once a round.
inline constexpr u32 Battle_TurnOrder = 0xFFEFB0;
inline constexpr u32 TurnOrder_Entries = 9;

// ---- field cells the battle reads ---------------------------------------------------
// The leader's field position (object slot 0), pixels in the high words.
inline constexpr u32 Field_LeaderX = Field_ObjectTable + FieldObj_PosX;
inline constexpr u32 Field_LeaderY = Field_ObjectTable + FieldObj_PosY;
// The byte after the five Party_Members: 0xFF from battle load on.
inline constexpr u32 Party_End = Party_Members + Party_Places;

// =============================================================================
// Cartridge
// =============================================================================

// ---- the frame loop ------------------------------------------------------------------
// Battle_FighterClassTbl: signed word offsets from the table, entry class -
// 1, to each class's routine list of longs (entry routine - 1). It ends at
// 0x000ABF.
inline constexpr u32 Battle_FighterClassTbl = 0x0009F8;
// Battle_InputRoutineTbl: 67 signed word offsets from the table, entry n -
// 1 for input routine n (called through TRAP #2).
inline constexpr u32 Battle_InputRoutineTbl = 0x000AFC;

// ---- the battle routines and command input -----------------------------------------
// Battle_RoutineTbl: 18 signed word offsets from the table; battle routine
// r (even, 0x00-0x22) at + r.
inline constexpr u32 Battle_RoutineTbl = 0x00529E;
// A word per vehicle main option 0-2: the battle routine that option starts.
inline constexpr u32 Battle_VehicleOptionTbl = 0x001454;
// Five signed word offsets from the table by command cursor (TRAP #2):
// Attack, Technique, Skill, Item, Defend.
inline constexpr u32 Battle_ComdChoiceTbl = 0x0015E2;
// A byte per party position: the byte offset of its command window within
// plane row 17.
inline constexpr u32 Battle_ComdWindowX = 0x0017A4;
// A long per party position: the routine F_000EB6 jumps to.
inline constexpr u32 Battle_MemberRoutineTbl = 0x000EC4;
// The technique and skill windows: a byte per party position (the window's
// byte offset within plane row 12) and the page images in Battle_ListPages
// (longs, by page).
inline constexpr u32 Battle_ListWindowX_Techs = 0x0019D0;
inline constexpr u32 Battle_ListPageTbl_Techs = 0x0019D6;  // 4 pages
inline constexpr u32 Battle_ListWindowX_Skills = 0x001D5E;
inline constexpr u32 Battle_ListPageTbl_Skills = 0x001D64;  // 2 pages
inline constexpr u32 Battle_ListWindowX_Items = 0x002154;
inline constexpr u32 Battle_ListPageTbl_Items = 0x00215A;  // 11 pages
// The list windows' page images: page p at + 0x100 p (the skill window's
// second page at + 0x110); each is the window's words row by row.
inline constexpr u32 ListPage_Stride = 0x100;
inline constexpr u32 Battle_SkillPage2 = Battle_ListPages + 0x110;
// Each list window's target choice after an entry is taken: ten signed
// word offsets from the table by the ability's range code 0-9 (TRAP #2),
// to the family's entries (no target, one enemy, one ally of three kinds).
inline constexpr u32 Battle_TargetChoiceTbl_Techs = 0x001A84;
inline constexpr u32 Battle_TargetChoiceTbl_Skills = 0x001E0C;
inline constexpr u32 Battle_TargetChoiceTbl_Items = 0x002288;
// The target choices' follow-ups: signed word offsets from each table,
// entry command - 1 (TRAP #2); the enemy tables have six entries, the ally
// tables four.
inline constexpr u32 Battle_TargetEnemyDoneTbl = 0x000BFC;
inline constexpr u32 Battle_TargetEnemyBackTbl = 0x000C64;
inline constexpr u32 Battle_TargetAllyDoneTbl = 0x000D48;
inline constexpr u32 Battle_TargetAllyBackTbl = 0x000D6E;
// A byte per ally cursor's last index (party size - 1): the index into
// Battle_AllyCursorSlotTbl of the first position; then a word per position,
// its fighter slot.
inline constexpr u32 Battle_AllyCursorStartTbl = 0x000D94;
inline constexpr u32 Battle_AllyCursorSlotTbl = 0x000D9A;
// The main options' names, three strings 7 bytes apart, and the vehicle's
// options' names, three strings 6 bytes apart.
inline constexpr u32 Battle_MainOptionNames = 0x27E6E8;
inline constexpr u32 Battle_VehicleOptionNames = 0x27E75E;

// ---- loading --------------------------------------------------------------------------
inline constexpr u32 Battle_FontArt = 0x27D778;   // Nemesis, to VRAM 0xBC80
inline constexpr u32 Battle_DigitArt = 0x27D760;  // Nemesis, to VRAM 0xDFE0
// The background: by fixed battle (byte per battle 0-0x7F), by map (byte per
// Field_MapNumber), 12-byte records by background (l Nemesis art, l Enigma
// map, l 13 colours), the palette object kind by background (0 none, 1-3),
// and the palette routines' word offsets (TRAP #2).
inline constexpr u32 Battle_BgByBattleTbl = 0x006C8C;
inline constexpr u32 Battle_BgByMapTbl = 0x006CA8;
inline constexpr u32 Battle_BgPalObjKindTbl = 0x006E48;
inline constexpr u32 Battle_BgPalObjRoutineTbl = 0x006E68;
inline constexpr u32 Battle_BgDataTbl = 0x006ED4;
inline constexpr u32 BgData_Size = 12;
inline constexpr u32 Battle_BgEventFlag = 0x9E;  // turns background 4 into 5
// 15 colours of palette line 3 by Vehicle_Mode (30 bytes each).
inline constexpr u32 Battle_PartyPalTbl = 0x0076A4;
// The panels: the icon of each command code 0-9 (four tile words), and per
// Vehicle_Mode the vehicle panel (l Nemesis art, l Enigma map).
inline constexpr u32 Battle_CmdIconTbl = 0x00771C;
inline constexpr u32 Battle_VehicleHudTbl = 0x007482;
inline constexpr u32 Battle_PanelArt1 = 0x27D860;    // Nemesis, to VRAM 0x2BC0
inline constexpr u32 Battle_PanelArt2 = 0x27DA70;    // Nemesis, to VRAM 0x2F80
inline constexpr u32 Battle_VehicleArt1 = 0x27D04E;  // Nemesis, to VRAM 0x30C0
inline constexpr u32 Battle_VehicleArt2 = 0x27D152;  // Nemesis, to VRAM 0x32C0
// The vehicle: 26-byte records by Vehicle_Mode - 1 (w HP, 4 b statistics,
// b attack, b defence, b magic defence, 14 b susceptibilities).
inline constexpr u32 VehicleBattleData = 0x2855E2;
inline constexpr u32 VehicleBattleData_Size = 26;
inline constexpr u32 Vehicle_StatsSize = 0x20;

// ---- the formation --------------------------------------------------------------------
inline constexpr u32 Battle_EncGroupByMapTbl = 0x008050;    // b per map, 0 / 1 = decided here
inline constexpr u32 Battle_EncGroupsKos = 0x2836EC;        // 64 bytes a group
inline constexpr u32 Battle_FormationsKos1 = 0x283E6C;      // random 0-127
inline constexpr u32 Battle_FormationsKos2 = 0x2842BC;      // 128-255
inline constexpr u32 Battle_FormationsKos3 = 0x28471C;      // 256-383
inline constexpr u32 Battle_FormationsKos4 = 0x284B8C;      // 384 on
inline constexpr u32 Battle_FixedFormationsKos = 0x284F7C;  // fixed 0-127
// The encounter grids, a group byte per 64 x 64 pixels, 64 a row.
inline constexpr u32 Battle_EncGridKosMap0 = 0x28501C;
inline constexpr u32 Battle_EncGridKos = 0x2853CC;
// Two longs: the RAM of the image of the class 6 and the class 7 group
// name window.
inline constexpr u32 EnemyGroup_ImageTbl = 0x00B3A0;
// Ability names for the action-name window, string id - 1 for ability id
// (ended by 0xFE or 0xFF).
inline constexpr u32 Battle_ActionNameTbl = 0x2812E4;
inline constexpr u32 EnemyNames = 0x280D42;  // ended by 0xFE or 0xFF, by id from 0
inline constexpr u32 EnemyData = 0x2816BC;   // 48 bytes by id
inline constexpr u32 EnemyData_Size = 48;

// ---- the fighters' art -----------------------------------------------------------------
// Word offsets from the table by 2 x character id, to {w VRAM bytes of the
// member's tiles, l its art (1,024 bytes used here)}.
inline constexpr u32 CharBattleArtTbl = 0x00825E;
// 20 bytes by enemy id: w tiles of the kind's VRAM art, l its Nemesis art,
// l Nemesis piece art for RAM, l Nemesis body art, 6 b for its first
// routine.
inline constexpr u32 EnemyArtData = 0x27F3AE;
inline constexpr u32 EnemyArtData_Size = 20;
inline constexpr u32 EnemyArt_Tiles = 0, EnemyArt_Vram = 2, EnemyArt_Pieces = 6, EnemyArt_Body = 10;
// Word offsets from the table by 2 x id, to {w pieces - 1, then 6-byte
// pieces: b first tile in the body, b tiles, l the address of a long
// pointing at a frame script (bit 31 ignored)}.
inline constexpr u32 EnemyPieceTbl = 0x010FCE;
inline constexpr u32 EnemyNoAltArtList = 0x007D76;  // id bytes ended by 0
inline constexpr u32 EnemyExtraArtTbl = 0x007D7C;   // {w id, l Nemesis art}, ended by 0xFFFF

// ---- ability and item records -----------------------------------------------------------
// Record n at Table + 8 n (techniques 1-40, skills, enemy skills): b effect
// code, b cost or power statistic, b range code (low nibble) and flags, b
// chance threshold, b chance statistic, b susceptibility index.
inline constexpr u32 TechData = 0x2A9BE0;
inline constexpr u32 SkillData = 0x2A9D20;
inline constexpr u32 EnemySkillData = 0x283364;
// Item n (1-255) at ItemData + 22 (n - 1).
inline constexpr u32 ItemData = 0x2A8E28;
inline constexpr u32 ItemData_Size = 22;
inline constexpr u32 Item_Type = 0x0A;  // 1-4 held in a hand
inline constexpr u32 Item_Element = 0x12;
inline constexpr u32 Item_AddedEffect = 0x13;  // a weapon's added effect code
// Name tables (each name ended by 0xFE): the vehicle skills and the
// ability-name window's names; item, technique and skill names are the
// kernel's.
inline constexpr u32 VehicleSkill_Names = 0x285630;
inline constexpr u32 AbilityName_Names = 0x28554C;

// ---- damage: computation and number windows -----------------------------------------
// Battle_ComboMembers (turns): w the number of members of the combination
// attack, then 4 b a member: w fighter slot, b kind (2 technique, else a
// skill), b the technique or skill id. The same bytes as Battle_ComboCount.
inline constexpr u32 Battle_ComboMembers = ORBT_OVERLAY(Battle_ComboCount, 0);
inline constexpr u32 Battle_ComboMemberList = ORBT_OVERLAY(Battle_ComboCount, 2);
// Fighter_EventBits as the party's hits set them on their target: 0x01 a
// plain attack, 0x02 an ability, 0x04 a technique, 0x10 aimed at a group.
inline constexpr u32 HitBy_Attack = 0, HitBy_Ability = 1, HitBy_Technique = 2, HitBy_Group = 4;
// b: Battle_ActionIds2's first byte, the strike frame of a second weapon.
inline constexpr u32 Battle_SecondStrike = ORBT_OVERLAY(Battle_ActionIds2, 0);
// The statistics the damage formula reads.
inline constexpr u32 Stats_PlainElement = 0x12;  // b, an enemy's plain attack element
inline constexpr u32 Stats_AttackInForce = Stats_Attack + Pair_InForce;
inline constexpr u32 Stats_DefenceInForce = Stats_Defence + Pair_InForce;
inline constexpr u32 Stats_PowerInForce = Stats_Power + Triple_InForce;
inline constexpr u32 Stats_Factors = 0x2E;  // b per element at + 2 e (in force)
// Ability records (8 b) as the damage reads them; ItemData has the same
// bytes at the same offsets.
inline constexpr u32 Ability_AttackSel = 1, Ability_Bonus = 3, Ability_DefenceSel = 4,
                     Ability_Element = 5;
inline constexpr u32 ComboData = 0x285424;
inline constexpr u32 ExtraAbilityData = 0x285668;
// Words by selector: the byte offset of a statistic in a statistics block;
// below 0x26 a byte, else a word. Bytes by element: the offset of the
// target's factor byte. The combination reads its own copies.
inline constexpr u32 Battle_StatOffsetTbl = 0x00275A;
inline constexpr u32 Battle_ElementOffsetTbl = 0x00276A;
inline constexpr u32 Battle_ComboStatOffsetTbl = 0x002914;
inline constexpr u32 Battle_ComboElementOffsetTbl = 0x002924;
// Seven signed word offsets from the table by action kind - 2.
inline constexpr u32 Battle_DamageKindTbl = 0x0027FC;
// Battle_DamageWindowTbl: 9 longs by slot - 1, the RAM of each slot's
// number window record: 5 w top row, 5 w bottom row, w step, w timer.
inline constexpr u32 Battle_DamageWindowTbl = 0x002538;
inline constexpr u32 DamageWin_Top = 0, DamageWin_Bottom = 10, DamageWin_Step = 20,
                     DamageWin_Timer = 22;
// Tile words: frames (top-left, bottom-left, top-right, bottom-right), the
// blank pair, then two digit sets of ten (top, bottom) pairs.
inline constexpr u32 Battle_DamageDigitTiles = 0x0025EC;
inline constexpr u32 Battle_DamageBlankPair = 0x0025F4;
inline constexpr u32 Battle_DamageDigits1 = 0x0025F8;
inline constexpr u32 Battle_DamageDigits2 = 0x002620;
// Signed word offsets from each table: the opening and closing steps.
inline constexpr u32 Battle_DamageOpenStepTbl = 0x00247A;
inline constexpr u32 Battle_DamageCloseStepTbl = 0x00295C;
// b: non-zero while the per-target results are shown (the second digits).
inline constexpr u32 Battle_ResultPhase = ORBT_OVERLAY(Battle_EffectFlags, 0);

// ---- effect messages and the healing numbers ------------------------------------------
// The per-target results: Battle_ResultPhase bits 0-6 the phase (0 idle),
// bit 7 the request to go to the next phase after this frame's walk;
// Battle_ResultsDone 0xFF once a clear step has ended the display.
inline constexpr u32 ResultPhase_Advance = 0x80;
inline constexpr u32 Battle_ResultsDone = ORBT_OVERLAY(Battle_EffectMsgState, 0);  // b
// w: the byte index 0-17 into Battle_EffectTargets of the message shown
// (-2 before the first); written with the word after it by one long write.
inline constexpr u32 Battle_MsgIndex = ORBT_OVERLAY(Battle_MessageState, 0);
// Signed word offsets from each table (TRAP #2): the phase routines by
// phase 0-3, the show and clear steps by a window record's step counter,
// the healing parameters by action kind - 2 (technique, skill, item).
inline constexpr u32 Battle_ResultPhaseTbl = 0x002DA8;
inline constexpr u32 Battle_ResultShowStepTbl = 0x002E10;
inline constexpr u32 Battle_ResultClearStepTbl = 0x002E54;
inline constexpr u32 Battle_HealKindTbl = 0x002E98;
// Words by (skill record byte + 1) & 0x7F: the offset in the healer's
// statistics block of a skill's healing base (a byte below 0x26).
inline constexpr u32 Battle_HealStatOffsetTbl = 0x002F54;
// The action word (kind, id) of the skill that restores TP.
inline constexpr u32 Action_TPHealSkill = 0x032E;
// Statistics block: byte + 0x1D, a technique's healing base.
inline constexpr u32 Stats_HealBase = 0x1D;
// The effect messages: texts ended by 0xFF, code c the c-th (codes 0 and 1
// the first); a text starting with 0xFF is empty, one starting with 0xF2
// follows the fighter's name. Codes 7 and 14 speak of party members only;
// after the first message a party slot goes on only with these codes.
inline constexpr u32 Battle_EffectMessages = 0x27E5D2;
inline constexpr u32 EffectMsg_Empty = 0xFF, EffectMsg_AfterName = 0xF2;
inline constexpr u32 EffectCode_PartyOnlyA = 7, EffectCode_PartyOnlyB = 14,
                     EffectCode_PartyMoreA = 27, EffectCode_PartyMoreB = 28;
// The 18 x 3 effect message window: composed at row 18, column 11 of
// Battle_WindowScratch (its text from row 19, column 12), shown at the same
// place of plane A, at row 12 in a vehicle battle.
inline constexpr u32 EffectMsg_Width = 18, EffectMsg_Height = 3;

// ---- the victory message window ------------------------------------------------------------
// The 20 x 5 message window of the victory, the drop and the results: packed
// in Battle_MainWindowImage, composed at row 16, column 10 of
// Battle_WindowScratch (text lines at window rows 1 and 3), shown at row 16
// of plane A, row 10 in a vehicle battle.
inline constexpr u32 VictoryMsg_Width = 20, VictoryMsg_Height = 5;
// The texts of the victory window (ended by 0xFF): the victory line, the
// rewards line before and after the experience, after the money.
inline constexpr u32 Victory_Text = 0x27E5B0;
inline constexpr u32 Victory_ExpText = 0x27E5BA;
inline constexpr u32 Victory_ExpAfterText = 0x27E5C3;
inline constexpr u32 Victory_MoneyAfterText = 0x27E5C8;
// Experience and money are capped here.
inline constexpr u32 Reward_Cap = 9999999;
// CharStats + 0x7A: 0xFF once the character stood in a won battle's party.
inline constexpr u32 Stats_PartyMark = 0x7A;
// The story flag from which characters outside the party no longer share
// the experience.
inline constexpr u32 Flag_ReservesNoShare = 0xDA;
// The end-of-battle timer object, started from object slot 40.
inline constexpr u32 ObjType_BattleEnd = 0x053C;
inline constexpr u8 Song_Victory = 0x8B, Sound_Confirm = 0xF3;

// ---- the item drop ---------------------------------------------------------------------------
// w: the drop sequence's step (0-34), through Battle_DropStepTbl (signed
// word offsets, TRAP #2).
inline constexpr u32 Battle_DropStep = ORBT_OVERLAY(Battle_ItemBuildStep, 0);
inline constexpr u32 Battle_DropStepTbl = 0x00319E;
// The drop's texts: behind the item's name on lines 1 and 2 when it went
// into the bag; behind the name on line 1 and line 2 when the bag is full.
inline constexpr u32 Drop_StoredText1 = 0x27E76E, Drop_StoredText2 = 0x27E776;
inline constexpr u32 Drop_BagFullText1 = 0x27E77C, Drop_BagFullText2 = 0x27E784;
// The full-bag choice (drop steps 4-34). w: the entry picked, bits 0-5 the
// bag index (page = index / 4, entry = index mod 4); bit 15 set: the found
// item is marked instead, the low bits keeping the entry the cursor left.
inline constexpr u32 Drop_Pick = ORBT_OVERLAY(Battle_ItemCursors, 0);
inline constexpr u32 Drop_PickFound = 0x8000;
// w: the choice window's cursor, 0 the first option, 1 the second.
inline constexpr u32 Drop_ChoiceCursor = Battle_ItemCursors + 2;
// Packed images of the choice's windows: the found item (14 x 3), the
// question (20 x 5) and the two-option choice (7 x 5).
inline constexpr u32 Drop_FoundImage = ORBT_OVERLAY(Battle_KindArtBufs, 0);
inline constexpr u32 Drop_QuestionImage = Battle_KindArtBufs + 0x100;
inline constexpr u32 Drop_ChoiceImage = Battle_KindArtBufs + 0x200;
// The choice's texts (ended by 0xFF): the question's line 2 for the found
// item and for a bag item; the discard choice's options (throw away, keep);
// the use choice's options (use, throw away); behind a name in the closing
// message: the found item left behind, an item thrown away, the found item
// stored, the found item used.
inline constexpr u32 Drop_AskFoundText = 0x27E798, Drop_AskBagText = 0x27E7AA;
inline constexpr u32 Drop_DiscardText = 0x27E7BE, Drop_KeepText = 0x27E7C2;
inline constexpr u32 Drop_UseText = 0x27E7E6, Drop_ThrowText = 0x27E7EA;
inline constexpr u32 Drop_LeftText = 0x27E7C6, Drop_ThrownText = 0x27E7D0;
inline constexpr u32 Drop_StoredText = 0x27E7D9, Drop_UsedText = 0x27E7DF;
// The ally target of an item used from the full bag: a byte per value of
// the ally cursor's last index (the index of its first position), then a
// word per position (the fighter slot).
inline constexpr u32 Drop_AllyFirstTbl = 0x00345A, Drop_AllySlotTbl = 0x003460;

// ---- the party's figures -------------------------------------------------------------
// Battle_FigureBand: plane A rows 15-20, where the party's 6 x 6 figures
// stand (column (X - 152) / 8); Battle_FigureRowSave: its columns 0-39
// packed, 80 bytes a row; Battle_FigureMapBufs: five 6 x 6 maps of 72
// bytes, one per party position.
inline constexpr u32 Battle_FigureBand = PlaneABuf + 15 * 128;
inline constexpr u32 Battle_FigureBandLongs = 192;
inline constexpr u32 Battle_FigureMapBufs = ORBT_OVERLAY(Dialogue_Bank, 0);
inline constexpr u32 FigureMap_Size = 0x48;
// Party fighter slot fields of the figure routines and the actions.
inline constexpr u32 Fighter_Flash = 0x1D;      // b, low byte of Fighter_Timer
inline constexpr u32 Fighter_Hands = 0x30;      // w, the slasher throw's hands
inline constexpr u32 Fighter_Step = 0x32;       // w, the action's step
inline constexpr u32 Fighter_WindowX = 0x36;    // w, the Defend window's byte offset
inline constexpr u32 Fighter_WeaponByteR = 0x2C, Fighter_WeaponByteL = 0x2D;  // b
inline constexpr u32 Fighter_EntryFlag = 0x80;  // in byte Fighter_Routine
inline constexpr u32 Stats_Defending = 0x30;    // b, party: 1 once Defend is done
// The figure art record (cartridge, at the slot's Fighter_ArtRecord).
inline constexpr u32 FigureArt_Size = 0x00, FigureArt_Art = 0x02, FigureArt_Map = 0x06;
// Five signed word offsets each by class - 1 (TRAP #2): the per-position
// figure entries of Character_Draw and of Character_SetupCommands.
inline constexpr u32 Battle_FigureDrawTbl = 0x0083AA;
inline constexpr u32 Battle_FigureSetupTbl = 0x0083E2;
// Three signed word offsets: the Defend steps.
inline constexpr u32 Battle_DefendStepTbl = 0x0085D8;
// A byte per party position: the Defend window's byte offset in its row.
inline constexpr u32 Battle_DefendWindowX = 0x004A3A;
inline constexpr u32 Battle_DefendText = 0x27E70E;
// 15 colours of palette line 3 on foot after the vehicle is lost.
inline constexpr u32 Battle_FootPartyColours = 0x0085A2;
// Five longs by party position: the figure map buffer of each.
inline constexpr u32 Party_FigureBufTbl = 0x009A80;
// A word by class: the home X of each party position.
inline constexpr u32 Party_HomeXTbl = 0x009A60;

// ---- the party's physical attacks ------------------------------------------------------
// Eleven signed word offsets by character id (TRAP #2): each character's
// attack routine.
inline constexpr u32 Battle_CharAttackTbl = 0x008814;
// A byte per item id: the weapon byte a hand's weapon gives the fighter.
inline constexpr u32 Battle_WeaponByteTbl = 0x00883A;
// A byte per item id: the weapon's palette: 0 none, bit 7 palette line 3,
// else the index of a 4-colour palette of 8 bytes at Battle_WeaponColours.
inline constexpr u32 Battle_WeaponPaletteTbl = 0x0088F4;
inline constexpr u32 Battle_WeaponColours = 0x00897C;
// A byte per item id: the weapon art's cue (LoadPLC1).
inline constexpr u32 Battle_WeaponCueTbl = 0x008B0A;
inline constexpr u32 WeaponArt_Vram = 0x9B80, WeaponArt_VramCue77 = 0x9C40;
// The step routines of the two android attacks and of the slasher throw
// (signed word offsets by the step word).
inline constexpr u32 Battle_VeziStepTbl = 0x008D1A;
inline constexpr u32 Battle_ZoruStepTbl = 0x008DA6;
inline constexpr u32 Battle_SlasherStepTbl = 0x008EDC;
// The slasher objects' scripts.
inline constexpr u32 SlasherScript_A = 0x25FDDE, SlasherScript_B = 0x25FDCC,
                     SlasherScript_C = 0x25FDF0;
// The figure art record's attack poses.
inline constexpr u32 FigureArt_Pose1 = 0x0E, FigureArt_Pose2 = 0x12, FigureArt_Pose3 = 0x16,
                     FigureArt_Pose4 = 0x1A;
// The figure art record's technique pose.
inline constexpr u32 FigureArt_TechPose = 0x0A;

// ---- enemies hit and defeated ----------------------------------------------------------
// An enemy's hit byte by its class c (slot + 2): Battle_TargetResults' byte
// of its slot at + c. For the hit animation 0 is a hit, bit 7 no hit at
// all, any other value a hit with a flash. The damage blinks read a byte
// here for every fighter class (a negative byte cuts them short); a party
// member's lies before the target results.
inline constexpr u32 Battle_ResultByClass = Battle_TargetResults - 3;
// The enemies' words of Battle_EffectTargets (fighter slots 6-9).
inline constexpr u32 Battle_EnemyResultWords = Battle_EffectTargets + 2 * 5;
// The four enemy fighter slots (6-9), 64 bytes apart.
inline constexpr u32 Battle_EnemySlots = Battle_Fighters + 5 * Fighter_Size;
// An enemy's tile frames (the normal one and the hit one, of equal length
// and built at load: the body buffer and its two-colour copy).
inline constexpr u32 Fighter_NormalFrame = Fighter_BodyBuf;
inline constexpr u32 Fighter_HitFrame = Fighter_AltArt;
// w: the dissolve's pixel-line counter (2 a frame) while an enemy dies.
inline constexpr u32 Fighter_DissolveLine = 0x38;
// b: 0xFF from the start of an enemy's death until it is booked (the turn
// step waits); the same byte as the name windows' busy flag.
inline constexpr u32 Battle_EnemyDying = ORBT_OVERLAY(Battle_GroupNamesBusy, 0);
// Two longs: the VDP command and the mask of the tile the dissolve is at.
inline constexpr u32 Battle_DissolveCmd = 0xFFEF28;
inline constexpr u32 Battle_DissolveMask = Battle_DissolveCmd + 4;
// The enemy routine the hit animation and the death hand-overs leave an
// enemy in.
inline constexpr u32 EnemyRoutine_Idle = 4;
// The dissolve's sound, and the objects that carry out a boss's death.
inline constexpr u8 Sound_Dissolve = 0xB9;
inline constexpr u16 ObjType_DeathBank2240 = 0x0934, ObjType_DeathAfterDissolve = 0x0804;
// Enemy ids whose deaths an object carries out.
inline constexpr u16 Enemy_DissolvesToObject = 129, Enemy_DeathObjFirst = 130,
                     Enemy_DeathObjLast = 135, Enemy_DiesToBank2240 = 140;
// Enemy id bytes ended by 0: enemies without a hit animation (at most 13).
inline constexpr u32 EnemyNoHitAnimTbl = 0x00C0B6;
// Signed word offsets from the table by enemy id, to the shape record: b R
// (the last tile row), R + 1 count bytes (tiles per row), a byte not
// read, then the rows' tile numbers (a byte each, row after row).
inline constexpr u32 EnemyDissolveShapeTbl = 0x00C21C;
// 16 mask rows of four longs; a long masks one pixel line of a tile.
inline constexpr u32 EnemyDissolveMaskTbl = 0x00CECA;
inline constexpr u32 DissolveMask_Rows = 16, DissolveMask_RowSize = 16;
// A type word per enemy id 130-135: the object that carries out its death.
inline constexpr u32 EnemyDeathObjTbl = 0x02D954;

// ---- enemy attack routines --------------------------------------------------------------
// (EnemyAttackTbl, the attack routine by enemy id, is with the action
// choice below.)
// b: Zuv's attack phase, counted by the three Zuv attack routines.
inline constexpr u32 Battle_ZuvPhase = Battle_Flags + 0x98;
// Battle_Target's values for the whole party and for nobody.
inline constexpr u16 Target_WholeSide = 0xFFFF, Target_None = 0;
// Colour words by enemy id that the attack routines read from tables
// beside their own code, three words an entry unless said otherwise.
inline constexpr u32 ShadowSabrColourTbl = 0x00F9D0;  // (id - 0x46) x 6
inline constexpr u32 DarkMaraudColourTbl = 0x00FC12;  // (id - 0x40) x 6
// The Sand Newt's: five words at (id - 0x38) x 8 for its plain attack, and
// three for its action 0x24 (enemy id 0x39, any other id).
inline constexpr u32 SandNewtColourTbl = 0x00FD6A;
inline constexpr u32 SandNewtSkillColours39 = SandNewtColourTbl + 0x14;
inline constexpr u32 SandNewtSkillColours = SandNewtColourTbl + 0x1A;
// Warren 286's plain attack (enemy id 0x2F, then any other id) and the
// Tower's colours (enemy id 0x27, then any other id).
inline constexpr u32 Warren286ColourTbl = 0x01023C;
inline constexpr u32 TowerColourTbl = 0x01059A;
// Own-line colours: three words at (id - 0x24) x 4, four at (id - 0x21) x
// 4, four at (id - 0x1E) x 6.
inline constexpr u32 MetaSlugPaletteTbl = 0x010714;
inline constexpr u32 BlobPaletteTbl = 0x0107D2;
inline constexpr u32 CrawlerPaletteTbl = 0x010856;
// Devovev's four object types for its action 0x0B.
inline constexpr u32 DevovevObjTypeTbl = 0x010C20;
// Nemesis art that the Meta Slug and the Blob decode straight to VRAM, and
// its VRAM address.
inline constexpr u32 EnemyAttack_SlugArt = 0x209766;
inline constexpr u16 EnemyAttack_SlugArtVram = 0xA000;
// l: the first and the last android Warren 286's search met (fighter slot
// addresses; Battle_EffectVars cells that the shots use for another thing).
inline constexpr u32 Battle_AndroidFirst = Battle_EffectVars + 0x10;
inline constexpr u32 Battle_AndroidLast = Battle_EffectVars + 0x14;

// ---- the turns ------------------------------------------------------------------------
// Enemy_TargetWeightTbl: four offset bytes by standing party count 2-5 (at
// + count - 2), each counted from its own address, leading to a list of
// count - 1 threshold bytes; the enemies' default target is the member at
// the first threshold the random byte reaches.
inline constexpr u32 Enemy_TargetWeightTbl = 0x00575C;
// A byte per command 1-8: the fighter routine number its actor starts.
inline constexpr u32 Battle_CommandRoutineTbl = 0x005BD4;
// Seven signed word offsets from each table by command - 1 (TRAP #2): the
// action kind routines and the retarget class routines.
inline constexpr u32 Battle_ActionKindTbl = 0x005BF6;
inline constexpr u32 Battle_RetargetClassTbl = 0x005CA2;
// Pairs of words (command x 256 + id, rule number), ended by a negative
// word; the rules are signed word offsets from Macro_TargetRuleTbl (TRAP #2).
inline constexpr u32 Macro_TargetRuleList = 0x005838;
inline constexpr u32 Macro_TargetRuleTbl = 0x00582A;
// 14 combination records: a set-up kind byte, then alternatives of 2-4
// ability codes, ended by 0xFF. The set-up routines are six signed word
// offsets from ComboSetupTbl (TRAP #2).
inline constexpr u32 Battle_ComboTbl = 0x28549C;
inline constexpr u32 ComboSetupTbl = 0x27DFC4;
inline constexpr u32 Combo_Records = 14;
// A macro: five entries of 4 bytes (b character id, b command, b ability
// or item id, b unused); an entry is in use while its first word is not 0.
inline constexpr u32 Macro_Size = 20;
inline constexpr u32 MacroEntry_Size = 4;
inline constexpr u32 MacroEntry_Char = 0, MacroEntry_Command = 1;
inline constexpr u32 Macro_Entries = 5;
inline constexpr u32 MacroEntry_Id = 2;
// The macro windows: Macro_CheckTbl, five signed word offsets from the
// table by command - 1 (TRAP #2): the entry check of each command 1-5;
// Macro_CommandTextTbl, five signed word offsets from the table by command
// - 1: the routine that points A0 at the command's text in the character
// window. Battle_AttackText is the attack command's window string.
inline constexpr u32 Macro_CheckTbl = 0x004D06;
inline constexpr u32 Macro_CommandTextTbl = 0x004EE6;
inline constexpr u32 Battle_AttackText = 0x27E756;
inline constexpr u32 Macro_Count = 8;
inline constexpr u32 Macro_LastCommand = Cmd_Defend;
// Six check bytes per macro in Battle_MacroChecks: one per entry (0 passes
// or empty, 0xFF fails), then a spare.
inline constexpr u32 MacroChecks_Size = 6;
// The main option cursor's value for Macro.
inline constexpr u32 MainOption_Macro = 1;
// Ability records (the fields below with the effect engine's): SkillData
// + 1 bit 7 = the skill needs a weapon in hand; TechData + 1 the TP cost
// (the byte the damage reads as Ability_AttackSel).
inline constexpr u32 Ability_Cost = Ability_AttackSel;
// The fighter routines the end of an action waits on (still busy) and
// writes (the actor done, the action-name window closing), and the one a
// combination's first member starts.
inline constexpr u32 FighterRoutine_Done = 9, FighterRoutine_Combo = 0x11,
                     FighterRoutine_CloseName = 3;

// ---- abilities: records, ranges, effects and executors ------------------------------
// The fields of an ability record (TechData, SkillData, EnemySkillData: 8
// bytes; ItemData has the same bytes at the same offsets) as the effect
// engine and the chance tests read them. Bytes + 1, + 3, + 4 and + 5 are
// the ones the damage reads as Ability_AttackSel, Ability_Bonus,
// Ability_DefenceSel and Ability_Element.
inline constexpr u32 Ability_EffectCode = 0;  // b, 0 = no effect
// b: items, weapons; skills: selector in bits 0-6
inline constexpr u32 Ability_Power = Ability_AttackSel;
inline constexpr u32 Ability_RangeByte = 2;  // b, the range code in the low nibble
// b, the chance test's low threshold
inline constexpr u32 Ability_Threshold = Ability_Bonus;
// b, the target's statistic; 0 = no test
inline constexpr u32 Ability_ChanceStat = Ability_DefenceSel;
// b, s: the target's byte at + 0x2E + 2 s
inline constexpr u32 Ability_Susceptibility = Ability_Element;
inline constexpr u32 AbilityRange_Mask = 0x0F;
inline constexpr u32 PowerSel_Mask = 0x7F;
// Battle_EffectSource values.
inline constexpr u32 Source_Physical = 0, Source_EnemySkill = 1, Source_Technique = 2,
                     Source_Skill = 3, Source_Item = 4;
// Stats_Kind of an android.
inline constexpr u32 Kind_Android = 5;
// The effect codes the range visit treats apart: 0x15 reaches only fallen
// targets, 0x16 everyone in range.
inline constexpr u32 Effect_Revive = 0x15, Effect_Anyone = 0x16;
// Range codes whose visits pass over androids (4, 5) or all but androids
// (6, 7).
inline constexpr u32 Range_NoAndroids1 = 4, Range_NoAndroids2 = 5, Range_AndroidsOnly1 = 6,
                     Range_AndroidsOnly2 = 7;
// Signed word offsets from each table (TRAP #2): the range routine by
// Battle_RangeCode (10), the effect routine by effect code (44), the
// executor by Battle_EffectSource (5), and the target rule by
// Battle_RangeCode (10, offsets counted from the table).
inline constexpr u32 AbilityRangeTbl = 0x0060E6;
inline constexpr u32 AbilityEffectTbl = 0x0061BE;
inline constexpr u32 Battle_EffectSourceTbl = 0x006520;
inline constexpr u32 EffectTargetTbl = 0x0063B4;
// Words by selector 0-7: the offset of a statistic in a statistics block
// (below 0x26, compared signed, a byte; else a word). The executors read
// the first; the combination roll the second, with its bytes by selector:
// the offset of the target's multiplier byte.
inline constexpr u32 Ability_StatOffsetTbl = 0x0065D2;
inline constexpr u32 Combo_StatOffsetTbl = 0x006066;
inline constexpr u32 Combo_SusceptibilityOffsetTbl = 0x0060A4;
inline constexpr u32 StatOffset_FirstWord = 0x26;
// ComboData records of 8 bytes by combination id: b +3 threshold, b +4
// the target's opposing statistic (a selector), b +5 its multiplier (a
// selector).
inline constexpr u32 ComboData_Size = 8;
inline constexpr u32 Combo_Threshold = 3, Combo_OpposingSel = 4, Combo_SusceptibilitySel = 5;
// The weapon bytes of a physical attack's chance test: ItemData + 1
// power, + 3 threshold, + 4 the opposing statistic n (the target's byte
// at + 0x17 + 3 n), + 5 the susceptibility index.
inline constexpr u32 Weapon_StatBase = 0x17;
// An enemy's plain attack: the added effect code (the statistics block's
// byte + 0x14) and its chance test's fixed threshold.
inline constexpr u32 Stats_EnemyAddedEffect = Stats_MaxTP;
inline constexpr u32 EnemyAttack_Threshold = 0x70;
// The party member's hands in Stats_Equipment.
inline constexpr u32 Stats_RightHand = Stats_Equipment + 0, Stats_LeftHand = Stats_Equipment + 1;
// The parameter an effect routine gives a physical attack by an enemy: the
// offset of the target's susceptibility byte (pairs 0, 9, 10, 12).
inline constexpr u32 Susc_Pair0 = 0x30, Susc_Pair9 = 0x42, Susc_Pair10 = 0x44, Susc_Pair12 = 0x48;
// The effect codes of a weapon's added effect that start an effect object.
inline constexpr u32 Effect_ObjectA = 2, Effect_ObjectB = 7;
// The weapon effect objects: allocated from object slot 7 on
// (BattleObj_Slot7), with the fighter slot of the target they play at in
// their long + 0x38. When they end they set Battle_InputRoutine 39 and
// Battle_Routine 0x12.
inline constexpr u32 BattleObj_TargetFighter = 0x38;  // l
inline constexpr u32 ObjType_WeaponEffectA = 0x06C4, ObjType_WeaponEffectB = 0x06C8;
// b: set on the hit fighter with a type A effect object: 0 when the actor's
// right hand holds item 0x77, else 0xFF.
inline constexpr u32 Fighter_EffectObjFlag = 0x34;
inline constexpr u32 Item_EffectObjPlain = 0x77;
// The second nine bytes after Battle_TargetResults, set to 0xFF with it.
inline constexpr u32 TargetResults_Words = 9;
// The fighter routines an action's effects and its end wait for.
inline constexpr u32 FighterRoutine_Busy7 = 7, FighterRoutine_Busy12 = 12,
                     FighterRoutine_Busy13 = 13, FighterRoutine_Busy14 = 14;
// The effect-message chain (input routine) that follows an ability.
inline constexpr u32 Input_EffectMessages = 39;
// The values of a Battle_TargetResults byte.
inline constexpr u32 Hit_Missed = 0xFF, Hit_Plain = 0, Hit_Critical = 1;
// Battle_EffectTargets' mark for an enemy a combination reaches.
inline constexpr u32 Effect_ComboMark = 0xFF;

// ---- after a victory: experience, level-ups and the battle's last message ------------
// The results chain's cells after Battle_ResultsStep (0-3 into
// BattleResults_StepTbl): l the CharStats record whose level-up is shown,
// l its level record's + 4 (the max HP word), l the Party_Members byte
// examined (held sign-extended, 0xFFFFF40A to 0xFFFFF40E).
inline constexpr u32 Battle_LevelUpChar = Battle_ResultsStep + 4;
inline constexpr u32 Battle_LevelUpRecord = Battle_ResultsStep + 8;
inline constexpr u32 Battle_ResultsMember = Battle_ResultsStep + 12;
// w: the level-up pages' next line, 0-7 into BattleResults_StatLineTbl.
inline constexpr u32 Battle_StatLine = ORBT_OVERLAY(Battle_Cursors, 0x00);
// The results steps: 0 the party's check, 1 the level-up line, 2 the stat
// pages, 3 the silent check of every character.
inline constexpr u32 Results_PartyCheck = 0, Results_LevelUpLine = 1, Results_StatPages = 2,
                     Results_EveryoneCheck = 3;
// Four and eight signed word offsets from each table (TRAP #2).
inline constexpr u32 BattleResults_StepTbl = 0x003F3A;
inline constexpr u32 BattleResults_StatLineTbl = 0x004156;
// Char_LevelTable: 6 bytes by character id: w the base level, l the
// character's Char_LevelRecord array (record of level L at + 22 (L - base)).
inline constexpr u32 Char_LevelTable = 0x004074;
inline constexpr u32 LevelTable_Size = 6;
inline constexpr u32 LevelTable_Base = 0, LevelTable_Records = 2;
// Char_LevelRecord: l experience that ends the level, w max HP, w max TP,
// 4 b the stats' new base bytes, b technique learnt, b skill learnt, 8 b
// the skill slots' max uses.
inline constexpr u32 LevelRecord_Size = 22;
inline constexpr u32 LevelRecord_Exp = 0x00, LevelRecord_MaxHP = 0x04, LevelRecord_MaxTP = 0x06,
                     LevelRecord_Stats = 0x08, LevelRecord_Technique = 0x0C,
                     LevelRecord_Skill = 0x0D, LevelRecord_MaxUses = 0x0E;
inline constexpr u32 Level_Highest = 99;
inline constexpr u32 Char_Count = 11;
// CharStats: the technique and skill lists' places.
inline constexpr u32 Stats_TechniquePlaces = 16, Stats_SkillPlaces = 8;
// The results' texts (ended by 0xFE or 0xFF).
inline constexpr u32 Text_LevelUp = 0x27E7EE;
inline constexpr u32 Text_Stat1 = 0x27E7FE, Text_Stat2 = 0x27E810, Text_Stat3 = 0x27E820,
                     Text_Stat4 = 0x27E830;
inline constexpr u32 Text_MaxHP = 0x27E842, Text_MaxTP = 0x27E852;
inline constexpr u32 Text_NewTechnique = 0x27E862, Text_NewSkill = 0x27E86E,
                     Text_LearntLine2 = 0x27E876;
inline constexpr u32 Text_Recovered = 0x27E74A;
// The message window of the victory and the results: 20 x 5, composed at
// row 16, column 10 of the scratch plane, its lines at rows 17 and 19 from
// column 11; shown at row 16 (row 10 in a vehicle battle).
inline constexpr u32 Battle_MessageWindowPlace = Battle_WindowScratch + 16 * 128 + 2 * 10;
inline constexpr u32 Battle_MessageLine1 = Battle_WindowScratch + 17 * 128 + 2 * 11;
inline constexpr u32 Battle_MessageLine2 = Battle_WindowScratch + 19 * 128 + 2 * 11;
// The ridden vehicle's battle copy of its Vehicle_Stats bytes + 6 to + 0x15.
inline constexpr u32 Battle_VehicleStatsCopy = Battle_VehicleStats + 0x6A;
inline constexpr u32 VehicleStats_BattleBytes = 6;

// ---- defeat, escape, surprise and the ability-name window ------------------------------
// w: the defeat message's frame count (120 down).
inline constexpr u32 Battle_DefeatTimer = ORBT_OVERLAY(Battle_MessageState, 0);
// The one-line message windows (18 x 3) are composed at row 18, column 11
// of the scratch plane, their text at row 19 from column 12; the
// ability-name window (12 x 3) at row 18 from its byte offset.
inline constexpr u32 Text_Defeated = 0x27E732, Text_Escaped = 0x27E716, Text_EscapeFailed = 0x27E722,
                     Text_Surprise = 0x27E6FC;

// ---- art cues, palette steps, enemy set-up and action choice -----------------------
// The two cue tables of the battle's art: signed word offsets from the
// table by cue number, each to a PLC_List (w blocks - 1, negative = empty,
// then a long per Nemesis art). LoadPLC1 reads the first, LoadPLC2 the
// second; the caller gives the first block's VRAM address.
inline constexpr u32 Battle_PLCLists1 = 0x27E88A;
inline constexpr u32 Battle_PLCLists2 = 0x27EA66;
inline constexpr u32 PaletteFx_QuietMapFirst = 0x100, PaletteFx_QuietMapLast = 0x108;
// The enemy descriptor (EnemyArtData) fields the body drawing reads: l the
// Enigma body map, b half its width in cells, b its height in cells.
inline constexpr u32 EnemyArt_BodyMap = 14, EnemyArt_HalfWidth = 18, EnemyArt_Height = 19;
// 11 colours (colours 3-13 of the enemy's palette line) by enemy id.
inline constexpr u32 Enemy_PaletteTbl = 0x27FFA2;
inline constexpr u32 EnemyPalette_Size = 22;
// Signed word offsets from the table by enemy id: each enemy's initialiser.
inline constexpr u32 EnemyInitTbl = 0x00B8E2;
// l, enemies: the first enemy sprite record its pieces took.
inline constexpr u32 Fighter_FirstSprite = 0x26;
// The enemy sprite record a piece takes: the routine word (animated from
// its fighter, set up), the piece list byte, the owner's fighter slot.
inline constexpr u32 EnemySprite_PieceRoutine = 0x8004;
inline constexpr u32 AnimSlot_PieceByte = AnimSlot_Width;
inline constexpr u32 AnimSlot_PieceArt = 0x18;   // l, the owner's Fighter_KindArt
inline constexpr u32 AnimSlot_Owner = 0x1C;      // w, the owner's fighter slot number
// A piece list entry: b first tile, b the byte for the record, l the
// animation script (bit 31 set: art only, no sprite).
inline constexpr u32 PieceEntry_Tile = 0, PieceEntry_Byte = 1, PieceEntry_Script = 2,
                     PieceEntry_Size = 6;
// Plane A row 15, where an enemy body's bottom edge stands (row 15 is the
// first row below it).
inline constexpr u32 Battle_EnemyBaseRow = ORBT_OVERLAY(PlaneABuf, 15 * 128);
// Fighter slot 12's routine word: above 4 the body drawing saves plane rows
// 0-14, else rows 4-14; every enemy action sets it to 1.
inline constexpr u32 Battle_ActionNameRoutine = Battle_Fighters + 11 * Fighter_Size + Fighter_Routine;
// The enemy action choice: the attack routines by enemy id and the
// condition routines by condition number (signed word offsets from each
// table); the prepared attack object comes from slot 40 (BattleObj_Slot40),
// and its target link.
inline constexpr u32 EnemyAttackTbl = 0x00D0A4;
inline constexpr u32 EnemyAITbl = 0x00D1D6;
// l: the fighter an attack object acts for (the object end writes it).
inline constexpr u32 BattleObj_ParentFighter = 0x3C;
inline constexpr u32 EnemyAttack_LastId = 152, EnemyAI_LastCondition = 19;
// An enemy's condition list and the actions paired with it (Battle_EnemyStats
// + 0x50 and + 0x54; a condition number 0 ends the list).
inline constexpr u32 Stats_EnemyConditionActions = Stats_EnemyBytes54;
// The battle routine that ends an action once it has been shown.
inline constexpr u32 BattleRoutine_ActionShown = 0x16;
// Routine words Enemy_Attack gives the fighters an action aims at.
inline constexpr u32 FighterRoutine_Targeted = 4, FighterRoutine_PartyHit = 2,
                     FighterRoutine_SingleHit = 8;
// Enemy AI cells (Battle_EffectVars): the sides beside the actor found empty
// (bit 0 before, bit 1 after), the slugs' count, the quarter-health latch
// and the test-only trigger.
inline constexpr u32 Battle_EnemyFreeSides = Battle_EffectVars + 0x01;
inline constexpr u32 Battle_SlugCount = Battle_EffectVars + 0x04;
inline constexpr u32 Battle_LowHPLatch = Battle_EffectVars + 0x06;
inline constexpr u32 Battle_AITrigger = Battle_EffectVars + 0x24;
// Fighter_EventBits, the hit record: bit 4 an ability aimed at the whole
// enemy side (HitBy_Group).
inline constexpr u32 FighterEvent_Attack = HitBy_Attack, FighterEvent_Ability = HitBy_Ability,
                     FighterEvent_Technique = HitBy_Technique, FighterEvent_Group = HitBy_Group;

// ---- technique and skill use -----------------------------------------------------------
// The party's technique and skill routines: their step tables (signed word
// offsets, TRAP #2 on Fighter_Step), the launchers by technique id - 1 and
// by skill id, and the per-ability bytes they read.
inline constexpr u32 CharTech_StepTbl = 0x00914E;
inline constexpr u32 CharTech_CastKindTbl = 0x009244;  // b by technique id: 0, 1 or 2
inline constexpr u32 CharTech_CastObjTbl = 0x00926C;   // w by cast kind: its object's type
inline constexpr u32 CharTech_LauncherTbl = 0x00928E;
inline constexpr u32 CharTech_RangeHandlerTbl = 0x0099A4;  // by range code - 1
inline constexpr u32 CharTech_ColourIdxTbl = 0x009AB0;     // b at + id - 1: the colour set
inline constexpr u32 CharTech_ColourSets = 0x009AD6;       // 4 w a set
inline constexpr u32 CharSkill_StepTbl = 0x009BF0;
inline constexpr u32 CharSkill_PalIndexTbl = 0x009CCA;  // b by skill id, 0 = none
inline constexpr u32 CharSkill_FocusTbl = 0x009D02;     // b by skill id
inline constexpr u32 CharSkill_PaletteTbl = 0x009D32;   // 4 w at + 8 n, n = 1-37
inline constexpr u32 CharSkill_LaunchTbl = 0x009E6E;
// Record bytes: a technique's TP cost, a skill's flags (bit 7: needs a
// hand weapon), either's range code in the low nibble of + 2.
inline constexpr u32 Ability_RecordSize = 8, Tech_Cost = 1, Skill_Flags = 1, Ability_Range = 2;
inline constexpr u32 SkillFlag_NeedsWeapon = 0x80;
// The colours of the ability in use: palette line 2, colours 10-13.
inline constexpr u32 Palette_AbilityColours = Palette_Line2 + 2 * 10;
// Fighter_Step values of a refused or failed ability: the first frame,
// then the wait.
inline constexpr u16 AbilityStep_Refused = 0xFFFF, AbilityStep_RefusedWait = 0xFFFE;
// The input routine of the ability's effect message.
inline constexpr u16 InputRoutine_EffectMessage = 39;
// The item use: its step table (TRAP #2 on Fighter_Step), its first
// launchers by range code (a jump) and its art launchers by art cue (TRAP
// #2), each signed word offsets from the table; four colours per art cue
// at + 8 x cue.
inline constexpr u32 CharItem_StepTbl = 0x00A796;
inline constexpr u32 CharItem_ArtLaunchTbl = 0x00A840;
inline constexpr u32 CharItem_LaunchTbl = 0x00AAAA;
inline constexpr u32 CharItem_PaletteTbl = 0x00AAD8;
// ItemData + 7: the item's battle art cue (0 = none; cue c is entry c - 1
// of Battle_PLCLists2). An item of type 8 is used up when used in battle.
inline constexpr u32 Item_ArtCue = 0x07;
inline constexpr u8 ItemType_UsedUp = 8;
// b per member 1-5 at + class: Battle_ItemReserved's byte of that member.
inline constexpr u32 Battle_ItemReservedBase = ORBT_OVERLAY(Battle_ItemReserved, -1);
// The combination attack: its state table (TRAP #2 on Fighter_Step), four
// colours per combination id at + 8 x id, and the start routines by id - 1
// (TRAP #2), signed word offsets from each table.
inline constexpr u32 ComboStateTbl = 0x00AC02;
inline constexpr u32 ComboPaletteTbl = 0x00AC38;
inline constexpr u32 ComboRoutineTbl = 0x00ACC2;
// ---- per-enemy initialisers and the enemy attack routines ------------------------------
// (Battle_BossOpening, the bosses' opening, is with the effect cells.)
// b, fighter slot 10's + 0x20: non-zero while the enemy-group name window
// stays hidden (set by the initialisers of enemies drawn over the screen).
inline constexpr u32 Battle_NoGroupNames = Battle_Fighters + 9 * Fighter_Size + Fighter_NameHidden;
// The second enemy group's mask (bit k: the enemy in fighter slot 6 + k).
inline constexpr u32 Battle_SecondGroupMask = Battle_Formation + Formation_GroupMask2;
// Backgrounds of enemy ids 130-133: four longs each by id - 130, the
// Enigma-packed plane B map and the Nemesis-packed art.
inline constexpr u32 EnemyBgMapTbl = 0x00BB4E;
inline constexpr u32 EnemyBgArtTbl = 0x00BB5E;
inline constexpr u32 EnemyBg_FirstId = 130;
// The 16 colours of palette line 0 in Dara Zuraz's third form.
inline constexpr u32 DaraZuraz3PalTbl = 0x00BC82;
// Palette scripts of the initialisers' colour-cycling objects and Re-Faze's
// list of colour offsets.
inline constexpr u32 ZuzerezPalScript = 0x00BD96, ReFazeColourList = 0x00BDDA,
                     ReFazePalScript = 0x00BDDE, SaLevzPalScript = 0x00BE36,
                     RadvinPalScript = 0x00BE8A, GrevedisPalScript = 0x00BEBE,
                     VuzaPalScript = 0x00BEF2;
// Fixed battle backgrounds: Zuv's (Nemesis art, Enigma map) and two more
// (Nemesis art, Kosinski map).
inline constexpr u32 ZuvBgArt = 0x21D656, ZuvBgMap = 0x21E656;
inline constexpr u32 EnemyBgArtB = 0x22B392, EnemyBgMapB = 0x22BF98;
inline constexpr u32 DareduvuBgArt = 0x22EDD6, DareduvuBgMap = 0x22F82C;
// Zuv's copy of palette line 3.
inline constexpr u32 Battle_ZuvLine3Copy = 0xFF7F80;
// D'Elm Lars's colour pairs: two words by enemy id - 122 (plain attack) and
// by enemy id - 124 (action 0x5D), read without a range check.
inline constexpr u32 DElmLarsColourTbl = 0x00E080;
inline constexpr u32 DElmLarsSkillColours = DElmLarsColourTbl + 0x10;
// The Toad Stool's plain-attack colours: two words for enemy id 0x4E, two
// for every other id.
inline constexpr u32 ToadStoolColourTbl = 0x00F57A;
// Start slots of enemy attack objects besides slots 40 and 56.
inline constexpr u32 BattleObj_Slot44 = Battle_ObjectSlots + 44 * BattleObj_Size,
                     BattleObj_Slot48 = Battle_ObjectSlots + 48 * BattleObj_Size,
                     BattleObj_Slot52 = Battle_ObjectSlots + 52 * BattleObj_Size;

// ---- vehicle attack and vehicle skill ----------------------------------------------------
// The per-line horizontal scroll image of the vehicle attack's pan (the
// scratch plane's RAM while it runs): line n (0-255) at + 4 n, w plane A,
// w plane B; lines 0-159 are sent to the VDP's table. Behind it one 16.16
// plane B position per floor line 96-159 (a long each), whose high word is
// that line's scroll.
inline constexpr u32 Battle_LineScrollBuf = Battle_WindowScratch + 0x100;
inline constexpr u32 Battle_FloorScrollAcc = ORBT_OVERLAY(Battle_WindowScratch, 0x500);
// The state tables (signed word offsets from each, by Fighter_Step), the
// colours (four words at + 8 n by attack or skill number n) and the
// object starters (signed word offsets by number) of the two routines.
inline constexpr u32 VehicleAttackStateTbl = 0x00AFE4;
inline constexpr u32 VehicleAttackPaletteTbl = 0x00B03E;
inline constexpr u32 VehicleAttackObjTbl = 0x00B15C;
inline constexpr u32 VehicleSkillStateTbl = 0x00B1FA;
inline constexpr u32 VehicleSkillPaletteTbl = 0x00B260;
inline constexpr u32 VehicleSkillObjTbl = 0x00B2C8;
// w: the row of the vehicle skill window's cursor (bit 15, the chosen flag,
// drops out when the row is doubled).
inline constexpr u32 Battle_VehicleSkillRow = ORBT_OVERLAY(Battle_CommandCursors, 0);
// b: the vehicle's chance statistic against the enemies in the all-enemy
// roll of one vehicle skill.
inline constexpr u32 Battle_VehicleChanceStat = Battle_VehicleStats + 0x1A;
