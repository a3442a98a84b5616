// A bench for the enemy attack routines of the later groups: an enemy in a
// fighter slot with its statistics block, the prepared attack object in
// slot 40 linked to party slot 3, a busy slot 41 that every allocation from
// slot 40 has to step over, a fake cartridge whose every word in the attack
// routines' area reads as its own address (so a colour or type copied from
// a table names the address it came from), and doubles of the art cue, the
// random draw and the Nemesis decoder. `run` calls a routine and `expect`
// checks one case: the target and action words, every colour of line 2 and
// of the enemy's own line, the cues, every object slot from 40 (type, target
// link, parent) and the ending.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "tests/game/battle/battle_kit.h"

namespace atk {

inline constexpr u32 kLoadPLC1 = 0x00B78E;
inline constexpr u16 kArtArea = 0x6000;
inline constexpr u16 kKeep = 0x0BAD;          // every colour before
inline constexpr u32 kNoLink = 0x00BAD0BA;    // + 0x38 of the slots from 41 before
inline constexpr u32 kNoParent = 0x00CAFE00;  // + 0x3C of every slot before
inline constexpr u16 kBusy = 0x0444;          // slot 41's type
inline constexpr u32 kBusySlot = 41;
inline constexpr u16 kOwnLine = 0x60;         // the enemy's own line: line 3
inline constexpr u32 kTargetSlot = 3;
// The cartridge's words in the attack routines' area read as their address.
inline constexpr u32 kPatternFrom = 0x00F000, kPatternTo = 0x011000;

struct Cue {
  u16 d0, d1;
  bool operator==(const Cue& o) const { return d0 == o.d0 && d1 == o.d1; }
};
inline std::ostream& operator<<(std::ostream& os, const Cue& c) {
  return os << std::hex << "{cue 0x" << c.d0 << " at 0x" << c.d1 << "}";
}
inline std::vector<Cue> g_cues;

inline u32 load_plc1() {
  g_cues.push_back({(u16)D0, (u16)D1});
  return RTS();
}

// What a case expects of one object: its slot, type, whether it carries the
// prepared object's target link (or `link` when set), and its parent (A4
// unless set).
enum Link { kLinked, kUnlinked };
struct Obj {
  u32 slot;
  u16 type;
  Link link = kLinked;
  u32 parent = 0;  // 0: the acting enemy
  u32 link_to = 0;  // 0: the prepared object's link
};

// A statistic the case raises or lowers: the offset of its pair (words) or
// of its triple's equipped byte (agility), and the two values.
struct Guard {
  u32 loaded_at = 0;  // 0: every statistic equal
  u32 now_at = 0;
  u16 loaded = 0, now = 0;
  bool bytes = false;
};
inline Guard word_guard(u32 pair, u16 loaded, u16 now) {
  return {pair + Pair_Equipped, pair + Pair_InForce, loaded, now, false};
}
inline Guard agility_guard(u8 loaded, u8 now) {
  return {Stats_Agility + Triple_Equipped, Stats_Agility + Triple_InForce, loaded, now, true};
}

enum End { kObjectEnd, kSkipEnd };
struct Expect {
  u16 target;
  u16 action;
  std::map<u32, u16> line2;  // colour n: value; the others kept
  std::map<u32, u16> own;    // the enemy's own line (line 3)
  std::vector<Cue> cues;
  std::vector<Obj> objects;  // the typed slots from 40 (slot 41 stays busy)
  End end = kObjectEnd;
};

// The word the fake cartridge holds at `a` in the routines' area.
inline u16 rom(u32 a) { return (u16)a; }
// `n` words of the cartridge from `a`, as colours from colour `first` on.
inline std::map<u32, u16> from_rom(u32 first, u32 a, u32 n) {
  std::map<u32, u16> out;
  for (u32 i = 0; i < n; i++) out[first + i] = rom(a + 2 * i);
  return out;
}
inline std::map<u32, u16> colours(u32 first, std::vector<u16> words) {
  std::map<u32, u16> out;
  for (u16 w : words) out[first++] = w;
  return out;
}
inline std::map<u32, u16> merged(std::map<u32, u16> a, const std::map<u32, u16>& b) {
  for (auto& [k, v] : b) a[k] = v;
  return a;
}

class AttackRoutineTest : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (u32 a = kPatternFrom; a < kPatternTo; a += 2) cart.w(a, rom(a));
    reattach();
    bkit::Draws::install();
    bkit::Unpack::install();
    m68k_set_double(kLoadPLC1, &load_plc1);
  }

  // The enemy in fighter slot `slot` (6-9) with enemy id `id` choosing
  // `action` at party slot 3, its statistics all 50 but for `guard`.
  void prepare(u16 action, u16 id = 0x40, Guard guard = {}, u32 slot = 7) {
    g_cues.clear();
    bkit::Draws::count = 0;
    for (u32 n = 0; n < 64; n++) {
      u32 o = battle_obj_slot(n);
      for (u32 i = 0; i < BattleObj_Size; i++) wr8(o + i, 0);
      if (n >= 40) {
        wr32(o + BattleObj_Link, kNoLink);
        wr32(o + BattleObj_Owner, kNoParent);
      }
    }
    wr16(battle_obj_slot(kBusySlot), kBusy);
    for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, kKeep);
    bkit::enemy_fighter(slot)
        .routine(0x8003)
        .id(id)
        .w(Fighter_AbilityId, action)
        .w(Fighter_KindVram, kArtArea)
        .w(Fighter_Palette, kOwnLine);
    bkit::Stats stats(rd32(fighter_slot(slot) + Fighter_Stats));
    stats.pair(Stats_Attack, 50, 50).pair(Stats_Defence, 50, 50).pair(Stats_MagicDefence, 50, 50);
    stats.triple(Stats_Agility, 50, 50, 50);
    if (guard.loaded_at) {
      if (guard.bytes)
        stats.b(guard.loaded_at, (u8)guard.loaded).b(guard.now_at, (u8)guard.now);
      else
        stats.w(guard.loaded_at, guard.loaded).w(guard.now_at, guard.now);
    }
    wr16(Battle_Target, kTargetSlot);
    wr16(Battle_Routine, 0x0010);
    A4 = fighter_slot(slot);
    A1 = battle_obj_slot(40);
    wr32(A1 + BattleObj_Link, fighter_slot(kTargetSlot));
  }

  void expect(const Expect& e) {
    const u32 enemy = A4 & 0xFFFFFF;
    EXPECT_EQ(rd16(Battle_Target), e.target) << "target word";
    EXPECT_EQ(rd16(enemy + Fighter_AbilityId), e.action) << "action word";
    for (u32 n = 0; n < 16; n++) {
      auto it = e.line2.find(n);
      EXPECT_EQ(rd16(Palette_Line2 + 2 * n), it == e.line2.end() ? kKeep : it->second)
          << "line 2 colour " << n;
      it = e.own.find(n);
      EXPECT_EQ(rd16(Palette_Buf + kOwnLine + 2 * n), it == e.own.end() ? kKeep : it->second)
          << "own colour " << n;
    }
    for (u32 line : {0u, 1u})
      for (u32 n = 0; n < 16; n++)
        EXPECT_EQ(rd16(Palette_Buf + 32 * line + 2 * n), kKeep) << "line " << line;
    EXPECT_EQ(g_cues, e.cues);
    EXPECT_EQ(rd16(enemy + Fighter_Routine), 0x8001) << "two down at either end";
    EXPECT_EQ(rd16(Battle_Routine), e.end == kSkipEnd ? 0x0016 : 0x0010);
    std::map<u32, const Obj*> by_slot;
    for (const Obj& o : e.objects) by_slot[o.slot] = &o;
    EXPECT_EQ(by_slot.size(), e.objects.size()) << "one object a slot";
    for (u32 n = 40; n < 64; n++) {
      const u32 at = battle_obj_slot(n);
      auto it = by_slot.find(n);
      if (n == kBusySlot) {
        EXPECT_EQ(rd16(at + BattleObj_Type), kBusy) << "the busy slot";
        continue;
      }
      if (it == by_slot.end()) {
        EXPECT_EQ(rd16(at + BattleObj_Type), 0) << "slot " << n << " stays free";
        continue;
      }
      const Obj& o = *it->second;
      EXPECT_EQ(rd16(at + BattleObj_Type), o.type) << "slot " << n;
      const u32 prepared_link = fighter_slot(kTargetSlot);
      const u32 link = o.link == kUnlinked ? (n == 40 ? prepared_link : kNoLink)
                                          : (o.link_to ? o.link_to : prepared_link);
      EXPECT_EQ(rd32(at + BattleObj_Link) & 0xFFFFFF, link) << "slot " << n << "'s link";
      EXPECT_EQ(rd32(at + BattleObj_Owner) & 0xFFFFFF, o.parent ? o.parent : enemy)
          << "slot " << n << "'s parent";
    }
  }
};

}  // namespace atk
