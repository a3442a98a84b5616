// A stage for the 64 range's attack objects: the body-attack stage (the
// enemy in fighter slot 6 with its sprite record, the target in party
// slot 1, the turn flow) with the range's objects entered in the type
// table at their own addresses, passive repeated-sound children, and
// recording doubles of the effect computation, the hit-result helpers,
// the picture transfers, the palette flashes, the enemy-side rebuild and
// the body's drawing. `play` runs whole battle frames (turn flow,
// fighters, objects) and notes each frame's sound request.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/battle_objects/body_attack_kit.h"

namespace b64 {

using bodykit::kOwner;
using bodykit::kOwnerPalette;
using bodykit::kOwnerVram;
using bodykit::kOwnerX;
using bodykit::kSprite;
using bodykit::kTarget;
using okit::Obj;

inline constexpr u16 kOwnerAction = 0x0033;
inline constexpr u32 kOwnerArt = 0xFF6000;
inline constexpr u16 kOwnerTiles = 0x4000;

// Every call a double saw: "frame name details".
inline std::vector<std::string> calls;
inline int frame = 0;
inline void note(const char* fmt, u32 a = 0, u32 b = 0, u32 c = 0) {
  char buf[96];
  snprintf(buf, sizeof buf, fmt, a, b, c);
  calls.push_back(std::to_string(frame) + " " + buf);
}
// The calls whose name starts with `prefix`.
inline std::vector<std::string> calls_of(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.find(" " + prefix) != std::string::npos) out.push_back(c);
  return out;
}

inline u32 skill_effect() {
  note("skill %04X", D2 & 0xFFFF);
  return RTS();
}
inline u32 hit_7A() {
  note("hit7A");
  return RTS();
}
inline u32 hit_2C() {
  note("hit2C");
  return RTS();
}
inline u32 picture() {
  note("dma %06X %04X %04X", D0 << 1 & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF);
  return RTS();
}
inline u32 draw_map() {
  note("draw %06X %ux%u", A0 & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF);
  return RTS();
}
// The body map "decompressed": 0xB000 + n in its n-th word.
inline u32 unpack_map() {
  note("unpack %06X", A0 & 0xFFFFFF);
  for (u32 n = 0; n < 0x100; n++) wr16(Scratch_RAM + 2 * n, (u16)(0xB000 + n));
  return RTS();
}
inline u32 flash_up() {
  note("flash white");
  return RTS();
}
inline u32 flash_back() {
  note("flash back");
  return RTS();
}

// Plane A's cell (column, row).
inline u32 cell_at(u32 col, u32 row) { return PlaneABuf + 128 * row + 2 * col; }
inline u16 cell(u32 col, u32 row) { return rd16(cell_at(col, row)); }

class Bank64Test : public bodykit::BodyAttackTest {
 protected:
  void SetUp() override {
    BodyAttackTest::SetUp();
    restage();
    types.add(ObjType_RepeatSound2280, &bodykit::passive, "test 2280")
        .add(ObjType_RepeatSound2284, &bodykit::passive, "test 2284");
  }
  // The RAM of a new play (for the next case of a table): free slots, the
  // enemy, the target, the cells the attacks wait on, plane A and the logs.
  void restage() {
    calls.clear();
    frame = 0;
    sounds.clear();
    okit::TurnFlow::reset();
    okit::TurnFlow::clear_damage_after(3);
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(kTarget, 0).routine(1);
    for (u32 a = kSprite; a < kSprite + 2 * AnimSlot_Size; a++) wr8(a, 0);
    bkit::enemy_fighter(kOwner)
        .routine(1)
        .x(kOwnerX)
        .w(Fighter_KindVram, kOwnerVram)
        .b(Fighter_PaletteByte, kOwnerPalette)
        .l(Fighter_FirstSprite, kSprite)
        .w(Fighter_Vram, kOwnerTiles)
        .l(Fighter_KindArt, kOwnerArt)
        .w(Fighter_AbilityId, kOwnerAction);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_AttackPhase, 0x5A);
    wr8(Battle_Handshake, 0);
    wr8(Battle_HitShown, 0xFF);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x0123);
  }
  // The range's routines at `addresses` get type codes `first`, first +
  // 4, ...; the table goes in with the doubles.
  void enter(std::initializer_list<u32> addresses, u32 first = 64) {
    codes.clear();
    u32 code = first;
    for (u32 a : addresses) {
      codes.push_back(code);
      types.game(code, a);
      code += 4;
    }
    install();
    m68k_set_double(0x005E80, &skill_effect);   // GetEnemySkillEffectAndRange
    m68k_set_double(0x03587A, &hit_7A);
    m68k_set_double(0x03582C, &hit_2C);
    m68k_set_double(0x042120, &picture);        // QueueDMACommands
    m68k_set_double(0x0254F4, &draw_map);
    m68k_set_double(0x0254D6, &unpack_map);
    m68k_set_double(0x0253B0, &flash_up);
    m68k_set_double(0x02540E, &flash_back);
  }
  // The i-th entered routine's object in slot n, owned by the enemy and
  // linked to the target.
  Obj object(u32 n, u32 i) {
    return Obj(n).type((u16)codes[i]).flags(0).loops(0).owner(fighter_slot(kOwner)).link(
        fighter_slot(kTarget));
  }
  // Battle frames until `done()` (checked after each) or `limit`;
  // `each(frame)` after every frame's objects. Returns the last frame.
  template <typename Done, typename Each>
  int play(int limit, Done done, Each each) {
    for (frame = 1; frame <= limit; frame++) {
      bodykit::seen.frame = frame;
      okit::TurnFlow::step();
      wr8(Sound_Queue, 0);
      kit::call_routine(F_0009B6);  // Battle_UpdateFighters
      kit::call_routine(F_036676);  // Battle_RunObjects
      if (u8 s = rd8(Sound_Queue)) sounds.push_back({frame, s});
      each(frame);
      if (done()) return frame;
    }
    return 0;
  }
  int play(int limit) {
    return play(limit, [] { return false; }, [](int) {});
  }
  // The frames on which `id` was requested.
  std::vector<int> sound_frames(u8 id) const {
    std::vector<int> out;
    for (auto& s : sounds)
      if (s.second == id) out.push_back(s.first);
    return out;
  }
  static bool shown(u32 n) { return !(rd8(battle_obj_slot(n) + BattleObj_Flags) >> 1 & 1); }
  static u16 y_of(u32 n) { return rd16(battle_obj_slot(n) + BattleObj_Y); }
  static u16 x_of(u32 n) { return rd16(battle_obj_slot(n) + BattleObj_X); }
  static bool alive(u32 n) { return rd16(battle_obj_slot(n)) != 0; }

  std::vector<u32> codes;
  std::vector<std::pair<int, u8>> sounds;
};

}  // namespace b64
