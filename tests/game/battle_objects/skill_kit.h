// The skill objects' test kit: the cartridge's step tables and type
// entries of the skill controllers, the ability animation object and the
// sound objects pointing at the game's routines; scripts at the cartridge
// addresses the skills name (their frame records in a pool nearby, so
// scripts a few bytes apart do not overlap); the acting member; and a
// runner of battle object frames that notes each frame's sound request.
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"
#include "tests/game/battle_objects/weapon_kit.h"

namespace skit {

using bkit::Fighter;
using okit::Obj;

// The acting member: party slot 1, its tiles at kVram, X kOwnerX.
inline constexpr u32 kOwnerSlot = 1;
inline constexpr u16 kOwnerX = 0x00E0, kVram = 0x5000;
inline u32 owner() { return fighter_slot(kOwnerSlot); }
inline void acting_member(u16 id = 1) {
  Fighter(kOwnerSlot).cls(1).routine(4).x(kOwnerX).id(id).w(Fighter_Vram, kVram).w(Fighter_Step, 3).timer(0);
}

// A controller of type `type` in slot 2 with the acting member as owner,
// as its launcher leaves it (Y 0x00D8, X `x`).
inline Obj controller(u16 type, u16 x = kOwnerX) {
  return Obj(2).type(type).flags(0).owner(owner()).x(x).y(0x00D8).w(BattleObj_Step, 0x5555).w(BattleObj_Countdown, 0x5555);
}

// Battle_AnimScripts: a word frame count, word offsets from the word after
// it, records (duration byte, one-piece mapping) in the pool.
inline u32 next_record = 0;
// The next free 16-byte record of the pool.
inline u32 take_record() {
  if (next_record == 0) next_record = 0x262000;
  u32 rec = next_record;
  next_record += 0x10;
  return rec;
}
inline void anim_script(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations) {
  cart.w(at, (u16)durations.size());
  u32 k = 0;
  for (u8 d : durations) {
    u32 rec = take_record();
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {d});
    wkit::mapping(cart, rec + 1, (u8)k);
    k++;
  }
}
// Battle_ArtFrameScripts: frame k's art at wkit::art_of(k).
inline void art_script(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations) {
  cart.w(at, (u16)durations.size());
  u32 k = 0;
  for (u8 d : durations) {
    u32 rec = take_record();
    cart.b(at + 2 + 4 * k, {0xEE, d});
    cart.w(at + 4 + 4 * k, (u16)(rec - (at + 4)));
    cart.l(rec, wkit::art_of(k));
    wkit::mapping(cart, rec + 4, (u8)k);
    k++;
  }
}

// The ability animation object: its step table and type entry, pointing
// at the game's routines; the script pool starts afresh.
inline void ability_anim_object(kit::FakeCart& cart, okit::Types& types) {
  next_record = 0;
  wkit::step_table(cart, AbilityAnim_StepTbl, {0x039BA4, 0x039BBC});
  types.game(ObjType_AbilityAnim, 0x039B82);
}

// The ability animation object, the sound objects, their type entries and
// the fighters' test routine.
inline void tables(kit::FakeCart& cart, okit::Types& types) {
  ability_anim_object(cart, types);
  types.game(ObjType_Sound, 0x03983E);
  akit::sound_objects(cart, types);
  okit::TurnFlow::use_fighters(cart, types);
}

// The result word of fighter slot `slot` and the target slot word.
inline void target(u16 slot, u16 result) {
  for (u32 s = 1; s <= 9; s++) wr16(Battle_ResultWords + 2 * s, 0);
  wr16(Battle_ResultWords + 2 * slot, result);
  wr16(Battle_Target, slot);
}

// Runs `frames` passes of Battle_RunObjects; `each(run)` after each (run 1
// the first). The sound requested in each run, with its run.
struct Sound {
  int run;
  u8 id;
  bool operator==(const Sound& o) const { return run == o.run && id == o.id; }
};
inline std::ostream& operator<<(std::ostream& os, const Sound& s) {
  return os << "{run " << s.run << ", 0x" << std::hex << +s.id << std::dec << "}";
}
template <typename F>
std::vector<Sound> run(int frames, F each) {
  std::vector<Sound> sounds;
  for (int n = 1; n <= frames; n++) {
    wr8(Sound_Queue, 0);
    kit::call_routine(F_036676);
    if (rd8(Sound_Queue) != 0) sounds.push_back({n, rd8(Sound_Queue)});
    if (!each(n)) break;
  }
  return sounds;
}

// The first run on which `pred` holds (0: none within `frames`), running
// frames until then.
template <typename P>
int first_run_where(int frames, P pred) {
  int at = 0;
  run(frames, [&](int n) {
    if (pred()) at = n;
    return at == 0;
  });
  return at;
}

// Doubles of the cast calls (the pose map, the ability's effect, the name
// window): each notes its address with A4, A2 and D1 as they came.
struct CastCall {
  u32 addr, a4, a2;
  u16 d1;
  bool operator==(const CastCall& o) const {
    return addr == o.addr && a4 == o.a4 && a2 == o.a2 && d1 == o.d1;
  }
};
inline std::ostream& operator<<(std::ostream& os, const CastCall& c) {
  return os << std::hex << "{" << c.addr << " a4 " << c.a4 << " a2 " << c.a2 << " d1 " << c.d1 << "}" << std::dec;
}
struct Cast {
  static inline std::vector<CastCall> calls;
  static void install() {
    calls.clear();
    m68k_set_double(0x00A5A2, &pose);
    m68k_set_double(0x009970, &effect);
    m68k_set_double(0x004BA4, &window);
  }
  static u32 note(u32 addr) {
    calls.push_back({addr, A4, A2, (u16)D1});
    return RTS();
  }
  static u32 pose() { return note(0x00A5A2); }
  static u32 effect() { return note(0x009970); }
  static u32 window() { return note(0x004BA4); }
};

// The panel of the member placed at X 0xE0 (columns 9-14, rows 15-20) and
// the column either side of it filled with 0x1111, and the test that the
// panel's own cells were all cleared since.
inline void fill_panel_at_e0() {
  for (u32 r = 15; r <= 20; r++)
    for (u32 col = 8; col <= 15; col++) wr16(plane_cell(PlaneABuf, col, r), 0x1111);
}
inline bool panel_at_e0_cleared() {
  bool zero = true;
  for (u32 r = 15; r <= 20; r++)
    for (u32 col = 9; col <= 14; col++) zero &= rd16(plane_cell(PlaneABuf, col, r)) == 0;
  return zero;
}

}  // namespace skit
