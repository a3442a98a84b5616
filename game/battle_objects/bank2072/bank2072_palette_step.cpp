// Two attack objects of bank 2072 that end as the ripple wave attack does
// (the struck fighters through the hit hand-over, the owner's first sprite
// piece let go, the turn handed back):
//   - the palette-step attack on the whole party, which steps palette
//     line 1 through bank 1792's two palette-run tables: eight entries of
//     the first, then its last two in turn beside a type-2040 object until
//     the attack's phase byte is raised, then eight entries of the second;
//   - the single-target strike, which shows itself on its owner, sends a
//     type-864 projectile and answers each hit its children signal.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/bank2072/bank2072_ripple_palette_steps.h"
#include "game/battle_objects/body_attack_steps.h"

using namespace b2072_attack;

namespace {

// Byte + 4 of the palette-step attack: bit 0 the alternation begun, bit 1
// its last step was the table's last entry; of the strike: bit 0 the
// strike begun. Bit 7 is the hit hand-over's.
constexpr u32 kBegun = 0, kLastEntry = 1;
// Byte + 0x10: the byte offset of the next palette-run entry; byte
// + 0x11: the step cadence (the strike's delay, then its frame count);
// long + 8: the strike's projectile.
constexpr u32 kEntry = BattleObj_ListFrame;
constexpr u32 kCount = BattleObj_FrameTimer;
constexpr u32 kShot = BattleObj_Script;

constexpr u32 kRunEnd = 16;  // past the eighth entry
constexpr u8 kShotFrame = 8;
constexpr u16 kPhaseChildTiles = 0x0100, kShotTiles = 0x0280;


// The palette-run entry at byte offset D0.w of `table`: the routine it
// names (the table's address plus the word there) called with A4 = the
// object and D0 = that offset.
#define PALETTE_RUN(table) JSR_TO((table) + sx16(rd16((table) + (u16)D0)), RA_SELF)

// States 0 and 8: a run of eight entries of `table`, one every second
// frame (the cadence in + 0x11 runs 1, 2, 3 = 0xFF, 0, 1, ...); after the
// eighth, state `next` with the cadence at `cadence`.
u32 run_of_eight(ORBT_CALLER, u32 table, u16 next, u8 cadence) {
  const u8 c = add_byte(A4 + kCount, 1);
  if (c == 3)
    wr8(A4 + kCount, 0xFF);
  else if (c != 1)
    return RTS();
  D0 = rd8(A4 + kEntry);
  PALETTE_RUN(table);
  if (add_byte(A4 + kEntry, 2) == kRunEnd) {
    wr16(A4 + BattleObj_State, next);
    wr8(A4 + kCount, cadence);
    wr8(A4 + kEntry, 0);
  }
  return RTS();
}

// State 4: on its first frame the tiles raised and the type-2040 object
// made from slot 40, which takes them over; each frame the alternation's
// step; state 8 once the phase byte is raised and the last step was the
// table's last entry.
u32 alternation(ORBT_CALLER) {
  if (!bset_byte(A4 + BattleObj_Progress, kBegun)) {
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kPhaseChildTiles));
    wr8(Sound_Queue, 0xED);
    NEW_CHILD(40, ObjType_WaveChild2040);  // link, owner, place and the raised tiles
  }
  JSR(F_02F176, RA_SELF);
  if (rd8(Battle_AttackPhase) != 0 && progress_bit(kLastEntry)) {
    wr16(A4 + BattleObj_State, 8);
    wr8(A4 + kCount, 0);
  }
  return RTS();
}

// The strike's state 4: once the owner's first sprite piece shows its
// first frame, the piece held and the object shown; on the eighth frame
// from then the projectile (type 864) from slot 40 and state 8.
u32 strike(ORBT_CALLER) {
  if (!progress_bit(kBegun)) {
    if (!hold_first_piece()) return RTS();
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    bset_byte(A4 + BattleObj_Progress, kBegun);
    wr8(Sound_Queue, 0xD5);
  }
  if (add_byte(A4 + kCount, 1) != kShotFrame) return RTS();
  NEW_CHILD(40, ObjType_BodyEffect864);  // link, owner, place and tiles from the strike
  wr8(A1 + 0x06, 0);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kShotTiles));
  wr32(A1 + BattleObj_Script, SweeperAtk_List);
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 4));
  wr32(A4 + kShot, A1);
  wr16(A4 + BattleObj_State, 8);
  wr8(Sound_Queue, 0xCE);
  return RTS();
}

// The strike's state 8: a hit signalled (bit 4 of Battle_StrikeSignals)
// gets its feedback by the target's result (sound 0xBA, or the hit effect
// with it); state 12 once the projectile has ended.
u32 hits(ORBT_CALLER) {
  if (rd8(Battle_StrikeSignals) >> 4 & 1) {
    wr16(Battle_ResultSoundZero, 0xBABA);  // and Battle_ResultSoundHit
    wr8(Battle_ResultSoundMiss, 0);
    JSR(F_0357E2, RA_SELF);  // the result's sound or hit effect
    bclr_byte(Battle_StrikeSignals, 4);
  }
  if (rd16(rd32(A4 + kShot) + BattleObj_Type) == 0) wr16(A4 + BattleObj_State, 12);
  return RTS();
}

// The strike's hand-over: A3 = the target (the link); once its countdown
// has run out it gets routine 12 and the hit flow is told (once); once the
// flow has cleared Battle_DamageFlags the attack ends.
u32 target_hand_over() {
  A3 = rd32(A4 + BattleObj_Link);
  if (damage_handed_and_cleared(A3)) end_with_piece_released();
  return RTS();
}

}  // namespace

// The palette-step attack (A4; owner + 0x3C the attacking enemy). First
// run: placed on its owner, its counters cleared, hidden for good, the
// phase byte cleared, sound 0xCD; then the state of the frame: 0 the
// first run, 4 the alternation, 8 the second run, 12 the party's hit
// hand-over and the end.
ORBT_ROUTINE(02F060, sub_2F060) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);  // placed on the owner
    JSR(F_02DA62, RA_SELF);  // counters cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_AttackPhase, 0);
    wr8(Sound_Queue, 0xCD);
  }
  switch (state()) {
    case 0: return run_of_eight(SELF, Bank1792_PaletteRunTblA, 4, 0xFF);
    case 4: return alternation(SELF);
    case 8: return run_of_eight(SELF, Bank1792_PaletteRunTblB, 12, 0);
    case 12:
      if (party_damage_handed_and_cleared()) end_with_piece_released();
      return RTS();
    default: BAD_STEP();
  }
}

// One step of the alternation, by the cadence (+ 0x11) counted up: at 1
// the first table's entry at 12, at 3 (the cadence then 0xFF) its entry at
// 14, which bit 1 of + 4 records. D0 = the entry's offset when a step ran.
ORBT_ROUTINE(02F176, sub_2F176) {
  const u8 c = add_byte(A4 + kCount, 1);
  if (c == 1) {
    bclr_byte(A4 + BattleObj_Progress, kLastEntry);
    D0 = 12;
  } else if (c == 3) {
    wr8(A4 + kCount, 0xFF);
    bset_byte(A4 + BattleObj_Progress, kLastEntry);
    D0 = 14;
  } else {
    return RTS();
  }
  PALETTE_RUN(Bank1792_PaletteRunTblA);
  return RTS();
}

// The single-target strike (A4; link + 0x38 the target, owner + 0x3C the
// attacking enemy). First run: its counters cleared, placed on its owner,
// hidden until the strike begins, its sprite mapping set, the strike
// signals cleared; then the state of the frame: 0 a delay of ten frames
// (the first run the first), 4 the strike, 8 the hits until the
// projectile has ended, 12 the target's hit hand-over and the end.
ORBT_ROUTINE(02F466, sub_2F466) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // counters cleared
    JSR(F_02DA3C, RA_SELF);  // placed on the owner
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A4 + BattleObj_Mapping, PaletteStrike_Mapping);
    wr8(Battle_StrikeSignals, 0);
  }
  switch (state()) {
    case 0:
      ten_frame_delay();
      return RTS();
    case 4: return strike(SELF);
    case 8: return hits(SELF);
    case 12: return target_hand_over();
    default: BAD_STEP();
  }
}
