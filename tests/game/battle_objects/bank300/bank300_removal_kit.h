// A stage for the 300 range's attacks that take enemies out of the battle
// and strike the party: the body-attack stage (the enemy in fighter slot
// 6 with its sprite record, the target in party slot 1, the turn flow)
// with the range's routines entered at their own addresses, the shared
// burst script, the falling body's mapping, and recording doubles of the
// enemy skill's computation and of the once-per-attack hit step. Objects
// are played a battle frame at a time (akit::play), with what the
// fighters and the objects did noted per frame.
#pragma once

#include <vector>

#include "tests/game/battle_objects/attack_kit.h"
#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace b300kit {

using okit::Obj;

inline constexpr u32 kArt = 0xFF6000;    // the owner's tile art (RAM)
inline constexpr u16 kTiles = 0x4000;    // the owner's VRAM tiles
inline constexpr u16 kSkill = 0x0021;    // the owner's skill id

inline std::vector<int> hit_steps;  // frames on which F_03587A ran
inline std::vector<u16> skills;     // skill ids given to the effect computation
inline int frame = 0;

inline u32 hit_step() {
  hit_steps.push_back(frame);
  return RTS();
}
inline u32 skill_effect() {
  skills.push_back((u16)D2);
  return RTS();
}

// A list of F_025978's and F_025270's form: byte count, the durations,
// the values.
inline void value_list(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations,
                       std::initializer_list<u8> values) {
  cart.b(at, {(u8)durations.size()});
  u32 a = at + 1;
  for (u8 d : durations) cart.b(a++, {d});
  for (u8 v : values) cart.b(a++, {v});
}

// One battle frame's look at an object and the cells its attack moves.
struct Look {
  int frame;
  u16 type, state, x, y;
  bool hidden;
  u32 mapping;
  u8 sound, phase;
};
inline Look look(u32 slot, int f, u8 sound) {
  u32 a = battle_obj_slot(slot);
  return {f,
          rd16(a),
          rd16(a + BattleObj_State),
          rd16(a + BattleObj_X),
          rd16(a + BattleObj_Y),
          (rd8(a + BattleObj_Flags) >> BattleObjFlag_Hidden & 1) != 0,
          rd32(a + BattleObj_Mapping),
          sound,
          rd8(Battle_AttackPhase)};
}

class Bank300Test : public bodykit::BodyAttackTest {
 protected:
  void SetUp() override {
    BodyAttackTest::SetUp();
    hit_steps.clear();
    skills.clear();
    frame = 0;
    types.add(ObjType_RepeatSound2284, &bodykit::passive, "test 2284");
    // Every object's burst: 6 frames of 2.
    b800::anim_script(cart, Battle_BurstScript, 6, 2);
    cart.b(Bank300_FallingBodyMapping, {0});
    bkit::Fighter(bodykit::kOwner)
        .w(Fighter_Vram, kTiles)
        .l(Fighter_KindArt, kArt)
        .w(Fighter_AbilityId, kSkill);
    wr8(Battle_AttackPhase, 0x5A);
    wr8(Battle_Handshake, 0);
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++) wr16(PlaneABuf + 128 * r + 2 * c, (u16)(r << 8 | c));
  }
  // Routine `addr` serves type `code`; then the table and the doubles.
  void enter(const std::vector<std::pair<u16, u32>>& entries) {
    for (auto& e : entries) types.game(e.first, e.second);
    install();
    m68k_set_double(0x03587A, &hit_step);
    m68k_set_double(0x005E80, &skill_effect);  // GetEnemySkillEffectAndRange
  }
  // An attack object in slot `n`, made as the enemy's attack code makes
  // it: owned by `owner`, linked to the target.
  Obj object(u32 n, u16 code, u32 owner = bodykit::kOwner) {
    return Obj(n).type(code).flags(0).loops(0).owner(fighter_slot(owner)).link(
        fighter_slot(bodykit::kTarget));
  }
  // Plays until slot `n` is free (or `limit` frames), looking at it after
  // every frame; `each(frame)` before the look.
  template <typename Each>
  std::vector<Look> play(u32 n, int limit, Each each) {
    std::vector<Look> log;
    frame = 1;
    bodykit::seen.frame = 1;
    dma = akit::play(
        limit, [&] { return Obj(n).type() == 0; },
        [&](int f) {
          bodykit::seen.frame = f + 1;
          each(f);
          log.push_back(look(n, f, rd8(Sound_Queue)));
          frame = f + 1;
        });
    return log;
  }
  std::vector<Look> play(u32 n, int limit = 400) {
    return play(n, limit, [](int) {});
  }
  template <typename Pred>
  static int first(const std::vector<Look>& log, Pred pred) {
    for (const Look& l : log)
      if (pred(l)) return l.frame;
    return 0;
  }
  std::vector<akit::FrameLog> dma;
};

}  // namespace b300kit
