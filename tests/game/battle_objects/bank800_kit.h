// A stage for bank 800's casters, emitters and skill objects: the casting
// enemy in fighter slot 6, the target in party slot 1, the object in slot
// 40 run once a frame by direct call (children are made by type word only
// and not run), and recording doubles of the body's piece blanking and
// redraw, the enemy skill application and the result display.
#pragma once

#include <functional>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace b800 {

inline constexpr u32 kOwner = 6;
inline constexpr u32 kTarget = 1;
inline constexpr u16 kOwnerX = 0x100;
inline constexpr u16 kOwnerArt = 0x6000;
inline constexpr u16 kSkillId = 0x21;
inline constexpr u32 kObj = 40;

struct Seen {
  std::vector<int> drawn;              // frames of the body redraw (A0 0x215140, 4 x 7)
  std::vector<u32> drawn_maps;         // A0 | D1 << 24, D2 in the log below
  std::vector<std::pair<u16, u16>> skills;  // D2 and Battle_Target at each application
  std::vector<u32> displays;           // A4 at each result display
  int display_runs_left = 0;           // the display clears the effect flags at 0
  int frame = 0;
};
inline Seen seen;

inline u32 piece() {
  A3 += 8;
  return RTS();
}
inline u32 draw_back() {
  seen.drawn.push_back(seen.frame);
  seen.drawn_maps.push_back(A0 | (D1 & 0xFF) << 24 | (D2 & 0xFF) << 28);
  return RTS();
}
inline u32 apply_skill() {
  seen.skills.push_back({(u16)D2, rd16(Battle_Target)});
  return RTS();
}
inline u32 show_results() {
  seen.displays.push_back(A4);
  if (--seen.display_runs_left <= 0) wr8(Battle_EffectFlags, 0);
  return RTS();
}

// One frame's state of the object and what it requested.
struct Frame {
  int frame;
  u16 type, step;
  u32 mapping;
  u8 sound;
};

class Bank800Test : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    stage();
  }
  void stage() {
    seen = Seen{};
    m68k_clear_doubles();
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(kTarget, 0).routine(1);
    bkit::enemy_fighter(kOwner)
        .x(kOwnerX)
        .w(Fighter_KindVram, kOwnerArt)
        .b(Fighter_PaletteByte, 0x20)
        .w(Fighter_AbilityId, kSkillId);
    bkit::Stats(Battle_EnemyStats).status(0);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_EffectFlags, 0);
    wr8(Battle_ChildWait, 0);
    wr8(Battle_AttackPhase, 0);
    wr32(Battle_NextShotScript, 0);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
    // The party panels' strip with its priority bits set.
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) wr16(plane_cell(PlaneABuf, c, r), 0x8123);
    m68k_set_double(0x025246, &piece);
    m68k_set_double(0x0254F4, &draw_back);
    m68k_set_double(0x005E80, &apply_skill);
    m68k_set_double(0x002D0E, &show_results);
  }
  // The object in slot 40 as an enemy's attack start leaves it.
  okit::Obj object(u16 type) {
    return okit::Obj(kObj).type(type).flags(0x02).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  }
  // Runs `fn` on slot 40 once a frame, `before(f)` ahead of each frame,
  // until the slot is freed or `limit` frames have run.
  std::vector<Frame> play(m68k_func* fn, int limit, const std::function<void(int)>& before = nullptr) {
    std::vector<Frame> log;
    u32 slot = battle_obj_slot(kObj);
    for (int f = 1; f <= limit; f++) {
      seen.frame = f;
      if (before) before(f);
      wr8(Sound_Queue, 0);
      A4 = slot;
      kit::call_routine(fn);
      EXPECT_EQ(A4, slot) << "frame " << f;
      log.push_back({f, rd16(slot + BattleObj_Type), rd16(slot + BattleObj_Step),
                     rd32(slot + BattleObj_Mapping), rd8(Sound_Queue)});
      if (rd16(slot) == 0) break;
    }
    return log;
  }
  // The frames on which a sound was requested, with its ID.
  static std::vector<std::pair<int, u8>> sounds(const std::vector<Frame>& log) {
    std::vector<std::pair<int, u8>> out;
    for (const Frame& l : log)
      if (l.sound != 0) out.push_back({l.frame, l.sound});
    return out;
  }
  // The priority bits of the party panels' strip: 1 all set, 0 all clear,
  // -1 mixed.
  static int strip_priority() {
    int set = 0;
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) set += rd16(plane_cell(PlaneABuf, c, r)) >> 15;
    return set == 240 ? 1 : set == 0 ? 0 : -1;
  }
};

}  // namespace b800
