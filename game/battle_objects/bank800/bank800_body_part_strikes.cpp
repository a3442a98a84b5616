// The three strikes of the enemy whose body is Bank800_BodyMapA (8 x 10
// cells). Each stands its own sprite in for parts of the body, blanking
// them from the plane as its pictures change (frames 5 and 30), makes a
// type-928 child at frame 11 that carries the blow, and waits until the
// attack's phase is back at 0:
//   - the strike on the whole party then makes a type-872 flash and a
//     type-788 child, waits for the phase again and hands all five party
//     places over together, letting the enemy's sprite record go;
//   - the two strikes on one target hand the target (the link) over.
// Once the hit has been dealt with the body is drawn whole again and the
// turn goes on. While the child's blow lands (bit 7 of
// Battle_StrikeSignals) each requests its sound or the hit effect.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/bank800/bank800_pose_art.h"

using namespace body_attack;

namespace {

// Progress bits: the frame-30 pictures shown; the party strike's second
// step entered and its children made; the hit handed over.
constexpr u32 kMarkThirdPicture = 0, kMarkSecondStep = 1, kMarkFlashMade = 2, kMarkHandedOver = 7;

// The blow's sound of a strike: a sound ID, or 0 for the hit effect.
constexpr u8 kHitEffect = 0;

// What a strike hands its type-928 child.
struct Strike {
  u32 mappings, list;
  u8 hit_frame;
};
constexpr Strike kPartyStrike{PartyBodyStrike_ChildMappings, PartyBodyStrike_ChildList, 0xFF};
constexpr Strike kStrikeB{BodyStrikeB_ChildMappings, BodyStrikeB_ChildList, 9};
constexpr Strike kStrikeC{BodyStrikeC_ChildMappings, BodyStrikeC_ChildList, 9};

// Step 0 of every strike: the blow's reaction; the pictures and blanks of
// frames 5 and 30 (those frames end there) and the child at frame 11;
// step 4 once the phase reads 0.
u32 strike_first_step(ORBT_CALLER, u8 blow_sound) {
  bclr_byte(Battle_StrikeSignals, 7);
  if (!m68k.Z) {
    if (blow_sound != kHitEffect)
      wr8(Sound_Queue, blow_sound);
    else
      JSR(F_03582C, RA_SELF);  // the hit effect
  }
  if (!progress_bit(kMarkThirdPicture)) {
    u8 t = count_frame();
    if (t == 5) {
      wr8(Sound_Queue, 0xD5);
      set_mapping(BodyPartStrike_Mapping2);
      BANK800_BLANK_BODY_CELLS(4, 10, 0xF8, 2, 3);
      return RTS();
    }
    if (t == 11) {
      wr8(Sound_Queue, 0xCB);
      BANK800_CHILD(BattleObj_Slot40, ObjType_Bank800Effect928);
      wr32(A1 + BodyPartStrike_ChildMappings, rd32(A4 + BodyPartStrike_ChildMappings));
      wr32(A1 + BodyPartStrike_ChildList, rd32(A4 + BodyPartStrike_ChildList));
      wr8(A1 + BodyPartStrike_HitFrame, rd8(A4 + BodyPartStrike_HitFrame));
    } else if (t == 30) {
      bset_byte(A4 + BattleObj_Progress, kMarkThirdPicture);
      set_mapping(BodyPartStrike_Mapping3);
      BANK800_BLANK_PIECES_1_0(BodyPartStrike_Pieces);
      return RTS();
    }
  }
  if (rd8(Battle_AttackPhase) == 0) set_step(4);
  return RTS();
}

}  // namespace

// The set-up of every strike: placed on the owner and shown with its first
// picture, one column of the body blanked, the phase raised and the
// child's fields kept.
#define BODY_PART_STRIKE_SETUP(strike)                                \
  do {                                                                \
    JSR(F_020670, RA_SELF); /* placed on the owner */                 \
    JSR(F_020692, RA_SELF); /* animation state cleared */             \
    set_step(0);                                                      \
    show(true);                                                       \
    set_mapping(BodyPartStrike_Mapping1);                             \
    JSR(F_022344, RA_SELF); /* 1 x 3 body cells blanked */            \
    wr8(Battle_AttackPhase, 0xFF);                                    \
    wr32(A4 + BodyPartStrike_ChildMappings, (strike).mappings);       \
    wr32(A4 + BodyPartStrike_ChildList, (strike).list);               \
    wr8(A4 + BodyPartStrike_HitFrame, (strike).hit_frame);            \
  } while (0)

// Once the hit has been handed over, the body is drawn whole again in
// every frame in which Battle_DamageFlags reads 0 (the last frame first).
#define BODY_PART_STRIKE_REDRAW()                                     \
  do {                                                                \
    if (progress_bit(kMarkHandedOver) && rd8(Battle_DamageFlags) == 0) { \
      A0 = Bank800_BodyMapA;                                          \
      setw(D1, 8);                                                    \
      setw(D2, 10);                                                   \
      JSR(F_0254F4, RA_SELF);                                         \
    }                                                                 \
  } while (0)

// The strike on the whole party.
ORBT_ROUTINE(021ED2, sub_21ED2) {
  if (first_run()) BODY_PART_STRIKE_SETUP(kPartyStrike);
  BODY_PART_STRIKE_REDRAW();
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      return strike_first_step(SELF, 0xB7);
    case 4:
      if (first_time(kMarkSecondStep)) wr8(A4 + BattleObj_FrameTimer, 0);
      if (!progress_bit(kMarkFlashMade)) {
        u8 t = count_frame();
        if (t == 7) {
          wr8(Battle_AttackPhase, 2);
          BANK800_NEW_CHILD(BattleObj_Slot48, ObjType_PartyFlash872);
          wr32(A1 + BattleObj_Mapping, PartyBodyStrike_FlashMapping);
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
          JSR(F_024A20, RA_SELF);
          bank800::add_word(BattleObj_Vram, 0x0820);
          return RTS();
        }
        if (t != 8) return RTS();
        wr8(Sound_Queue, 0xC3);
        BANK800_CHILD(BattleObj_Slot44, ObjType_PhaseChild);
        wr16(A1 + BattleObj_X, 0x0100);
        wr16(A1 + BattleObj_Y, 0x0118);
        wr32(A1 + BattleObj_Script, PartyBodyStrike_PhaseScript);
        bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
        bank800::add_word(BattleObj_Vram, 0x0820);
        bset_byte(A4 + BattleObj_Progress, kMarkFlashMade);
      }
      if (rd8(Battle_AttackPhase) == 0) set_step(8);
      return RTS();
    case 8:
      // The wait passes over empty party places.
      if (!party_damage_handed_and_cleared()) return RTS();
      hold_owner_sprite(false);
      end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The strikes on one target, with the blow's sound 0xC5 or the hit
// effect.
ORBT_ROUTINE(0220B8, sub_220B8) {
  if (first_run()) {
    BODY_PART_STRIKE_SETUP(kStrikeB);
    wr8(Battle_StrikeSignals, 0);
  }
  BODY_PART_STRIKE_REDRAW();
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: return strike_first_step(SELF, 0xC5);
    case 4: POSE_HAND_OVER_AND_END();
    default: BAD_STEP();
  }
}

ORBT_ROUTINE(0221F6, sub_221F6) {
  if (first_run()) {
    BODY_PART_STRIKE_SETUP(kStrikeC);
    wr16(Battle_HitShown, 0);  // with Battle_StrikeSignals
  }
  BODY_PART_STRIKE_REDRAW();
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: return strike_first_step(SELF, kHitEffect);
    case 4: POSE_HAND_OVER_AND_END();
    default: BAD_STEP();
  }
}
