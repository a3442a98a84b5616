// The battle objects' RAM cells and cartridge tables, each under one name at
// its address, with the layout of the records that live there: the 64
// battle object slots and their fields, the 32 palette objects and their
// fields, the sprite list's state, and the cartridge tables the object
// engine reads. Other parts of the battle create and steer objects by
// writing these fields, so every offset here is part of the interface.
//
// A cell the battle engine (or an earlier area) names keeps its name there:
// Battle_ObjectSlots, Battle_PaletteObjSlots, Battle_TargetResults,
// Battle_DamageFlags, Battle_Handshake, ... come from the battle's map,
// which this header includes.
#pragma once

#include "game/battle/memory_map.h"
#include "runtime/core/types.h"

// =============================================================================
// Battle objects (Battle_ObjectSlots, 0xFFD000-0xFFDFFF)
// =============================================================================
// Slot n at Battle_ObjectSlots + 64 n. Slot 0 is the command cursor, slot 1
// the target cursors (the command menus write their type codes there);
// every other object is placed by Battle_LoadObject from a start slot its
// creator chooses. The allocator clears only the word at + 2: every other
// byte keeps what the slot's last object left, so a routine sets what it
// reads in its first run (or its creator does).
// The end of the table, where DMA_Queue starts.
inline constexpr u32 BattleObj_Table_End =
    ORBT_OVERLAY(Battle_ObjectSlots, BattleObj_Count * BattleObj_Size);

// Battle_ObjectSlot, offsets from the slot's start (big-endian):
// w type: bits 14-2 the type code (a multiple of 4; the runner masks with
// 0x7FFC), bit 15 set by the object's routine on its first run, 0 = free.
// An object ends itself by clearing it.
inline constexpr u32 BattleObj_TypeCodeMask = 0x7FFC;
inline constexpr u32 BattleObj_Initialised = 0x8000;
// b flags (BattleObjFlag_* bit numbers), and the byte after it; the
// allocator clears both.
inline constexpr u32 BattleObj_Flags = BattleObj_Word2;
inline constexpr u32 BattleObjFlag_Hidden = 1;     // nothing drawn
inline constexpr u32 BattleObjFlag_AnimEnded = 2;  // set at the end of a script pass
inline constexpr u32 BattleObjFlag_Priority = 4;   // every piece in front of the planes
inline constexpr u32 BattleObjFlag_Flip = 7;       // every piece mirrored
inline constexpr u32 BattleObj_Loops = 0x05;       // b, passes left of a list stepper
// w frame index of Battle_AnimateSprite; the sound objects keep their
// sound ID in its first byte.
inline constexpr u32 BattleObj_AnimFrame = 0x06;
inline constexpr u32 BattleObj_SoundId = 0x06;
// l the animation or list script; the repeating sound object keeps its
// duration in the word here.
inline constexpr u32 BattleObj_Script = 0x08;
inline constexpr u32 BattleObj_Duration = 0x08;
inline constexpr u32 BattleObj_Mapping = 0x0C;     // l, Battle_SpriteMapping drawn
inline constexpr u32 BattleObj_ListFrame = 0x10;   // b, frame index of the list steppers
inline constexpr u32 BattleObj_FrameTimer = 0x11;  // b, down in AnimateSprite, up in the lists
// b added to the high byte of every piece's tile word: palette line and
// priority (0x40 line 2, 0x60 line 3); the colour list stepper adds it to
// its palette offsets, F_0258F0 takes it as the line's offset.
inline constexpr u32 BattleObj_TileHigh = 0x13;
inline constexpr u32 BattleObj_Step = 0x14;       // w, step index for TRAP #2
inline constexpr u32 BattleObj_Countdown = 0x1C;  // w, timed steps (its low byte at + 0x1D)
inline constexpr u32 BattleObj_Vram = 0x1E;       // w, VRAM byte address of the first tile
// l, the line shear's speed (16.16 pixels a frame), the routine's own
// elsewhere.
inline constexpr u32 BattleObj_ShearSpeed = 0x20;
inline constexpr u32 BattleObj_AllyXPtr = 0x24;  // l, the ally cursor's X positions
inline constexpr u32 BattleObj_AuxTable = 0x28;  // l, the table of two list steppers
inline constexpr u32 BattleObj_X = 0x2C;         // w, 128 = the picture's left edge
inline constexpr u32 BattleObj_Y = 0x2E;         // w, 128 = the picture's top edge
// l, copied to children; the weapon effect objects' target fighter.
inline constexpr u32 BattleObj_Link = BattleObj_TargetFighter;
inline constexpr u32 BattleObj_Owner = 0x3C;     // l, the fighter (or parent) acted for
// The cursors' own words at + 0x3C and + 0x3E: the command cursor's X of
// the first command, the target cursors' last valid index.
inline constexpr u32 BattleObj_FirstX = 0x3C;
inline constexpr u32 BattleObj_LastIndex = 0x3E;

// Type codes the engine's own routines write.
inline constexpr u32 ObjType_Sound = 0x0534;          // BattleObj_Sound
inline constexpr u32 ObjType_SoundExtended = 0x0538;  // BattleObj_SoundExtended

// The close-range weapons, the slasher and their damage chain (codes of
// the first type table).
inline constexpr u32 ObjType_CloseRange1Wpn = 0x001C;     // BattleObj_CloseRange1Wpn
inline constexpr u32 ObjType_CloseRange2Wpns = 0x0020;    // BattleObj_CloseRange2Wpns
inline constexpr u32 ObjType_SlasherTrace = 0x0024;       // BattleObj_SlasherTrace
inline constexpr u32 ObjType_CloseRangeDamage = 0x0028;   // BattleObj_CloseRangeDamage
inline constexpr u32 ObjType_CloseRangeDamage2 = 0x002C;  // BattleObj_CloseRangeDamageMain
inline constexpr u32 ObjType_EnemyDamageWait = 0x0030;    // BattleObj_EnemyDamageWait
inline constexpr u32 ObjType_SlasherAttack1 = 0x0034;     // BattleObj_SlasherAttack1
inline constexpr u32 ObjType_SlasherAttack2 = 0x0038;     // BattleObj_SlasherAttack2
// The trails and the shots (codes of the table from 1024).
inline constexpr u32 ObjType_ClsRngAttackTrail = 0x04A8;  // BattleObj_ClsRngAttackTrail
inline constexpr u32 ObjType_SlasherTrail = 0x04AC;       // BattleObj_SlasherTrail
inline constexpr u32 ObjType_Shot = 0x04B0;               // BattleObj_Shot
inline constexpr u32 ObjType_ShotFired = 0x04B4;          // BattleObj_ShotFired
inline constexpr u32 ObjType_ShotHitTarget = 0x04B8;      // BattleObj_ShotHitTarget

// ---- technique objects: fire, water, wind and blades ------------------------------
// Made by the caster's technique launchers (or by a parent object) from
// slot 7 with the caster's fighter record in + 0x3C. They hand the turn back
// through that record: its action step (Fighter_Step) becomes
// TechStep_Landed with a hit-phase length in Fighter_Timer when the attack
// lands, and TechStep_Over when the show has ended.
inline constexpr u32 TechStep_Landed = 5;
inline constexpr u32 TechStep_Over = 7;
// Moving technique objects (the fire controller and its attack): 16.16
// velocities and positions; the positions' high words are copied to
// BattleObj_X and BattleObj_Y every frame.
inline constexpr u32 TechObj_VelX = 0x20;  // l
inline constexpr u32 TechObj_VelY = 0x24;  // l
inline constexpr u32 TechObj_PosX = 0x30;  // l
inline constexpr u32 TechObj_PosY = 0x34;  // l
// Codes of the children the technique objects make.
inline constexpr u32 ObjType_FevoAttack = 0x0408;
inline constexpr u32 ObjType_DuvoAttack = 0x0414;
inline constexpr u32 ObjType_DelayedOneShot = 0x041C;  // Zoduvo's splash, the wind gust
inline constexpr u32 ObjType_VeduvoColumn = 0x042C;
inline constexpr u32 ObjType_VeduvoImpact = 0x0430;
// Step tables (signed word offsets from the table, through TRAP #2).
inline constexpr u32 Fevo_StepTbl = 0x037DEE;
inline constexpr u32 Zofevo_StepTbl = 0x037F86;
inline constexpr u32 Duvo_StepTbl = 0x038066;
inline constexpr u32 Veduvo_StepTbl = 0x038160;
inline constexpr u32 Zoduvo_StepTbl = 0x038330;
inline constexpr u32 Vuzu_StepTbl = 0x0384C4;
inline constexpr u32 Vevuzu_StepTbl = 0x03858E;
inline constexpr u32 Zovuzu_StepTbl = 0x038644;
inline constexpr u32 Razi_StepTbl = 0x0386B6;
inline constexpr u32 Verazi_StepTbl = 0x038756;
inline constexpr u32 VeraziPalette_StepTbl = 0x0387F8;
// Palette_Target's line 0 colours 1-13 (Palette_Line0Colour1's in the
// target), where the Verazi darkener works.
inline constexpr u32 Palette_TargetLine0Colour1 = Palette_Target + 2;
// Zorazi: the whirlwind's and the palette dimmer's step tables, the debris
// the whirlwind sheds, and the whirlwind's vertical wobble: 96 signed bytes,
// entry = the countdown / 2 on even countdowns.
inline constexpr u32 Zorazi_StepTbl = 0x03888E;
inline constexpr u32 ZoraziDimmer_StepTbl = 0x0389A4;
inline constexpr u32 ObjType_ZoraziDebris = 0x0450;
inline constexpr u32 Zorazi_WobbleTbl = 0x038A48;
// w: frames to the next child of a spawning technique object (Zorazi's
// whirlwind, the gravity fragment spawners); the high word of TechObj_PosX
// for the moving ones.
inline constexpr u32 TechObj_SpawnDelay = TechObj_PosX;
// The gravity techniques: the controller's step table, the fragments its
// spawners make, the per-line code's 14-word template (copied 121 times to
// Battle_GrovRasterCode, the line's scroll value in its word + 12) and the
// wave tables (121 plane A vertical scroll words, one per line).
inline constexpr u32 Grov_StepTbl = 0x038B0E;
inline constexpr u32 ObjType_GrovFragment = 0x0460;
inline constexpr u32 Grov_RasterTemplate = 0x038C74;
inline constexpr u32 Grov_RasterLines = 121;
inline constexpr u32 Grov_WaveTbl = 0x27E2D6;
inline constexpr u32 Vegrov_WaveTbl = 0x27E3CA;
inline constexpr u32 Zogrov_WaveTbl = 0x27E4BE;
// The enemies (in fighter slot 6) for which no raster wave is built.
inline constexpr u16 Grov_NoWaveEnemyFirst = 0x85, Grov_NoWaveEnemyLast = 0x87;
// Rurad, Bruvo and Dov: step tables, Rurad's explosion, and the four fire
// colours Rurad writes over palette line 2's colours 10-13.
inline constexpr u32 Rurad_StepTbl = 0x038D66;
inline constexpr u32 ObjType_RuradExplosion = 0x0470;
inline constexpr u32 Bruvo_StepTbl = 0x038F10;
inline constexpr u32 Dov_StepTbl = 0x03903E;
// Bruvo's horizontal scroll table in RAM (a long per line: plane A's word,
// plane B's word), sent to Battle_HScrollVram.
inline constexpr u32 Bruvo_HScrollBuf = ORBT_OVERLAY(Scratch_RAM, 0);
// The support techniques' step tables (Dolun's arc pieces, Devan).
inline constexpr u32 DolunPiece_StepTbl = 0x039172;
inline constexpr u32 Devan_StepTbl = 0x0392E4;
// b: nonzero on the one Dolun piece that requests the arc's sound.
inline constexpr u32 DolunPiece_SoundFlag = 0x04;
// The caster's action step that the support, status and Dov objects hand
// back when their show has ended.
inline constexpr u32 TechStep_EffectShown = 11;
inline constexpr u32 Battle_EnemySlotCount = 4;
// The fighter slot before party slot 1: the party walks start their A2
// there.
inline constexpr u32 Bank1792_BeforeParty = Battle_Fighters - Fighter_Size;
// The party fighter's palette bits as a tile word's high byte (the low
// byte of Fighter_Palette), which Battle_LoadWeaponPalette sets.
inline constexpr u32 Fighter_PaletteHigh = Fighter_Palette + 1;
// The healing techniques: the status cure's sparkles, and a word per party
// fighter slot 1-5 (entry slot - 1): the X of that slot's home place, where
// the revival puts a fallen member back.
inline constexpr u32 ObjType_StatusHealChild = 0x04A0;
inline constexpr u32 Battle_PartyHomeXTbl = 0x0395AC;
// l: the palette object the death effect made for the falling fighter (0
// when none was free), freed when the fighter is down. The same long as
// Fighter_CastPaletteObj.
inline constexpr u32 Fighter_DeathPaletteObj = 0x26;

// Cells of the weapon objects (and Battle_CloseRangeSoundID).
// b: 0xFF while a skill drives the close-range objects: the skill ends the
// attack itself and the damage chain only frees itself.
inline constexpr u32 Battle_SkillBlows = Battle_ActionIds2 + 1;
// b: the number of enemies of the formation (1-4): the slasher's hit-point
// list.
inline constexpr u32 Battle_EnemyCount = Battle_Formation + Formation_Byte4;

// The sprite list of a battle frame in SpriteTableBuf: the low word of the
// address of the next free entry (0xFC00 at the frame's start) and the link
// number of the next entry (1). Battle_RunObjects sets them and keeps them
// across the objects; a routine may append entries of its own by advancing
// both.
inline constexpr u32 SpriteTableBuf_WritePtr = 0xFFEF18;
inline constexpr u32 SpriteTableBuf_NextLink = 0xFFEF1A;

// =============================================================================
// Palette objects (Battle_PaletteObjSlots, 0xFF2A90-0xFF2C8F)
// =============================================================================
// Battle_PaletteObjSlot, offsets from the slot's start:
// w routine number 1-46 in bits 14-0, bit 15 set on its first run, 0 =
// free. Other parts find an object by its low byte.
inline constexpr u32 PaletteObj_Number = PaletteObj_Routine + 1;
// b step timer (script routines), frames left (flashes), number of colours
// (the range blink).
inline constexpr u32 PaletteObj_Timer = 0x02;
// b step index (script routines), first colour index (the range blink).
inline constexpr u32 PaletteObj_StepIndex = 0x03;
// w the byte offset of a palette line from Palette_Buf (0x00, 0x20, 0x40,
// 0x60), signed.
inline constexpr u32 PaletteObj_Line = PaletteObj_Word4;
inline constexpr u32 PaletteObj_Flags = 0x06;  // b, PalObjFlag_* bit numbers
inline constexpr u32 PalObjFlag_Finished = 0;  // the loop count ran out
inline constexpr u32 PalObjFlag_Bit1 = 1;      // cleared by the allocator in every slot it passes
inline constexpr u32 PalObjFlag_Paused = 2;    // the runner skips the slot
inline constexpr u32 PaletteObj_Loops = 0x07;  // b, signed: passes left
// l the script (Battle_PaletteScript or Battle_PaletteStepScript); for the
// blinks the owner's Battle_FighterSlot.
inline constexpr u32 PaletteObj_Script = 0x08;
inline constexpr u32 PaletteObj_Owner = 0x08;
// l the colour list of a Battle_PaletteScript: a byte per colour, its
// offset from the line; one routine keeps a colour index in its first byte.
inline constexpr u32 PaletteObj_ColourList = 0x0C;
inline constexpr u32 PaletteObj_ColourIndex = 0x0C;

// Battle_PaletteObjSpare's bytes are the first of the critical-hit flash's
// save area (13 colours, to 0xFF2CA9), so the creators write nothing there.
inline constexpr u32 PalObj_CriticalSave = ORBT_OVERLAY(Battle_PaletteObjSpare, 0);
// Colours 3-5 of palette line 3 while the party's line-3 flash runs (a long
// and a word).
inline constexpr u32 PalObj_Line3Save = 0xFF2CF6;

// Battle_EffectVars cells of the palette effects.
// b: the colour index that F_035B78 steps (11 for one enemy).
inline constexpr u32 Battle_StepColourIndex = Battle_EffectVars + 0x26;
// b: frames per step of the fade to black, set by its caller.
inline constexpr u32 Battle_FadeStepFrames = Battle_EffectVars + 0x2A;

// The horizontal scroll table's VRAM address in battle (the line shear
// writes the first word of each line's entry).
inline constexpr u32 Battle_HScrollVram = 0xF400;

// =============================================================================
// Skill animation objects
// =============================================================================
// A skill is shown by a hidden controller object that its launcher makes
// from slot 2 with the acting fighter in + 0x3C; the controller paces the
// show with its countdown (+ 0x1C) and step table, makes the visible
// pieces and hands the turn back through the fighter's Fighter_Step and
// Fighter_Timer.

// The ability animation object: hidden while it waits, requests its sound,
// plays its script once and frees itself. Its start word (+ 0x1C): the
// sound ID in the high byte (0 = none), the delay in frames in the low one.
inline constexpr u32 ObjType_AbilityAnim = 0x04C8;
inline constexpr u32 AbilityAnim_Sound = BattleObj_Countdown;      // b
inline constexpr u32 AbilityAnim_Delay = BattleObj_Countdown + 1;  // b
// The skill-cast object some shared steps leave in place of an ability
// animation object.
inline constexpr u32 ObjType_SkillCast = 0x0500;
// The sword skills' sword object, drawn into its fighter's own tiles.
inline constexpr u32 ObjType_SwordSkillChild = 0x0560;
// Death's child, the sweeping slasher.
inline constexpr u32 ObjType_DeathChild = 0x0578;

// b: cleared by a controller's first run, 0xFF once the skill's visible
// effect has been shown (the step or child that shows it sets it); the
// Death controller and the skill-cast objects wait for it. It overlays a
// byte of the message windows' state.
inline constexpr u32 Battle_CastDone = Battle_MessageState + 4;
// Per fighter slot 1-9 the word of Battle_EffectTargets at slot x 2 from
// here: non-zero when the current ability took effect on that fighter.
inline constexpr u32 Battle_ResultWords = ORBT_OVERLAY(Battle_EffectTargets, -2);

// Fighter slot fields the skill controllers use.
// l: the palette object made for the fighter's ability (0 when none was
// free): by a skill controller for its cast, freed by the controller's last
// step; by the launcher of a blade technique, freed by the blade that ends
// the technique.
inline constexpr u32 Fighter_CastPaletteObj = 0x26;
// The values of Fighter_Step the controllers hand back.
inline constexpr u16 SkillStep_Swing = 4, SkillStep_Effect = 7, SkillStep_End = 9,
                     SkillStep_KillEnd = 22;
// The routine word of a fighter an ability has killed (dying).
inline constexpr u16 Fighter_RoutineDying = 7;
// The fighter's graphics record (Fighter_ArtRecord): the longs at these
// offsets are its pose maps: the normal pose, and the one most members
// are restored to after a skill.
inline constexpr u32 ArtRecord_NormalMap = 10, ArtRecord_RestoreMap = 34;
// The graphics record's second pose map (l), beside ArtRecord_NormalMap.
inline constexpr u32 ArtRecord_PoseMap = 14;

// The skill objects' step tables (signed word offsets, TRAP #2), and the
// double slashes' tables of routine addresses (longs).
inline constexpr u32 AbilityAnim_StepTbl = 0x039BA0;
inline constexpr u32 DblSlash1_RoutineTbl = 0x039A0C;  // 4 entries
inline constexpr u32 DblSlash2_RoutineTbl = 0x039A58;  // 8 entries
inline constexpr u32 Zedova_StepTbl = 0x039B62;        // 4
inline constexpr u32 Flare_StepTbl = 0x039C56;         // 2
inline constexpr u32 Crosscut_StepTbl = 0x03B67C;      // 4
inline constexpr u32 Rayblade_StepTbl = 0x03B75C;      // 2
inline constexpr u32 Crash_StepTbl = 0x03B828;         // 2
inline constexpr u32 Airslash_StepTbl = 0x03B92E;      // 2
inline constexpr u32 Death_StepTbl = 0x03B97E;         // 3
inline constexpr u32 DeathChild_StepTbl = 0x03BA04;    // 5
inline constexpr u32 Holyvow_StepTbl = 0x03BB9E;       // 3
inline constexpr u32 DthSpell_StepTbl = 0x03BC9E;      // 5
inline constexpr u32 Astral_StepTbl = 0x039CE8;        // 2
inline constexpr u32 Hewn_StepTbl = 0x039EC6;          // 3
inline constexpr u32 Tavdle_StepTbl = 0x039FB6;        // 3
inline constexpr u32 Zivolt_StepTbl = 0x03A650;        // 2
// Astral's flicker child: its three steps (the owner's tiles from its RAM
// copy, from its alternative art, cleared) and its script, a byte a frame:
// a step number, or the end with bit 7 set.
inline constexpr u32 ObjType_AstralChild = 0x04D4;
inline constexpr u32 AstralChild_StepTbl = 0x039D2A;
inline constexpr u32 AstralChild_Script = 0x039D30;
// The flicker objects' tables of routine addresses (longs): Disrupt's four
// and the two of the other flicker object.
inline constexpr u32 Disrupt_RoutineTbl = 0x039E44;
inline constexpr u32 Flicker_RoutineTbl = 0x039E08;
// The skill-cast glow that loops until Battle_CastDone is set, and Zivolt's
// gathering animation and bolts.
inline constexpr u32 ObjType_SkillCastChild = 0x0504;
inline constexpr u32 ObjType_ZivoltGather = 0x0508;
inline constexpr u32 ObjType_ZivoltBolt = 0x050C;
// Ruded and Rezuvo: their step tables, Ruded's hit objects (three per
// enemy, blinking on their last frame until Battle_CastDone), and the
// colour the blue tint forces on palette line 2 (colour 13).
inline constexpr u32 Ruded_StepTbl = 0x03A008;   // up to 18
inline constexpr u32 Rezuvo_StepTbl = 0x03A25C;  // up to 16
inline constexpr u32 ObjType_RudedChild = 0x04EC;
inline constexpr u32 Palette_Line2Colour13 = Palette_Buf + 0x40 + 2 * 13;
// Burdoz: the controller's and the rock's step tables, the rock's type and
// the type an item's rock takes instead.
inline constexpr u32 Burdoz_StepTbl = 0x03A356;       // 2
inline constexpr u32 BurdozRock_StepTbl = 0x03A398;   // 3
inline constexpr u32 ObjType_BurdozRock = 0x04F8;
inline constexpr u32 ObjType_ItemRock = 0x068C;
// The Battle_ActionCommand of a skill.
inline constexpr u8 ActionCommand_Skill = 3;
// Phonon, StFire and Corrsion: step tables and Phonon's 16 signed bytes of
// line shift, by the low 4 bits of its countdown.
inline constexpr u32 Phonon_StepTbl = 0x03A86A;    // 3
inline constexpr u32 Phonon_ShiftTbl = 0x03A944;
inline constexpr u32 StFire_StepTbl = 0x03A97C;    // 3
inline constexpr u32 Corrsion_StepTbl = 0x03AB60;  // 4
// Phonon's scroll table in RAM (a long per line: plane A's word, plane B's).
inline constexpr u32 Phonon_HScrollBuf = ORBT_OVERLAY(Scratch_RAM, 0);
// Explode, Eliminat and Diem: step tables, Explode's owner routines (word
// offsets, TRAP #2) and their byte script, the Eliminat child and its
// flicker script, and its two picture records (art long, then mapping).
inline constexpr u32 Explode_StepTbl = 0x03AC3C;          // 4
inline constexpr u32 Explode_OwnerRoutineTbl = 0x03AC7E;  // 3
inline constexpr u32 Explode_OwnerScript = 0x03AC84;      // bytes, bit 7 ends
inline constexpr u32 Eliminat_StepTbl = 0x03AD80;         // 2
inline constexpr u32 ObjType_EliminatChild = 0x052C;
inline constexpr u32 EliminatChild_StepTbl = 0x03ADFA;    // 2
inline constexpr u32 EliminatChild_Script = 0x03AE28;     // bytes, bit 7 ends
inline constexpr u32 Eliminat_Picture = 0x25F93C;         // for the owner with id word 3
inline constexpr u32 Eliminat_PictureOther = 0x25FCCA;
inline constexpr u32 Diem_StepTbl = 0x03AEC8;             // 4
// Spark and Earth: Spark's step table, Earth's child and its step table.
inline constexpr u32 Spark_StepTbl = 0x03B016;      // 4
inline constexpr u32 ObjType_EarthAnim = 0x0544;
inline constexpr u32 EarthAnim_StepTbl = 0x03B174;  // 2
// Illusion and Recover: the image and its step table, its picture record
// (the art long, then the mapping at + 4), its flicker script (a byte a
// frame: 0 shown, other hidden, bit 7 the end) and the copies' speed bytes
// (entries 1-6), and Recover's step table.
inline constexpr u32 ObjType_IllusionAnim = 0x054C;
inline constexpr u32 IllusionAnim_StepTbl = 0x03B256;  // 2
// Illusion's picture is Eliminat_PictureOther.
inline constexpr u32 Illusion_FlickerScript = 0x03B2BE;
inline constexpr u32 Illusion_SpeedTbl = 0x03B2D0;
inline constexpr u32 Recover_StepTbl = 0x03B34C;       // 3
// The Illusion image's own fields: l speed in 1/65536 pixel a frame, l X
// in 16.16.
inline constexpr u32 BattleObj_SpeedX = 0x20;
inline constexpr u32 BattleObj_FixedX = 0x30;
// Vortex: step tables of the controller and its child.
inline constexpr u32 Vortex_StepTbl = 0x03B3F8;       // 3
inline constexpr u32 ObjType_VortexChild = 0x0558;
inline constexpr u32 VortexChild_StepTbl = 0x03B4CC;  // 4
// The action step words the skills of this range hand back at their end.
inline constexpr u16 SkillStep_FlickerEnd = 13, SkillStep_IllusionEnd = 15,
                     SkillStep_RecoverEnd = 19;
// Nedavis, Tevele and Shadow: step tables, and Nedavis's blinking child.
inline constexpr u32 Nedavis_StepTbl = 0x03BD86;       // 4
inline constexpr u32 ObjType_NedavisChild = 0x0588;
inline constexpr u32 NedavisChild_StepTbl = 0x03BE38;  // 3
inline constexpr u32 Tevele_StepTbl = 0x03BEDA;        // 3
inline constexpr u32 Shadow_StepTbl = 0x03C048;        // 4
// Hizammer, Duskshad, StasisBm, Bindzo and MindBlst: step tables.
inline constexpr u32 Hizammer_StepTbl = 0x03C0F0;  // 2
inline constexpr u32 Duskshad_StepTbl = 0x03C24A;  // 2
inline constexpr u32 StasisBm_StepTbl = 0x03C330;  // 1
inline constexpr u32 Bindzo_StepTbl = 0x03C3B8;    // 2
inline constexpr u32 MindBlst_StepTbl = 0x03C438;  // 4
// Barrier, Blessing, Warva, Medive and Miracle: step tables (four entries
// each).
inline constexpr u32 Barrier_StepTbl = 0x03C4DA;
inline constexpr u32 Blessing_StepTbl = 0x03C5E2;
inline constexpr u32 Warva_StepTbl = 0x03C6DC;
inline constexpr u32 Medive_StepTbl = 0x03C834;
inline constexpr u32 Miracle_StepTbl = 0x03C8C6;
// MedicPw, Atavaxia and WarCry: their step tables, MedicPw's member object
// (one per member it reaches, blinking a down member's panel), the mark
// MedicPw writes in the result word of each member it reaches, and the step
// Atavaxia hands back.
inline constexpr u32 MedicPw_StepTbl = 0x03C978;   // 3
inline constexpr u32 Atavaxia_StepTbl = 0x03CB22;  // 4
inline constexpr u32 WarCry_StepTbl = 0x03CBAA;    // 2
inline constexpr u32 ObjType_MedicPwChild = 0x05C4;
inline constexpr u16 MedicPw_ReachedMark = 45;
inline constexpr u16 SkillStep_AtavaxiaEnd = 24;
// A party member's panel: 6 x 6 cells of Battle_FigureBand, first column
// (X - 152) / 8 (the subtraction and shift on 16 bits).
inline constexpr u32 MemberPanel_LeftX = 152;
inline constexpr u32 MemberPanel_Cells = 6;
// The item and weapon objects: their step tables, the owner steps they
// hand back, the first enemy's id word (slot 6's Fighter_Id) and the kind
// ZycoWand turns into another, and the party's places by slot that MoonDew
// and RepairKit move their target to.
inline constexpr u32 ZycoWand_StepTbl = 0x03CE4C;    // 45
inline constexpr u32 FlameSword_StepTbl = 0x03D040;  // 2
inline constexpr u32 ThundrClaw_StepTbl = 0x03D0D8;  // 2
inline constexpr u32 TorndDaggr_StepTbl = 0x03D16E;  // 2
inline constexpr u32 DreamRod_StepTbl = 0x03D210;    // 1
inline constexpr u32 LumoRod_StepTbl = 0x03D2C8;     // 17
inline constexpr u32 MoonSlashr_StepTbl = 0x03D412;  // 1
inline constexpr u32 MavlayDggr_StepTbl = 0x03D464;  // 4
inline constexpr u32 MavlayShld_StepTbl = 0x03D796;  // 2
inline constexpr u32 Dynamite_StepTbl = 0x03D828;    // 2
inline constexpr u32 DuskTorch_StepTbl = 0x03D998;   // 2
inline constexpr u32 RepairKit_StepTbl = 0x03DA7C;   // 1
inline constexpr u16 ItemStep_Monodose = 7, ItemStep_End = 10, ItemStep_Hold = 13,
                     ItemStep_WeaponEnd = 15;
inline constexpr u32 Battle_FirstEnemyId = Battle_EnemySlots + Fighter_Id;  // w
inline constexpr u16 EnemyKind_ZycoBefore = 0x8B, EnemyKind_ZycoAfter = 0x8C;
inline constexpr u32 MoonDew_PlaceTbl = 0x03D6B8;   // 5 w, X by party slot 1-5
inline constexpr u32 RepairKit_PlaceTbl = 0x03DAD8;  // 5 w
// The combination attacks' controllers and children: step tables (signed
// word offsets, TRAP #2), the type codes of the children they make, and
// Blizzard's path table (a byte per step of a circling object from index
// 1: an angle offset 0-127; 0x80 or more ends the object).
inline constexpr u32 ParadinBlw_StepTbl = 0x03DC1C;
inline constexpr u32 FireStorm_StepTbl = 0x03DD96;
inline constexpr u32 FireStormRise_StepTbl = 0x03DF0C;
inline constexpr u32 FireStormBlink_StepTbl = 0x03DF78;
inline constexpr u32 Blizzard_StepTbl = 0x03E090;
inline constexpr u32 BlizzardMaker_StepTbl = 0x03E16C;
inline constexpr u32 Blizzard_PathTbl = 0x03E2AE;
inline constexpr u32 ObjType_FireStormRise = 0x0614;
inline constexpr u32 ObjType_FireStormBlink = 0x0618;
inline constexpr u32 ObjType_ParadinBlwArt = 0x0620;
inline constexpr u32 ObjType_BlizzardMaker = 0x0628;
inline constexpr u32 ObjType_BlizzardFlake = 0x062C;
// The start slot of Blizzard's blinking child.
inline constexpr u32 BattleObj_Slot62 = Battle_ObjectSlots + 62 * BattleObj_Size;
// Battle_ObjectSlot fields of Blizzard's maker and circling objects: the
// angle (b, 256 a turn; in the maker the running sum of the angles given
// out), the circling object's step on the path (w), and the centre of its
// circle (w Y, w X).
inline constexpr u32 Flake_Angle = 0x20;
inline constexpr u32 Flake_PathStep = 0x22;
inline constexpr u32 Flake_CentreY = 0x28;
inline constexpr u32 Flake_CentreX = 0x2A;

// =============================================================================
// Cartridge
// =============================================================================

// The battle object type tables: 32-bit routine addresses, the entry for
// code c at table + (c - the range's first code). Ten ranges; codes past a
// table's last entry (1740-1788, and above 2356) have no routine.
inline constexpr u32 BattleObj_PtrTbl0 = 0x0367B6;     // codes 0-60, 16 entries
inline constexpr u32 BattleObj_PtrTbl64 = 0x01252C;    // 64-296, 59
inline constexpr u32 BattleObj_PtrTbl300 = 0x015E2C;   // 300-572, 69
inline constexpr u32 BattleObj_PtrTbl576 = 0x01B6F6;   // 576-796, 56
inline constexpr u32 BattleObj_PtrTbl800 = 0x020590;   // 800-1020, 56
inline constexpr u32 BattleObj_PtrTbl1024 = 0x0367F6;  // 1024-1208, 47
inline constexpr u32 BattleObj_PtrTbl1212 = 0x03962E;  // 1212-1736, 132
inline constexpr u32 BattleObj_PtrTbl1792 = 0x026EC0;  // 1792-2068, 70
inline constexpr u32 BattleObj_PtrTbl2072 = 0x02D88E;  // 2072-2236, 42
inline constexpr u32 BattleObj_PtrTbl2240 = 0x033456;  // 2240-2356, 30

// The palette objects' routines: 46 signed word offsets from the table, entry
// n - 1 for routine number n (called through TRAP #2).
inline constexpr u32 PaletteObj_RoutineTbl = 0x0358F2;

// The repeating sound object's two steps, word offsets (TRAP #2).
inline constexpr u32 SoundExtended_StepTbl = 0x039878;

// The cursors.
// A word per party position: the X of that member's first command.
inline constexpr u32 Cursor_CommandXTbl = 0x0369C6;
// Battle_AnimScript of the command cursor and the ally target cursor.
inline constexpr u32 Cursor_ArrowScript = 0x0369D0;
// The fixed command cursor's mapping, on foot and in a vehicle.
inline constexpr u32 Cursor_FixedMapping = 0x0369D7;
inline constexpr u32 Cursor_FixedMappingVehicle = 0x036A01;
// Battle_AnimScript of the enemy target cursor, on foot and in a vehicle.
inline constexpr u32 Cursor_EnemyScript = 0x0369E6;
inline constexpr u32 Cursor_EnemyScriptVehicle = 0x0369FC;
// The ally cursor's X positions (words), and a byte per party size - 1: the
// index there of the first member's position.
inline constexpr u32 Cursor_AllyXTbl = 0x036AF2;
inline constexpr u32 Cursor_AllyFirstTbl = 0x036AFC;

// =============================================================================
// The shared helpers of the enemy attack objects
// =============================================================================
// Start slots of objects the helpers and attack objects create.
inline constexpr u32 BattleObj_Slot56 = Battle_ObjectSlots + 56 * BattleObj_Size;

// The common hit effect that the hit-result spawners create from slot 56
// (its routine lies in the 576 range of the type tables).
inline constexpr u32 ObjType_HitEffect = 0x0310;

// Battle_EffectVars cells of the hit results.
// b, b: the hit effect's sound ID and the frames it waits before
// requesting it, written (as one word by some creators) just before the hit
// effect object is created.
inline constexpr u32 Battle_HitEffectSound = Battle_EffectVars + 0x60;
inline constexpr u32 Battle_HitEffectDelay = Battle_EffectVars + 0x61;
// b: bit 1 (HitShown_Bit) set once the current attack's result has been
// shown; each attack's objects clear the byte at their set-up.
inline constexpr u32 Battle_HitShown = Battle_EffectVars + 0x62;
inline constexpr u32 HitShown_Bit = 1;
// b, b, b: the sounds the caller of F_0357E2 chooses for a result of 0, for
// the hit effect of a positive result and for a negative result (0 = none).
inline constexpr u32 Battle_ResultSoundZero = Battle_EffectVars + 0x64;
inline constexpr u32 Battle_ResultSoundHit = Battle_EffectVars + 0x65;
inline constexpr u32 Battle_ResultSoundMiss = Battle_EffectVars + 0x66;

// Fighter slot fields only the attack objects use.
// b: the owner's palette line as a tile word's high byte (the low byte of
// Fighter_Palette).
inline constexpr u32 Fighter_PaletteByte = Fighter_Palette + 1;
// b: pieces of the falling-piece attack landed so far (cleared by each
// caster's set-up).
inline constexpr u32 Fighter_PiecesLanded = 0x34;

// The random enemy pick: four signed word offsets from the table, one per
// enemy slot 6-9, to the pick's four entries.
inline constexpr u32 EnemyPick_JumpTbl = 0x025114;
// A word per party position: the sprite X of that position (the party walk
// F_02515C hands it out).
inline constexpr u32 BattleObj_PartyXTbl = 0x025198;

// ---- body-part attack objects ----------------------------------------------------
// Step tables (signed word offsets, TRAP #2) of objects A and B.
inline constexpr u32 BodyPartA_StepTbl = 0x037518;
inline constexpr u32 BodyPartB_StepTbl = 0x037738;
// Object A's effect mappings, in the order shown.
inline constexpr u32 BodyPartA_Mapping1 = 0x0376E8;
inline constexpr u32 BodyPartA_Mapping2 = 0x0376EF;
inline constexpr u32 BodyPartA_Mapping3 = 0x0376F6;
inline constexpr u32 BodyPartA_Mapping4 = 0x0376FD;
// Object B's effect mappings.
inline constexpr u32 BodyPartB_Mapping1 = 0x0378C6;
inline constexpr u32 BodyPartB_Mapping2 = 0x0378CD;
inline constexpr u32 BodyPartB_Mapping3 = 0x0378D4;
inline constexpr u32 BodyPartB_Mapping4 = 0x0378E1;
inline constexpr u32 BodyPartB_Mapping5 = 0x0378EE;

// ---- mirrored falling-piece attack ----------------------------------------------------
inline constexpr u32 ObjType_PieceCaster = 0x00E8;
inline constexpr u32 ObjType_PieceBurst = 0x00EC;
inline constexpr u32 ObjType_FallingPiece = 0x00F0;
inline constexpr u32 PieceCaster_StepTbl = 0x03794C;  // 8 entries
inline constexpr u32 PieceBurst_StepTbl = 0x037B96;   // 6 entries
inline constexpr u32 FallingPiece_StepTbl = 0x037CB2;  // 2 entries
// Mappings: the caster's (one piece), the burst's five frames in order,
// the falling piece's.
inline constexpr u32 PieceCaster_Mapping = 0x037C1E;
inline constexpr u32 PieceBurst_Mapping0 = 0x037C25;
inline constexpr u32 PieceBurst_Mapping1 = 0x037C32;
inline constexpr u32 PieceBurst_Mapping2 = 0x037C3F;
inline constexpr u32 PieceBurst_Mapping3 = 0x037C52;
inline constexpr u32 PieceBurst_Mapping4 = 0x037C65;
inline constexpr u32 PieceBurst_Mapping5 = 0x037C78;
inline constexpr u32 FallingPiece_Mapping = 0x037C8B;
// The landing's Battle_AnimScript.
inline constexpr u32 FallingPiece_LandScript = 0x25AF70;
// Battle_DropTargetTbl: two fighter slot numbers per column of X = 176 +
// 32 i (byte pair 2 i, 2 i + 1).
inline constexpr u32 Battle_DropTargetTbl = 0x037D46;
// The close-range weapons: the step tables of the one- and two-weapon
// objects (signed word offsets, TRAP #2).
inline constexpr u32 CloseRange1Wpn_StepTbl = 0x036B48;
inline constexpr u32 CloseRange2Wpns_StepTbl = 0x036B8E;

// The slasher. Its outward path: 13 {w X, w Y} points by frame index, the
// mirrored path right after. The hit-point lists by enemy count (pairs {w
// X, w enemy slot offset from Battle_EnemySlots}, ended by a word with bit
// 15 set) and the step table of the four hit checks that take them.
inline constexpr u32 Slasher_ThrowPath = 0x036D42;
inline constexpr u32 Slasher_ThrowPathMirrored = 0x036D76;
inline constexpr u32 Slasher_HitCheckTbl = 0x036E82;
inline constexpr u32 Slasher_HitPoints1 = 0x036EF2;
inline constexpr u32 Slasher_HitPoints2 = 0x036EF8;
inline constexpr u32 Slasher_HitPoints3 = 0x036F02;
inline constexpr u32 Slasher_HitPoints4 = 0x036F10;
// The sweeping slasher's Battle_AnimScript, and the one trail script drawn
// with the opposite mirroring.
inline constexpr u32 Slasher_SweepScript = 0x2608EE;
inline constexpr u32 Slasher_FlippedTrailScript = 0x260984;

// The trails: the blow's sound ID (bytes) and the trail's Battle_AnimScript
// (longs) by art kind 0-21.
inline constexpr u32 ClsRngAttack_SoundTbl = 0x036FDC;
inline constexpr u32 ClsRngAttack_ScriptTbl = 0x036FF2;

// The shots: the controller's step table, and the step tables by gun kind
// (art kind - 22) of the muzzle and the impact sprites.
inline constexpr u32 Shot_StepTbl = 0x03712A;
inline constexpr u32 Shot_FiredKindTbl = 0x0371D2;
inline constexpr u32 Shot_ImpactKindTbl = 0x037336;

// =============================================================================
// The common children of bank 576 (types 684, 688, 700, 776, 784, 788)
// =============================================================================
// Type codes of the children that attack objects of many banks create.
inline constexpr u32 ObjType_Shot684 = 684;       // takes its script from Battle_NextShotScript
inline constexpr u32 ObjType_Shot688 = 688;       // the same, without F_024A20's set-up
inline constexpr u32 ObjType_Impact = 700;        // plays its creator's script once
inline constexpr u32 ObjType_PairedBurst = 776;   // two of them count Battle_ChildWait to 10
inline constexpr u32 ObjType_PhaseChild = 788;    // steps Battle_AttackPhase towards 0
// b: the attack's phase: an object sets it while its children or a partner
// work and waits until it reads 0.
inline constexpr u32 Battle_AttackPhase = ORBT_OVERLAY(Battle_EffectVars, 0x00);
// b: the wait byte that children and partners set while they work (0xFF,
// 1 or a count); the shots of types 684 and 688 hold it at 0xFF while they
// play and write 0 in the frame they end.
inline constexpr u32 Battle_ChildWait = Battle_EffectVars + 0x05;
// b: the angle (256 to a turn) of the raster wave F_01CE1E, 15 at its
// first line and 10 more per line.
inline constexpr u32 Battle_WaveAngle = ORBT_OVERLAY(Battle_EffectVars, 0x04);
// l: the Battle_AnimScript that the next shot of type 684 or 688 takes at
// its first frame; its creator writes it right after setting the shot up.
inline constexpr u32 Battle_NextShotScript = ORBT_OVERLAY(Battle_EffectVars, 0x10);
// Fields of these children.
// b, signed: the passes a type-788 child plays of its script (1 or less:
// one).
inline constexpr u32 BattleObj_Passes = BattleObj_Loops;
// l: the palette object that a pair of type-776 children frees when the
// second ends (0: none was free when it was made).
inline constexpr u32 BattleObj_PairPalette = 0x20;
// The raster wave's band flags (byte + 4 of its caller's object) and its
// cosine and amplitude step words.
inline constexpr u32 BattleObj_WaveFlags = 0x04;
inline constexpr u32 WaveFlag_NoAmplitude = 3;  // F_01CE8C had none: the band is left
inline constexpr u32 WaveFlag_Shrinking = 4;    // the amplitude step goes down
inline constexpr u32 BattleObj_WaveCosine = 0x06;
inline constexpr u32 BattleObj_WaveStep = 0x1C;
// The band of the raster wave: its first line's horizontal scroll entry in
// VRAM and its number of lines.
inline constexpr u32 Battle_WaveScrollVram = 0xF5E0;
inline constexpr u32 Battle_WaveLines = 48;

// ---- bank 64: the Vaviduv's blades, the Rozudirar's pieces, pose-hold and falling strikes --
// Children: the Monster Fly's falling object, the Hedex's falling bolt and
// the three pieces the Rozudirar's first flung piece hands on to.
inline constexpr u32 ObjType_MonsterflyFall = 0x0044;
inline constexpr u32 ObjType_HedexBoltFall = 0x004C;
inline constexpr u32 ObjType_RozudirarPiece2 = 0x0080;
inline constexpr u32 ObjType_RozudirarPiece3 = 0x0084;
inline constexpr u32 ObjType_RozudirarPiece4 = 0x0088;
// The Monster Fly's falling object: one picture for its whole fall.
inline constexpr u32 MonsterflyFall_Mapping = 0x011A56;
// The Vaviduv's three sprite pieces at the body: the conductor's, the one
// that moves once, the one shown between two phase bits.
inline constexpr u32 VaviduvAtk_Mapping = 0x011C52;
inline constexpr u32 VaviduvAtk2_Mapping = 0x011C72;
inline constexpr u32 VaviduvAtk3_Mapping = 0x011CE8;
// Jump tables of branches by state word (only the states listed in each
// routine occur): the spiral blade, the second blade, the fission, the
// first and last flung pieces.
inline constexpr u32 SpiralBlade_StateTbl = 0x014594;
// The spiral blade's outward flight: 4 mapping longs, 4 signed Y steps and
// 4 signed X steps, one each per frame of the 4-frame cycle.
inline constexpr u32 SpiralBlade_OutMappings = 0x01466A;
inline constexpr u32 SpiralBlade_OutStepY = 0x01467A;
inline constexpr u32 SpiralBlade_OutStepX = 0x014682;
// The sweep: 5 signed X thresholds, then 5 words naming the fighter slots
// struck at them (signed offsets from 0xFF0000, same order); 4 mapping
// longs, 4 signed Y steps and 4 signed X steps of its cycle.
inline constexpr u32 SpiralBlade_StrikeX = 0x014796;
inline constexpr u32 SpiralBlade_StrikeSlots = 0x0147A0;
inline constexpr u32 SpiralBlade_SweepMappings = 0x0147AA;
inline constexpr u32 SpiralBlade_SweepStepY = 0x0147BA;
inline constexpr u32 SpiralBlade_SweepStepX = 0x0147C2;
inline constexpr u32 VaviduvBlade_StateTbl = 0x0147FC;
// The second blade's ten-frame path: signed X distance left of the owner,
// Y, and a mapping long per frame.
inline constexpr u32 VaviduvBlade_PathX = 0x01488C;
inline constexpr u32 VaviduvBlade_PathY = 0x0148A0;
inline constexpr u32 VaviduvBlade_PathMappings = 0x0148B4;
// The fission: the value lists that split the enemy's tiles (left, right),
// the flying piece's and the forming piece's shared-delay scripts, the
// sliding piece's.
inline constexpr u32 Fission_StateTbl = 0x014B56;
inline constexpr u32 Fission_SplitLeft = 0x014C02;
inline constexpr u32 Fission_SplitRight = 0x014C0C;
inline constexpr u32 Fission_FlightScript = 0x014CB0;
inline constexpr u32 Fission_FormingScript = 0x014E42;
inline constexpr u32 Fission_SlideScript = 0x014EC4;
inline constexpr u32 FlungPiece_FirstStateTbl = 0x014EF2;
// A flung piece's shared-delay scripts while it rises and while it falls.
inline constexpr u32 FlungPiece_RisingScript = 0x01503E;
inline constexpr u32 FlungPiece_FallingScript = 0x015048;
inline constexpr u32 FlungPiece_LastStateTbl = 0x0150E4;
// Shared-delay scripts of the pose-hold effects, the Monster Fly's attack
// and the Hedex's bolt and its fall.
inline constexpr u32 ZovranBult_Script = 0x015236;
inline constexpr u32 Vazafrud_Script = 0x015336;
inline constexpr u32 Monsterfly_Script = 0x015410;
inline constexpr u32 HedexBolt_Script = 0x015504;
inline constexpr u32 HedexBoltFall_Script = 0x0155A0;
// The Vaviduv's Enigma-compressed body maps (10 x 11 cells): at rest (drawn
// at the end), the attack's first, second and third poses.
inline constexpr u32 Vaviduv_BodyRest = 0x211392;
inline constexpr u32 Vaviduv_BodyPose1 = 0x2113B0;
inline constexpr u32 Vaviduv_BodyPose2 = 0x2113EC;
inline constexpr u32 Vaviduv_BodyPose3 = 0x21142C;

// ---- bank 64: the owner-art attacks (Gunner, Sensor and Protect Bit; Neo Whistle, Seeker, Sweeper)
// Value lists (count n, n durations, n tile numbers) of the owner's art
// played before and after the Bit attacks.
inline constexpr u32 BitAtk_ArtListStart = 0x0156D4;
inline constexpr u32 BitAtk_ArtListEnd = 0x0156DE;
// The Gunner Bit's shot (per-frame list), the Sensor Bit's shot (shared
// delay list), the Protect Bit's colour list (frames per colour, count,
// colour words) and the mappings of its picture's two halves.
inline constexpr u32 GunnerBit_ShotList = 0x0156BE;
inline constexpr u32 SensorBit_ShotList = 0x015894;
inline constexpr u32 ProtectBit_Colours = 0x015A2C;
inline constexpr u32 ProtectBit_Mapping = 0x011AB6;       // the first half, while the colours cycle
inline constexpr u32 ProtectBit2_Mapping = 0x011AD0;      // the second half, from the start
inline constexpr u32 ProtectBit_MappingAfter = 0x011AEA;  // the first half, after the colours
inline constexpr u32 ProtectBit2_MappingAfter = 0x011B04; // the second half, after the colours
// The Neo Whistle's, Seeker's and Sweeper's shared value lists of the
// owner's art (before and after), the Neo Whistle's shared-delay list, the
// Seeker's mappings and colour list, the Sweeper's shared-delay list.
inline constexpr u32 WhistleAtk_ArtListStart = 0x015BA0;
inline constexpr u32 NeowhistleAtk_List = 0x015BFC;
inline constexpr u32 WhistleAtk_ArtListEnd = 0x015CA6;
inline constexpr u32 SeekerAtk_Mapping = 0x011B3E;
inline constexpr u32 SeekerAtk_MappingAfter = 0x011B52;
inline constexpr u32 SeekerAtk_Colours = 0x015D62;
inline constexpr u32 SweeperAtk_List = 0x015DF2;

// ---- bank 300: the pose and strike objects of the single-target attacks ------------------
// The strike objects' per-frame lists.
inline constexpr u32 StrikeAtk_ListA = 0x016324;
inline constexpr u32 StrikeAtk_ListB = 0x0163E6;
inline constexpr u32 StrikeAtk_ListC = 0x0165CC;
// The pose objects' two pictures each: the left pose's, the right pose's.
inline constexpr u32 PoseLeft_Picture1 = 0x01B158;
inline constexpr u32 PoseLeft_Picture2 = 0x01B166;
inline constexpr u32 PoseRight_Picture1 = 0x01B17A;
inline constexpr u32 PoseRight_Picture2 = 0x01B188;
// The posing enemy's Enigma-compressed body map (10 x 8 cells).
inline constexpr u32 PoseEnemy_BodyMap = 0x205C5A;

// ---- bank 2072's shared routines ----------------------------------------------------------
// (Enemy_PaletteTbl, 11 colour words by enemy id, is in the battle's map.)
// A long per enemy id from 130 on (entry id - 130): 16 colour words of
// palette line 0 for that boss.
inline constexpr u32 Boss_Line0PaletteTbl = 0x00BB46;
inline constexpr u32 Boss_FirstId = 130;
// Battle_ObjectSlot: the state word of bank 2072's objects.
inline constexpr u32 BattleObj_State = BattleObj_Step;
// The floor line an object placed on its owner starts at.
inline constexpr u32 BattleObj_FloorY = 0x00D8;

// ---- bank 2072: the final defeat ----------------------------------------------------------
// Four word offsets from the table: the routines of states 0, 2, 4 and 6.
inline constexpr u32 FinalDefeat_StateTbl = 0x02DB44;
// Four words: the X bases the bursts are placed from.
inline constexpr u32 FinalDefeat_BurstXTbl = 0x02DC82;
// Thirteen bytes: colour numbers of palette line 1, in the order they turn
// red.
inline constexpr u32 FinalDefeat_RedOrder = 0x02DC8A;
inline constexpr u32 FinalDefeat_RedColours = 13;
// The bursts, and the object the final defeat removes at its start (found
// by its running type word).
inline constexpr u32 ObjType_DefeatBurst = 2236;
inline constexpr u32 ObjType_FinalBossPart = 2152;
// The shake's horizontal scroll table (a long per line: plane A's word,
// plane B's word), sent to Battle_HScrollVram.
inline constexpr u32 FinalDefeat_ShakeBuf = ORBT_OVERLAY(Scratch_RAM, 0);

// ---- bank 2072: the colour flash strike, the green glow and the sleep skill -----------------
// The three closing pictures (Battle_SpriteMappings) of the sleep skill, in
// the order it shows them: 0x02D798, 0x02D78A, then 0x02D77C.
inline constexpr u32 SleepSkill_Mapping3 = 0x02D77C;
inline constexpr u32 SleepSkill_Mapping2 = 0x02D78A;
inline constexpr u32 SleepSkill_Mapping1 = 0x02D798;
// The green glow: its jump table (branches, by state 0-16), the three
// scripts of its spark pairs (longs, left in Battle_NextShotScript one pair
// after another) and its markers' script (type 788).
inline constexpr u32 GlowSkill_JumpTbl = 0x02E308;
inline constexpr u32 GlowSkill_SparkScripts = 0x02E41E;
inline constexpr u32 GlowSkill_MarkerScript = 0x02E48A;
// The sleep skill: its jump table (branches, by state 0-16), its looping
// list (fixed rate), its second list (a duration per picture, played by
// its first companion too), the script of the type-788 pair and that of
// its closing companion (its spark's script is SleepHold_ShotScript).
inline constexpr u32 SleepSkill_JumpTbl = 0x02E54C;
inline constexpr u32 SleepSkill_Script = 0x02E5B2;
inline constexpr u32 SleepSkill_SecondScript = 0x02E6A4;
inline constexpr u32 SleepSkill_PairScript = 0x02E700;
inline constexpr u32 SleepSkill_CompanionScript = 0x02E7BE;
// The strike with the flashing colour: its jump table (branches, by state
// 0, 4, 8, 14), its script for F_025270 and that stepper's picture table.
inline constexpr u32 FlashStrike_JumpTbl = 0x02E80C;
inline constexpr u32 FlashStrike_Script = 0x02E8E2;
inline constexpr u32 FlashStrike_FrameTbl = 0x02E90E;

// ---- bank 2072: the transformation controllers --------------------------------------------
// Two controllers turn their owner into enemy 135 (the first set) or 134
// (the second). Each set: a state table (word offsets from the table), a
// schedule (bytes: the state's frame on which the step of the same entry
// runs, 0 ends), a step table (word offsets), line 1's new shown colours
// and its new target colours (16 words each), the body's plane map (15 x
// 40 words added to the first tile word) and plane B's map (24 x 64 words).
inline constexpr u32 Transform_StateTbl = 0x02EA72;
inline constexpr u32 Transform_Schedule = 0x02EB66;
inline constexpr u32 Transform_StepTbl = 0x02EB6E;
// Three Battle_PaletteScripts, 20 bytes apart: the hand-back's palette
// objects for colours 10-12 of line 1.
inline constexpr u32 HandBack_PaletteScripts = 0x02ED36;
inline constexpr u32 Transform_Line1Target = 0x02ED98;
inline constexpr u32 Transform_Line1Shown = 0x02EDB8;
inline constexpr u32 TransformB_StateTbl = 0x02F5F0;
inline constexpr u32 TransformB_Schedule = 0x02F70A;
inline constexpr u32 TransformB_StepTbl = 0x02F712;
inline constexpr u32 TransformB_Line1Target = 0x02F898;
inline constexpr u32 TransformB_Line1Shown = 0x02F8B8;
// A word per line of the drifting band (lines 0-119, and line - 120 for the
// plane B lines): what the line's scroll moves by each frame.
inline constexpr u32 Transform_ScrollStepTbl = 0x02FA1E;
inline constexpr u32 Transform_BodyMap = 0x227002;
inline constexpr u32 Transform_PlaneBMap = 0x228334;
inline constexpr u32 TransformB_BodyMap = 0x22AEE2;
// The battle's copy of the horizontal scroll table (VRAM Battle_HScrollVram):
// line n's plane A word at + 4 n, its plane B word at + 4 n + 2.
inline constexpr u32 Battle_HScrollBuf = ORBT_OVERLAY(Shared_RAM, 0);
// b: the enemy id of the formation's first group.
inline constexpr u32 Battle_FirstGroupId = Battle_Formation + Formation_Entries;

// ---- bank 2072: the whole-party strike, the two single-target strikes, the held-pose strike ----
// The whole-party strike: its jump table (branches, by state 0-22) and
// its six children's places (w X offset, w Y offset from its own, a
// record per child in launch order).
inline constexpr u32 PartyStrike_JumpTbl = 0x02FC96;
inline constexpr u32 PartyStrike_ChildOffsets = 0x02FD74;
inline constexpr u32 ObjType_PartyStrikeChild2180 = 2180;
// The two single-target strikes: each a jump table (branches, by state
// 0-14), an opening and a closing per-frame list; their type-848 children
// play StrikeAtk_ListA and StrikeAtk_ListB.
inline constexpr u32 SingleStrike_JumpTbl = 0x02FF20;
inline constexpr u32 SingleStrike_OpenList = 0x02FFF2;
inline constexpr u32 SingleStrike_CloseList = 0x03000C;
inline constexpr u32 SingleStrike2_JumpTbl = 0x0300C6;
inline constexpr u32 SingleStrike2_OpenList = 0x030186;
inline constexpr u32 SingleStrike2_CloseList = 0x0301A0;
// The held-pose strike: its jump table (branches, by state 0-8), and what
// its four type-928 children take in + 8 and + 0x28 (the opening one, the
// one whose end the strike waits for, and the two closing ones), and the
// Battle_PaletteScript of its palette object.
inline constexpr u32 HeldPose_JumpTbl = 0x0301FA;
inline constexpr u32 HeldPose_WatchedAux = 0x03033A;
inline constexpr u32 HeldPose_Closing1Script = 0x031482;
inline constexpr u32 HeldPose_Closing1Aux = 0x0314A6;
inline constexpr u32 HeldPose_Closing2Script = 0x0314B6;
inline constexpr u32 HeldPose_Closing2Aux = 0x0314DA;
inline constexpr u32 HeldPose_PaletteScript = 0x03154C;
inline constexpr u32 HeldPose_WatchedScript = 0x03155C;
inline constexpr u32 HeldPose_OpeningScript = 0x03159A;
inline constexpr u32 HeldPose_OpeningAux = 0x0315B8;

// ---- bank 2072: the ten-piece strikes, the held sleep skill, the defeat and the entrance -------
// The ten-piece strike controllers: their jump tables (branches, by state
// 0, 4, 8, 14) and their piece tables (ten 14-byte entries: w piece byte
// + 0x1C in its low byte, w X offset, w Y offset, l piece + 0x38, l piece
// + 0x30), the second controller's ending right before its sprite hold.
inline constexpr u32 TenPieces_JumpTbl = 0x02EF36;
inline constexpr u32 TenPieces_PieceTbl = 0x02EFD4;
inline constexpr u32 TenPieces2_JumpTbl = 0x030FFA;
inline constexpr u32 TenPieces2_PieceTbl = 0x03111C;
inline constexpr u32 TenPieces_EntrySize = 14;
// The pieces the controllers send out, and the children those start.
inline constexpr u32 ObjType_TimedPiece2124 = 2124;
inline constexpr u32 ObjType_PieceChild848 = 848;
// The held sleep skill: its jump table (branches, by state 0-16), its own
// script, the two longs its type-928 child takes (+ 8 and + 0x28), and
// the script left in Battle_NextShotScript for its type-684 child.
inline constexpr u32 SleepHold_JumpTbl = 0x030DEA;
inline constexpr u32 SleepHold_Script = 0x030E9E;
inline constexpr u32 SleepHold_ChildScript = 0x030EB0;
inline constexpr u32 SleepHold_ChildAux = 0x030EDC;
inline constexpr u32 SleepHold_ShotScript = 0x25D0C4;
// The sleep skill's spark (type 684) plays the same script.
// The timed piece (type 2124): its step table (word offsets, states 0
// and 2) and its script.
inline constexpr u32 TimedPiece_StepTbl = 0x0312CA;
inline constexpr u32 TimedPiece_Script = 0x031314;
// The defeat with the band shake: its state table (word offsets, states
// 0-8), the twelve colour numbers of line 1 it turns red in order, and
// the line 0 it puts in Palette_Target for the enemy that gets one.
inline constexpr u32 DefeatShake_StateTbl = 0x032112;
inline constexpr u32 DefeatShake_RedOrder = 0x0321B8;
inline constexpr u32 DefeatShake_Line0 = 0x0322B2;
inline constexpr u32 DefeatShake_NewLine0Enemy = 132;
// The palette entrance: its state table (word offsets) and the colour
// lists and Battle_PaletteScripts of its three palette objects.
inline constexpr u32 Entrance_StateTbl = 0x03236C;
inline constexpr u32 Entrance_Colours1 = 0x0324E6;
inline constexpr u32 Entrance_Script1 = 0x0324E8;
inline constexpr u32 Entrance_Colours2 = 0x032504;
inline constexpr u32 Entrance_Script2 = 0x032506;
inline constexpr u32 Entrance_Colours3 = 0x032522;
inline constexpr u32 Entrance_Script3 = 0x032524;
// The palette object routine the entrance leaves running and the defeat
// stops.
inline constexpr u8 PaletteObj_BossGlow = 34;
// b: one bit per attack object kind, set once its opening sound has been
// requested (bit 0: the first ten-piece controller, bit 5: the second and
// the entrance's fade; bits 6 and 4: the first frames of the two
// transformation hand-backs); each clears the byte at its start.
inline constexpr u32 Battle_OnceSounds = ORBT_OVERLAY(Battle_EffectVars, 0x62);
// The screen-line scroll buffer of the defeat's band shake: 120 longs
// (plane A word, plane B word) from the start of work RAM.
inline constexpr u32 DefeatShake_ScrollBuf = ORBT_OVERLAY(Scratch_RAM, 0);

// ---- bank 2072: the ripple wave attack, the palette-step attack and its single strike ----------
// The single strike's type-864 projectile's script (the Sweeper's list
// serves it too) and the strike's own sprite mapping.
// The projectile plays SweeperAtk_List.
inline constexpr u32 PaletteStrike_Mapping = 0x02D596;
// The scripts the ripple's seven type-684 effect objects take (through
// Battle_NextShotScript), one per mirrored pair and the last one's.
inline constexpr u32 Ripple_ScriptOuter = 0x25ED7C;   // at X -/+28, Y -26
inline constexpr u32 Ripple_ScriptMiddle = 0x25ED84;  // at X -/+24, Y -16
inline constexpr u32 Ripple_ScriptInner = 0x25ED8C;   // at X -/+14, Y -12
inline constexpr u32 Ripple_ScriptLast = 0x25ED94;    // at X 0, Y -8
// ---- bank 2072: the body pictures, the body-piece attack and the mirrored party attacks --
// Sprite mappings of the body-piece attack's three frames.
inline constexpr u32 BodyPiece_Mapping1 = 0x02D33A;
inline constexpr u32 BodyPiece_Mapping2 = 0x02D37E;
inline constexpr u32 BodyPiece_Mapping3 = 0x02D3C2;
// The body-piece attack's jump table (branches, by state 0 and 4) and the
// script of its type-832 effect child.
inline constexpr u32 BodyPiece_JumpTbl = 0x030C56;
inline constexpr u32 BodyPiece_ChildScript = 0x030D1C;
// Battle_BodyPieceRect records (F_025246's form) run last first: the five
// blanked when the attack's sprite shows, the six of its third frame.
inline constexpr u32 Bank2072_FivePieces = 0x030D54;
inline constexpr u32 Bank2072_SixPieces = 0x030D90;
// The first mirrored attack: its jump table (branches, by state 0, 4, 8,
// 12, 18), its opening script (a duration per picture, its mirrored
// twin's too), its closing list and the two body pieces it blanks.
inline constexpr u32 MirrorA_JumpTbl = 0x031AE0;
inline constexpr u32 MirrorA_OpenScript = 0x031B6E;
inline constexpr u32 MirrorA_CloseScript = 0x031C96;
inline constexpr u32 Bank2072_TwoPieces = 0x031CB8;
// The second mirrored attack: its jump table (branches, by state 0, 4, 8,
// 14), its opening script (its type-832 twin's too), its closing list
// (its type-788 twin's too) and the script of its type-2000 child.
inline constexpr u32 MirrorB_JumpTbl = 0x031D04;
inline constexpr u32 MirrorB_OpenScript = 0x031DC2;
inline constexpr u32 MirrorB_CloseScript = 0x031E50;
inline constexpr u32 MirrorB_ChildScript = 0x031E62;
// Enigma-compressed body maps: the body-piece attack's boss (36 x 15
// cells) and the first mirrored attack's (40 x 15).
inline constexpr u32 Bank2072_BodyMap = 0x2329A2;
inline constexpr u32 MirrorA_BodyMap = 0x236EBC;
// The script the first mirrored attack's type-684 effects take.
inline constexpr u32 MirrorA_EffectScript = 0x25DEFC;
// Children of this bank the mirrored attacks make: the first one's
// mirrored twin and the object it hands on to, and the second one's
// child from slot 52.
inline constexpr u32 ObjType_MirrorChild2088 = 2088;
inline constexpr u32 ObjType_MirrorTwin2096 = 2096;
inline constexpr u32 ObjType_MirrorNext2104 = 2104;
// ---- bank 2072: the three-frame strike, the timed strike and the sliding picture -----------
// The three-frame strike's three Battle_SpriteMappings.
inline constexpr u32 ThreeFrame_Mapping1 = 0x02CD5A;
inline constexpr u32 ThreeFrame_Mapping2 = 0x02CD6E;
inline constexpr u32 ThreeFrame_Mapping3 = 0x02CD82;
// The timed strike's one Battle_SpriteMapping.
inline constexpr u32 TimedStrike_Mapping = 0x02CF8E;
// The timed strike's jump table (branches, by state 0, 4 and 8).
inline constexpr u32 TimedStrike_JumpTbl = 0x0313A4;
// The two longs (+ 8 and + 0x28) each of the timed strike's four type-928
// children takes (A and B on frames 15 and 23, C and D on frame 63), and
// the Battle_PaletteScript of its palette object (routine 28): the
// held-pose strike's, but for child B's second long.
// Children C and D take HeldPose_Closing1Script and HeldPose_Closing1Aux,
// HeldPose_Closing2Script and HeldPose_Closing2Aux; the palette object
// HeldPose_PaletteScript; child B HeldPose_WatchedScript and the long
// below; child A HeldPose_OpeningScript and HeldPose_OpeningAux.
inline constexpr u32 TimedStrike_ChildBData = 0x031562;
// The sliding picture's step table (word offsets, by state 0, 2 and 4),
// the 16 colours of palette line 1 it puts in Palette_Target with the new
// background and the 16 it shows with the picture.
inline constexpr u32 SlidePicture_StepTbl = 0x03168E;
inline constexpr u32 SlidePicture_Line1Target = 0x0317DC;
inline constexpr u32 SlidePicture_Line1 = 0x031836;
// The three-frame strike's jump table (branches, by state 0, 4 and 10)
// and the script of its type-864 child.
inline constexpr u32 ThreeFrame_JumpTbl = 0x031F7C;
inline constexpr u32 ThreeFrame_ChildScript = 0x032060;
// The sliding picture's Enigma-compressed map (40 x 15 cells), and the
// battle background (an entry of Battle_BgDataTbl) it changes to.
inline constexpr u32 SlidePicture_Map = 0x2352D2;
inline constexpr u32 SlidePicture_Background = 16;
// ---- bank 2072: the launchers, the plane B waves, the held two-script object, the party sweep --
// (The party sweep's script is SweepTakeOver_EffectScript.)
// The launchers' single frames (Battle_SpriteMappings) and the children
// they start.
inline constexpr u32 LauncherB_Mapping = 0x02D4CA;
inline constexpr u32 LauncherA_Mapping = 0x02D530;
inline constexpr u32 ObjType_LaunchedB = 2164;
inline constexpr u32 ObjType_LaunchedA = 2172;
// The plane B wave's object: its state table (word offsets from the table,
// states 0 and 2), the palette scripts of its nine palette objects (routine
// 44: colours 3-8 share the first) and the 32 colours of palette lines 0
// and 1 it loads into Palette_Target.
inline constexpr u32 PlaneBWave_StateTbl = 0x0303C6;
inline constexpr u32 PlaneBWave_Script3to8 = 0x030600;
inline constexpr u32 PlaneBWave_Script9 = 0x03066E;
inline constexpr u32 PlaneBWave_Script10 = 0x030694;
inline constexpr u32 PlaneBWave_Script11 = 0x0306BA;
inline constexpr u32 PlaneBWave_Colours = 0x0306F4;
// The held two-script object's scripts (the first mirrored attack's own):
// the first (a duration per picture) played once and held on its last
// picture, the second (fixed durations) played after the release.
// They are MirrorA_OpenScript and MirrorA_CloseScript.

// ---- bank 2240's repeated-sound objects -----------------------------------------------------
// Invisible objects that request one sound again and again; their creators
// (objects of several ranges) write these fields right after
// Battle_LoadObject. The one that follows another object is type 2288;
// type 2280 is ended by its creator, which clears its type word.
inline constexpr u32 ObjType_RepeatSound2280 = 2280;
inline constexpr u32 ObjType_FollowSound = 2288;
inline constexpr u32 RepeatSound_Count = 0x06;     // b, requests left (the counted one)
inline constexpr u32 RepeatSound_Followed = 0x08;  // l, the object it repeats for
inline constexpr u32 RepeatSound_Id = 0x10;        // b, Sound_ID (the 4-frame one: requests left)
inline constexpr u32 RepeatSound_Timer = 0x11;     // b, frames to the next request (or the phase)
inline constexpr u32 RepeatSound_Interval = 0x1C;  // b, frames between requests (0: 256)

// ---- bank 2240's party attack sequences and defeat fade -----------------------------------
// w: the tile offset the all-party hit step adds to the address (+ 0x1E)
// of each shot (type 684) it makes; its head sets it at its set-up.
inline constexpr u32 Battle_ShotVramAdd = ORBT_OVERLAY(Battle_EffectVars, 0x14);
// Type codes of the children the sequences make.
inline constexpr u32 ObjType_BodyEffect832 = 832;  // plays its script (+ 8); nothing waits for it
inline constexpr u32 ObjType_BodyEffect864 = 864;  // plays its script (+ 8), + 6 a parameter
inline constexpr u32 ObjType_Blast2348 = 2348;     // the all-party attacks wait for its end
// Cartridge data of the sequences of the body-map enemy (its 12 x 15-cell
// map is Zuv_FullBodyMap).
inline constexpr u32 Body2240_PieceRect = 0x033B28;    // one Battle_BodyPieceRect record
inline constexpr u32 AllParty_Effect832Script = 0x033710;
inline constexpr u32 AllPartyA_ShotScript = 0x25DBAC;  // left in Battle_NextShotScript
inline constexpr u32 AllPartyB_ShotScript = 0x25BE8E;
inline constexpr u32 OneMember_ChildScript = 0x033ACC;   // the three type-788 children
inline constexpr u32 OneMember_Effect864Script = 0x033AE2;
inline constexpr u32 OneMember_Mappings = 0x032E0A;      // five Battle_SpriteMappings, 0x20 apart
inline constexpr u32 OneShot_StepTbl = 0x033838;         // word offsets, by state 0 and 2
inline constexpr u32 OneShot_LoopList = 0x0338A2;        // fixed-rate list, played three times
inline constexpr u32 OneShot_TimedList = 0x0338BC;       // list with a duration per picture
// The step tables inside the sequences (branches; the state is the byte
// offset of its branch).
inline constexpr u32 AllPartyA_StepTbl = 0x033630;
inline constexpr u32 AllPartyB_StepTbl = 0x0336A0;
inline constexpr u32 OneMember_StepTbl = 0x033908;

// ---- bank 2072: the blinking enemy skills, the hidden controller, the shaking band ----------
// The blinking enemy-skill objects: their one sprite (a
// Battle_SpriteMapping), their jump tables (branches, 4 bytes by state 0,
// 4, 8: the sleep skill's, the party skill's, the spell's) and their
// four-colour scripts for colour 13 of palette line 2 (four words each:
// the party skill's, and the one the other two share).
inline constexpr u32 BlinkSkill_Mapping = 0x02D4A2;
inline constexpr u32 BlinkSkill_SleepJumpTbl = 0x0307DE;
inline constexpr u32 BlinkSkill_PartyJumpTbl = 0x030946;
inline constexpr u32 BlinkSkill_PartyColours = 0x030A30;
inline constexpr u32 BlinkSkill_SpellJumpTbl = 0x030A84;
inline constexpr u32 BlinkSkill_Colours = 0x030BF4;
// The colour the scripts step is Palette_Line2Colour13.
// The scripts their type-684 children take: over each affected member
// (the sleep skill), over each standing member (the party skill).
// They are SleepHold_ShotScript and AllPartyB_ShotScript.
// The hidden controller's step table: five signed word offsets from the
// table, by state 0, 2, 4, 6, 8.
inline constexpr u32 HiddenCtl_StepTbl = 0x031612;
// The shaking band's jump table (branches, by state 0 and 4).
inline constexpr u32 ShakingBand_JumpTbl = 0x031E8C;

// ---- bank 2240's owl attacks ------------------------------------------------------------------
// The owl group's body: an Enigma-compressed plane map of 6 x 7 cells.
inline constexpr u32 Owl_BodyMap = 0x2252F4;
// Battle_SpriteMappings of the owl while it holds its body: the take-over
// pose, the supersonic pose and the Ilva Owl's pose.
inline constexpr u32 Owl_TakeOverMapping = 0x032624;
inline constexpr u32 OwlSupersonic_Mapping = 0x032664;
inline constexpr u32 IlvaOwl_Mapping = 0x03264A;
// The script of the Ilva Owl's type-864 effect.
inline constexpr u32 IlvaOwl_EffectScript = 0x0356C0;
// The supersonic attack's own object, whose end it waits for.
inline constexpr u32 ObjType_OwlSonic2248 = 2248;

// ---- bank 2240: Zuv's attacks (Black Wave, Nightmare, Magic Barrier) ---------------------
// Enigma-compressed plane maps of Zuv's body: the full body (12 x 15 cells)
// and the Nightmare body (12 x 7), which takes the place of the full
// body's lower seven rows.
inline constexpr u32 Zuv_FullBodyMap = 0x21ECDE;
inline constexpr u32 Zuv_NightmareBodyMap = 0x21ED18;
// 16 colours: palette line 1's fade target in the Nightmare attack.
inline constexpr u32 Zuv_NightmareLine1 = 0x03400A;
// The Magic Barrier's palette: line 0 (16 colours), lines 1-2 (32).
inline constexpr u32 Zuv_BarrierLine0 = 0x03438A;
inline constexpr u32 Zuv_BarrierLines12 = 0x0343AA;
// Palette line 3 as Zuv's set-up kept it: Battle_ZuvLine3Copy.
// Scripts: the Nightmare transformation (list form), the Magic Barrier
// (duration form), and those its children play.
inline constexpr u32 Zuv_NightmareScript = 0x03409E;
inline constexpr u32 Zuv_BarrierScript = 0x03425C;
inline constexpr u32 Zuv_NightmareChildScript = 0x033F7A;
inline constexpr u32 Zuv_BarrierChildScript1 = 0x034280;
inline constexpr u32 Zuv_BarrierChildScript2 = 0x0342B2;
// Sprite mappings: the Black Wave's four, the Nightmare attack's two.
inline constexpr u32 BlackWave_Mapping1 = 0x033160;
inline constexpr u32 BlackWave_Mapping2 = 0x03316E;
inline constexpr u32 BlackWave_Mapping3 = 0x03317C;
inline constexpr u32 BlackWave_Mapping4 = 0x0331DE;
inline constexpr u32 Nightmare_Mapping1 = 0x032C54;
inline constexpr u32 Nightmare_Mapping2 = 0x032C92;
// The body piece the Magic Barrier erases: one record of four words (the
// block that places it, then the block erased).
inline constexpr u32 Zuv_BarrierPiece = 0x03434A;
// Data of the palette objects these attacks start (routines 0x22, 0x2C).
inline constexpr u32 Nightmare_PalObjData1 = 0x033F90;
inline constexpr u32 Nightmare_PalObjData2 = 0x033F92;
inline constexpr u32 Barrier_PalObjData = 0x0343EA;
// Children these attacks start from slot 32 (BattleObj_Slot32).
inline constexpr u32 ObjType_Bank800Effect = 832;  // plays the script its creator gives it
// b: once-only progress bits of an attack object.
inline constexpr u32 BattleObj_Progress = 0x04;
// l: the Magic Barrier's second child, whose end it waits for.
inline constexpr u32 BattleObj_WaitChild = 0x34;
// The battle's return to the turn flow when an attack object ends.
inline constexpr u16 BattleRoutine_TurnFlow = 0x0016;

// ---- bank 2240: the Rerur family's attacks ------------------------------------------------
// Enigma-compressed body maps: the King Rerur (10 x 9 cells), the eyes and
// the Rerur (6 x 5).
inline constexpr u32 KingRerur_BodyMap = 0x220362;
inline constexpr u32 Rerur_BodyMap = 0x221952;
// Duration-form scripts of the earthquake, the two eyes and the Rerur.
inline constexpr u32 KingRerurQuake_Script = 0x034572;
inline constexpr u32 LovadEyes_Script = 0x03475C;
inline constexpr u32 RoundEyes_Script = 0x03484E;
inline constexpr u32 RerurAtk_Script = 0x034970;
// Sprite mappings: the King Rerur's attack, the earthquake while it
// shakes, the group attack's one picture.
inline constexpr u32 KingRerurAtk_Mapping = 0x032AF0;
inline constexpr u32 KingRerurQuake_Mapping = 0x032B0A;
inline constexpr u32 RerurGroup_Mapping = 0x032960;
// 8 unsigned bytes: the earthquake's swing in pixels, one per cycle.
inline constexpr u32 KingRerurQuake_ShakeTbl = 0x03451C;
// The Battle_AnimScript the King Rerur's shots play.
inline constexpr u32 KingRerurAtk_ShotScript = 0x25ECC6;
// What the group attack gives its two children: the first child's script,
// the second's script and its long + 0x28.
inline constexpr u32 RerurGroup_ChildScript1 = 0x034AC4;
inline constexpr u32 RerurGroup_ChildScript2 = 0x034ADA;
inline constexpr u32 RerurGroup_ChildAux = 0x034B00;
inline constexpr u32 BattleObj_Slot36 = Battle_ObjectSlots + 36 * BattleObj_Size;
// Children: the repeated-sound object of type 2284 (byte + 0x06 the number
// of requests, + 0x10 the sound ID, + 0x1C the interval in frames) and the
// group attack's second effect.
inline constexpr u32 ObjType_RepeatSound2284 = 2284;
inline constexpr u32 ObjType_Bank800Effect928 = 928;

// ---- bank 2240: the mole attacks (Snow Mole, Double Slash, Mole Needle) --------------------
// The mole's body: its compressed plane map (6 x 6 cells) and the block the
// attack objects erase (4 x 5 cells, bottom edge at pixel row 0xF0).
inline constexpr u32 Mole_BodyMap = 0x224040;
inline constexpr u32 Mole_BodyWidth = 6, Mole_BodyHeight = 6;
inline constexpr u32 Mole_EraseBottom = 0xF0, Mole_EraseWidth = 4, Mole_EraseHeight = 5;
// The two sprite attribute entries (Y, size, tile, X) the mole attacks
// append to the sprite list every frame.
inline constexpr u32 MoleAtk_SpriteTemplates = 0x034DC4;
// Scripts: the take-over (per frame), the strike (per frame), the Double
// Slash's second strike and the last display (shared delay); the dust
// children's two scripts.
inline constexpr u32 MoleAtk_RiseScript = 0x034F78;
inline constexpr u32 MoleAtk_StrikeScript = 0x034F98;
inline constexpr u32 DblSlash_SecondStrikeScript = 0x034C34;
inline constexpr u32 MoleAtk_LastScript = 0x034FAE;
inline constexpr u32 MoleAtk_DustScriptA = 0x034F4C;
inline constexpr u32 MoleAtk_DustScriptB = 0x034F62;
// Mappings: the mole while it rises, its hole (the type-2268 child) and
// the Double Slash's pose between its strikes.
inline constexpr u32 MoleAtk_RiseMapping = 0x03274C;
inline constexpr u32 MoleAtk_HoleMapping = 0x032744;
inline constexpr u32 DblSlash_StepBackMapping = 0x0327DA;
// The hole the mole leaves while it is up, and the dust it throws.
inline constexpr u32 ObjType_MoleHole = 2268;
inline constexpr u32 ObjType_MoleDust = 832;
// Battle_ObjectSlot: the mole attack's hole child (l).
inline constexpr u32 MoleAtk_Hole = 0x34;
// The Mole Needle: its two mappings and the needles' scripts (first,
// second), their tile offset and their passes.
inline constexpr u32 MoleNeedle_LowMapping = 0x032720;
inline constexpr u32 MoleNeedle_HighMapping = 0x032728;
inline constexpr u32 MoleNeedle_FirstScript = 0x03512E;
inline constexpr u32 MoleNeedle_SecondScript = 0x035124;
inline constexpr u32 MoleNeedle_TileOffset = 0x03C0;
// Battle_ObjectSlot: the Mole Needle keeps its second needle in + 8 (l).
inline constexpr u32 MoleNeedle_SecondNeedle = BattleObj_Script;

// ---- bank 2240: the Wind Storm and the party-wide band shake -------------------------------
// The owl's body: its compressed plane map (Owl_BodyMap, 6 x 7 cells) and
// the two piece records the Wind Storm erases (F_025246's form).
inline constexpr u32 Owl_BodyWidth = 6, Owl_BodyHeight = 7;
inline constexpr u32 WindStorm_BodyPieces = 0x035424;
// The head's per-frame script (three passes) and the whirlwinds' script.
inline constexpr u32 WindStorm_HeadScript = 0x035356;
inline constexpr u32 WindStorm_WhirlwindScript = 0x25BFBE;
inline constexpr u32 WindStorm_TileOffset = 0x0EA0;
inline constexpr u32 ObjType_Whirlwind = 2256;
// Battle_ObjectSlot fields of the whirlwind: its direction at creation,
// then its frame counter (b); its signed speed (w). The head's colour
// cycle counter (b) is the same byte.
inline constexpr u32 Whirlwind_Counter = BattleObj_Countdown;
inline constexpr u32 Whirlwind_Speed = 0x30;
inline constexpr u32 WindStorm_CycleCounter = BattleObj_Countdown;
// b: the whirlwinds still flying: the head writes 2, each subtracts 1 as it
// leaves the screen.
inline constexpr u32 Battle_WhirlwindsFlying = ORBT_OVERLAY(Battle_EffectVars, 0x00);
// The storm's greys go into Palette_AbilityColours.
// The band shake's phase 0-15 (b) and the byte that holds it going (b,
// non-zero: keep shaking), and the script its dust objects take.
inline constexpr u32 Battle_BandShakePhase = ORBT_OVERLAY(Battle_EffectVars, 0x04);
inline constexpr u32 Battle_BandShakeHold = ORBT_OVERLAY(Battle_EffectVars, 0x05);
inline constexpr u32 BandShake_DustScript = 0x25BACE;

// ---- the combination attacks CondctThnd, GrandCross, SilentWave, ShootinStr, Trizaster, Holocaust
inline constexpr u32 CondctThnd_StepTbl = 0x03E39C;
inline constexpr u32 GrandCross_StepTbl = 0x03E5E4;
inline constexpr u32 GrandCrossChild_StepTbl = 0x03E6B6;
inline constexpr u32 SilentWave_StepTbl = 0x03E882;
inline constexpr u32 SilentWaveChild_StepTbl = 0x03E8C6;
inline constexpr u32 SilentWaveChild3_StepTbl = 0x03E932;
inline constexpr u32 ShootinStr_StepTbl = 0x03EA30;
inline constexpr u32 Trizaster_StepTbl = 0x03ECEE;
inline constexpr u32 TrizasterChild_StepTbl = 0x03ED88;
inline constexpr u32 Holocaust_StepTbl = 0x03EE68;
// 18 bytes, one for each of Holocaust's step indexes 18-35: bit 7 set =
// palette line 0 dark grey, clear = black; bits 0-6 the wait until the next.
inline constexpr u32 Holocaust_FlickerTbl = 0x03F0FC;
inline constexpr u32 Holocaust_FlickerFirstStep = 18;
// Holocaust's scratch RAM: the decompressed body map of one enemy
// (0xFF0000-0xFF03FF) and its copy of plane B rows 0-23 (0xFF0400-0xFF0FFF).
inline constexpr u32 Holocaust_EnemyMapBuf = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 Holocaust_PlaneBSave = 0xFF0400;
inline constexpr u32 Holocaust_PlaneBWords = 0x600;  // rows 0-23 of plane B
// Battle_ObjectSlot: Holocaust's drift counter (b), never set by it.
inline constexpr u32 Holocaust_DriftCounter = BattleObj_Loops;
// The enemy body map record Holocaust reads per enemy id (20 bytes apart):
// l the Enigma body map, b half its width in cells, b its height.
inline constexpr u32 Holocaust_BodyMapTbl = EnemyArtData + EnemyArt_BodyMap;
// Battle_ComboMembers: the members' fighter slot words and the first two
// members' command bytes (Cmd_Technique or Cmd_Skill).
inline constexpr u32 Combo_Member1Slot = ORBT_OVERLAY(Battle_ComboMemberList, 0);
inline constexpr u32 Combo_Member1Command = Battle_ComboMemberList + 2;
inline constexpr u32 Combo_Member2Slot = Battle_ComboMemberList + 4;
inline constexpr u32 Combo_Member2Command = Battle_ComboMemberList + 6;
inline constexpr u32 Combo_Member3Slot = Battle_ComboMemberList + 8;
inline constexpr u32 Combo_Member4Slot = Battle_ComboMemberList + 12;

// ---- bank 64: the late machine and bio enemies' attacks ------------------------------------
// The repeated-sound objects these attacks start are ObjType_RepeatSound2280 (counting its
// requests on its own: its creator gives an interval and a sound, no count) and 2284.
// b: the Worker Pod's attack clock, one up per frame of its clock object.
inline constexpr u32 Battle_WorkerPodClock = Battle_EffectVars + 0x03;
// Sprite mappings of the Slave's shot (three pictures).
inline constexpr u32 SlaveAtk_ShotMapping1 = 0x011CF0;
inline constexpr u32 SlaveAtk_ShotMapping2 = 0x011D0A;
inline constexpr u32 SlaveAtk_ShotMapping3 = 0x011D24;
// The Devovev's claw, and its stasis ball closed and open.
inline constexpr u32 Devovev_ClawMapping = 0x011DE0;
inline constexpr u32 DevovevBall_ClosedMapping = 0x011E74;
inline constexpr u32 DevovevBall_OpenMapping = 0x011E8C;
// The Rorazizuras' combine and the Worker Pod's attack: single mappings.
inline constexpr u32 RorazizuraCombine_Mapping = 0x01213E;
inline constexpr u32 RorazizuraCombine5_Mapping = 0x01217C;
inline constexpr u32 WorkerPodAtk2_Mapping1 = 0x01219A;
inline constexpr u32 WorkerPodAtk2_Mapping2 = 0x0121A2;
inline constexpr u32 WorkerPodAtk2_Mapping3 = 0x0121AA;
inline constexpr u32 WorkerPodAtk2_Mapping4 = 0x0121B2;
inline constexpr u32 RorazizuraCombine4_Mapping = 0x0121EA;
inline constexpr u32 RorazizuraCombine4_HeldMapping = 0x01221E;
inline constexpr u32 RorazizuraCombine3_HeldMapping = 0x012252;
inline constexpr u32 RorazizuraCombine2_HeldMapping = 0x012296;
// The Zudu Rivided's attacks: single mappings and scripts.
inline constexpr u32 ZuduAtk2_Mapping1 = 0x0122A4;
inline constexpr u32 ZuduAtk2_Mapping2 = 0x0122AC;
inline constexpr u32 ZuduBall_ClosingMapping = 0x0122E4;
inline constexpr u32 ZuduBall3_HeldMapping = 0x01230C;
inline constexpr u32 ZuduBall3_Script = 0x01269A;
inline constexpr u32 ZuduBall2_Script1 = 0x012796;
inline constexpr u32 ZuduBall2_Script2 = 0x0127DC;
inline constexpr u32 ZuduBall_Script = 0x0128D8;
inline constexpr u32 ZuduAtk_Script = 0x012B52;
// The combine's companions' scripts (one duration for all frames) and the
// Y of each frame of Combine2's.
inline constexpr u32 RorazizuraCombine4_Script = 0x012BC8;
inline constexpr u32 RorazizuraCombine3_Script = 0x012C52;
inline constexpr u32 RorazizuraCombine2_Script = 0x012CBE;
inline constexpr u32 RorazizuraCombine2_YTbl = 0x012CD0;
inline constexpr u32 WorkerPodAtk_Script = 0x012EDE;
inline constexpr u32 RorazizuraCombine_Script = 0x012FD2;
// The formation record's first 10 bytes after the combine.
inline constexpr u32 RorazizuraCombine_Formation = 0x01308C;
inline constexpr u32 RorazizuraCombine_FormationWords = 5;
// The Rorazizura's attack: its picture's frames before and after the
// effect (value lists) and the effect's script.
inline constexpr u32 RorazizuraAtk_PictureList1 = 0x013248;
inline constexpr u32 RorazizuraAtk_Script = 0x0132CA;
inline constexpr u32 RorazizuraAtk_PictureList2 = 0x01337A;
// The Devovev's stasis balls: opening and closing, the companions'.
inline constexpr u32 DevovevBall_OpenScript = 0x0134B4;
inline constexpr u32 DevovevBall_CloseScript = 0x013538;
inline constexpr u32 DevovevBall3_Script = 0x0136B8;
inline constexpr u32 DevovevBall2_Script = 0x013796;
inline constexpr u32 DevovevBall1_Script = 0x01384A;
// The Devovev's claws: the strike's path (six X offsets from the owner's X,
// then six Y) and script, per claw, and the strike effects' scripts.
inline constexpr u32 DevovevClaw_PathX = 0x0139A4;
inline constexpr u32 DevovevClaw_PathY = 0x0139B0;
inline constexpr u32 DevovevClaw_Script = 0x0139BC;
inline constexpr u32 DevovevStrike_Script = 0x013AEE;
inline constexpr u32 DevovevLeftClaw_PathX = 0x013C3A;
inline constexpr u32 DevovevLeftClaw_PathY = 0x013C46;
inline constexpr u32 DevovevLeftClaw_Script = 0x013C52;
inline constexpr u32 DevovevLeftStrike_Script = 0x013D40;
inline constexpr u32 DevovevRightClaw_PathX = 0x013E8C;
inline constexpr u32 DevovevRightClaw_PathY = 0x013E98;
inline constexpr u32 DevovevRightClaw_Script = 0x013EA4;
inline constexpr u32 DevovevRightStrike_Script = 0x013FCA;
// The Slave: body frames (plane maps, 6 x 10 cells for the cannons, 12 x
// 10 for the single attack), the four start rows of the staggered
// countdowns and their table, the muzzles' sprite lists.
inline constexpr u32 SlaveCannon_BodyList = 0x0140C6;
inline constexpr u32 SlaveCannon_StaggerStarts = 0x0140E0;
inline constexpr u32 SlaveCannon_StaggerTbl = 0x0140E4;
inline constexpr u32 SlaveCannon_MuzzleList1 = 0x014170;
inline constexpr u32 SlaveCannon_MuzzleList2 = 0x0141F6;
inline constexpr u32 SlaveCannon_CloseList = 0x014294;
inline constexpr u32 SlaveCannon2_MuzzleList1 = 0x014352;
inline constexpr u32 SlaveCannon2_MuzzleList2 = 0x0143E8;
inline constexpr u32 SlaveAtk_BodyList = 0x0144A6;
inline constexpr u32 SlaveAtk_CloseList = 0x014572;
// Compressed plane maps of whole bodies: the Zudu Rivided (10 x 10 cells)
// and the Slave at rest (12 x 10).
inline constexpr u32 Zudu_BodyMap = 0x20BDB6;
inline constexpr u32 Slave_BodyMap = 0x211D62;

// ---- bank 300: the party shake, the tile swap and the sprite-hold strikes --------------------
// The party shake's body object: its two erase records (F_025246's form,
// records 0 and 1).
inline constexpr u32 PartyShake_EraseRecords = 0x01627A;
// The tile swap: its tile list (F_025978's form: the art tile copied in
// each frame) and its strike list (F_0256AE's form).
inline constexpr u32 TileSwap_TileList = 0x0167D0;
inline constexpr u32 TileSwap_StrikeList = 0x01684A;
// The tile-streaming strike: its state table (word offsets) and strike
// list; it streams TileSwap_TileList.
inline constexpr u32 TileStream_StateTbl = 0x016924;
inline constexpr u32 TileStream_StrikeList = 0x01699C;
// The line-scroll table of the party shake: 16 words, one per phase.
inline constexpr u32 PartyShake_Wave = 0x016AFC;
// The plain strike: its state table (word offsets) and strike list.
inline constexpr u32 PlainStrike_StateTbl = 0x016C2C;
inline constexpr u32 PlainStrike_StrikeList = 0x016CF2;
// The body object's two pictures.
inline constexpr u32 PartyShake_BodyMapping1 = 0x01B19C;
inline constexpr u32 PartyShake_BodyMapping2 = 0x01B1B6;
// The enemy's body (Enigma-compressed, 10 x 8 cells), drawn back at the
// party shake's end.
// It is PoseEnemy_BodyMap.
inline constexpr u32 PartyShake_BodyWidth = 10, PartyShake_BodyHeight = 8;
// The script of the shake object and of every ring.
inline constexpr u32 PartyShake_RingScript = 0x25BC5A;
// The ring: the shake object makes the first, each ring the next.
inline constexpr u32 ObjType_PartyShakeRing = 568;
// Where the shake object's and the rings' tiles lie past the owner's.
inline constexpr u16 PartyShake_RingTiles = 0x03E0;
// The enemy's tiles 11-14 (byte offset from its VRAM address) that the
// tile swap and the tile-streaming strike overwrite, four tiles (0x40
// words) at a time, and the art tile of the resting picture put back.
inline constexpr u16 TileSwap_VramOffset = 0x0160;
inline constexpr u16 TileSwap_Words = 0x0040;
inline constexpr u16 TileSwap_RestingTile = 16;
// ---- bank 300: the three-part attack, the self-removing attacks, the single strike ---------
// The three-part attack's controller: the art-frame list of the middle
// part's tiles (F_025978's form: frame bytes, six tiles 32 x f into its
// art), its two-pass sprite list (F_025270's form) and that list's
// mapping table (a long a frame, negative = blank).
inline constexpr u32 ThreePart_SpriteList = 0x017C80;
inline constexpr u32 ThreePart_Mappings = 0x017C8E;
// The self-removing attacks' jump tables (word offsets, by state 0, 4, 8).
inline constexpr u32 SelfRemovingSkill_StateTbl = 0x0183A6;
inline constexpr u32 SelfRemovingStrike_StateTbl = 0x0184B4;
inline constexpr u32 ThreePart_ArtFrames = 0x01868E;
// The single-target strike's per-frame list (F_0256F4's form).
inline constexpr u32 SingleStrike_Script = 0x01960E;
// The enemy body as one falling sprite: the side pieces' and the
// self-removing attacks' substitute picture.
inline constexpr u32 Bank300_FallingBodyMapping = 0x01AE8A;
// The burst Battle_AnimScript: every side piece, chain object and
// self-removing attack plays it (palette line 2, 0x400 past the owner's kind
// tiles), and so do shots, techniques and items of other banks.
inline constexpr u32 Battle_BurstScript = 0x25CD36;
// The plane A rows that an attack which changes the enemy side for good
// copies into the windows' save: rows 4-14, 40 cells each.
inline constexpr u32 Battle_WindowSaveBodyRows = Battle_WindowSave + 4 * Battle_WindowSaveRow;

// ---- bank 1792: its helpers and the quake ---------------------------------------------------
// The body pieces its two piece erasers clear (F_025246's records): four
// at the first, two at the second.
inline constexpr u32 Bank1792_FourPieces = 0x02754E;
inline constexpr u32 Bank1792_TwoPieces = 0x0294B6;
// The tables of word offsets (from the table) that lead to the entries of
// the three party strike runs, nine each.
inline constexpr u32 Bank1792_FanOutTbl1 = 0x027E3C;
inline constexpr u32 Bank1792_FanOutTbl2 = 0x0286E2;
inline constexpr u32 Bank1792_FanOutTbl3 = 0x02B4FA;
// The tables of word offsets that lead into the palette runs of line 1.
inline constexpr u32 Bank1792_PaletteRunTblA = 0x0278A8;
inline constexpr u32 Bank1792_PaletteRunTblB = 0x027944;
// The quake: its state table, the debris' frame table and four scripts,
// the band shake's wave (16 scroll words, one per phase), and the
// two-phase animation's state table (word offsets) and second script.
inline constexpr u32 Quake_StateTbl = 0x028AA0;
inline constexpr u32 Quake_DebrisFrames = 0x028BD2;
inline constexpr u32 Quake_DebrisScriptA = 0x028C02;
inline constexpr u32 Quake_DebrisScriptB = 0x028C0E;
inline constexpr u32 Quake_DebrisScriptC = 0x028C1A;
inline constexpr u32 Quake_DebrisScriptD = 0x028C26;
inline constexpr u32 BandShake_Wave = 0x028CAC;
inline constexpr u32 TwoPhaseAnim_StateTbl = 0x028D36;
inline constexpr u32 TwoPhaseAnim_SecondScript = 0x028D76;
// The enemy-body map (Enigma-compressed, 8 x 10 cells) that F_02C2C0 draws.
inline constexpr u32 Bank1792_BodyMapC = 0x242A8C;
// Children of the quake: a tremor for each enemy slot 6-8 (its owner the
// slot) and the falling debris.
inline constexpr u32 ObjType_Tremor = 1988;
inline constexpr u32 ObjType_Debris = 1992;
// Byte + 4 of an object that runs the band shake F_028C32: bit 1 set at
// its first call, bit 2 set by a call that ends a half wave (phase 8 or
// 0). The quake's own bits: 0 shaking, 7 the results handed over (as
// BattleObj_Progress's bit 7). + 0x08 of the quake: its last debris.
inline constexpr u32 ShakeFlag_SetUp = 1;
inline constexpr u32 ShakeFlag_HalfWave = 2;
inline constexpr u32 QuakeFlag_Shaking = 0;
inline constexpr u32 Quake_LastDebris = BattleObj_Script;
// The debris' tile offset from the quake's tile word.
inline constexpr u32 Quake_DebrisTileAdd = 0x10E0;

// ---- bank 1792: the micro-missile attack -------------------------------------------------
// The attack's state branches (its state word is the byte offset of one),
// the missiles' targets (8 fighter slot longs) and start X (8 words), the
// missile's mapping, the attack's end pose and scripts, and the long + 0x28
// of its type-928 effects.
inline constexpr u32 MicroMissl_TargetTbl = 0x027144;
inline constexpr u32 MicroMissl_StartXTbl = 0x027164;
inline constexpr u32 MicroMissl_EndMapping = 0x0271EA;
inline constexpr u32 MicroMissl_MissileMapping = 0x0272BE;
inline constexpr u32 MicroMissl_StateTbl = 0x0272F6;
inline constexpr u32 MicroMissl_Script = 0x0273E2;
inline constexpr u32 MicroMissl_EffectScript = 0x0273F8;
inline constexpr u32 MicroMissl_EffectAux = 0x027408;
// The boss's body (Enigma, 10 x 10 cells) drawn again when the attack ends.
// It is Zudu_BodyMap.
// The burst a missile leaves where it lands.
// It plays FallingPiece_LandScript.
// Children: the object that releases the missiles two at a time and the
// falling missile itself.
inline constexpr u32 ObjType_MissileLauncher = 2064;
inline constexpr u32 ObjType_FallingMissile = 2068;
// Battle_ObjectSlot of a falling missile: the height it bursts at (w).
inline constexpr u32 Missile_TargetY = 0x34;
// Battle_HitShown's bit that marks the attack's once-only sound requested.
inline constexpr u32 HitShown_SoundBit = 5;

// ---- bank 1792: the take-over attacks of the 12 x 12-cell boss ---------------------------
// Sprite mappings: the poses of the sprite-child attacks (take-over, wind-up)
// and of the wave and red-glow attacks (take-over, wind-up).
inline constexpr u32 SpriteTakeOver_Mapping = 0x026CC8;
inline constexpr u32 SpriteTakeOver_WindUpMapping = 0x026CE8;
inline constexpr u32 BodyTakeOver_Mapping = 0x026DEC;
inline constexpr u32 BodyTakeOver_WindUpMapping = 0x026DF4;
// The background wave: its two halves as signed word offsets from the
// table (by + 6), and the amplitude's shift count by step (+ 0x1C, bytes).
inline constexpr u32 Wave_HalfTbl = 0x027A28;
inline constexpr u32 Wave_ShiftTbl = 0x027AAA;
// State branches of the wave attack and of the red-glow attack.
inline constexpr u32 WaveAttack_StateTbl = 0x027B2E;
inline constexpr u32 RedGlow_StateTbl = 0x027EFA;
// Scripts of the type-2000 child: standing in for the body, and while the
// wave holds.
inline constexpr u32 BodyTakeOver_ChildScript = 0x028038;
inline constexpr u32 BodyTakeOver_ChildWaveScript = 0x02804A;
// The sleep attack: its state branches, the type-928 effect's long + 0x28
// and script.
inline constexpr u32 SleepTakeOver_StateTbl = 0x02807E;
inline constexpr u32 SleepTakeOver_EffectAux = 0x02817C;
inline constexpr u32 SleepTakeOver_EffectScript = 0x0281A4;
// The sweep attack: its state branches; the script of the type-788 child
// of the sprite-child take-over and of the sweep's type-832 effect.
inline constexpr u32 SweepTakeOver_StateTbl = 0x028218;
inline constexpr u32 SpriteTakeOver_ChildScript = 0x02841E;
inline constexpr u32 SweepTakeOver_EffectScript = 0x028430;
// The red-line attack: its state branches.
inline constexpr u32 RedLine_StateTbl = 0x02850E;
// The boss's body (Enigma, 12 x 12 cells), written back at each end.
inline constexpr u32 TakeOverBoss_BodyMap = 0x23AF5C;
// Scripts handed to the type-684 shots (through Battle_NextShotScript) and
// the type-2008 attack sprite's script.
inline constexpr u32 SweepTakeOver_ShotScript = 0x25B008;
inline constexpr u32 TakeOver_AttackSpriteScript = 0x25B0C8;
inline constexpr u32 RedLine_ShotScript = 0x25B62E;
inline constexpr u32 SleepTakeOver_ShotScript = 0x25CE88;
// Children of these attacks (types of this bank: 1888, 2000, 2008, 2012,
// 2040, 2044).
inline constexpr u32 ObjType_RedGlowChild = 1888;
inline constexpr u32 ObjType_TakeOverBody = 2000;
inline constexpr u32 ObjType_AttackSprite2008 = 2008;
inline constexpr u32 ObjType_RedLineChild = 2012;
inline constexpr u32 ObjType_WaveChild2040 = 2040;
inline constexpr u32 ObjType_WaveChild2044 = 2044;
// Battle_ObjectSlot of these attacks: the linked child (l; the type-2000
// or type-788 body child, or the attack sprite), the effect steps done (b,
// red glow) or the wave's amplitude step (w), the wave's half (w: 0
// growing, 2 holding) and the second child (l; attack sprite or shot).
inline constexpr u32 TakeOver_Child = BattleObj_Script;
inline constexpr u32 TakeOver_Steps = BattleObj_Countdown;
inline constexpr u32 Wave_Half = 0x06;
inline constexpr u32 Wave_Angle = BattleObj_ListFrame;
inline constexpr u32 TakeOver_SecondChild = 0x30;
// The background wave's line-scroll table (a long per screen line: plane
// A's word, plane B's word), sent to Battle_HScrollVram.
inline constexpr u32 Wave_LineScrollTbl = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 Wave_Lines = 224;

// ---- bank 2072: the list-animated object, the path flyers and the swarm -------------------
// The list-animated object's jump table (branches, by state 0); it shows
// FallingHit_Mapping until its list, FallingHit_List, begins.
inline constexpr u32 ListObject_JumpTbl = 0x02DAA0;
// The random path flyer: eight signed word offsets from the table to its
// path records (six X offset words, then six Y words), and six bytes: the
// frame count at which each point is reached. Its script.
inline constexpr u32 PathFlyer_PathTbl = 0x02DE16;
inline constexpr u32 PathFlyer_PointFrames = 0x02DE26;
// Its script is Battle_BurstScript.
inline constexpr u32 PathFlyer_Points = 6;
// The path flyers' fields: + 0x10 the next point (a byte offset for the
// flyer led by its creator, a count for the random one), + 0x30 the random
// one's choice 0-7 (its low byte picks the fighter struck), + 0x34 the
// path record.
inline constexpr u32 PathFlyer_Point = BattleObj_ListFrame;
inline constexpr u32 PathFlyer_Choice = 0x30;
inline constexpr u32 PathFlyer_Path = 0x34;
// A path point's X offset is taken from the picture's middle (sprite X):
// to its right or its left by the flyer's side bit (bit 0 of + 4).
inline constexpr u16 PathFlyer_MiddleX = 0x0120;
// The swarm controller: its jump table (branches, by state 0, 4, 8, 12),
// the sixteen path records (longs) its first wave's flyers are given, and
// the script it leaves them in Battle_NextShotScript.
inline constexpr u32 Swarm_JumpTbl = 0x02DF80;
inline constexpr u32 Swarm_PathTbl = 0x02E022;
// That script is SweepTakeOver_ShotScript.
// The swarm's two waves of children.
inline constexpr u32 ObjType_SwarmFlyer2224 = 2224;
inline constexpr u32 ObjType_SwarmDiver2228 = 2228;

// ---- bank 2072: the falling debris -------------------------------------------------------
// Six words: the X of each falling object in the order they are made; six
// longs: the routine each jumps to when it ends (its continuation, kept in
// its + 0x38).
inline constexpr u32 Debris_XTbl = 0x0319B6;
inline constexpr u32 Debris_ContinuationTbl = 0x0319C2;
inline constexpr u32 Debris_Count = 6;
// The falling object's script, and the one its impact (type 700) plays.
inline constexpr u32 Debris_Script = 0x25DF58;
// The impact plays AllPartyB_ShotScript.
inline constexpr u32 ObjType_Debris2100 = 2100;
// The falling object's fields: + 0x34 w its landing line, + 0x38 l its
// continuation (a routine's address, jumped to through the routine table;
// it takes the place of the link, so the impact is given it as its link).
inline constexpr u32 Debris_LandingLine = 0x34;
inline constexpr u32 Debris_Continuation = 0x38;

// ---- bank 800: the frame, the casters, the emitters, the small children ------------------------
// Three Battle_BodyPieceRect records (placement w, h; blanked w, h) after
// each of the two piece-blanking helpers.
inline constexpr u32 Bank800_BodyPieces = 0x020E32;
// The casting enemy's two poses: at rest and casting (Battle_SpriteMapping).
inline constexpr u32 Caster_RestMapping = 0x02042E;
inline constexpr u32 Caster_CastMapping = 0x020442;
// Three words each: VRAM byte offsets of an effect emitter's three
// children, handed to the emitter by the casting object.
inline constexpr u32 Emitter_TilesA = 0x02195A;
inline constexpr u32 Emitter_TilesB = 0x021D02;
inline constexpr u32 Caster_BodyPieces = 0x021D9A;
// Enigma-compressed body maps: the casting enemy's (4 x 7 cells), and two
// more of the bank's enemies (8 x 10 and 8 x 9).
inline constexpr u32 Caster_BodyMap = 0x215140;
inline constexpr u32 Bank800_BodyMapA = 0x216278;
inline constexpr u32 Bank800_BodyMapB = 0x216C5E;
// Battle_AnimScripts: the emitters' third effect (the first is
// SweepTakeOver_ShotScript, the second FallingPiece_LandScript; the
// party-reaction glow plays RedLine_ShotScript), the effect-list glow and
// the effect-list technique children.
inline constexpr u32 Emitter_ThirdScript = 0x25B242;
inline constexpr u32 Caster_EffectGlowScript = 0x25D39C;
inline constexpr u32 Caster_EffectChildScript = 0x25D542;
// Children the casters and emitters make.
inline constexpr u32 ObjType_EmitterEffect = ObjType_Impact;  // the still emitter's effects (700)
inline constexpr u32 ObjType_Cast908 = 908, ObjType_Cast916 = 916, ObjType_MovingEffect = 940,
                     ObjType_Cast948 = 948, ObjType_Cast956 = 956, ObjType_Cast968 = 968,
                     ObjType_Cast992 = 992;
// Battle_ObjectSlot fields of the casters: the skill's target (w, a
// fighter slot number, 0xFFFF all enemies) and the palette object (l).
inline constexpr u32 Caster_Target = 0x06;
inline constexpr u32 Caster_PaletteObj = BattleObj_Script;
// Battle_ObjectSlot fields of the emitters: the next child's offset in the
// tile table (w), the first child (l), the tile table (l).
inline constexpr u32 Emitter_TileIndex = 0x06;
inline constexpr u32 Emitter_FirstChild = BattleObj_Script;
inline constexpr u32 Emitter_TileTbl = BattleObj_Mapping;
// Battle_ObjectSlot fields of the small children: the list frame the hit
// lands on (b, bit 7 once landed), the start delay (b, bit 7 once shown),
// the table of mapping longs of F_025270's form (l).
inline constexpr u32 Child_HitFrame = 0x06;
inline constexpr u32 Child_Delay = BattleObj_Countdown;
inline constexpr u32 Child_MappingTbl = BattleObj_AuxTable;
// b: strike signals that children raise for the object waiting on them
// (bit 4, bit 7).
inline constexpr u32 Battle_StrikeSignals = Battle_EffectVars + 0x63;
// The fighter routine that takes a pending hit, and the hit reaction's.
inline constexpr u16 Fighter_RoutineTakeHit = 12, Fighter_RoutineHitReaction = 5;

// ---- bank 800: the plane-drawn enemy's skill and volley attacks ------------------------
// Start slots of the children of bank 800's strikes and arc spawner.
inline constexpr u32 BattleObj_Slot8 = Battle_ObjectSlots + 8 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot13 = Battle_ObjectSlots + 13 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot18 = Battle_ObjectSlots + 18 * BattleObj_Size;
inline constexpr u32 BattleObj_Slot46 = Battle_ObjectSlots + 46 * BattleObj_Size;
// Sprite mappings the attacks show in place of the body: the skill and
// one-target volley (first and second frame), the party volley (the same).
inline constexpr u32 VolleyEnemy_Mapping1 = 0x0204B0;
inline constexpr u32 VolleyEnemy_Mapping2 = 0x0204BE;
inline constexpr u32 PartyVolley_Mapping1 = 0x0204E4;
inline constexpr u32 PartyVolley_Mapping2 = 0x02050A;
// A word per party fighter slot 1-5 (entry slot - 1): the X of the skill
// attack's per-target child.
inline constexpr u32 SkillAttack_TargetXTbl = 0x0208DE;
// Offsets (words, entry = volley counter / 2) added to the volley
// children's X and Y: fifteen for the party volley, and the X of its five
// closing children.
inline constexpr u32 PartyVolley_XTbl = 0x020CAA;
inline constexpr u32 PartyVolley_YTbl = 0x020CC8;
inline constexpr u32 PartyVolley_BurstXTbl = 0x020D68;
// Seven for the one-target volley, and the script every volley child plays.
inline constexpr u32 TargetVolley_XTbl = 0x020F62;
inline constexpr u32 TargetVolley_YTbl = 0x020F70;
inline constexpr u32 Volley_ChildScript = 0x020F7E;
// The enemy's body: Enigma-compressed plane map, 6 x 8 cells.
inline constexpr u32 VolleyEnemy_BodyMap = 0x2140C8;
inline constexpr u32 VolleyEnemy_BodyWidth = 6, VolleyEnemy_BodyHeight = 8;
// The held, blinking child: the script it holds at its seventh frame while
// Battle_ChildWait is non-zero, then the one it ends with.
// They are TakeOver_AttackSpriteScript and SweepTakeOver_ShotScript.
inline constexpr u32 HeldChild_HoldFrame = 7;
// Type codes of the children these attacks make.
inline constexpr u32 ObjType_SkillCastGlow1012 = 1012;
inline constexpr u32 ObjType_SkillTarget1016 = 1016;
inline constexpr u32 ObjType_PartyBurst880 = 880;

// ---- bank 800: the strikes and the arc spawner -----------------------------------------
// The strike from the enemy's place: its list (fixed-rate form, three
// passes) and the script of its type-700 child.
inline constexpr u32 PlaceStrike_List = 0x020784;
inline constexpr u32 PlaceStrike_ImpactScript = 0x25BF14;
// The strike of the body-drawn enemy: two Battle_BodyPieceRect records, its
// list (a duration per frame), its type-836 child's script, and its body
// (Enigma-compressed, 6 x 7 cells).
inline constexpr u32 BodyStrike_Pieces = 0x021140;
inline constexpr u32 BodyStrike_List = 0x021150;
inline constexpr u32 BodyStrike_ChildScript = 0x021166;
inline constexpr u32 BodyStrike_BodyMap = 0x214A90;
inline constexpr u32 BodyStrike_BodyWidth = 6, BodyStrike_BodyHeight = 7;
inline constexpr u32 ObjType_BodyStrikeChild836 = 836;
// The script of the arc spawner's children.
inline constexpr u32 ArcSpawner_ChildScript = 0x25CFC0;

// ---- bank 800: the posed enemies' body art ------------------------------------------------
// The first posed enemy's body: Enigma-compressed plane map, 8 x 8 cells.
inline constexpr u32 PosedEnemy_BodyMap = 0x215622;
inline constexpr u32 PosedEnemy_BodyWidth = 8, PosedEnemy_BodyHeight = 8;

// ---- bank 800: body-part strikes, party fan-out, darkened screen, breath ---------------------
// The strike that hits the whole party: the mapping of its type-872 flash.
inline constexpr u32 PartyBodyStrike_FlashMapping = 0x01FD74;
// The breath of the second posed enemy: its sprite at the enemy's feet
// (first and second mapping). The first posed enemy's breath shows
// Duvo_CastMapping1 and Duvo_CastMapping2.
inline constexpr u32 FlovBreath_Mapping1 = 0x01FFAA;
inline constexpr u32 FlovBreath_Mapping2 = 0x01FFC6;
// The body-part strikes' sprite in place of the body, in the order shown.
inline constexpr u32 BodyPartStrike_Mapping1 = 0x02025C;
inline constexpr u32 BodyPartStrike_Mapping2 = 0x02026A;
inline constexpr u32 BodyPartStrike_Mapping3 = 0x020278;
// Five words: the sprite X of the fan-out's child for party slots 1-5.
inline constexpr u32 FanOut_MemberXTbl = 0x02176E;
// What each body-part strike hands its type-928 child: a table of mapping
// longs (+ 0x28) and a list script of F_025270's form (+ 0x08).
inline constexpr u32 PartyBodyStrike_ChildMappings = 0x021FD2;
inline constexpr u32 PartyBodyStrike_ChildList = 0x021FF2;
inline constexpr u32 BodyStrikeB_ChildMappings = 0x0221BA;
inline constexpr u32 BodyStrikeB_ChildList = 0x0221DA;
inline constexpr u32 BodyStrikeC_ChildMappings = 0x0222FA;
inline constexpr u32 BodyStrikeC_ChildList = 0x022316;
// Two Battle_BodyPieceRect records the body-part strikes blank at their
// thirtieth frame.
inline constexpr u32 BodyPartStrike_Pieces = 0x0223B0;
// The script of the breaths' type-864 child.
inline constexpr u32 Breath_ChildScript = 0x022D70;
// The second posed enemy's frame list (F_0256F4's form).
inline constexpr u32 IzdavosAtk_List = 0x022F3C;
// The script of the party strike's type-788 child.
inline constexpr u32 PartyBodyStrike_PhaseScript = 0x0238F0;
// The per-member hit plays WindStorm_WhirlwindScript.
// The darkened-screen attack's pair of type-776 children: their script.
inline constexpr u32 DarkScreen_PairScript = 0x25C240;
// Type codes of the children these attacks make.
inline constexpr u32 ObjType_PartyFlash872 = 872;
inline constexpr u32 ObjType_MemberHit972 = 972;
// Battle_ObjectSlot of the fan-out: the offset (w) of the next member's
// word in FanOut_MemberXTbl. Of the darkened-screen controller: the palette
// object handed to its pair (l).
inline constexpr u32 FanOut_XOffset = 0x06;
inline constexpr u32 DarkScreen_PaletteObj = BattleObj_PairPalette;
// Battle_ObjectSlot of the body-part strikes: what their type-928 child
// takes (the list frame its blow lands on, b; the list, l; the table of
// mapping longs, l), at the child's own offsets.
inline constexpr u32 BodyPartStrike_HitFrame = Child_HitFrame;
inline constexpr u32 BodyPartStrike_ChildList = BattleObj_Script;
inline constexpr u32 BodyPartStrike_ChildMappings = Child_MappingTbl;

// ---- the combination attacks BlackHole, CircuitBrk, Dadeduzida, LethalImg, Destruct
inline constexpr u32 BlackHole_StepTbl = 0x03F38A;
inline constexpr u32 BlackHoleChild_StepTbl = 0x03F53A;
// 16 signed bytes: the ripple's plane A offset by the low 4 bits of the
// ripple child's countdown.
inline constexpr u32 BlackHole_RippleTbl = 0x03F596;
inline constexpr u32 BlackHoleChild2_StepTbl = 0x03F5C4;
inline constexpr u32 CircuitBrk_StepTbl = 0x03F778;
inline constexpr u32 Dadeduzida_StepTbl = 0x03F8D4;
inline constexpr u32 LethalImg_StepTbl = 0x03FAD8;
inline constexpr u32 LethalImgChild_StepTbl = 0x03FC12;
inline constexpr u32 Destruct_StepTbl = 0x03FC9E;
// The black hole's Nemesis art (into VRAM from 0) and Enigma plane B map.
inline constexpr u32 BlackHole_Art = 0x27D1B0;
inline constexpr u32 BlackHole_PlaneMap = 0x27D6DE;
// BlackHole's scratch RAM: the line-scroll table (a long per screen line:
// plane A's word, plane B's word; lines 0-119 sent to Battle_HScrollVram)
// and its copy of Palette_Target line 0, colours 1-13 (13 words).
inline constexpr u32 BlackHole_LineScrollBuf = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 BlackHole_TargetLine0Save = 0xFF03E2;
// The character words (Fighter_Id) by which these attacks tell their
// members apart.
inline constexpr u16 LethalImg_ImageMember = 6, CircuitBrk_HizammerMember = 8,
                     Dadeduzida_PairMember = 9, Destruct_PoseMember = 8;

// ---- bank 800: the posed enemy's Duvo attack and the felling and self-cast techniques -------
// Sprite mappings of the felling technique's and the self-cast technique's
// casting poses (two frames each).
inline constexpr u32 Felling_Pose1 = 0x01FF8A;
inline constexpr u32 Felling_Pose2 = 0x01FF92;
inline constexpr u32 SelfCast_Pose1 = 0x01FF9A;
inline constexpr u32 SelfCast_Pose2 = 0x01FFA2;
// The Duvo attack's sprite at the enemy's feet: its three mappings.
inline constexpr u32 Duvo_CastMapping1 = 0x01FFD4;
inline constexpr u32 Duvo_CastMapping2 = 0x01FFE2;
inline constexpr u32 Duvo_CastMapping3 = 0x01FFF0;
// The script of the Duvo attack's type-832 child, and the three VRAM byte
// offsets (words) its effect objects add to their children's tiles.
inline constexpr u32 Duvo_ChildScript = 0x02280A;
inline constexpr u32 Duvo_EffectTileOffsets = 0x0228C4;
// The caster of the felling and self-cast techniques: its compressed body
// map (10 x 10 cells).
inline constexpr u32 TechCaster_BodyMap = 0x217FA6;
inline constexpr u32 TechCaster_BodyWidth = 10, TechCaster_BodyHeight = 10;
// Scripts of the Duvo effect emitter's third effect object (its first two
// are the emitters' SweepTakeOver_ShotScript and FallingPiece_LandScript) and of
// the felling technique's child (a type-684 shot; the self-cast technique's
// glow and child use Caster_EffectGlowScript and Caster_EffectChildScript).
inline constexpr u32 DuvoEffect_Script3 = 0x25B720;
inline constexpr u32 Felling_TechScript = 0x25CDE0;
// Battle_ObjectSlot: the technique child (l) the felling and self-cast
// objects watch for the end of its script.
inline constexpr u32 Caster_TechChild = BattleObj_Script;

// ---- bank 800: the formation change and exchange, the earthquake, the maelstrom, the sand storm
// A sprite mapping the maelstrom and the sand storm show at the enemy's
// place for their whole life.
inline constexpr u32 Bank800_StillMapping = 0x01F7E8;
// The formation change: its frame list (fixed-rate form), the five words
// copied over Battle_Formation bytes 0-9, and the new enemy's extra art
// (Nemesis), loaded at the enemy's attack tiles + FormationChange_ArtOffset.
inline constexpr u32 FormationChange_List = 0x022442;
inline constexpr u32 FormationChange_Formation = 0x0224E8;
inline constexpr u16 FormationChange_ArtOffset = 0x05A0;
// The formation exchange's five words for Battle_Formation bytes 0-9.
inline constexpr u32 FormationSwap_Formation = 0x023D00;
inline constexpr u32 Formation_RecordWords = 5;
// The three lists (fixed-rate form) of the earthquake's sand, the second
// played EarthquakeSand_Passes times.
inline constexpr u32 EarthquakeSand_List1 = 0x0245E2;
inline constexpr u32 EarthquakeSand_List2 = 0x02462C;
inline constexpr u32 EarthquakeSand_List3 = 0x024668;
inline constexpr u8 EarthquakeSand_Passes = 18;
// The sand storm's step branches (4-byte entries, by step word).
inline constexpr u32 SandStorm_StepTbl = 0x0246A6;
// The body the formation change raises and the earthquake sinks and raises
// (Enigma, 10 x 8 cells; the rows are shown from the bottom line 0xF0 up).
inline constexpr u32 RisingBody_Map = 0x21A9E6;
inline constexpr u16 RisingBody_Width = 10, RisingBody_Height = 8;
inline constexpr u32 FormationChange_Art = 0x21AC9C;
// Battle_AnimScripts of the sand storm's sweeping sand and the maelstrom's
// child.
// The sweeping sand plays DarkScreen_PairScript.
inline constexpr u32 Maelstrom_ChildScript = 0x25C776;
// Children: the sweeping sand (812), the sand of the fan (820), the
// maelstrom's animation (828).
inline constexpr u32 ObjType_SandStormChild = 812, ObjType_EarthquakeSand = 820,
                     ObjType_MaelstromChild = 828;
// Palette routines the maelstrom (23) and the sand storm (22) start on line 2.
inline constexpr u16 PaletteRoutine_Maelstrom = 23, PaletteRoutine_SandStorm = 22;
// Battle_ObjectSlot fields: the fan's call counter (b, bit 7 once the fan
// is complete) and its last child (l); the body rows shown (w); the
// earthquake's shake phase (b, 0-3); the palette object kept by the storm
// and the maelstrom (l, 0 when none was free) and handed to their children
// (+ 0x24); the sweeping sand's frames to live (b) and X step (w, signed).
inline constexpr u32 Fan_Count = BattleObj_Countdown;
inline constexpr u32 Fan_LastChild = BattleObj_Script;
inline constexpr u32 RisingBody_Rows = 0x06;
inline constexpr u32 Earthquake_ShakePhase = BattleObj_ListFrame;
inline constexpr u32 Storm_PaletteObj = BattleObj_Script;
inline constexpr u32 StormChild_PaletteObj = 0x24;
inline constexpr u32 SweepChild_Life = BattleObj_Countdown;
inline constexpr u32 SweepChild_StepX = 0x20;
// b: the earthquake's rumble counter (0-3; sound 0xDD when it wraps to 0).
inline constexpr u32 Earthquake_Rumble = ORBT_OVERLAY(Battle_EffectVars, 0x62);
// ---- bank 800: the technique caster's strikes, the body-piece strike, the body substitutes
// and the sand worm -----------------------------------------------------------------------
// The sand worm's companion shows Bank800_StillMapping.
// Battle_SpriteMappings of the technique caster's party strike (its
// closing frame, its frame while the blow runs, and the one it gives its
// type-872 sweep), of its single-target strike (closing, waiting) and of
// the falling hit while it falls.
inline constexpr u32 CasterPartyStrike_ClosingMapping = 0x01FC74;
inline constexpr u32 CasterPartyStrike_WaitMapping = 0x01FC8E;
// The sweep takes PartyBodyStrike_FlashMapping.
inline constexpr u32 CasterStrike_ClosingMapping = 0x01FE62;
inline constexpr u32 CasterStrike_WaitMapping = 0x01FE70;
inline constexpr u32 FallingHit_Mapping = 0x01FEF2;
// The falling hit's list (one duration for all frames); the single-target
// strike's list (a duration per frame) and its two Battle_BodyPieceRect
// records.
inline constexpr u32 FallingHit_List = 0x023532;
inline constexpr u32 CasterStrike_List = 0x0235F2;
inline constexpr u32 CasterStrike_Pieces = 0x023626;
// The sweep: five longs, the Battle_FighterSlot it strikes at each of its
// steps, and the scripts of its two type-788 children.
inline constexpr u32 Sweep_Fighters = 0x023772;
inline constexpr u32 Sweep_ChildScript1 = 0x023786;
inline constexpr u32 Sweep_ChildScript2 = 0x023798;
// The party strike's list (a duration per frame), its two body-piece
// records and the script of its type-788 child.
inline constexpr u32 CasterPartyStrike_List = 0x023862;
inline constexpr u32 CasterPartyStrike_Pieces = 0x023896;
// The child plays PartyBodyStrike_PhaseScript.
// The body-piece strike: its first list, its type-864 child's script and
// its second list (a duration per frame).
inline constexpr u32 PieceStrike_List = 0x023A82;
inline constexpr u32 PieceStrike_ChildScript = 0x023A98;
inline constexpr u32 PieceStrike_SecondList = 0x023B48;
// The three body substitutes' lists (a duration per frame) and their
// children's scripts: the second substitute's type-848 child and second
// list, the third's type-836 child and its two type-832 children.
inline constexpr u32 SubstituteA_List = 0x023C60;
inline constexpr u32 SubstituteB_List = 0x023E10;
inline constexpr u32 SubstituteB_ChildScript = 0x023E26;
inline constexpr u32 SubstituteB_SecondList = 0x023ED8;
inline constexpr u32 SubstituteC_List = 0x023FFC;
inline constexpr u32 SubstituteC_ChildScript836 = 0x02406E;
inline constexpr u32 SubstituteC_ChildScript832A = 0x02407E;
inline constexpr u32 SubstituteC_ChildScript832B = 0x02408E;
// The sand worm's list (a duration per frame).
inline constexpr u32 SandWorm_List = 0x02493A;
// Enigma-compressed body maps, both drawn back as 6 x 8 cells: the one the
// body-piece strike and the first substitute put back, and the one of the
// other two substitutes.
inline constexpr u32 PieceBody_MapA = 0x218AA6;
inline constexpr u32 PieceBody_MapB = 0x2191E8;
inline constexpr u32 PieceBody_Width = 6, PieceBody_Height = 8;
// The block these attacks blank under the owner: 6 x 7 cells standing on
// line 0xF0.
inline constexpr u32 PieceBody_BlankWidth = 6, PieceBody_BlankHeight = 7, PieceBody_BlankBottom = 0xF0;
// The party strike's sweep (it draws the mapping its creator gives it).
inline constexpr u32 ObjType_PartySweep872 = ObjType_PartyFlash872;

// ---- bank 1792: the script-driven attacks of the 10 x 10-cell boss ------------------------
// Their state branches (the state word is the byte offset of one), the
// attack sprites' scripts and their children's scripts: the strike on the
// whole party (sprite, its type-788 children over each member), the strike
// on one target (sprite, type-832 child, type-788 child), the sweep (the
// sprite and its mirrored twin run one script) and the stab.
inline constexpr u32 PartyStrike_StateTbl = 0x029356;
inline constexpr u32 PartyStrike_Script = 0x029456;
inline constexpr u32 PartyStrike_ChildScript = 0x029470;
inline constexpr u32 TargetStrike_StateTbl = 0x029500;
inline constexpr u32 TargetStrike_Script = 0x0295BC;
inline constexpr u32 ScriptAttack_PairScript = 0x0295D6;  // the type-832 children of both strikes
inline constexpr u32 TargetStrike_ChildScript = 0x0295EC;
inline constexpr u32 PartySweep_StateTbl = 0x029C6C;
inline constexpr u32 PartySweep_Script = 0x029CCE;
inline constexpr u32 TargetStab_StateTbl = 0x029D3C;
inline constexpr u32 TargetStab_Script = 0x029D88;
// The boss's body (Enigma, 10 x 10 cells), drawn again when a strike ends.
inline constexpr u32 ScriptBoss_BodyMap = 0x23E294;

// ---- bank 1792: the shower, the sweep and volley, Another Gate, the three-body group ----
// The sweep's still pose (its sprite mapping once its own script ends).
inline constexpr u32 Sweep_StillMapping = 0x026A86;
// The three-body group: the single-target attack's state branches and its
// script (list-stepper form), the two controllers' state tables (signed word offsets from the
// table, by the state word), the type-788 effects' script and the three
// fighter slots (longs) whose bodies are drawn again, entries 2, 1, 0.
inline constexpr u32 ThreeBody_AttackStateTbl = 0x0275C0;
inline constexpr u32 ThreeBody_Script = 0x02762A;
inline constexpr u32 ThreeBody_StateTblA = 0x027664;
inline constexpr u32 ThreeBody_StateTblB = 0x027726;
inline constexpr u32 ThreeBody_EffectScript = 0x0277DC;
inline constexpr u32 ThreeBody_Bodies = 0x027826;
// Another Gate: its state branches, and the eight routines (longs) its
// parallel cycle calls in turn.
inline constexpr u32 AnotherGate_StateTbl = 0x02785C;
inline constexpr u32 AnotherGate_EffectTbl = 0x0279E8;
// The falling shower: 16 sideways accelerations (signed words), the start
// index into the fall steps by curve (8 bytes), the fall steps (unsigned
// bytes, one a frame), and the right limits of the eight zones (signed
// words) whose party strike entries Bank1792_FanOutTbl1 leads to.
inline constexpr u32 Shower_AccelTbl = 0x027D22;
inline constexpr u32 Shower_CurveStarts = 0x027DB4;
inline constexpr u32 Shower_FallSteps = 0x027DBC;
inline constexpr u32 Shower_ZoneLimits = 0x027E2A;
// The volley: its state table (signed word offsets from the table), the
// nine shots' X and Y (words, by shot x 2); their strike entries come
// through Bank1792_FanOutTbl2.
inline constexpr u32 Volley_StateTbl = 0x028640;
inline constexpr u32 Volley_ShotX = 0x0286BE;
inline constexpr u32 Volley_ShotY = 0x0286D0;
// The sweep: its state branches, its own script (with per-frame
// durations), the type-832 effect's script and the leftward shot's.
inline constexpr u32 Sweep_StateTbl = 0x02886A;
inline constexpr u32 Sweep_Script = 0x0288FA;
inline constexpr u32 Sweep_EffectScript = 0x028938;
inline constexpr u32 Sweep_LeftShotScript = 0x02894E;
// Enemy bodies (Enigma): the three-body group's (8 x 8 cells) and the
// sweeping enemy's (6 x 8).
inline constexpr u32 ThreeBody_BodyMap = 0x238DEA;
inline constexpr u32 Sweep_BodyMap = 0x23D370;
// Scripts: the falling objects', the looping one of the play-once object,
// the volley's shots' (through Battle_NextShotScript), and the second
// sweeping shot's (the first plays Slasher_SweepScript).
inline constexpr u32 Shower_FallScript = 0x25B0E2;
inline constexpr u32 PlayOnce_LoopScript = 0x25B23C;
// The volley's shots play Battle_BurstScript.
inline constexpr u32 Sweep_SecondShotScript = 0x260942;
// Children: the falling objects, the sweep's leftward shot (the take-over
// body's type) and its two sweeping shots.
inline constexpr u32 ObjType_FallingObject = 2032;
inline constexpr u32 ObjType_SweepLeftShot = ObjType_TakeOverBody;
inline constexpr u32 ObjType_SweepShot = 2004;
// Battle_ObjectSlot fields these use: the shower's and the falling objects'
// sideways acceleration (w) and curve (w: the curve number, then the start
// index into the fall steps), a falling object's frames lived (w) and
// sideways speed (w); the sweep's two sweeping shots (l).
inline constexpr u32 Fall_Accel = 0x20;
inline constexpr u32 Fall_Curve = 0x24;
inline constexpr u32 Fall_Frames = 0x1C;
inline constexpr u32 Fall_SpeedX = 0x30;
inline constexpr u32 Sweep_ShotA = 0x30;
inline constexpr u32 Sweep_ShotB = 0x34;
// ---- bank 1792: the sign, body-sprite and sleep attacks of the 10 x 10-cell boss ------------
// The blinking sign's mapping (the sleep attack's too) and the one of the
// attack whose partner is a type-1848 child; the body-sprite attacks' poses
// (wind-down, third, second, first).
inline constexpr u32 BlinkSign_Mapping = 0x026436;
inline constexpr u32 BlinkSign_PartnerMapping = 0x02643E;
inline constexpr u32 BodySprite_EndMapping = 0x0264BC;
inline constexpr u32 BodySprite_ThirdMapping = 0x02650C;
inline constexpr u32 BodySprite_SecondMapping = 0x026534;
inline constexpr u32 BodySprite_FirstMapping = 0x026562;
// The body-sprite attacks' state branches (the state word is the byte
// offset of one), the wind-up's type-832 child script, and the mapping of
// the type-916 and type-956 children.
inline constexpr u32 BodySprite_TwinStateTbl = 0x028E6C;
inline constexpr u32 BodySprite_OneStateTbl = 0x028FAC;
inline constexpr u32 BodySprite_ThreeStateTbl = 0x029044;
inline constexpr u32 BodySprite_ChildMapping = 0x029126;
inline constexpr u32 BodySprite_PartyStateTbl = 0x029162;
inline constexpr u32 BodySprite_WindUpScript = 0x0292BE;
// The sleep attack's and the sign attacks' state branches.
inline constexpr u32 SignSleep_StateTbl = 0x029690;
inline constexpr u32 SignPartner_StateTbl = 0x0297FC;
inline constexpr u32 SignWaves_StateTbl = 0x02994C;
inline constexpr u32 SignVolley_StateTbl = 0x0299FC;
inline constexpr u32 SignTarget_StateTbl = 0x029AAE;
// The scripts of the type-788 children of the two-wave party step, first
// wave and second.
inline constexpr u32 PartyWaves_FirstScript = 0x02B360;
inline constexpr u32 PartyWaves_SecondScript = 0x02B3AE;
// The type-832 child script of the sign attack on one target (and of the
// twin body-sprite attack's state 4).
inline constexpr u32 SignTarget_StrikeScript = 0x02BC56;
// The burst at the sign and the poses' opening shot (type 684), the shots
// over each target of the sleep attack, and the twin effects' scripts.
// They are RedLine_ShotScript, SleepHold_ShotScript, FallingPiece_LandScript
// and Emitter_ThirdScript.
// The type-1848 partner of two of these attacks (a type of this bank).
inline constexpr u32 ObjType_SignPartner = 1848;

// ---- bank 1792: the party attacks of the 8 x 10-cell enemy ----------------------------------
// Its two poses (mappings) while it stands in for the body, and the state
// branches of its three party attacks.
inline constexpr u32 PartyTakeOver_FirstPose = 0x025CAE;
inline constexpr u32 PartyTakeOver_SecondPose = 0x025CDA;
inline constexpr u32 PartyTakeOver_PartnerStateTbl = 0x02B616;
inline constexpr u32 PartyTakeOver_VolleyStateTbl = 0x02B71A;
inline constexpr u32 PartyTakeOver_ShotsStateTbl = 0x02BEEE;

// ---- bank 1792: the 6 x 7-cell boss's strikes, the sparks, bursts and knock-outs, the blue volley
// The boss's two poses while a strike or a skill object stands in for part
// of its body (opening and closing, casting).
inline constexpr u32 SkillBoss_OpenPose = 0x025F10;
inline constexpr u32 SkillBoss_CastPose = 0x025F1E;
// The script of the spark spawner's type-788 sparks.
inline constexpr u32 SparkSpawner_SparkScript = 0x02AAD0;
// The state branches of the four strikes (the state word is the byte
// offset of one): the closing strike, the party strike, the two strikes
// on the target, with the mappings of their strike children.
inline constexpr u32 SkillStrike_CloseStateTbl = 0x02AEC2;
inline constexpr u32 SkillStrike_PartyStateTbl = 0x02AF4C;
inline constexpr u32 SkillStrike_TargetAStateTbl = 0x02B036;
inline constexpr u32 SkillStrike_TargetAMapping = 0x02B088;
inline constexpr u32 SkillStrike_TargetBStateTbl = 0x02B0BE;
inline constexpr u32 SkillStrike_TargetBMapping = 0x02B18C;
// The double spark wave's state branches.
inline constexpr u32 SparkWave_StateTbl = 0x02B25E;
// The blue volley: its states (word offsets from the table, by the state
// word 0, 2, 4) and the X and Y of its nine shots (words, by + 6); the
// party strike each shot calls is entry + 6 of Bank1792_FanOutTbl3.
inline constexpr u32 BlueVolley_StateTbl = 0x02B41C;
inline constexpr u32 BlueVolley_ShotXTbl = 0x02B4D6;
inline constexpr u32 BlueVolley_ShotYTbl = 0x02B4E8;
// The boss's body (Enigma, 6 x 7 cells), drawn again when a strike ends.
inline constexpr u32 SkillBoss_BodyMap = 0x2423E6;
inline constexpr u32 SkillBoss_BodyWidth = 6, SkillBoss_BodyHeight = 7;
// Scripts handed to the type-684 shots (through Battle_NextShotScript): the
// strikes' cast flash, the bursts on the party places struck, the blue
// volley's shots; and the script of the closing strike's type-1872 child.
// They are RedLine_ShotScript, SleepHold_ShotScript, PlaceStrike_ImpactScript
// and Felling_TechScript.
// The closing strike's child (a type of this bank).
inline constexpr u32 ObjType_Strike1872 = 1872;
// Battle_ObjectSlot fields: the party strike's palette object (l; 0 while
// it has made none, or when none was free), the last burst the target
// burst waits for (l), the blue volley's shot index x 2 (w).
inline constexpr u32 SkillStrike_PaletteObj = Caster_PaletteObj;
inline constexpr u32 TargetBurst_Last = BattleObj_Script;
inline constexpr u32 BlueVolley_ShotIndex = 0x06;
// ---- bank 1792: the single-target, strike, sleep and knock-out attacks ----------------------
// The sleep on the link's two closing poses (mappings), the second shown
// from count 5.
inline constexpr u32 LinkSleep_CloseMapping2 = 0x025BD0;
inline constexpr u32 LinkSleep_CloseMapping1 = 0x025BDE;
// The state branches (the state word is the byte offset of one) of the
// 8 x 10-cell enemy's skill knock-out, strike on its link and skill on the
// target list.
inline constexpr u32 SkillKnockOut_StateTbl = 0x02B8E2;
inline constexpr u32 LinkStrike_StateTbl = 0x02BABE;
inline constexpr u32 TargetListSkill_StateTbl = 0x02BD16;
// The sleep shots on the skill's targets: state branches.
inline constexpr u32 SleepShots_StateTbl = 0x02C0F0;
// The strike sprite beside the enemy: state branches and its list (a
// duration per picture).
inline constexpr u32 StrikeSprite_StateTbl = 0x02C320;
inline constexpr u32 StrikeSprite_List = 0x02C39A;
// The sleep swarm: state branches; five X then five Y offsets (words) of
// its first five type-832 children from its own place, ten X then ten Y
// positions of the next ten; the children's script.
inline constexpr u32 SleepSwarm_StateTbl = 0x02C448;
inline constexpr u32 SleepSwarm_NearTbl = 0x02C518;
inline constexpr u32 SleepSwarm_FixedTbl = 0x02C52C;
inline constexpr u32 SleepSwarm_ChildScript = 0x02C554;
// The strike that animates the enemy's own tiles: state branches, the
// tile frame script (byte n, n durations, n frame bytes: the frame byte x
// 32 is the art offset re-sent), its type-788 child's script and its own
// strike list.
inline constexpr u32 TileStrike_StateTbl = 0x02C5A0;
inline constexpr u32 TileStrike_FrameScript = 0x02C616;
inline constexpr u32 TileStrike_ChildScript = 0x02C6B2;
inline constexpr u32 TileStrike_List = 0x02C6D0;
// The party shots with the flinch: state branches and the shots' X by
// party place (five words), of the first and the second; the knock-out's
// state branches; the opening list all three play three times.
inline constexpr u32 PartyShotsA_StateTbl = 0x02C714;
inline constexpr u32 PartyShotsA_XTbl = 0x02C84A;
inline constexpr u32 LinkKnockOut_StateTbl = 0x02C880;
inline constexpr u32 PartyShotsB_StateTbl = 0x02C9BC;
inline constexpr u32 PartyShotsB_XTbl = 0x02CB08;
inline constexpr u32 PartyShots_OpeningList = 0x02CB12;
// The sleep on the link: state branches, its opening list (F_025270's
// form) with that list's mapping table, and the list of its hit and miss.
inline constexpr u32 LinkSleep_StateTbl = 0x02CB4E;
inline constexpr u32 LinkSleep_OpeningList = 0x02CC34;
inline constexpr u32 LinkSleep_OpeningMappings = 0x02CC50;
inline constexpr u32 LinkSleep_EffectList = 0x02CCA0;
// Scripts handed to the type-684 shots: the knock-out shot over the link;
// the strike on the link's hit and the one after it, the sleep shots.
inline constexpr u32 KnockOut_ShotScript = 0x25E226;
// They are FallingPiece_LandScript (the hit), Emitter_ThirdScript (after
// it), SignTarget_StrikeScript (the type-832 child's) and
// SleepHold_ShotScript (the sleep shots).
// Battle_ObjectSlot of the party shots: the place's offset in the X table
// during the walk (w, 0-8).
inline constexpr u32 PartyShots_XOffset = 0x06;
// The palette object routine of the knock-outs' flash, on palette line 2.
inline constexpr u16 PaletteObj_KnockOutFlash = 27;
inline constexpr u16 KnockOutFlash_Line = 0x40;
// ---- bank 1792: the detaching body parts of the boss with body map 0x2416B2 ----------------
// The part's mappings: the part shown on its own and its release pose; the
// pair-piece variant's two frames.
inline constexpr u32 DetachPair_Mapping = 0x025FC8;
inline constexpr u32 DetachPair_StrikeMapping = 0x025FD6;
inline constexpr u32 DetachPart_Mapping = 0x026062;
inline constexpr u32 DetachPart_ReleaseMapping = 0x026070;
// The three twins' state branches and their type-848 children's scripts,
// the pair variant's state branches, its child's script and its two
// Battle_BodyPieceRect records (F_025246's form).
inline constexpr u32 DetachPartA_StateTbl = 0x029DEE;
inline constexpr u32 DetachPartA_ChildScript = 0x029EBA;
inline constexpr u32 DetachPartB_StateTbl = 0x029F16;
inline constexpr u32 DetachPartB_ChildScript = 0x029FE6;
inline constexpr u32 DetachPartC_StateTbl = 0x02A042;
inline constexpr u32 DetachPartC_ChildScript = 0x02A128;
inline constexpr u32 DetachPair_StateTbl = 0x02A1EE;
inline constexpr u32 DetachPair_ChildScript = 0x02A2CC;
inline constexpr u32 DetachPair_Pieces = 0x02A2F0;
// The boss's body (Enigma, 10 x 10 cells), drawn again when the part is back.
inline constexpr u32 DetachBoss_BodyMap = 0x2416B2;
// Battle_ObjectSlot of a twin: its released child (l); of the type-848
// child: the parameter its creator gives it (b).
inline constexpr u32 DetachPart_Child = BattleObj_Script;
inline constexpr u32 PieceChild_Param = 0x06;

// ---- bank 1792: the enemy-skill objects and party strike of the 6 x 7-cell boss ---------------
// The party strike's poses in place of the body: its opening and wind-up
// frames.
inline constexpr u32 SkillBoss_StrikeMapping = 0x025F2C;
inline constexpr u32 SkillBoss_WindUpMapping = 0x025F52;
// State branches: the party strike (and its four thrown children's X and
// Y offsets, words), the enemy-effect skill, the party-target skill, the
// skill on the enemies' side, the sleep spell's set (the party-target
// children, every enemy, one random enemy) and the sleep spell.
inline constexpr u32 SkillBoss_StrikeStateTbl = 0x02A330;
inline constexpr u32 SkillBoss_ThrowXTbl = 0x02A3D8;
inline constexpr u32 SkillBoss_ThrowYTbl = 0x02A3E0;
inline constexpr u32 SkillBoss_ShowStateTbl = 0x02A51C;
inline constexpr u32 SkillBoss_EnemySideStateTbl = 0x02A690;
inline constexpr u32 SkillBoss_TargetsStateTbl = 0x02A77A;
inline constexpr u32 SkillBoss_SpellTargetsStateTbl = 0x02A844;
inline constexpr u32 SkillBoss_EveryEnemyStateTbl = 0x02A94A;
inline constexpr u32 SkillBoss_OneEnemyStateTbl = 0x02AB1E;
inline constexpr u32 SkillBoss_SleepStateTbl = 0x02AD06;
// Scripts of the type-684 and type-688 children (through
// Battle_NextShotScript): the shots over the party's targets, and those over
// the enemies and the enemy-side glow. The cast flash plays
// SleepTakeOver_ShotScript, the show variant's flash and enemy shots
// Caster_EffectGlowScript and Caster_EffectChildScript, the party strike's
// thrown children RedLine_ShotScript and its shots over the members
// PlaceStrike_ImpactScript.
inline constexpr u32 SkillBoss_TargetScript = 0x25CFFE;
inline constexpr u32 SkillBoss_EnemySideScript = 0x25D240;
// Children of these objects (1880 and 1888 of this bank, 1016 of bank 800's).
inline constexpr u32 ObjType_SleepSpell1880 = 1880;
// Battle_ObjectSlot of the show variant: the target word it hands the
// skill (w).
inline constexpr u32 SkillBoss_Target = 0x06;

// ---- the vehicles' attacks; the Cluster, Reruvez and Napalm attacks; the
// vehicle weapon attacks NSpher, ThGrid and XBurst. Step tables (signed word
// offsets, TRAP #2) of the heads and their children, with their length.
inline constexpr u32 LandCrawlerAtk_StepTbl = 0x03FFA2;  // 2
inline constexpr u32 IceDiggerAtk_StepTbl = 0x0400BC;    // 2
inline constexpr u32 ZoriruvozAtk_StepTbl = 0x04019C;    // 2
inline constexpr u32 Cluster_StepTbl = 0x0401F2;         // 7
inline constexpr u32 Reruvez_StepTbl = 0x040410;         // 6
// Nine records of 6 bytes: w an enemy's X, l the X speed (16.16 pixels a
// frame) of a Reruvez child flying to it. No end marker.
inline constexpr u32 Reruvez_XSpeedTbl = 0x04041C;
inline constexpr u32 Reruvez_XSpeedRecords = 9;
inline constexpr u32 ReruvezChild_StepTbl = 0x0404E2;  // 5
inline constexpr u32 Napalm_StepTbl = 0x040758;        // 8
inline constexpr u32 NSpher_StepTbl = 0x040922;        // 3
inline constexpr u32 NSpherChild_StepTbl = 0x0409C4;   // 4
inline constexpr u32 ThGrid_StepTbl = 0x040B46;        // 9
inline constexpr u32 ThGridChild_StepTbl = 0x040C14;   // 2
inline constexpr u32 XBurst_StepTbl = 0x040CDA;        // 32
inline constexpr u32 XBurstChild_StepTbl = 0x040EA6;   // 3
// The Reruvez's raster wave: 121 plane A vertical scroll words, one a line.
inline constexpr u32 Reruvez_WaveTbl = 0x27E3C8;
// The children's type codes.
inline constexpr u32 ObjType_ReruvezChild = 0x0658;
inline constexpr u32 ObjType_NSpherChild = 0x0664;
inline constexpr u32 ObjType_ThGridChild = 0x066C;
inline constexpr u32 ObjType_XBurstChild = 0x0674;
// The ThGrid children's X step in pixels a frame (w, signed).
inline constexpr u32 BattleObj_StepX = 0x20;
// A Reruvez child's own fields: l Y speed and l Y in 16.16 (its X speed and
// X are BattleObj_SpeedX and BattleObj_FixedX).
inline constexpr u32 BattleObj_SpeedY = 0x24;
inline constexpr u32 BattleObj_FixedY = 0x34;
// The owner's action steps these attacks hand on: the strike (5) at the
// end of a vehicle controller's first step, the end (7) at its last; the
// Cluster's end (6).
inline constexpr u16 VehicleStep_Strike = 5, VehicleStep_End = 7, ClusterStep_End = 6;
// The routine word of an enemy struck by a blast is Fighter_RoutineHitReaction
// (its reaction lasts while its Fighter_Timer counts down).
// XBurst's copy of plane B's rows 0-17 (0x480 words) while its wall stands
// there; the scratch RAM serves one effect at a time.
inline constexpr u32 XBurst_PlaneBSave = ORBT_OVERLAY(Scratch_RAM, 0);
inline constexpr u32 XBurst_PlaneBWords = 0x480;
// XBurst's wall: tile 0x4EC (VRAM 0x9D80) of colour 15, palette line 3.
inline constexpr u32 XBurst_WallTileVram = 0x9D80;
inline constexpr u16 XBurst_WallCell = 0x64EC;

// ---- bank 300: the plane-drawn body attacks and their hit flashes; the line-shake attack ----
// The children the line-shake attack chains: each raises Battle_AttackPhase
// at its 15th step and makes the next until the phase reads 5.
inline constexpr u32 ObjType_ShakeLink = 0x0214;
// State tables (jump tables by state word) of the wave object, the
// line-shake table (16 plane A scroll words, by byte offsets 0-30).
inline constexpr u32 LineShakeAtk_StateTbl = 0x016A16;
// The line-shake table is PartyShake_Wave.
// The two-list body object: its state table and frame lists (F_025480's
// form, Enigma body maps of 10 x 8 cells); the double flash's state table;
// the one-list body object's state table and list; the phased effect's.
inline constexpr u32 BodyMapAtk2_StateTbl = 0x016D42;
inline constexpr u32 BodyMapAtk2_List1 = 0x016DB2;
inline constexpr u32 BodyMapAtk2_List2 = 0x016DFE;
inline constexpr u32 DoubleFlash_StateTbl = 0x016EC0;
inline constexpr u32 BodyMapAtk_StateTbl = 0x016FEE;
inline constexpr u32 BodyMapAtk_List = 0x01705E;
inline constexpr u32 PhasedEffect_StateTbl = 0x01721A;
// The hit flashes' two pictures.
inline constexpr u32 HitFlash_Mapping1 = 0x01B05C;
inline constexpr u32 HitFlash_Mapping2 = 0x01B070;
// Enigma body maps: the body at rest (10 x 10 cells, standing on Y 0xF8),
// the closing poses of the two-list and the one-list objects (10 x 8,
// standing on Y 0xE8 over the rest body's upper rows).
inline constexpr u32 BodyMapAtk_RestMap = 0x206E6A;
inline constexpr u32 BodyMapAtk2_ClosingMap = 0x2074B0;
inline constexpr u32 BodyMapAtk_ClosingMap = 0x20753E;
// The phased effect's three Battle_AnimScripts: the first, the one it
// loops while it waits, the last (the first and the last are shared
// effect scripts, named where bank 1792 first uses them).
// They are TakeOver_AttackSpriteScript, PlayOnce_LoopScript and
// SweepTakeOver_ShotScript.
// The wave object's and the links' script: the band shake's dust.
// The wave object and the links play BandShake_DustScript.
// b: 7 when the enemy skill just applied took no effect on the linked
// target (0 at a skill object's set-up).
inline constexpr u32 Battle_SkillNoEffect = ORBT_OVERLAY(Battle_EffectVars, 0x05);
// ---- bank 300: the phase starters, the charge and skill-effect objects, the target strikes --
// Battle_SkillNoEffect's value once the enemy skill left the linked target
// unaffected; the later effect objects then end without playing.
inline constexpr u8 SkillNoEffect_Set = 7;
// Jump tables of branches by state word (only the states each routine
// lists occur): the phase starter, the charge object, the flash object,
// the hold-and-strike object, the twin starter and its strike.
inline constexpr u32 PhaseStarter_StateTbl = 0x0175FA;
inline constexpr u32 ChargeAtk_StateTbl = 0x0176F6;
inline constexpr u32 FlashAtk_StateTbl = 0x01781C;
inline constexpr u32 HoldStrike_StateTbl = 0x017896;
// The hold-and-strike object's frame list (F_0256AE's form).
inline constexpr u32 HoldStrike_List = 0x01795C;
inline constexpr u32 TwinStarter_StateTbl = 0x0179C2;
// The twin starter's three erase records (F_025246's form), erased 2, 1, 0.
inline constexpr u32 TwinStarter_EraseRecords = 0x0179CA;
inline constexpr u32 TwinStrike_StateTbl = 0x017ABA;
// The starters' two pictures over the erased cells: the twin's, the
// starter's.
inline constexpr u32 TwinStarter_Mapping1 = 0x01AEB0;
inline constexpr u32 TwinStarter_Mapping2 = 0x01AEC4;
inline constexpr u32 PhaseStarter_Mapping1 = 0x01AED8;
inline constexpr u32 PhaseStarter_Mapping2 = 0x01AEE6;
// Their enemy's Enigma-compressed body map, 4 cells wide and 8 high.
inline constexpr u32 PhaseStarter_BodyMap = 0x207B76;
inline constexpr u32 PhaseStarter_BodyW = 4, PhaseStarter_BodyH = 8;
// Battle_AnimScripts of the skill art these objects show: the charge's
// release, opening and loop, the twin's strike, the skill effect, the
// effect at the enemy and the flash.
// The charge plays SweepTakeOver_ShotScript (release),
// TakeOver_AttackSpriteScript (opening) and PlayOnce_LoopScript (loop).
inline constexpr u32 TwinStrike_Script = 0x25BA40;
inline constexpr u32 SkillEffect_Script = 0x25CCC0;
inline constexpr u32 SkillEffect_EnemyScript = 0x25E160;
inline constexpr u32 FlashAtk_Script = 0x25E3FA;

// ---- bank 300: the enemy tile swap, the enemy-body attacks and the cued effect ------------
// The enemy tile swap: its state table (word offsets), its tile list
// (F_025978's form: the art tile of each frame's six-tile block), and
// its palette cycle (F_025904's form) with the byte offsets of its
// colours.
inline constexpr u32 EnemyTileSwap_StateTbl = 0x018618;
// Its tile list is ThreePart_ArtFrames.
inline constexpr u32 EnemyTileSwap_ColourOffsets = 0x018700;
inline constexpr u32 EnemyTileSwap_Colours = 0x018702;
// The enemy-body skill attack: its state table and frame list (F_0256F4's
// form); the lunge's state table.
inline constexpr u32 BodySkill_StateTbl = 0x0188B0;
inline constexpr u32 BodySkill_List = 0x01896E;
inline constexpr u32 BodyLunge_StateTbl = 0x018A5E;
// The cued effect: its state table, its three frame lists (F_0256AE's
// form), its closing value list (F_025270's form) and that list's table of
// mapping longs.
inline constexpr u32 CuedEffect_StateTbl = 0x018B78;
inline constexpr u32 CuedEffect_List1 = 0x018BFE;
inline constexpr u32 CuedEffect_List2 = 0x018C58;
inline constexpr u32 CuedEffect_List3 = 0x018C98;
inline constexpr u32 CuedEffect_CloseList = 0x018CD6;
inline constexpr u32 CuedEffect_CloseMappings = 0x018CFA;
// The enemy-body attacks' sprites: the lunge, the body at rest, the body
// after the skill's list.
inline constexpr u32 BodyLunge_Mapping = 0x01AD84;
inline constexpr u32 EnemyBody_RestMapping = 0x01ADC2;
inline constexpr u32 BodySkill_AfterMapping = 0x01ADDC;
// The body those attacks take out of plane A and draw back
// (Enigma-compressed, 6 x 8 cells standing on Y 0xF8).
inline constexpr u32 EnemyBody_BodyMap = 0x208444;
inline constexpr u32 EnemyBody_BodyWidth = 6, EnemyBody_BodyHeight = 8;
// b: the start cue some attacks' objects wait for (1 = go), in the byte
// the enemy's behaviour also uses for its free sides.
inline constexpr u32 Battle_AttackCue = ORBT_OVERLAY(Battle_EffectVars, 0x01);

// ---- bank 300: the neighbour arrival and the side-part party attack ------------------------
// The side parts: their lists (the rise, F_0256F4's form; the second and
// the fifth, F_025270's form with their mapping tables; the third and the
// fourth, F_0256AE's form).
inline constexpr u32 SidePart_RiseList = 0x018E28;
inline constexpr u32 SidePart_List2 = 0x018E78;
inline constexpr u32 SidePart_List2Mappings = 0x018E8C;
inline constexpr u32 SidePart_List3 = 0x018ECE;
inline constexpr u32 SidePart_List4 = 0x018F30;
inline constexpr u32 SidePart_List5 = 0x018F74;
inline constexpr u32 SidePart_List5Mappings = 0x018F96;
// The side-part attack's owner object: its two blinking lists (F_0256AE's
// form).
inline constexpr u32 SideOwner_BlinkList1 = 0x01911E;
inline constexpr u32 SideOwner_BlinkList2 = 0x019190;
// The body swap's list (F_0256F4's form).
inline constexpr u32 BodySwap_List = 0x0192EC;
// The arrival's palette flash (F_025904's form) and its offset table.
inline constexpr u32 Arrival_PaletteOffsets = 0x0193EC;
inline constexpr u32 Arrival_PaletteScript = 0x0193F0;
// The owner's overlay while its body is swapped.
inline constexpr u32 BodySwap_OverlayMapping = 0x01ACB8;
// The side part's last two pictures: held after its fifth list, and at
// rest before its body goes back into the plane.
// They are EnemyBody_RestMapping (at rest) and BodySkill_AfterMapping (held).
// The sprite that enters from the screen's edge before the new enemy.
// It shows Bank300_FallingBodyMapping.
// Enigma body maps: a side part (6 x 8 cells) and the swapping owner's
// body during the attack and at rest (8 x 10), all standing on Y 0xF8.
// The side part's is EnemyBody_BodyMap.
inline constexpr u32 BodySwap_RestMap = 0x2091E2;
inline constexpr u32 BodySwap_AttackMap = 0x209210;
inline constexpr u32 SidePart_BodyWidth = 6, SidePart_BodyHeight = 8;
inline constexpr u32 BodySwap_BodyWidth = 8, BodySwap_BodyHeight = 10;
