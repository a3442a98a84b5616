// The enemy attack routines' fixture: an enemy in fighter slot 7 whose
// turn aims at party slot 3, the prepared object in slot 40 with that
// target link, doubles of LoadPLC1 (each cue and its VRAM address noted)
// and of the object end (the object it names noted, the enemy written as
// its parent, the routine word 2 down), and line 2's colours set to a
// marker so every colour a case writes shows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "tests/game/battle/attack_routine_kit.h"
#include "tests/game/battle/battle_kit.h"

namespace ekit {

// The art cue's double, the marker colour, a running object's type and the
// target slot are the later groups' bench's.
using atk::g_cues;
using atk::kArtArea;
using atk::kKeep;
using atk::kLoadPLC1;
using atk::kTargetSlot;
using atk::load_plc1;
inline constexpr u32 kObjectEnd = 0x00D200;
inline constexpr u32 kStaleLink = 0xFF0BAD;  // + 0x38 of every free slot but the prepared one
inline constexpr u32 kEnemySlot = 7;

inline std::vector<u32> g_ends;  // A1 at each object end

inline u32 object_end() {
  g_ends.push_back(A1 & 0xFFFFFF);
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  return RTS();
}

// One case of an attack routine: the action chosen (with the enemy id and
// the boss opening flag), then what the turn leaves: the target word (3 =
// as chosen), the action word, the opening flag, line 2's colours (the
// others keep their marker), the cue (-1 none) to the art area + offset,
// and the objects typed in slot order of their making, each with or
// without the target link; the object end names the last.
struct Obj {
  u32 slot;
  u16 type;
  bool linked = true;
};
struct Case {
  const char* what;
  m68k_func* fn;
  u16 action;
  u16 target_after;
  u16 action_after;
  std::map<u32, u16> colours;
  int cue;
  u16 art_offset;
  std::vector<Obj> objects;
  u16 id = 0x0050;
  u8 opening = 0;
  u8 opening_after = 0;
  std::vector<u32> busy = {};  // object slots already running
};

class EnemyAttackTest : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    m68k_set_double(kLoadPLC1, &load_plc1);
    m68k_set_double(kObjectEnd, &object_end);
  }
  // The enemy in slot 7 choosing `action` at party slot 3, the prepared
  // object in slot 40 (or `prepared`, slots 40 up to it busy), the party
  // in slots 1-5 with character 0 in slot `char0_slot` (0: none).
  void prepare(u8 phase, u16 action, u32 prepared = 40, u32 char0_slot = 2) {
    g_cues.clear();
    g_ends.clear();
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a++) wr8(a, 0);
    for (u32 n = 0; n < 64; n++) wr32(battle_obj_slot(n) + BattleObj_Link, kStaleLink);
    for (u32 n = 40; n < prepared; n++) busy(n);
    for (u32 c = 0; c < 16; c++) wr16(Palette_Line2 + 2 * c, kKeep);
    for (u32 s = 1; s <= 5; s++)
      bkit::Fighter(s).cls((u16)s).id(s == char0_slot ? 1 : s == 3 ? 0x0101 : 0x0004);
    bkit::enemy_fighter(kEnemySlot)
        .routine(0x8003)
        .w(Fighter_AbilityId, action)
        .w(Fighter_KindVram, kArtArea);
    wr8(Battle_ZuvPhase, phase);
    wr16(Battle_Target, kTargetSlot);
    wr16(Battle_Routine, 0x0010);
    A4 = fighter_slot(kEnemySlot);
    A1 = battle_obj_slot(prepared);
    wr32(A1 + BattleObj_Link, fighter_slot(kTargetSlot));
  }
  static void busy(u32 n) { wr16(battle_obj_slot(n) + BattleObj_Type, atk::kBusy); }
  // A case's turn: its action, enemy id and opening flag, its busy slots.
  void prepare_case(const Case& c) {
    prepare(0, c.action);
    for (u32 n : c.busy) busy(n);
    wr16(A4 + Fighter_Id, c.id);
    wr8(Battle_BossOpening, c.opening);
  }
  // Line 2's colours (those not listed keep their marker), and no art cue
  // (`cue` < 0) or the one cue to the art area + `art_offset`.
  static void expect_colours_and_cue(const std::map<u32, u16>& colours, int cue,
                                     u16 art_offset) {
    for (u32 n = 0; n < 16; n++) {
      auto it = colours.find(n);
      EXPECT_EQ(rd16(Palette_Line2 + 2 * n), it == colours.end() ? kKeep : it->second)
          << "colour " << n;
    }
    if (cue < 0) {
      EXPECT_TRUE(g_cues.empty());
    } else {
      ASSERT_EQ(g_cues.size(), 1u);
      EXPECT_EQ(g_cues[0].d0, cue);
      EXPECT_EQ(g_cues[0].d1, kArtArea + art_offset);
    }
  }
  // Runs a table of cases.
  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      prepare_case(c);
      kit::call_routine(c.fn);
      EXPECT_EQ(rd16(Battle_Target), c.target_after);
      EXPECT_EQ(rd16(A4 + Fighter_AbilityId), c.action_after);
      EXPECT_EQ(rd8(Battle_BossOpening), c.opening_after);
      expect_colours_and_cue(c.colours, c.cue, c.art_offset);
      EXPECT_EQ(rd16(A4 + Fighter_Routine), 0x8001) << "two down";
      std::map<u32, const Obj*> made;
      for (const Obj& o : c.objects) made[o.slot] = &o;
      for (u32 n = 40; n < 64; n++) {
        const u32 o = battle_obj_slot(n);
        bool was_busy = false;
        for (u32 b : c.busy) was_busy |= b == n;
        auto it = made.find(n);
        if (was_busy) {
          EXPECT_EQ(rd16(o + BattleObj_Type), atk::kBusy) << "slot " << n;
        } else if (it == made.end()) {
          EXPECT_EQ(rd16(o + BattleObj_Type), 0) << "slot " << n;
        } else {
          EXPECT_EQ(rd16(o + BattleObj_Type), it->second->type) << "slot " << n;
          EXPECT_EQ(rd32(o + BattleObj_Link) & 0xFFFFFF,
                    it->second->linked ? fighter_slot(kTargetSlot) : kStaleLink)
              << "slot " << n;
          EXPECT_EQ(rd32(o + BattleObj_Owner) & 0xFFFFFF, fighter_slot(kEnemySlot))
              << "parent of slot " << n;
        }
      }
      ASSERT_FALSE(c.objects.empty());
      EXPECT_EQ(g_ends, std::vector<u32>{battle_obj_slot(c.objects.back().slot)});
      EXPECT_EQ(rd16(Battle_Routine), 0x0010) << "the object ends the action";
    }
  }
};

}  // namespace ekit

namespace ekit {

// Line 2's colours from colour `first` on, as a case lists them; several
// runs are joined with +.
using atk::colours;
inline std::map<u32, u16> operator+(std::map<u32, u16> a, const std::map<u32, u16>& b) {
  return atk::merged(std::move(a), b);
}

}  // namespace ekit
