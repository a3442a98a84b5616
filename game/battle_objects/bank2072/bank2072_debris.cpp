// The falling debris attack of bank 2072. A hidden controller puts the
// enemy's body behind the sprites and makes six falling objects, a pair on
// frames 1, 10 and 20, each with its X and its continuation (a routine's
// address) from two cartridge tables. A falling object drops 24 pixels a
// frame until its landing line, leaves an impact and a repeated sound
// there, and two frames later ends and jumps to its continuation: one of
// the strike entries below, which knock one or two party members back.
// The controller ends once the attack's other objects have counted six
// finishes in Battle_ChildWait, and gives the enemy's body its priority
// back. It does not hand the turn back itself.
#include "game/battle_objects/bank2072/bank2072_flyer_steps.h"
#include "game/battle_objects/party_strike_entries.h"

namespace {

// Controller: bit 0 of + 4 = all six made; word + 6 = the byte offset of
// the next entry of Debris_XTbl; byte + 0x11 = its frame count.
constexpr u32 kAllMade = 0, kNextEntry = 0x06;
constexpr u8 kSecondPairFrame = 10, kThirdPairFrame = 20, kFinishes = Debris_Count;
// Falling object: byte + 4 = 0 while falling, 0xFF once landed; byte
// + 0x11 = frames since the landing.
constexpr u32 kLanded = 0x04;
constexpr u16 kDebrisTiles = 0x1540, kImpactTiles = 0x0640;
constexpr u16 kStartY = 96, kLandingLine = 0x0110, kFallStep = 24;
constexpr u8 kFallSound = 0xB7, kEndFrame = 2;
// The repeated sound left at the landing: 0xBF three times, 4 frames apart.
constexpr u8 kLandSound = 0xBF, kLandSoundCount = 3, kLandSoundGap = 4;
// The knock-back of a strike entry.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 14;

}  // namespace

// Makes one falling object (type 2100) from slot 32 on for the controller
// at A4, placed as the controller, its tiles 0x1540 higher, at Y 96 with
// landing line 0x110; its X and continuation from the tables' entry at
// the controller's + 6, which steps on. A1 = the new object, D1.w = the
// entry's byte offset.
ORBT_ROUTINE(031978, sub_31978) {
  BANK800_CHILD(BattleObj_Slot32, ObjType_Debris2100);
  bank800::add_word(BattleObj_Vram, kDebrisTiles);
  wr16(A1 + BattleObj_Y, kStartY);
  wr16(A1 + Debris_LandingLine, kLandingLine);
  setw(D1, rd16(A4 + kNextEntry));
  wr16(A1 + BattleObj_X, rd16(Debris_XTbl + sx16(D1)));
  wr32(A1 + Debris_Continuation, rd32(Debris_ContinuationTbl + 2 * sx16(D1)));
  wr16(A4 + kNextEntry, (u16)(rd16(A4 + kNextEntry) + 2));
  return RTS();
}

// The controller (A4). Its first run: hidden, two falling objects, the
// finish count cleared after them, the enemy's body behind the sprites.
// Then each frame: a pair more on its frames 10 and 20 (the second call a
// jump), and after the sixth, the end in the first frame that finds six
// finishes counted: the attack's phase byte cleared and the body's
// priority back (a jump).
ORBT_ROUTINE(031906, sub_31906) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + kNextEntry, 0);
    wr8(A4 + BattleObj_Progress, 0);
    JSR(F_031978, RA_SELF);
    JSR(F_031978, RA_SELF);
    wr8(Battle_ChildWait, 0);
    JSR(F_02520C, RA_SELF);
  }
  if (!body_attack::progress_bit(kAllMade)) {
    u8 f = body_attack::count_frame();
    if (f == kSecondPairFrame) {
      JSR(F_031978, RA_SELF);
      return F_031978();
    }
    if (f == kThirdPairFrame) {
      bset_byte(A4 + BattleObj_Progress, kAllMade);
      JSR(F_031978, RA_SELF);
      return F_031978();
    }
  }
  if (body_attack::progress_bit(kAllMade) && rd8(Battle_ChildWait) == kFinishes) {
    wr8(Battle_AttackPhase, 0);
    wr16(A4 + BattleObj_Type, 0);
    return F_025232();
  }
  return RTS();
}

// A falling object (A4). Its first run: shown, its script, the fall's
// sound. While falling: its script, 24 pixels down, and at or past its
// landing line (+ 0x34) hidden, an impact (type 700 from slot 16, on the
// landing line, tiles 0x640 lower) and the landing's repeated sound (type
// 2284 from slot 32, no place of its own). In the second frame after the
// landing it ends and jumps to its continuation (+ 0x38) through the
// routine table, with A4 still its slot.
ORBT_ROUTINE(031856, sub_31856) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    body_attack::show(true);
    wr32(A4 + BattleObj_Script, Debris_Script);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(A4 + kLanded, 0);
    wr8(Sound_Queue, kFallSound);
  }
  if (rd8(A4 + kLanded) == 0) {
    JSR(Battle_AnimateSprite, RA_SELF);
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + kFallStep));
    if (CMP16(rd16(A4 + Debris_LandingLine), rd16(A4 + BattleObj_Y)), cc_gt()) return RTS();
    wr8(A4 + BattleObj_FrameTimer, 0);
    body_attack::show(false);
    wr8(A4 + kLanded, 0xFF);
    BANK800_CHILD(BattleObj_Slot16, ObjType_Impact);
    wr32(A1 + BattleObj_Script, AllPartyB_ShotScript);
    bank800::add_word(BattleObj_Vram, (u16)-kImpactTiles);
    wr16(A1 + BattleObj_Y, rd16(A4 + Debris_LandingLine));
    REPEAT_SOUND_CHILD(kLandSoundCount, kLandSound, kLandSoundGap);
    return RTS();
  }
  if (body_attack::count_frame() != kEndFrame) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A3 = rd32(A4 + Debris_Continuation);
  return m68k_call(A3);
}

// The knock-back the strike entries share: the party slot at A2 runs
// routine 5 for 14 frames, whatever the slot holds.
ORBT_ROUTINE(031A3E, sub_31A3E) {
  wr16(A2 + Fighter_Routine, kKnockBack);
  wr16(A2 + Fighter_Timer, kKnockBackFrames);
  return RTS();
}

// The strike entries the falling objects' continuations name: one or two
// party slots each, knocked back by F_031A3E.
ORBT_ROUTINE(0319DA, sub_319DA) { return party_strike_entry(SELF, F_031A3E, 4); }
ORBT_ROUTINE(0319E4, sub_319E4) { return party_strike_entry(SELF, F_031A3E, 5); }
ORBT_ROUTINE(0319EE, sub_319EE) { return party_strike_entry2(SELF, F_031A3E, 2, 4); }
ORBT_ROUTINE(031A02, sub_31A02) { return party_strike_entry2(SELF, F_031A3E, 3, 5); }
ORBT_ROUTINE(031A16, sub_31A16) { return party_strike_entry2(SELF, F_031A3E, 1, 2); }
ORBT_ROUTINE(031A2A, sub_31A2A) { return party_strike_entry2(SELF, F_031A3E, 1, 3); }
