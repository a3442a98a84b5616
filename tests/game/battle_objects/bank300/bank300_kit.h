// A stage for the 300 range's attack objects, on the 64 range's attack
// stage (the enemy in fighter slot 6 with its sprite record, the target in
// party slot 1, the turn flow, each frame's object state, DMA requests and
// sound noted): the enemy's tile art and tiles, the range's routines
// entered at type codes, a recording double of the hit effect F_03587A,
// objects made the way the allocator leaves a slot, and the cartridge
// lists the range's objects step. The range's own set-up helpers run.
#pragma once

#include <vector>

#include "tests/game/battle_objects/bank64/bank64_attack_kit.h"

namespace b300 {

using okit::Obj;

inline constexpr u32 kOwnerArt = 0x2C0000;
inline constexpr u16 kOwnerTiles = 0x4000;
inline constexpr u32 kSlot = 40;  // where the enemy's attack makes the object

// The battle frames in which the hit effect F_03587A was called.
inline std::vector<int> hit_effects;
inline u32 hit_effect() {
  hit_effects.push_back(bodykit::seen.frame);
  return RTS();
}

// The routine word and the countdown of fighter slot `s`.
inline u16 routine_of(u32 s) { return rd16(fighter_slot(s) + Fighter_Routine); }
inline u16 countdown_of(u32 s) { return rd16(fighter_slot(s) + Fighter_Timer); }

// A value list (F_025978's form): n, n durations, n values.
inline void value_list(kit::FakeCart& cart, u32 at, const std::vector<u8>& durations,
                       const std::vector<u8>& values) {
  cart.b(at, {(u8)durations.size()});
  for (size_t k = 0; k < durations.size(); k++) {
    cart.b(at + 1 + (u32)k, {durations[k]});
    cart.b(at + 1 + (u32)(durations.size() + k), {values[k]});
  }
}

class Bank300Test : public b64kit::Bank64AttackTest {
 protected:
  void SetUp() override {
    Bank64AttackTest::SetUp();
    hit_effects.clear();
    bkit::Fighter(bodykit::kOwner).w(Fighter_Vram, kOwnerTiles).l(Fighter_KindArt, kOwnerArt);
  }
  // The routine at `addr` serves type `code`; install() follows.
  void enter(u32 code, u32 addr) { types.game(code, addr); }
  void install() {
    BodyAttackTest::install();
    m68k_set_double(0x03587A, &hit_effect);
  }
  // The object of type `code` in slot n, made as the allocator leaves a
  // slot: bytes other than the flags keep what the slot's previous object
  // left (its loop count + 0x05 included); owner the enemy, link the
  // target.
  static Obj make(u16 code, u32 n = kSlot) {
    return Obj(n).type(code).flags(0).owner(fighter_slot(bodykit::kOwner)).link(
        fighter_slot(bodykit::kTarget));
  }
  // The lists of the tile swap and the sprite-hold strikes: a tile list of
  // three entries (art tiles 5, 7 and 9 for 2, 1 and 3 steps) and strike
  // lists of `pictures` pictures, two steps each.
  void strike_lists(u8 pictures = 4) {
    value_list(cart, TileSwap_TileList, {2, 1, 3}, {5, 7, 9});
    for (u32 list : {TileSwap_StrikeList, TileStream_StrikeList, PlainStrike_StrikeList})
      bodykit::shared_list(cart, list, 2, pictures);
  }
  // The tiles each DMA request of the last play sent: (frame, art tile).
  std::vector<std::pair<int, u32>> tile_sends() const { return akit::tile_sends(frames, kOwnerArt); }
  // The enemy's sprite record shows frame `f`.
  static void sprite_frame(u8 f) { wr8(bodykit::kSprite + AnimSlot_Frame, f); }
};

}  // namespace b300
