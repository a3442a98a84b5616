// The kit of the skill controllers aimed at one side (all enemies, the
// party): their step tables in the cartridge, with the steps that lie
// beyond their own routines pointing at a counting double; four enemies in
// slots 6-9 and party members in slots 1-5; result words set per slot; a
// runner that calls the controller in slot 2 once per frame, as the
// object runner would, and notes each frame's sound request; and the list
// of the objects it made.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace sskit {

using skit::owner;

// A step routine a controller reaches beyond its own steps (the cartridge
// names it): counts its runs. It lives inside a routine of the area (not
// at a routine's start), within reach of every step table's word offsets.
inline constexpr u32 kForeignStep = 0x03C00E;
inline int foreign_runs = 0;
inline u32 foreign_step() {
  foreign_runs++;
  return RTS();
}

// Enemy slot n (6-9) stands at X kEnemyX + 0x20 (n - 6), its statistics
// at Battle_EnemyStats + 0x40 (n - 6).
inline constexpr u16 kEnemyX = 0x0140;
inline u16 enemy_x(u32 n) { return (u16)(kEnemyX + 0x20 * (n - 6)); }
inline u32 enemy_stats(u32 n) { return Battle_EnemyStats + 0x40 * (n - 6); }
inline constexpr u16 kEnemyHP = 50;
inline constexpr u8 kEnemyStatus = 0x41;
// Party slot n (1-5) stands at X kMemberX + 0x30 (n - 1); slot 1 is the
// caster.
inline constexpr u16 kMemberX = skit::kOwnerX;
inline u16 member_x(u32 n) { return (u16)(kMemberX + 0x30 * (n - 1)); }

// The caster's graphics record and the pose maps the cast step reads.
inline constexpr u32 kArtRecord = 0x210000;

// Result words: the slots listed get a non-zero word, all others 0.
inline void results(std::initializer_list<u32> slots) {
  for (u32 s = 1; s <= 9; s++) wr16(Battle_ResultWords + 2 * s, 0);
  for (u32 s : slots) wr16(Battle_ResultWords + 2 * s, (u16)(0x100 + s));
}

// An object a controller made (the sound objects, from slot 40, left out).
struct Made {
  u32 slot;
  u16 type, x, y, vram, start;
  u32 script;
};
inline std::vector<Made> made(u32 from = 3) {
  std::vector<Made> v;
  for (u32 n = from; n < BattleObj_Count; n++) {
    okit::Obj o(n);
    if (o.type() == 0 || o.type() == ObjType_Sound) continue;
    u32 a = battle_obj_slot(n);
    v.push_back({n, o.type(), rd16(a + BattleObj_X), rd16(a + BattleObj_Y), rd16(a + BattleObj_Vram),
                 rd16(a + BattleObj_Countdown), rd32(a + BattleObj_Script)});
  }
  return v;
}
// Those among them with the tile word `vram`.
inline std::vector<Made> with_tiles(const std::vector<Made>& all, u16 vram) {
  std::vector<Made> v;
  std::copy_if(all.begin(), all.end(), std::back_inserter(v), [&](const Made& m) { return m.vram == vram; });
  return v;
}

class SideSkillTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::Cast::install();
    foreign_runs = 0;
    types.routine(kForeignStep, &foreign_step, "foreign step");
    const u32 f = kForeignStep;
    wkit::step_table(cart, Nedavis_StepTbl, {0x03BDAA, 0x03BDD2, 0x03BE0E, f});
    wkit::step_table(cart, NedavisChild_StepTbl, {0x03BE3E, 0x03BE4E, 0x03BE66});
    wkit::step_table(cart, Tevele_StepTbl, {0x03BEE0, 0x03BF00, f});
    wkit::step_table(cart, Shadow_StepTbl, {0x03C050, 0x03C070, f, f});
    wkit::step_table(cart, Hizammer_StepTbl, {0x03C110, 0x03C130});
    wkit::step_table(cart, Duskshad_StepTbl, {0x03C28C, f});
    wkit::step_table(cart, StasisBm_StepTbl, {f});
    wkit::step_table(cart, Bindzo_StepTbl, {0x03C3BC, f});
    wkit::step_table(cart, MindBlst_StepTbl, {0x03C440, 0x03C452, f, f});
    wkit::step_table(cart, Barrier_StepTbl, {0x03C4E2, 0x03C4F4, 0x03C512, f});
    wkit::step_table(cart, Blessing_StepTbl, {0x03C5EA, 0x03C602, 0x03C62C, f});
    wkit::step_table(cart, Warva_StepTbl, {0x03C6E4, 0x03C6FC, f, f});
    wkit::step_table(cart, Medive_StepTbl, {0x03C83C, 0x03C84E, f, f});
    wkit::step_table(cart, Miracle_StepTbl, {0x03C8CE, f, f, f});
    types.install();
    arrange();
  }
  okit::Types types{cart};

 public:
  // The RAM as each case starts: every slot free, the palette objects
  // free, the party and the four enemies in place, no result word set.
  void arrange() {
    foreign_runs = 0;
    skit::Cast::calls.clear();
    okit::clear_slots(0xAA);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
    for (u32 n = 1; n <= 5; n++) bkit::Fighter(n).cls((u16)n).routine(4).x(member_x(n)).id((u16)(n + 1));
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord);
    for (u32 off = 0; off < 40; off += 2) cart.l(kArtRecord + off, 0x228000 + 0x100 * off);
    for (u32 n = 6; n <= 9; n++) {
      bkit::Fighter(n).cls(9).routine(1).x(enemy_x(n)).stats(enemy_stats(n));
      bkit::Stats(enemy_stats(n)).w(Stats_HP, kEnemyHP).status(kEnemyStatus);
    }
    results({});
    wr16(Battle_Target, 0);
  }

  // The controller `fn` in slot 2 with the caster as owner, run once per
  // frame until it frees its slot, `stop(frame)` holds, or `frames` have
  // run; the sound requested in each frame.
  template <typename Stop>
  std::vector<skit::Sound> run(m68k_func* fn, int frames, Stop stop) {
    skit::controller(0x0584);
    std::vector<skit::Sound> sounds;
    for (int n = 1; n <= frames; n++) {
      wr8(Sound_Queue, 0);
      A4 = battle_obj_slot(2);
      kit::call_routine(fn);
      if (rd8(Sound_Queue) != 0) sounds.push_back({n, rd8(Sound_Queue)});
      bool stopped = stop(n);
      if (stopped || okit::Obj(2).type() == 0) break;
    }
    return sounds;
  }
  std::vector<skit::Sound> run(m68k_func* fn, int frames) {
    return run(fn, frames, [](int) { return false; });
  }
  // The frame on which `pred` first holds (0: none within `frames`).
  template <typename P>
  int first_frame(m68k_func* fn, int frames, P pred) {
    int at = 0;
    run(fn, frames, [&](int n) {
      if (at == 0 && pred()) at = n;
      return at != 0;
    });
    return at;
  }
};

}  // namespace sskit
