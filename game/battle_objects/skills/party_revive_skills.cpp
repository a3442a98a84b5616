// MedicPw, Atavaxia and WarCry, the party skills that mend the members.
// MedicPw marks each member it reaches and makes a member object on every
// one that is not an android: the object blinks a down member's panel with
// its picture and, at its end, stands the member up with its ailments
// cleared. Atavaxia shows three pictures on each reached member and wakes
// the party at its end. WarCry redraws the caster in a new pose after 31
// frames with a shout.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/member_panels.h"

namespace {

constexpr u16 kAndroid = 5;
constexpr u16 kMemberY = 0x0108, kMemberVram = 0x9DE0, kMemberDelay = 46;
constexpr u32 kMemberScript = 0x25D708;
constexpr u16 kCastDoneFrame = 36;
constexpr u16 kStanding = 4;
constexpr u8 kCuredKeep = Status_WokeUp | Status_Sealed;

// True while a member object of MedicPw is still in the object table.
bool member_object_alive() {
  for (u32 n = 0; n < BattleObj_Count; n++)
    if ((rd16(battle_obj_slot(n) + BattleObj_Type) & 0x7FFF) == ObjType_MedicPwChild) return true;
  return false;
}

}  // namespace

// ---- MedicPw (type 0x05C0) --------------------------------------------------------------
// First run: the cast object, then the member walk: every present member's
// result word 0, then 45 and a member object with two delayed sounds for a
// member that is not an android.
ORBT_ROUTINE(03C8E6, BattleObj_MedicPw) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03CC68, RA_SELF);  // the cast object, sound 0xCD after 30
    A0 = Battle_Fighters;
    A2 = Battle_ResultWords + 2;
    setw(D7, 4);
    do {
      if (rd16(A0 + Fighter_Class) != 0) {
        wr16(A2, 0);
        A2 += 2;
        A3 = rd32(A0 + Fighter_Stats);
        if (rd16(A3 + Stats_Kind) != kAndroid) {
          wr16(A2 - 2, MedicPw_ReachedMark);
          JSR(Battle_LoadAbilityAnim2, RA_SELF);
          wr16(A1 + BattleObj_Type, ObjType_MedicPwChild);
          wr16(A1 + BattleObj_Y, kMemberY);
          wr16(A1 + BattleObj_Vram, kMemberVram);
          wr32(A1 + BattleObj_Script, kMemberScript);
          wr16(A1 + BattleObj_Countdown, kMemberDelay);
          wr32(A1 + BattleObj_Owner, A0);
          setw(D0, 0xCD2E);
          JSR(Battle_LoadSoundObj, RA_SELF);
          setw(D0, 0xC452);
          JSR(Battle_LoadSoundObj, RA_SELF);
        }
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  OBJ_STEP(MedicPw_StepTbl);
  return RTS();
}

// After 31 runs: the caster's pose (map offset 10) with the effect and the
// name window, and the panels' block behind the sprites.
ORBT_ROUTINE(03C97E, sub_3C97E) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  setw(D0, 10);
  JSR(F_03CD2C, RA_SELF);  // the pose, the effect, the name window
  return F_03938A();
}

// Waits for a member object to have shown the revival, then the closing
// picture and a wait of 50. With no member object made (a party of
// androids only) nothing would ever set Battle_CastDone, so the wait ends
// once no member object is left.
ORBT_ROUTINE(03C994, sub_3C994) {
  flags_move8(rd8(Battle_CastDone));
  if (m68k.Z && member_object_alive()) return RTS();
  D0 = 0;
  JSR(F_03CC2E, RA_SELF);  // the closing picture, silent
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 50);
  return RTS();
}

// ---- MedicPw's member object (type 0x05C4) ------------------------------------------------
// Hidden for its 46 runs of delay; then the member's figure reloaded once,
// one script frame a run, Battle_CastDone from frame 36 on; a down member's
// panel blinks with the picture; at the script's end the member stands
// again with its ailments cleared.
ORBT_ROUTINE(03C9AE, BattleObj_MedicPwChild) {
  if (!countdown_below_zero()) return RTS();
  if (first_run()) {
    movem_push_l(1u << 12);
    A4 = rd32(A4 + BattleObj_Owner);
    JSR(F_00822C, RA_SELF);  // the member's tiles and panel map
    movem_pop_l(1u << 12);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), kCastDoneFrame);
  if (cc_ge()) wr8(Battle_CastDone, 0xFF);
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_Stats);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    wr16(A0 + Fighter_Routine, kStanding);
    wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) & kCuredKeep);
    return RTS();
  }
  if ((rd8(A1 + Stats_Status) & (Status_Down | Status_Down2)) == 0) return RTS();
  wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) | Status_WokeUp);
  REDRAW_OR_CLEAR_PANEL_OF_A0();
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A1 = A0;
  REDRAW_NAME_WINDOW_OF_A1();
  return RTS();
}

// ---- Atavaxia (type 0x05C8) ---------------------------------------------------------------
// First run: two cast pictures at the caster, then three pictures on every
// party slot whose result word is set, each with sound 0xC4.
ORBT_ROUTINE(03CA7E, BattleObj_Atavaxia) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CBF2, RA_SELF);  // two pictures at the caster
    struct Piece {
      s16 dx;
      u16 y, start;
    };
    static constexpr Piece kPieces[3] = {{-8, 0x011C, 0xC446}, {8, 0x0110, 0xC44E}, {0, 0x0104, 0xC456}};
    A0 = Battle_Fighters;
    A2 = Battle_ResultWords + 2;
    setw(D7, 4);
    do {
      flags_move16(rd16(A2));
      if (!m68k.Z) {
        for (const Piece& p : kPieces) {
          JSR(Battle_LoadAbilityAnim2, RA_SELF);
          wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + p.dx));
          wr16(A1 + BattleObj_Y, p.y);
          wr16(A1 + BattleObj_Countdown, p.start);
          wr16(A1 + BattleObj_Vram, 0xA1C0);
          wr32(A1 + BattleObj_Script, 0x25D6C0);
        }
      }
      A2 += 2;
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  OBJ_STEP(Atavaxia_StepTbl);
  return RTS();
}

// After 31 runs: a wait of 28.
ORBT_ROUTINE(03CB2A, sub_3CB2A) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 28);
  return RTS();
}

// After 29 runs: a wait of 30 and the panels' block behind the sprites.
ORBT_ROUTINE(03CB3C, sub_3CB3C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 30);
  return F_03938A();
}

// After 31 runs: the caster goes on at step 24, the controller frees
// itself, and every present member's asleep bit 0x08 is cleared.
ORBT_ROUTINE(03CB52, sub_3CB52) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_AtavaxiaEnd);
  wr16(A4 + BattleObj_Type, 0);
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      A1 = rd32(A0 + Fighter_Stats);
      bclr_byte(A1 + Stats_Status, 3);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// ---- WarCry (type 0x05CC) -----------------------------------------------------------------
ORBT_ROUTINE(03CB88, BattleObj_WarCry) {
  if (first_run()) {
    controller_start(30);
  }
  OBJ_STEP(WarCry_StepTbl);
  return RTS();
}

// After 31 runs: the caster's pose map at offset 14 decompressed, its panel
// drawn again with the name window over it, and sound 0xD4 at once; a wait
// of 45.
ORBT_ROUTINE(03CBAE, sub_3CBAE) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 45);
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + 14);
  setw(D1, rd16(A0 + Fighter_Vram));
  movem_push_l(1u << 12);
  A4 = A0;
  JSR(F_00A5A2, RA_SELF);  // the pose map into the map buffer
  JSR(F_008612, RA_SELF);  // the panel drawn again
  JSR(F_004BA4, RA_SELF);  // the name window over it
  movem_pop_l(1u << 12);
  wr8(Sound_Queue, 0xD4);
  return RTS();
}
