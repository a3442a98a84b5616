// The stage of bank 2072's strikes on one party member: every object slot
// free with junk in its other bytes, the attacking enemy with its first
// sprite piece on its first frame, the target member idle, the strike
// object made by the attack (owner and link written, nothing else), and a
// frame of the object run with A4 = its slot.
#pragma once

#include "tests/game/battle_objects/object_kit.h"

namespace strike_kit {

using bkit::Fighter;
using okit::Obj;

inline constexpr u32 kSlot = 12, kOwner = 7, kTarget = 2;
inline constexpr u32 kSprite = Battle_EnemySpriteSlot + 3 * AnimSlot_Size;
inline constexpr u16 kOwnerX = 0x0150, kOwnerTiles = 0x6000;
inline constexpr u8 kOwnerPalette = 0x20;
// Battle_Routine before the strike ends.
inline constexpr u16 kBusyRoutine = 0x0010;

inline u32 obj() { return battle_obj_slot(kSlot); }
inline u16 state() { return rd16(obj() + BattleObj_State); }
inline u8 counter() { return rd8(obj() + BattleObj_FrameTimer); }
inline bool hidden() { return Obj(kSlot).flags() & 0x02; }
inline bool piece_held() { return rd8(kSprite + AnimSlot_Flags) & 0x08; }
inline u32 target() { return fighter_slot(kTarget); }

class StrikeTest : public okit::StagedTest {
 protected:
  void prepare() override {
    okit::empty_battle(0xAA);
    bkit::party_fighter(kTarget, 1).routine(1);
    okit::attacking_enemy(kOwner, kOwnerX, kOwnerTiles, kOwnerPalette, kSprite);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, kBusyRoutine);
  }
  // The strike object as the attack leaves it: its type code (bit 15
  // clear), the creator's flags, owner and link.
  static void start(u16 type, u8 flags = 0) {
    Obj(kSlot).type(type).flags(flags).owner(fighter_slot(kOwner)).link(target());
  }
  // One frame of the object; returns the sound it requested (0 for none).
  static u8 run(m68k_func* fn) {
    return okit::run_frame(fn, obj());
  }
};

}  // namespace strike_kit
