// The owl group's attacks that take its body over: the enemy's body cells
// in plane A are erased and the object shows the owl as a sprite until it
// gives the body back (drawn again from its compressed plane map). Both
// end with the damage handed to the battle engine and routine 0x16.
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Byte + 4: once-only bits, each tested and set together.
constexpr u32 kProgress = 0x04;
constexpr u32 kTakenOver = 0;     // the body was taken over
constexpr u32 kSonicStarted = 1;  // the supersonic object was made
constexpr u32 kHandedOver = 7;    // routine 12 and the damage flags given

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// Once the owner's sprite shows its frame 0: sound 0xD5, the sprite held,
// the owl shown in the take-over pose and the 6 x 6 body cells standing on
// row 0xF0 erased. Nothing else happens in that frame.
u32 take_over(ORBT_CALLER) {
  if (rd8(owner_sprite() + AnimSlot_Frame) != 0) return RTS();
  wr8(Sound_Queue, 0xD5);
  bset_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
  bset_byte(A4 + kProgress, kTakenOver);
  wr32(A4 + BattleObj_Mapping, Owl_TakeOverMapping);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  setw(D4, 0xF0);
  setw(D1, 6);
  setw(D2, 6);
  return F_0251F4();
}

// The end of the hand-over: when the engine has cleared the damage flags
// the object ends and the battle goes on to routine 0x16.
inline void end_when_dealt() {
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  bclr_byte(A4 + BattleObj_Flags, 7);
  bclr_byte(A4 + BattleObj_Flags, 4);
}

}  // namespace

// The owl's supersonic attack (owner + 0x3C: the owl): takes the body over,
// changes its pose in the 9th frame after, makes its type-2248 object in
// the 24th and waits for its end; then, once every party countdown has run
// out, hands the damage of the whole party to the engine. The body is drawn
// back and the sprite released in the frame it ends.
ORBT_ROUTINE(035518, BattleObj_OwlSupersonic) {
  if (first_run()) {
    JSR(F_0334D0, RA_SELF);  // place on the owner
    JSR(F_0334F6, RA_SELF);  // clear the list state
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  if (progress_bit(kHandedOver) && rd8(Battle_DamageFlags) == 0) {
    A0 = Owl_BodyMap;
    setw(D1, 6);
    setw(D2, 7);
    JSR(F_0254F4, RA_SELF);  // the body back
  }
  switch (state()) {
    case 0:
      if (!progress_bit(kSonicStarted)) {
        if (!progress_bit(kTakenOver)) return take_over(SELF);
        switch (count_frame()) {
          case 9:
            wr32(A4 + BattleObj_Mapping, OwlSupersonic_Mapping);
            return RTS();
          case 24:
            A1 = battle_obj_slot(52);
            JSR(Battle_LoadObject, RA_SELF);
            wr16(A1 + BattleObj_Type, ObjType_OwlSonic2248);
            JSR(F_024A20, RA_SELF);  // the child takes our place
            wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0EA0));
            wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 9));
            wr32(A4 + BattleObj_Script, A1);
            bset_byte(A4 + kProgress, kSonicStarted);
            break;
          default: return RTS();
        }
      }
      // Only the high byte of its type word is looked at.
      if (rd8(rd32(A4 + BattleObj_Script) + BattleObj_Type) == 0) wr16(A4 + BattleObj_State, 4);
      return RTS();
    case 4:
      if (!party_damage_handed_and_cleared()) return RTS();
      bclr_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
      end_when_dealt();
      return RTS();
    default: m68k_fatal("owl attack: a state its steps never write", SELF, state());
  }
}

// The Ilva Owl's attack: takes the body over, shows its pose and the
// type-864 effect in the 9th frame after, the common hit effect in the
// 11th, gives the body back in the 34th; then, once its target's (+ 0x38)
// countdown has run out, hands the damage to the engine.
ORBT_ROUTINE(0355EE, BattleObj_IlvaOwlAtk) {
  if (first_run()) {
    JSR(F_0334D0, RA_SELF);
    JSR(F_0334F6, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_HitShown, 0);
  }
  switch (state()) {
    case 0:
      if (!progress_bit(kTakenOver)) return take_over(SELF);
      switch (count_frame()) {
        case 9:
          wr32(A4 + BattleObj_Mapping, IlvaOwl_Mapping);
          A1 = battle_obj_slot(32);
          JSR(Battle_LoadObject, RA_SELF);
          wr16(A1 + BattleObj_Type, ObjType_BodyEffect864);
          JSR(F_024A46, RA_SELF);  // the child takes our place and palette
          wr8(A1 + 0x06, 2);
          wr32(A1 + BattleObj_Script, IlvaOwl_EffectScript);
          return RTS();
        case 11:
          JSR(F_03587A, RA_SELF);  // the common hit effect
          return RTS();
        case 34:
          bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
          wr16(A4 + BattleObj_State, 4);
          bclr_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
          A0 = Owl_BodyMap;
          setw(D1, 6);
          setw(D2, 7);
          return F_0254F4();
        default: return RTS();
      }
    case 4:
      if (!member_damage_handed_and_cleared()) return RTS();
      end_when_dealt();
      return RTS();
    default: m68k_fatal("owl attack: a state its steps never write", SELF, state());
  }
}
