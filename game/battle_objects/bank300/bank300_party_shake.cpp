// The party shake of the 300 range: an attack on the whole party made of
// three objects that pace one another through Battle_AttackPhase.
//   - The body object takes two blocks of the enemy's body off plane A,
//     shows its own two pictures in their place, starts the attack
//     (phase 1) and, once the shake object reports the party's hit done
//     (phase 9), draws the body back and hands the battle on.
//   - The shake object waits for the start, plays the ring script once,
//     makes the first ring, sends the party into its reaction and shakes
//     48 screen lines by per-line scroll every frame until the rings have
//     brought the phase to 7; then it hands the party's damage step over
//     and reports phase 9 once the engine has taken it.
//   - Each ring plays the ring script at the enemy; at its 15th step it
//     counts the phase one on and, below 6, makes the next ring and sends
//     the party into its reaction again. The ring ending after the phase
//     reached 6 sets it to 7.
#include "game/battle_objects/band_shake.h"
#include "game/battle_objects/bank300/bank300.h"

namespace {

using namespace bank300;

// The phases of Battle_AttackPhase in this attack: the body object's start,
// the last ring counted, the rings' end, and the party's hit done.
constexpr u8 kStarted = 1, kLastRing = 6, kRingsDone = 7, kPartyHitDone = 9;

inline u16 count_up() {
  u16 c = (u16)(rd16(A4 + BattleObj_Countdown) + 1);
  wr16(A4 + BattleObj_Countdown, c);
  return c;
}

}  // namespace

// The shake object's and the ring's set-up: placed on the owner, their
// tiles past the owner's in palette line 2, the ring script from its first
// frame, 8 pixels above the floor line; shown.
#define RING_SETUP()                                                                       \
  do {                                                                                     \
    JSR(F_012618, RA_SELF);                                                                \
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + PartyShake_RingTiles));    \
    wr8(A4 + BattleObj_TileHigh, 0x40);                                                    \
    JSR(F_015E1C, RA_SELF);                                                                \
    wr32(A4 + BattleObj_Script, PartyShake_RingScript);                                    \
    show(true);                                                                            \
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 8));                             \
  } while (0)

// The body object. Hidden until the owner's sprite shows its first frame;
// then the sprite is held, two blocks of the body erased (records 1 and
// 0), sound 0xD5, and its first picture shown; the second at its 7th
// step, the start (phase 1) at its 14th. From phase 9 on (looked at in
// both phases) it counts nine steps on its first picture and then draws
// the body back, lets the sprite go and hands the battle on.
ORBT_ROUTINE(01618E, sub_1618E) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
  }
  if (!progress_bit(7)) {
    if (!catch_owner_sprite(7)) return RTS();
    show(true);
    A3 = PartyShake_EraseRecords;
    setw(D6, 1);
    JSR(F_025246, RA_SELF);
    A3 = PartyShake_EraseRecords;
    setw(D6, 0);
    JSR(F_025246, RA_SELF);
    wr8(Sound_Queue, 0xD5);
  }
  if (!progress_bit(1)) {
    u8 t = count_frame();
    if (first_time(0)) set_mapping(PartyShake_BodyMapping1);
    if (t == 7) set_mapping(PartyShake_BodyMapping2);
    if (t == 14) {
      wr8(Battle_AttackPhase, kStarted);
      bset_byte(A4 + BattleObj_Progress, 1);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    }
  }
  if (phase() == kPartyHitDone) {
    u8 t = count_frame();
    set_mapping(PartyShake_BodyMapping1);
    if (t == 9) {
      A0 = PoseEnemy_BodyMap;
      D1 = PartyShake_BodyWidth;
      D2 = PartyShake_BodyHeight;
      JSR(F_0254F4, RA_SELF);  // the body drawn back
      hold_owner_sprite(false);
      end_object();
    }
  }
  return RTS();
}

// The shake object. Hidden until the body object starts the attack; then
// sound 0xC1 once per attack (bit 5 of Battle_OnceSounds), the ring
// script shown, and at its 15th step the first ring and the party sent
// into its reaction (routine 5 for 12 frames), the shake running from
// then on. The script plays once; the object stays hidden after it.
// State 4 comes when the shake's phase has wrapped to 0 with the rings
// done: the party's damage step (routine 12 for all five places) handed
// over, then phase 9 once the engine has cleared Battle_DamageFlags.
ORBT_ROUTINE(015F40, sub_15F40) {
  if (first_run()) {
    RING_SETUP();
    wr16(A4 + BattleObj_State, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    show(false);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_OnceSounds, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (phase() != kStarted) return RTS();
        if (!bset_byte(Battle_OnceSounds, HitShown_SoundBit)) wr8(Sound_Queue, 0xC1);
        show(true);
        if (count_up() != 15) goto animate;
        BANK300_CHILD_WITH_OWNER(ObjType_PartyShakeRing);
        strike_party(5, 12);
        bset_byte(A4 + BattleObj_Progress, 0);
      }
      if (rd8(Battle_BandShakePhase) == 0 && phase() == kRingsDone) {
        wr16(A4 + BattleObj_State, 4);
        goto hand_over;
      }
      BAND_SHAKE_START(7);
      BAND_SHAKE_FRAME(PartyShake_Wave);
    animate:
      if (!anim_ended()) {
        JSR(Battle_AnimateSprite, RA_SELF);
        if (anim_ended()) show(false);
      }
      return RTS();
    case 4:
    hand_over:
      if (first_time(2)) {
        party_routine(12);
        wr8(Battle_DamageFlags, 0xFF);
        return RTS();
      }
      if (rd8(Battle_DamageFlags) == 0) {
        wr8(Battle_AttackPhase, kPartyHitDone);
        wr16(A4 + BattleObj_Type, 0);
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// A ring: sound 0xC1 and the ring script at the enemy. At its 15th step
// the phase one on; below 6 the next ring and the party into its reaction
// again. At the script's end it ends, setting phase 7 when the phase is
// at 6.
ORBT_ROUTINE(0160D2, sub_160D2) {
  if (first_run()) {
    RING_SETUP();
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    wr8(Sound_Queue, 0xC1);
  }
  if (!progress_bit(0) && count_up() == 15) {
    wr8(Battle_AttackPhase, (u8)(phase() + 1));
    if (phase() != kLastRing) {
      BANK300_CHILD_WITH_OWNER(ObjType_PartyShakeRing);
      strike_party(5, 12);
    }
    bset_byte(A4 + BattleObj_Progress, 0);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    if (phase() == kLastRing) wr8(Battle_AttackPhase, kRingsDone);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}
