// The weapon objects' test kit: the cartridge's step tables and type table
// entries of the close-range weapons, the slasher, the trails and the
// shots pointing at the game's routines; script writers for the two
// script forms; a recording double of the DMA queue; the attacking member
// and the enemy row.
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace wkit {

using bkit::Fighter;

// The attacking member: party slot 1, character 0, its tiles at kVram.
inline constexpr u32 kMemberSlot = 1;
inline constexpr u16 kVram = 0x5000;
inline u32 member() { return fighter_slot(kMemberSlot); }

// A signed word offset table at `table` to the routines `targets`.
inline void step_table(kit::FakeCart& cart, u32 table, std::initializer_list<u32> targets) {
  u32 a = table;
  for (u32 t : targets) {
    cart.w(a, (u16)(t - table));
    a += 2;
  }
}

// Every step table and type entry of the weapon objects, the sound
// objects' and the fighters' (the counting test fighter of okit::TurnFlow).
// Call types.install() afterwards.
inline void tables(kit::FakeCart& cart, okit::Types& types) {
  step_table(cart, CloseRange1Wpn_StepTbl, {0x036B4C, 0x036B5E});
  step_table(cart, CloseRange2Wpns_StepTbl, {0x036B4C, 0x036B96, 0x036B4C, 0x036B5E});
  step_table(cart, Slasher_HitCheckTbl, {0x036E8A, 0x036E90, 0x036E96, 0x036E9C});
  step_table(cart, Shot_StepTbl, {0x037132, 0x037246, 0x0373E6, 0x03743C});
  step_table(cart, Shot_FiredKindTbl,
             {0x0371E0, 0x0371EA, 0x0371F4, 0x0371FE, 0x0371E0, 0x0371EA, 0x0371F4});
  step_table(cart, Shot_ImpactKindTbl,
             {0x037344, 0x037354, 0x037364, 0x0373B6, 0x0373C6, 0x0373D6, 0x037344});
  types.game(ObjType_CloseRange1Wpn, 0x036B32)
      .game(ObjType_CloseRange2Wpns, 0x036B78)
      .game(ObjType_SlasherTrace, 0x036CE4)
      .game(ObjType_CloseRangeDamage, 0x036C52)
      .game(ObjType_CloseRangeDamage2, 0x036C84)
      .game(ObjType_EnemyDamageWait, 0x036CD0)
      .game(ObjType_SlasherAttack1, 0x036CF6)
      .game(ObjType_SlasherAttack2, 0x036DAA)
      .game(ObjType_ClsRngAttackTrail, 0x03704A)
      .game(ObjType_SlasherTrail, 0x0370CE)
      .game(ObjType_Shot, 0x037108)
      .game(ObjType_ShotFired, 0x03744E)
      .game(ObjType_ShotHitTarget, 0x037476)
      .game(ObjType_Sound, 0x03983E);
  okit::TurnFlow::use_fighters(cart, types);
}

// A one-piece mapping at `at`; its tile low byte tells frames apart.
inline void mapping(kit::FakeCart& cart, u32 at, u8 tile) { okit::mapping(cart, at, {{-8, 0x05, 0x00, tile, -8, 0}}); }

// A Battle_ArtFrameScript at `at` with these frame durations; frame k's
// record lies at `at` + 0x100 + 0x20 k: with art, the art address
// art_of(k) then the mapping; without, the mapping alone.
inline u32 art_of(u32 k) { return 0x220000 + 0x1000 * k; }
inline u32 record_of(u32 at, u32 k) { return at + 0x100 + 0x20 * k; }
inline void art_script(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations,
                       bool with_art = true) {
  cart.w(at, (u16)durations.size());
  u32 k = 0;
  for (u8 d : durations) {
    cart.b(at + 2 + 4 * k, {0xEE, d});
    cart.w(at + 4 + 4 * k, (u16)(record_of(at, k) - (at + 4)));
    if (with_art) {
      cart.l(record_of(at, k), art_of(k));
      mapping(cart, record_of(at, k) + 4, (u8)k);
    } else {
      mapping(cart, record_of(at, k), (u8)k);
    }
    k++;
  }
}

// A Battle_AnimScript at `at` with these frame durations (frame records at
// `at` + 0x40 + 0x10 k).
inline void anim_script(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations) {
  cart.w(at, (u16)durations.size());
  u32 k = 0;
  for (u8 d : durations) {
    u32 rec = at + 0x40 + 0x10 * k;
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {d});
    mapping(cart, rec + 1, (u8)(0x40 + k));
    k++;
  }
}

// The transfers queued through QueueDMACommands (a double that only
// records them: source byte address, VRAM destination, words).
struct Dma {
  static inline std::vector<bkit::Transfer> queued;
  static void install() {
    queued.clear();
    m68k_set_double(0x042120, &record);
  }
  static u32 record() {
    queued.push_back({(D0 << 1) & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF});
    return RTS();
  }
};

// LoadPLC1 (a routine of the party's actions, not written yet): records
// the cue and the VRAM address.
struct Plc {
  struct Call {
    u16 cue, vram;
    bool operator==(const Call& o) const { return cue == o.cue && vram == o.vram; }
  };
  static inline std::vector<Call> calls;
  static void install() {
    calls.clear();
    m68k_set_double(0x00B78E, &record);
  }
  static u32 record() {
    calls.push_back({(u16)D0, (u16)D1});
    return RTS();
  }
};

// The attacking member in slot 1 (class 1, routine 4, character 0) with
// these hands' weapon item ids and art kinds; its tiles at kVram.
inline void attacker(u8 weapon1, u8 weapon2, u8 kind1, u8 kind2) {
  Fighter(kMemberSlot)
      .cls(1)
      .routine(4)
      .stats(CharStats)
      .w(Fighter_Vram, kVram)
      .b(Fighter_WeaponByteR, kind1)
      .b(Fighter_WeaponByteL, kind2)
      .w(Fighter_Palette, 0x0060)
      .w(Fighter_Step, 0);
  bkit::Stats::character(0).b(Stats_Equipment, weapon1).b(Stats_Equipment + 1, weapon2);
}

// Enemies in slots 6-9: a nonzero X places one (class slot + 2, routine
// 1), 0 leaves the slot empty.
inline void enemies(std::initializer_list<u16> xs) {
  u32 n = Slot_FirstEnemy;
  for (u16 x : xs) {
    Fighter f(n);
    f.fill(0);
    if (x != 0) f.cls((u16)(n + 2)).routine(1).x(x);
    n++;
  }
}

// Battle_TargetResults for slots 1-9 (0xFF no result) and the target word.
inline void results(std::initializer_list<u8> slots_1_to_9, s16 target) {
  u32 a = Battle_TargetResults;
  for (u32 i = 0; i < 9; i++) wr8(a + i, 0xFF);
  for (u8 r : slots_1_to_9) wr8(a++, r);
  wr16(Battle_Target, (u16)target);
}

// The fighter routine word of enemy slots 6-9.
inline std::vector<u16> enemy_routines() {
  std::vector<u16> out;
  for (u32 n = Slot_FirstEnemy; n < Slot_FirstEnemy + 4; n++) out.push_back(rd16(fighter_slot(n) + Fighter_Routine));
  return out;
}

}  // namespace wkit
