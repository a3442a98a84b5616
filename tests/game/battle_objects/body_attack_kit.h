// A stage for the attacks that take an enemy's body over (the mole and owl
// attacks): the attacking enemy in fighter slot 6 with its sprite record,
// the target in party slot 1, the turn flow's doubles, passive children
// for the types the attacks create, and recording doubles of the body
// drawing (erase block, erase piece, draw back), of the hit-result helper
// and of bank 2240's placing and clearing helpers (which keep their
// described fields).
#pragma once

#include <vector>

#include "tests/game/battle_objects/attack_kit.h"
#include "tests/game/battle_objects/head_helper_doubles.h"

namespace bodykit {

inline constexpr u32 kOwner = 6;
inline constexpr u32 kTarget = 1;
inline constexpr u16 kOwnerX = 0x120;
inline constexpr u16 kOwnerVram = 0x9000;
inline constexpr u8 kOwnerPalette = 0x20;
inline constexpr u32 kSprite = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;

// What the drawing doubles saw, by battle frame.
struct Call {
  int frame;
  u32 a, d1, d2;  // erase block: D4, D1, D2; piece: A3, D6; draw back: A0, D1, D2
};
struct Seen {
  std::vector<Call> erased, pieces, drawn;
  std::vector<int> hit_results;
  int frame = 0;
};
inline Seen seen;

inline u32 erase_block() {
  seen.erased.push_back({seen.frame, D4 & 0xFFFF, D1 & 0xFFFF, D2 & 0xFFFF});
  return RTS();
}
inline u32 erase_piece() {
  seen.pieces.push_back({seen.frame, A3, D6 & 0xFFFF, 0});
  A3 += 8;
  return RTS();
}
inline u32 draw_back() {
  seen.drawn.push_back({seen.frame, A0, D1 & 0xFFFF, D2 & 0xFFFF});
  return RTS();
}
inline u32 hit_result() {
  seen.hit_results.push_back(seen.frame);
  return RTS();
}
// A child that stays as it was made.
inline u32 passive() {
  wr8(A4 + BattleObj_Type, (u8)(rd8(A4 + BattleObj_Type) | 0x80));
  return RTS();
}

// A per-frame list (F_0256F4's form): durations, then a mapping per frame.
inline void per_frame_list(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations) {
  cart.b(at, {(u8)durations.size()});
  u32 a = at + 1;
  for (u8 d : durations) cart.b(a++, {d});
  a = (a + 1) & ~1u;
  for (u32 i = 0; i < durations.size(); i++) cart.l(a + 4 * i, 0x2E0000 + 0x10 * i);
}
// A shared-delay list (F_0256AE's form): `delay` calls a frame, `frames`
// frames.
inline void shared_list(kit::FakeCart& cart, u32 at, u8 delay, u8 frames) {
  cart.b(at, {delay, frames});
  for (u32 i = 0; i < frames; i++) cart.l(at + 2 + 4 * i, 0x2E0000 + 0x10 * i);
}

class BodyAttackTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    seen = Seen{};
    okit::TurnFlow::use_fighters(cart, types);
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(kTarget, 0).routine(1);
    bkit::enemy_fighter(kOwner)
        .routine(1)
        .x(kOwnerX)
        .w(Fighter_KindVram, kOwnerVram)
        .b(Fighter_PaletteByte, kOwnerPalette)
        .l(Fighter_FirstSprite, kSprite);
    for (u32 a = kSprite; a < kSprite + AnimSlot_Size; a++) wr8(a, 0);
    wr8(kSprite + AnimSlot_Frame, 0);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    okit::TurnFlow::clear_damage_after(3);
  }
  // The doubles go in after the table is installed.
  void install() {
    types.install();
    hkit::install_head_helpers();
    m68k_set_double(0x0251F4, &erase_block);
    m68k_set_double(0x025246, &erase_piece);
    m68k_set_double(0x0254F4, &draw_back);
    m68k_set_double(0x03582C, &hit_result);
  }
  // The attack object in slot 40, made as Enemy_Attack makes it.
  okit::Obj attack(u16 type) {
    return okit::Obj(40).type(type).flags(0).loops(0).owner(fighter_slot(kOwner)).link(
        fighter_slot(kTarget));
  }
  static bool held() { return (rd8(kSprite + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0; }
  okit::Types types{cart};
};

}  // namespace bodykit
