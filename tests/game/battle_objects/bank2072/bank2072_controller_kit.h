// A stage for bank 2072's strike controllers (the whole-party strike, the
// single-target strikes, the held-pose strike): the attacking enemy in
// fighter slot 6 with its first sprite piece, a party of five (slots 1-5,
// idle), the controller's slot, and a run of one frame of it as the
// object runner calls it.
#pragma once

#include <gtest/gtest.h>

#include "tests/game/battle_objects/body_attack_kit.h"

namespace ctlkit {

inline constexpr u32 kOwner = 6;
inline constexpr u32 kSlot = 41;
inline constexpr u16 kOwnerX = 0x0150;
inline constexpr u16 kOwnerTiles = 0x8000;
inline constexpr u8 kOwnerPalette = 0x20;
inline constexpr u32 kSprite = Battle_EnemySpriteSlot + 3 * AnimSlot_Size;

inline u32 slot() { return battle_obj_slot(kSlot); }
inline u16 state() { return rd16(slot() + BattleObj_State); }
inline u8 progress() { return rd8(slot() + BattleObj_Progress); }
inline bool hidden() { return rd8(slot() + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
inline bool sprite_held() { return rd8(kSprite + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1; }
inline u16 routine_of(u32 fighter) { return rd16(fighter_slot(fighter) + Fighter_Routine); }

class StrikeTest : public okit::StagedTest {
 protected:
  // The state every case starts from: the slots free (other bytes 0xAA,
  // as an earlier object left them), five idle party places, the owner.
  void prepare() override {
    okit::empty_battle(0xAA);
    for (u32 s = 1; s <= 5; s++) bkit::party_fighter(s, s - 1).routine(1);
    okit::attacking_enemy(kOwner, kOwnerX, kOwnerTiles, kOwnerPalette, kSprite);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_OnceSounds, 0xFF);
    wr16(Battle_Routine, 0x0010);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
  }
  // A new object in the controller's slot, made by the enemy's attack.
  static void start(u16 type, u32 target) {
    okit::Obj(kSlot).type(type).owner(fighter_slot(kOwner)).link(fighter_slot(target));
  }
  // One frame of the controller: A4 its slot, A5/A6 the VDP ports; A4
  // comes back. The frame's sound request.
  static u8 run(m68k_func* fn) {
    return okit::run_frame(fn, slot());
  }
};

}  // namespace ctlkit
