// A stage for bank 800's attacks on a plane-drawn body, built on the body
// attack stage (the enemy in fighter slot 6 with its sprite records, the
// target in party slot 1, the turn flow, recording doubles of the body
// drawing and the hit result): doubles of the bank's placing and
// animation-reset helpers keeping their described fields, recording
// doubles of its body blankers and of the second hit-result helper, and
// children that note when and where they were made and end when told.
#pragma once

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_script_kit.h"
#include "tests/game/battle_objects/body_attack_kit.h"

namespace b800 {

using bodykit::seen;
using okit::Obj;

// The bank's helpers: placed on the owner (Y 0xD8, the owner's X, attack
// tiles and palette byte, progress cleared; the step left alone) and the
// animation state cleared.
inline u32 place_on_owner() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, 0x00D8);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + BattleObj_Progress, 0);
  return RTS();
}
// The body blankers: noted in seen.erased with their address.
inline u32 blank_frame() {
  seen.erased.push_back({seen.frame, 0x021018, 0, 0});
  return RTS();
}
inline u32 blank_pieces() {
  seen.erased.push_back({seen.frame, 0x020E1E, 0, 0});
  return RTS();
}

// A child as the attacks make it: noted at its first run (frame, slot,
// fields); then it lives as its type's rule says: `life` frames (0: for
// ever), ending by adding `phase` to Battle_AttackPhase and, with
// `clears_wait`, clearing Battle_ChildWait.
struct Made {
  int frame;
  u32 slot;
  u16 type, x, y, vram;
  u32 script;
  u8 flags, b1c, b06, b10;
};
struct Rule {
  u16 type;
  int life;
  u8 phase;
  bool clears_wait;
};
inline std::vector<Made> made;
inline std::vector<Rule> rules;
inline u32 child() {
  u32 s = A4;
  u16 type = (u16)(rd16(s) & 0x7FFC);
  if (!(rd8(s) & 0x80)) {
    wr8(s, (u8)(rd8(s) | 0x80));
    made.push_back({seen.frame, (s - Battle_ObjectSlots) / BattleObj_Size, type, rd16(s + BattleObj_X),
                    rd16(s + BattleObj_Y), rd16(s + BattleObj_Vram), rd32(s + BattleObj_Script),
                    rd8(s + BattleObj_Flags), rd8(s + 0x1C), rd8(s + 0x06), rd8(s + 0x10)});
    wr8(s + 0x12, 0);  // frames lived, in a byte no attack gives
  }
  u8 lived = (u8)(rd8(s + 0x12) + 1);
  wr8(s + 0x12, lived);
  for (const Rule& r : rules) {
    if (r.type != type || r.life == 0 || lived < r.life) continue;
    wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) + r.phase));
    if (r.clears_wait) wr8(Battle_ChildWait, 0);
    wr16(s, 0);
  }
  return RTS();
}

// The children of one type, in the order made.
inline std::vector<Made> made_of(u16 type) {
  std::vector<Made> out;
  for (const Made& m : made)
    if (m.type == type) out.push_back(m);
  return out;
}

class Bank800AttackTest : public bodykit::BodyAttackTest {
 protected:
  void SetUp() override {
    BodyAttackTest::SetUp();
    rules.clear();
    reset_play();
  }
  // The state one play starts from (for tables of cases): slots free,
  // the owner and the target as the stage has them, the other fighters
  // empty, the sprite records free, the effect and turn cells clear.
  void reset_play() {
    seen = bodykit::Seen{};
    made.clear();
    okit::TurnFlow::reset();
    okit::TurnFlow::clear_damage_after(3);
    okit::TurnFlow::clear_handshake_after(3);
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++)
      if (s != bodykit::kOwner) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(bodykit::kTarget, 0).routine(1).timer(0);
    for (u32 a = bodykit::kSprite; a < bodykit::kSprite + 3 * AnimSlot_Size; a++) wr8(a, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_InputRoutine, 0);
    for (u32 c : {Battle_DamageFlags, Battle_Handshake, Battle_AttackPhase, Battle_ChildWait}) wr8(c, 0);
  }
  void install() {
    BodyAttackTest::install();
    m68k_set_double(0x020670, &place_on_owner);
    m68k_set_double(0x020692, &hkit::clear_anim);
    m68k_set_double(0x021018, &blank_frame);
    m68k_set_double(0x020E1E, &blank_pieces);
    m68k_set_double(0x03587A, &bodykit::hit_result);
  }
  void TearDown() override {
    m68k_clear_doubles();
    BodyAttackTest::TearDown();
  }
  // The owner's n-th sprite record held?
  static bool record_held(u32 n) {
    return (rd8(bodykit::kSprite + AnimSlot_Size * n + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0;
  }
  // Plays until the attack in slot 40 has freed its slot (or `limit`);
  // the enemy's sprite reaches its first frame after frame `sprite_at`;
  // `each` sees every frame's end. Returns the log of frames.
  template <typename Each>
  std::vector<akit::FrameLog> play(int limit, int sprite_at, Each each) {
    wr8(bodykit::kSprite + AnimSlot_Frame, 3);
    seen.frame = 1;
    return akit::play(
        limit, [] { return Obj(40).type() == 0; },
        [&](int f) {
          if (f == sprite_at) wr8(bodykit::kSprite + AnimSlot_Frame, 0);
          each(f);
          seen.frame = f + 1;
        });
  }
};

}  // namespace b800
