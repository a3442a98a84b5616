// Bank 800's attack objects called frame by frame: doubles of the bank's
// set-up from the owner (the animation reset is the shared double), and a
// player that calls one object once a frame and notes its sounds, the
// mappings it shows, when it hides, its step changes and the children it
// makes. The children are only made; a test plays their part in its
// per-frame hook.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/head_helper_doubles.h"

namespace b800 {

// The set-up from the owner: Y on the floor line, the owner's X, attack
// tiles and tile high byte; the marks byte cleared, the step left. A1 =
// the owner.
inline u32 init_from_owner() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, 0xD8);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + BattleObj_Progress, 0);
  return RTS();
}
inline void use_setup_doubles() {
  m68k_set_double(0x020670, &init_from_owner);
  m68k_set_double(0x020692, &hkit::clear_anim);
}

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
