// The breath attacks of the two posed enemies. Each holds the enemy's
// sprite records with the rest pose copied into its body tiles, shows the
// attack pose and a sprite of its own at the enemy's feet from its sixth
// frame, makes a type-864 child that plays the breath at its 20th, shows
// its first picture again at its 70th, gives the body back at its 74th
// and ends with the target's hand-over. Neither waits for another object.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/bank800/bank800_pose_art.h"

using namespace body_attack;

namespace {

// Progress bit: the attack pose has begun.
constexpr u32 kMarkPosed = 0;

// The two breaths: which posed enemy, the two pictures, and how far above
// the object the child stands.
struct Breath {
  bool first_enemy;
  u32 mapping1, mapping2;
  u16 lift;
};
constexpr Breath kDuvoBreath{true, Duvo_CastMapping1, Duvo_CastMapping2, 48};
constexpr Breath kFlovBreath{false, FlovBreath_Mapping1, FlovBreath_Mapping2, 64};

}  // namespace

// The type-864 child above the object, with the breath's script.
#define BREATH_CHILD(lift)                                               \
  do {                                                                   \
    BANK800_CHILD(BattleObj_Slot32, ObjType_BodyEffect864);              \
    wr8(A1 + Child_HitFrame, 4);                                         \
    bank800::add_word(BattleObj_Y, (u16)-(lift));                        \
    wr32(A1 + BattleObj_Script, Breath_ChildScript);                     \
  } while (0)

namespace {

// Both breaths, from the set-up to the hand-over.
u32 breath(ORBT_CALLER, const Breath& b) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation state cleared
    set_step(0);
    show(false);
    // The owner's sprite records held, its rest pose copied.
    if (b.first_enemy)
      JSR(F_022BA2, RA_SELF);
    else
      JSR(F_022EC2, RA_SELF);
    wr16(A4 + BattleObj_Y, 0xF8);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      if (!progress_bit(kMarkPosed)) {
        if (count_frame() != 6) return RTS();
        wr8(Sound_Queue, 0xD5);
        bset_byte(A4 + BattleObj_Progress, kMarkPosed);
        show(true);
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(b.mapping1);
        if (b.first_enemy) return pose_attack_art(SELF);  // body tiles 19-36
        JSR(F_022F74, RA_SELF);  // 3 x 3 body cells blanked
        return F_022FA0();       // body tiles 35-43
      }
      u8 t = count_frame();
      if (t == 4) set_mapping(b.mapping2);
      if (t == 14) {
        if (b.first_enemy) {
          wr8(Sound_Queue, 0xD8);
          BREATH_CHILD(b.lift);
        } else {
          wr8(Battle_AttackPhase, 0xFF);
          BREATH_CHILD(b.lift);
          wr8(Sound_Queue, 0xD8);
        }
        return RTS();
      }
      if (t == 64) set_mapping(b.mapping1);
      if (t == 68) POSE_RESTORE_BODY(b.first_enemy, set_step(4));
      return RTS();
    }
    case 4:
      POSE_HAND_OVER_AND_END();
    default:
      BAD_STEP();
  }
}

}  // namespace

// The first posed enemy's breath.
ORBT_ROUTINE(022A90, sub_22A90) { return breath(SELF, kDuvoBreath); }

// The second posed enemy's breath; it raises the attack's phase as it
// makes its child and leaves it raised.
ORBT_ROUTINE(022C5C, BattleObj_FlovBreath) { return breath(SELF, kFlovBreath); }
