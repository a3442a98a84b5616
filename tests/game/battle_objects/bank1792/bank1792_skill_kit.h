// Additions to the 1792 bank's stage for the objects of the 6 x 7-cell boss
// and the detaching body parts: a note of the return address each chosen
// callee was entered with (the double or the routine in its place still
// runs), and doubles of the result display, the hit effect, the random
// enemy pick and the piece eraser that note what they were asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace skit1792 {

struct Entered {
  u32 callee, ret;
  bool operator==(const Entered& o) const { return callee == o.callee && ret == o.ret; }
};
inline std::vector<Entered> entered;
inline std::map<u32, m68k_func*> inner;

// The callee at Addr entered: its return address noted, then whatever stood
// there before (a double or the routine) runs.
template <u32 Addr>
u32 noting() {
  entered.push_back({Addr, rd32(A7) & 0xFFFFFF});
  m68k_set_double(Addr, inner[Addr]);
  const u32 r = m68k_call(Addr);
  m68k_set_double(Addr, &noting<Addr>);
  return r;
}
template <u32 Addr>
void note_entries() {
  inner[Addr] = m68k_double_for(Addr);
  m68k_set_double(Addr, &noting<Addr>);
}
// The noted callees back as they stood, the notes kept.
inline void restore_entries() {
  for (const auto& [addr, fn] : inner) m68k_set_double(addr, fn);
  inner.clear();
}

// F_002D0E: noted with the slot in A4; the third call ends the display.
inline int results_calls = 0;
inline u32 show_results() {
  b17::note("results %06X", A4 & 0xFFFFFF);
  if (++results_calls == 3) wr8(Battle_ResultPhase, 0);
  return RTS();
}
inline u32 hit_effect() { return b17::note("hit"), RTS(); }
inline u32 erase_piece() {
  b17::note("piece %u of %06X", D6 & 0xFFFF, A3 & 0xFFFFFF);
  return RTS();
}
// F_025100: enemy slot 8.
inline u32 pick_enemy() {
  A2 = fighter_slot(8);
  setw(D0, 8);
  return RTS();
}

class SkillBossTest : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    entered.clear();
    inner.clear();
    results_calls = 0;
    m68k_set_double(0x002D0E, &show_results);
    m68k_set_double(0x03582C, &hit_effect);
    m68k_set_double(0x025246, &erase_piece);
    m68k_set_double(0x025100, &pick_enemy);
    cart.words(SkillAttack_TargetXTbl, {0x200, 0x220, 0x240, 0x260, 0x280});
    cart.words(BattleObj_PartyXTbl, {0x100, 0x120, 0x140, 0x160, 0x180});
    for (u32 s = 7; s <= 9; s++) bkit::Fighter(s).cls(0);
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    wr8(Battle_ResultPhase, 0);
    wr16(Battle_Target, 0);
  }
  static u32 obj(u32 slot, u32 off) { return battle_obj_slot(slot) + off; }
  static bool hidden() { return rd8(obj(b17::kSlot, BattleObj_Flags)) >> BattleObjFlag_Hidden & 1; }
  static void end_anim(u32 slot) {
    wr8(obj(slot, BattleObj_Flags), (u8)(rd8(obj(slot, BattleObj_Flags)) | 1u << BattleObjFlag_AnimEnded));
  }
  static void seal_owner(bool on) {
    bkit::Stats::enemy(0).status(on ? 0x10 : 0);
  }
};

}  // namespace skit1792
