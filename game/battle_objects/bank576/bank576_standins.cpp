// Stand-ins for the common children of bank 576, whose routines this build
// does not have. Attack objects of many banks create them and then wait on
// what they do, so each stand-in keeps exactly that:
//   684, 688  play the script left in Battle_NextShotScript, hold
//             Battle_ChildWait at 0xFF while they play and write 0 in the
//             frame they end (flag bit 2 set), then free themselves;
//   700       plays its creator's script (+ 8) once, flag bit 2 at the end,
//             then frees itself;
//   776       plays its script once, then adds 5 to Battle_ChildWait; the
//             one that brings it to 10 frees the pair's palette object;
//   784       no picture: requests the sound of Battle_HitEffectSound after
//             Battle_HitEffectDelay frames, then frees itself;
//   788       plays its script (+ 8) for its passes (+ 5), then moves
//             Battle_AttackPhase one step towards 0 (from 1, 2, 0xFE or
//             0xFF) and frees itself, so a pair brings 2 or 0xFE to 0.
// Every other type of bank 576 and of the second half of bank 300 stops in
// the runner through the fatal path.
#include <bitset>

#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/unbuilt_banks.h"
#include "runtime/core/log.h"

namespace {

// The script at + 8 from its first frame on the next Battle_AnimateSprite.
inline void start_script() {
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
}

inline bool pass_ended() { return (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0; }

inline void free_self() { wr16(A4 + BattleObj_Type, 0); }

}  // namespace

// Types 684 and 688: a shot whose script its creator leaves in
// Battle_NextShotScript right after setting it up.
ORBT_LOCAL_ROUTINE(BattleObjStandin_Shot, 036676) {
  if (first_run()) {
    wr32(A4 + BattleObj_Script, rd32(Battle_NextShotScript));
    start_script();
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (pass_ended()) {
    wr8(Battle_ChildWait, 0);
    free_self();
  } else {
    wr8(Battle_ChildWait, 0xFF);
  }
  return RTS();
}

// Type 700: an impact playing its creator's script once; the flags' bit 4
// (in front of the planes) is the creator's and is kept.
ORBT_LOCAL_ROUTINE(BattleObjStandin_Impact, 036676) {
  if (first_run()) start_script();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (pass_ended()) free_self();
  return RTS();
}

// Type 776: one of a pair; the second to end (Battle_ChildWait reaching 10)
// frees the palette object the pair was handed.
ORBT_LOCAL_ROUTINE(BattleObjStandin_PairedBurst, 036676) {
  if (first_run()) start_script();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!pass_ended()) return RTS();
  u8 count = (u8)(rd8(Battle_ChildWait) + 5);
  wr8(Battle_ChildWait, count);
  if (count == 10) palette_obj_clear(rd32(A4 + BattleObj_PairPalette));
  free_self();
  return RTS();
}

// Type 784: the hit spark. It takes its sound and delay at its first run
// (a later hit may rewrite them) and draws nothing.
ORBT_LOCAL_ROUTINE(BattleObjStandin_HitSpark, 036676) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_SoundId, rd8(Battle_HitEffectSound));
    wr16(A4 + BattleObj_Countdown, rd8(Battle_HitEffectDelay));
  }
  u16 left = rd16(A4 + BattleObj_Countdown);
  if (left != 0) {
    wr16(A4 + BattleObj_Countdown, (u16)(left - 1));
    return RTS();
  }
  wr8(Sound_Queue, rd8(A4 + BattleObj_SoundId));
  free_self();
  return RTS();
}

// Type 788: plays its script for its passes, then steps the attack's phase
// towards 0.
ORBT_LOCAL_ROUTINE(BattleObjStandin_PhaseChild, 036676) {
  if (first_run()) start_script();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!pass_ended()) return RTS();
  // Signed, as the bank's list steppers count the same byte: a value the
  // slot's last object left at 0x80 or above is one pass.
  s8 passes = (s8)rd8(A4 + BattleObj_Passes);
  if (passes > 1) {
    wr8(A4 + BattleObj_Passes, (u8)(passes - 1));
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    return RTS();
  }
  u8 phase = rd8(Battle_AttackPhase);
  if (phase == 1 || phase == 2)
    wr8(Battle_AttackPhase, (u8)(phase - 1));
  else if (phase == 0xFE || phase == 0xFF)
    wr8(Battle_AttackPhase, (u8)(phase + 1));
  free_self();
  return RTS();
}

namespace {

struct Standin {
  u32 code;
  m68k_func* fn;
};
constexpr Standin kStandins[] = {
    {ObjType_Shot684, BattleObjStandin_Shot},
    {ObjType_Shot688, BattleObjStandin_Shot},
    {ObjType_Impact, BattleObjStandin_Impact},
    {ObjType_PairedBurst, BattleObjStandin_PairedBurst},
    {ObjType_HitEffect, BattleObjStandin_HitSpark},
    {ObjType_PhaseChild, BattleObjStandin_PhaseChild},
};

std::bitset<800 / 4> logged;

}  // namespace

u32 battle_obj_unbuilt_bank(u32 code) { return code >= 576 ? 576 : 300; }

m68k_func* battle_obj_standin(u32 code) {
  for (const Standin& s : kStandins) {
    if (s.code != code) continue;
    if (!logged[code / 4]) {
      logged[code / 4] = true;
      orbt_log("battle: object type %u of bank %u has no routine in this build; a stand-in "
               "plays it",
               code, battle_obj_unbuilt_bank(code));
    }
    return s.fn;
  }
  return nullptr;
}

void battle_obj_standin_log_reset() { logged.reset(); }
