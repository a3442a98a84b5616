// Stage of the posed enemies' attack objects: the enemy in fighter slot 7
// with its art block and three sprite records, the target in party slot
// 3, the object in slot 40 played frame by frame (b800::play). Doubles
// note the DMA queue's entries, both enemies' hold and rest-pose routines,
// the body map's redraws and the hit effect, each with the frame it came
// in; the attack pose copies run for real into the DMA double.
#pragma once

#include <functional>
#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"

namespace posed {

using b800::g_frame;
using b800::Play;
using bkit::Fighter;
using okit::Obj;

inline constexpr u32 kSlot = 40, kOwner = 7, kTarget = 3;
inline constexpr u16 kCode = 900;  // any code: the routines are called directly
inline constexpr u16 kOwnerX = 0x130, kKindVram = 0x8800, kBodyVram = 0x4000;
inline constexpr u32 kArt = 0xFF3000;
inline const u32 kSprite = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;

struct Transfer {
  int frame;
  u32 src_half;
  u16 dest, words;
  bool operator==(const Transfer&) const = default;
};
inline std::vector<Transfer> g_dma;
inline std::vector<int> g_holds, g_rest_poses;
struct Redraw {
  int frame;
  u32 map;
  u16 w, h;
  bool operator==(const Redraw&) const = default;
};
inline std::vector<Redraw> g_redraws;

inline u32 queue_dma() {
  g_dma.push_back({g_frame, D0, (u16)D1, (u16)D2});
  return RTS();
}
// The hold of the owner's three sprite records (the rest pose is noted by
// its own double).
inline u32 hold() {
  g_holds.push_back(g_frame);
  A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
  for (u32 i = 0; i < 3; i++) bset_byte(A1 + i * AnimSlot_Size + AnimSlot_Flags, AnimSlotFlag_Hold);
  return RTS();
}
inline u32 rest_pose() {
  g_rest_poses.push_back(g_frame);
  return RTS();
}
inline u32 redraw() {
  g_redraws.push_back({g_frame, A0, (u16)D1, (u16)D2});
  return RTS();
}
// The hit effect (F_03582C): the frames it was called in.
inline std::vector<int> g_hit_effects;
inline u32 hit_effect() {
  g_hit_effects.push_back(g_frame);
  return RTS();
}
// Every cell of the plane non-blank.
inline void fill_plane() {
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x2345);
}

class PosedEnemyTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    m68k_set_double(0x042120, &queue_dma);
    for (u32 a : {0x022BA2u, 0x022EC2u}) m68k_set_double(a, &hold);
    for (u32 a : {0x022BBCu, 0x022EDCu}) m68k_set_double(a, &rest_pose);
    m68k_set_double(0x0254F4, &redraw);
    m68k_set_double(0x03582C, &hit_effect);
    reset();
  }
  // The battle as the attack finds it.
  static void reset() {
    g_dma.clear();
    g_holds.clear();
    g_rest_poses.clear();
    g_redraws.clear();
    g_hit_effects.clear();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    Fighter(kTarget).cls(kTarget).routine(1).timer(0);
    bkit::enemy_fighter(kOwner).routine(3).x(kOwnerX).w(Fighter_KindVram, kKindVram)
        .w(Fighter_Vram, kBodyVram).w(Fighter_Palette, 0x0020).l(Fighter_KindArt, kArt)
        .l(Fighter_FirstSprite, kSprite);
    for (u32 i = 0; i < 3; i++) wr8(kSprite + i * AnimSlot_Size + AnimSlot_Flags, 0x01);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_ChildWait, 7);
  }

  // The object in kSlot played; `handed` is the first frame after which
  // Battle_DamageFlags read 0xFF.
  Play play(m68k_func* fn, int limit, const std::function<void(int)>& before) {
    handed = 0;
    return b800::play(fn, kSlot, limit, [&](int f) {
      if (!handed && rd8(Battle_DamageFlags) == 0xFF) handed = f - 1;
      before(f);
    });
  }
  int handed = 0;
  static void start() {
    Obj(kSlot).type(kCode).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  }
  static bool held() {
    bool all = true;
    for (u32 i = 0; i < 3; i++)
      all = all && (rd8(kSprite + i * AnimSlot_Size + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1);
    return all;
  }
};

}  // namespace posed
