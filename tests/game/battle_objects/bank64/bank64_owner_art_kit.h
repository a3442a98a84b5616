// A stage for the 64 range's owner-art attacks: the 64 range's stage
// (enemy, target, turn flow, recording doubles of the picture transfers
// and the hit-result helpers), passive hit-effect children, writers of
// the value and colour lists, and a log of one object's frames.
#pragma once

#include <vector>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace oart {

// Tile numbers for F_025978, one frame each.
inline void value_list(kit::FakeCart& cart, u32 at, std::initializer_list<u8> values) {
  u32 n = (u32)values.size();
  cart.b(at, {(u8)n});
  u32 i = 0;
  for (u8 v : values) {
    cart.b(at + 1 + i, {1});
    cart.b(at + 1 + n + i, {v});
    i++;
  }
}
// Colours for F_0258AC, `delay` frames each.
inline void colour_list(kit::FakeCart& cart, u32 at, u8 delay, std::initializer_list<u16> colours) {
  cart.b(at, {delay, (u8)colours.size()});
  u32 a = at + 2;
  for (u16 c : colours) cart.w(a, c), a += 2;
}

// One object's state after a frame.
struct Frame {
  int frame;
  u16 type, state;
  bool hidden;
  u32 mapping;
  u8 phase, damage;
  u16 target_routine, target_timer, battle_routine, colour8;
};

class OwnerArtTest : public b64::Bank64Test {
 protected:
  void SetUp() override {
    Bank64Test::SetUp();
    types.add(ObjType_HitEffect, &bodykit::passive, "test 784");
  }
  // Battle frames until the object in slot `n` ends (or `limit`), its
  // state after each; `each(frame)` first.
  template <typename Each>
  std::vector<Frame> run(u32 n, int limit, Each each) {
    std::vector<Frame> log;
    play(
        limit, [&] { return !alive(n); },
        [&](int f) {
          each(f);
          u32 a = battle_obj_slot(n), t = fighter_slot(bodykit::kTarget);
          u8 line = rd8(a + BattleObj_TileHigh);
          log.push_back({f, rd16(a), rd16(a + BattleObj_Step),
                         (rd8(a + BattleObj_Flags) >> BattleObjFlag_Hidden & 1) != 0,
                         rd32(a + BattleObj_Mapping), rd8(Battle_AttackPhase), rd8(Battle_DamageFlags),
                         rd16(t + Fighter_Routine), rd16(t + Fighter_Timer), rd16(Battle_Routine),
                         rd16(Palette_Buf + ((line + 16) & 0xFF))});
        });
    return log;
  }
  std::vector<Frame> run(u32 n, int limit = 400) {
    return run(n, limit, [](int) {});
  }
  // The picture transfers of the last play: "frame dma source dest words".
  static std::vector<std::string> transfers() { return b64::calls_of("dma"); }
  // A transfer of art tile `tile` to `to` bytes into the owner's tiles.
  static std::string art(int frame, u32 tile, u16 to) {
    char buf[64];
    snprintf(buf, sizeof buf, "%d dma %06X %04X 00C0", frame, b64::kOwnerArt + 32 * tile,
             b64::kOwnerTiles + to);
    return buf;
  }
  // The first frame at whose end `pred` held, or 0.
  template <typename Pred>
  static int first(const std::vector<Frame>& log, Pred pred) {
    for (const Frame& l : log)
      if (pred(l)) return l.frame;
    return 0;
  }
};

}  // namespace oart
