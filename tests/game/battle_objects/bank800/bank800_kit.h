// Test kit of bank 800's attack objects. Two stages:
// - Bank800Test: the casting enemy in fighter slot 6, the target in party
//   slot 1, the object in slot 40 run once a frame by direct call
//   (children are made by type word only and not run), and recording
//   doubles of the body's piece blanking and redraw, the enemy skill
//   application and the result display;
// - play(): a player that calls one object in any slot once a frame and
//   notes its sounds, the mappings it shows, when it hides, its step
//   changes and the children it makes. The children are only made; a test
//   plays their part in its per-frame hook.
// Both run the bank's own set-up from the owner and animation reset.
#pragma once

#include <functional>
#include <set>
#include <utility>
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

// The priority bits of the party panels' strip: 1 all set, 0 all clear,
// -1 mixed.
inline int panel_strip_priority() {
  int set = 0;
  for (u32 r = 15; r <= 20; r++)
    for (u32 c = 0; c < 40; c++) set += rd16(plane_cell(PlaneABuf, c, r)) >> 15;
  return set == 240 ? 1 : set == 0 ? 0 : -1;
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
  static int strip_priority() { return panel_strip_priority(); }
};


// ---- the frame-by-frame player ----

// The frame the player is in (1 = the set-up frame), for doubles that
// note their calls.
inline int g_frame = 0;

struct Child {
  int frame;
  u32 slot;
  u16 type, x, y, vram;
  u8 tile_high;
  u32 link, owner, script, table;
  u32 next_script;  // Battle_NextShotScript after the frame
};
struct Play {
  std::vector<std::pair<int, u8>> sounds;
  std::vector<std::pair<int, u32>> poses;  // a mapping first shown
  std::vector<int> hidden;                 // frames it was hidden again
  std::vector<std::pair<int, u16>> steps;  // step word changes
  std::vector<Child> made;
  int shown = 0, ended = 0;
  int step_frame(u16 step) const {
    for (auto [f, s] : steps)
      if (s == step) return f;
    return 0;
  }
};

// Calls `fn` on slot `slot` once a frame, after `before(frame)`, until the
// object ends or after `limit` frames; A4 must come back as the slot.
inline Play play(m68k_func* fn, u32 slot, int limit, const std::function<void(int)>& before) {
  Play p;
  std::set<u32> seen;
  u32 pose = 0;
  u16 step = 0;
  bool was_shown = false;
  u32 o = battle_obj_slot(slot);
  for (g_frame = 1; g_frame <= limit; g_frame++) {
    before(g_frame);
    wr8(Sound_Queue, 0);
    A4 = o;
    kit::call_routine(fn);
    EXPECT_EQ(A4, o) << "frame " << g_frame;
    if (u8 s = rd8(Sound_Queue)) p.sounds.push_back({g_frame, s});
    bool shown = !(rd8(o + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
    if (shown && !p.shown) p.shown = g_frame;
    if (was_shown && !shown) p.hidden.push_back(g_frame);
    was_shown = shown;
    if (shown && rd32(o + BattleObj_Mapping) != pose)
      p.poses.push_back({g_frame, pose = rd32(o + BattleObj_Mapping)});
    if (rd16(o + BattleObj_Step) != step) p.steps.push_back({g_frame, step = rd16(o + BattleObj_Step)});
    for (u32 n = 0; n < BattleObj_Count; n++) {
      u32 c = battle_obj_slot(n);
      if (rd16(c) == 0) seen.erase(n);
      if (n == slot || rd16(c) == 0 || seen.count(n)) continue;
      seen.insert(n);
      p.made.push_back({g_frame, n, rd16(c), rd16(c + BattleObj_X), rd16(c + BattleObj_Y),
                        rd16(c + BattleObj_Vram), rd8(c + BattleObj_TileHigh),
                        rd32(c + BattleObj_Link), rd32(c + BattleObj_Owner),
                        rd32(c + BattleObj_Script), rd32(c + BattleObj_Mapping),
                        rd32(Battle_NextShotScript)});
    }
    if (rd16(o) == 0) {
      p.ended = g_frame;
      break;
    }
  }
  return p;
}

}  // namespace b800
