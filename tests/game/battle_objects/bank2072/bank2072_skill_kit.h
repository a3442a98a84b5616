// The stage of bank 2072's strike with the flashing colour, green glow and
// sleep skill: the attack object in slot 40 with its owner enemy (slot 7)
// and five standing party members, the enemy skill's computation as a
// recording double that marks the members a test names, the markers' X
// table, list scripts written into the fake cartridge for the game's own
// list steppers, and a call of the object once a frame.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"
#include "tests/kit/recording_doubles.h"

namespace b2072skill {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

inline constexpr u32 kSlot = 40, kOwner = 7;
inline constexpr u16 kOwnerX = 0x150, kOwnerTiles = 0x8000, kSkill = 0x0042;
inline constexpr u8 kMemberStatus = 0x01;
inline constexpr u32 kSkillRoutine = 0x005E80;  // GetEnemySkillEffectAndRange
// The markers' X by party place 1-5.
inline constexpr u16 kPlaceX[5] = {0x0C0, 0x0F0, 0x120, 0x150, 0x180};

class AttackTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    cart.words(BattleObj_PartyXTbl, {kPlaceX[0], kPlaceX[1], kPlaceX[2], kPlaceX[3], kPlaceX[4]});
    prepare();
  }

  // The state every case starts from: the object's slot and its children's
  // full of junk, the party standing, the turn flow's cells quiet.
  void prepare() {
    okit::empty_battle(0xAA);
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1);
      Stats::character(s - 1).status(kMemberStatus).w(Stats_Kind, 0);
    }
    bkit::enemy_fighter(kOwner).x(kOwnerX).w(Fighter_KindVram, kOwnerTiles)
        .b(Fighter_PaletteByte, 0x20).w(Fighter_AbilityId, kSkill);
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    wr8(Battle_Handshake, 0);
    wr8(Battle_ChildWait, 0);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_InputRoutine, 0);
    wr32(Battle_NextShotScript, 0);
    affected.clear();
    rec.on(kSkillRoutine, "skill", "d2.w", [this] {
      for (u32 place : affected) wr16(Battle_EffectTargets + 2 * (place - 1), 1);
    });
    rec.clear();
  }

  // The object, not yet run, aimed at party place `target`.
  void start(m68k_func* fn, u32 target = 1) {
    routine_ = fn;
    Obj(kSlot).type(0x0834).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(target));
  }
  // One frame of the object; the sound it requested (0 for none).
  u8 run() {
    return okit::run_frame(routine_, battle_obj_slot(kSlot));
  }
  // Frames while the state stays `s` (at most `limit`): how many ran; the
  // last one's sound in `last_sound`.
  int run_while(u16 s, u8* last_sound = nullptr, int limit = 200) {
    int n = 0;
    while (state() == s && n < limit) {
      u8 got = run();
      if (last_sound) *last_sound = got;
      n++;
    }
    return n;
  }
  static u32 obj() { return battle_obj_slot(kSlot); }
  static u16 state() { return rd16(obj() + BattleObj_State); }
  static bool hidden() { return Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1; }
  static bool ended() { return Obj(kSlot).type() == 0; }
  // The enemy body's cells of plane A in front of the sprites (one
  // cell of the band the body's priority routines change; tests set it
  // to 0x8555 first).
  static bool body_in_front() { return rd16(plane_cell(PlaneABuf, 0, 15)) & 0x8000; }
  // The objects of `type` in slots 32-63, in slot order.
  static std::vector<u32> objects_of(u16 type) {
    std::vector<u32> out;
    for (u32 n = 32; n < 64; n++)
      if (rd16(battle_obj_slot(n)) == type) out.push_back(battle_obj_slot(n));
    return out;
  }

  // ---- list scripts in the cartridge -------------------------------------------------
  // The mapping of picture i of the list at `at`.
  static u32 picture(u32 at, u32 i) { return 0x00300000u + (at & 0xFFFF) * 0x10 + 4 * i; }
  // A list of `n` pictures `d` frames each (F_0256AE's form).
  void shared_list(u32 at, u8 d, u8 n) {
    cart.b(at, {d, n});
    for (u32 i = 0; i < n; i++) cart.l(at + 2 + 4 * i, picture(at, i));
  }
  // A list with a duration per picture (F_0256F4's form).
  void timed_list(u32 at, const std::vector<u8>& durations) {
    const u32 n = (u32)durations.size();
    cart.b(at, {(u8)n});
    for (u32 i = 0; i < n; i++) cart.b(at + 1 + i, {durations[i]});
    const u32 longs = (at + 1 + n + 1) & ~1u;
    for (u32 i = 0; i < n; i++) cart.l(longs + 4 * i, picture(at, i));
  }

  std::set<u32> affected;  // the party places the skill takes effect on
  kit::Recorder rec;

 private:
  m68k_func* routine_ = nullptr;
};

}  // namespace b2072skill
