// The stage of bank 2072's swarm, path flyers and falling debris: the
// owner enemy in fighter slot 6 with its first sprite record, a party of
// any size, slots filled with junk, an object called once a frame, and a
// log of the children that appear in the slots.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_script_kit.h"
#include "tests/game/battle_objects/object_kit.h"

namespace swarmkit {

using bkit::Fighter;
using okit::Obj;

inline constexpr u32 kOwner = 6;
inline constexpr u16 kOwnerX = 0x0140, kOwnerKindVram = 0x8000;
inline constexpr u8 kOwnerPalette = 0x20;
inline constexpr u32 kOwnerSprite = Battle_EnemySpriteSlot + 3 * AnimSlot_Size;
inline constexpr u32 kTarget = 0x00FF4440;  // the attack's link

// Every object slot free with junk elsewhere, every fighter slot empty,
// the owner enemy placed, its first sprite record held, the sound and the
// battle cells cleared.
inline void prepare() {
  okit::empty_battle(0xAA);
  bkit::enemy_fighter(kOwner).x(kOwnerX).w(Fighter_KindVram, kOwnerKindVram)
      .b(Fighter_PaletteByte, kOwnerPalette).l(Fighter_FirstSprite, kOwnerSprite);
  wr8(kOwnerSprite + AnimSlot_Flags, 0x09);
  wr8(Sound_Queue, 0);
  wr8(Battle_DamageFlags, 0);
  wr16(Battle_Routine, 0x0010);
  wr8(Battle_AttackPhase, 0xFF);
  wr8(Battle_ChildWait, 0xEE);
  wr32(Battle_NextShotScript, 0);
}

// Party members in slots 1..n (character ids 0..n-1), idle, not down.
inline void party(u32 n) {
  for (u32 s = 1; s <= n; s++) {
    bkit::party_fighter(s, s - 1).routine(1).timer(0);
    bkit::Stats::character(s - 1).w(Stats_Kind, 0).status(0);
  }
}

// An attack object of type `code` in slot `n`, not yet run, owned by the
// enemy and linked to kTarget, at junk X and Y.
inline void attack_object(u32 n, u16 code) {
  Obj(n).type(code).flags(0x90).owner(fighter_slot(kOwner)).link(kTarget).x(0x1111).y(0x2222)
      .w(BattleObj_State, 0).b(BattleObj_Progress, 0xFF);
}

// One frame of the object in slot `n`, as the runner calls it; the sound
// byte is cleared first, so it shows this frame's request.
inline void run(u32 n, m68k_func* fn) {
  A4 = battle_obj_slot(n);
  A5 = VDP_Data;
  A6 = VDP_Control;
  wr8(Sound_Queue, 0);
  kit::call_routine(fn);
}

// A child seen in a slot: the frame it appeared and its slot.
struct Child {
  int frame;
  u32 slot;
};
// The slots from `first` on whose type word is `code` (not yet run), noted
// with `frame` and, unless `keep`, freed again (they have played).
inline void collect(std::vector<Child>& log, int frame, u16 code, u32 first = 32,
                    bool keep = false) {
  for (u32 s = first; s < BattleObj_Count; s++) {
    if (Obj(s).type() != code) continue;
    log.push_back({frame, s});
    if (!keep) Obj(s).type(0);
  }
}

inline u32 obj_l(u32 n, u32 off) { return rd32(battle_obj_slot(n) + off); }
inline u16 obj_w(u32 n, u32 off) { return rd16(battle_obj_slot(n) + off); }
inline u8 obj_b(u32 n, u32 off) { return rd8(battle_obj_slot(n) + off); }

}  // namespace swarmkit
