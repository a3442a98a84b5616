// The 300 range's plane-drawn body attacks played frame by frame: where a
// body picture lands, the one-list body object with the single flash, the
// two-list body object with the double flash, the lists' pass count left
// in + 0x05 by a slot's earlier object, and the states the routines do
// not list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_body_kit.h"

namespace {

using namespace b300body;

constexpr u32 kBody = 40, kFlash = 41;

// A body list (F_025480's form): a duration per picture; picture i's map
// at `maps` + 0x10 i.
void body_list(kit::FakeCart& cart, u32 at, std::initializer_list<u8> durations, u32 maps) {
  cart.b(at, {(u8)durations.size()});
  u32 a = at + 1;
  for (u8 d : durations) cart.b(a++, {d});
  a = (a + 1) & ~1u;
  for (u32 i = 0; i < durations.size(); i++) cart.l(a + 4 * i, maps + 0x10 * i);
}

std::vector<std::string> unpacks(const std::vector<std::pair<int, u32>>& frames_maps) {
  std::vector<std::string> out;
  char buf[32];
  for (auto [f, m] : frames_maps) {
    snprintf(buf, sizeof buf, "%d unpack %06X", f, m);
    out.push_back(buf);
  }
  return out;
}

class Bank300BodyMap : public Bank300Test {
 protected:
  static bool shown(u32 n) { return !(Obj(n).flags() >> BattleObjFlag_Hidden & 1); }
  static u16 target_routine() { return rd16(fighter_slot(kTarget) + Fighter_Routine); }
};

TEST_F(Bank300BodyMap, APictureStandsTwoRowsAboveTheBodysFloorCentredOnTheOwner) {
  struct Case {
    u16 w, h;
    u32 col0, row0;  // the block's top-left cell for the owner at X 0x120
  } cases[] = {{10, 8, 15, 5}, {6, 4, 17, 9}};
  enter300({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    restage300();
    Obj(kBody).owner(fighter_slot(kOwner));
    A4 = battle_obj_slot(kBody);
    A0 = 0x2E0040;
    setw(D1, c.w);
    setw(D2, c.h);
    kit::call_routine(F_01706E);
    EXPECT_EQ(calls_of("unpack"), std::vector<std::string>{"0 unpack 2E0040"});
    for (u32 r = c.row0 - 1; r <= 13; r++)
      for (u32 col = c.col0 - 1; col <= c.col0 + c.w; col++) {
        bool in = r >= c.row0 && r <= 12 && col >= c.col0 && col < c.col0 + c.w;
        u16 want = in ? (u16)(0xB000 + c.w * (r - c.row0) + (col - c.col0)) : 0x0123;
        ASSERT_EQ(cell(col, r), want) << col << "," << r;
      }
    EXPECT_EQ(A4, battle_obj_slot(kBody));
  }
}

// The one-list body object (slot 40) with the single flash (slot 41),
// the enemy's sprite reaching its first frame after two frames.
TEST_F(Bank300BodyMap, OneListBodyWaitsForTheFlashThenRestsTheBodyAndHandsTheDamageOver) {
  body_list(cart, BodyMapAtk_List, {2, 2, 2, 2}, 0x2E0000);
  enter300({0x016FC8, 0x017134});
  object(kBody, 0);
  object(kFlash, 1);
  wr8(kSprite + AnimSlot_Frame, 3);
  std::vector<int> flash_shown, held_frames;
  std::string phases;
  int struck = 0, handed = 0, flash_end = 0;
  u32 flash_mapping = 0;
  int end = play(
      80, [] { return !alive(kBody); },
      [&](int f) {
        if (f == 2) wr8(kSprite + AnimSlot_Frame, 0);
        if (f == 1) {
          EXPECT_EQ(rd8(Battle_HitShown), 0) << "cleared by the flash's set-up";
          EXPECT_FALSE(shown(kBody));
          EXPECT_FALSE(shown(kFlash));
        }
        phases += (char)('0' + rd8(Battle_AttackPhase));
        if (alive(kFlash) && shown(kFlash)) {
          flash_shown.push_back(f);
          flash_mapping = rd32(battle_obj_slot(kFlash) + BattleObj_Mapping);
          EXPECT_EQ(rd16(battle_obj_slot(kFlash) + BattleObj_X), kOwnerX);
          EXPECT_EQ(rd16(battle_obj_slot(kFlash) + BattleObj_Y), 0x00D8);
        }
        if (!flash_end && !alive(kFlash)) flash_end = f;
        if (held()) held_frames.push_back(f);
        if (!struck && target_routine() == 5) {
          struck = f;
          EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 12);
        }
        if (!handed && target_routine() == 12) {
          handed = f;
          EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
        }
        EXPECT_FALSE(shown(kBody)) << f;
      });
  EXPECT_EQ(end, 38) << "three frames after the hand-over at 35";
  EXPECT_EQ(calls_of("unpack"),
            unpacks({{3, 0x2E0000}, {4, 0x2E0000}, {5, 0x2E0010}, {6, 0x2E0010}, {7, 0x2E0020},
                     {8, 0x2E0020}, {9, 0x2E0030}, {10, 0x2E0030}, {31, BodyMapAtk_ClosingMap}}))
      << "nothing drawn in the step the list ends; the last picture stays until the flash's 2";
  EXPECT_EQ(calls_of("draw"), std::vector<std::string>{"35 draw 206E6A 10x10"});
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{3});
  EXPECT_EQ(calls_of("hit2C"), std::vector<std::string>{"7 hit2C"});
  EXPECT_EQ(phases.substr(0, 30), std::string(6, '0') + std::string(23, '1') + "2");
  EXPECT_EQ(flash_shown, (std::vector<int>{7, 8, 11, 12}));
  EXPECT_EQ(flash_mapping, HitFlash_Mapping1);
  EXPECT_EQ(flash_end, 30);
  EXPECT_EQ(struck, 7);
  EXPECT_EQ(handed, 35) << "the body at rest, then the target's countdown already out";
  ASSERT_FALSE(held_frames.empty());
  EXPECT_EQ(held_frames.front(), 3);
  EXPECT_EQ(held_frames.back(), 34) << "let go with the body at rest";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  for (u32 r = 5; r <= 12; r++)
    for (u32 c = 15; c <= 24; c++) ASSERT_EQ(cell(c, r), 0xB000 + 10 * (r - 5) + (c - 15)) << c << "," << r;
}

// The two-list body object (slot 40) with the double flash (slot 41): the
// lists and the closing pose straight through, the double flash on its
// own schedule, leaving the phase alone.
TEST_F(Bank300BodyMap, TwoListBodyRunsStraightThroughBesideTheDoubleFlash) {
  body_list(cart, BodyMapAtk2_List1, {1, 1, 1, 1}, 0x2E0000);
  body_list(cart, BodyMapAtk2_List2, {2, 2}, 0x2E1000);
  enter300({0x016D1C, 0x016E9E});
  object(kBody, 0);
  object(kFlash, 1);
  std::vector<int> flash_shown, struck, handed;
  std::vector<std::pair<int, u32>> flash_mappings;
  int body_end = 0;
  u16 was = 0;
  int end = play(
      100, [] { return !alive(kFlash); },
      [&](int f) {
        if (alive(kFlash) && shown(kFlash)) {
          flash_shown.push_back(f);
          u32 m = rd32(battle_obj_slot(kFlash) + BattleObj_Mapping);
          if (flash_mappings.empty() || flash_mappings.back().second != m) flash_mappings.push_back({f, m});
        }
        u16 r = target_routine();
        if (r == 5 && rd16(fighter_slot(kTarget) + Fighter_Timer) == 12) struck.push_back(f);
        if (r == 12 && was != 12) handed.push_back(f);
        was = r;
        if (!body_end && !alive(kBody)) body_end = f;
      });
  EXPECT_EQ(calls_of("unpack"),
            unpacks({{1, 0x2E0000}, {2, 0x2E0010}, {3, 0x2E0020}, {4, 0x2E0030}, {5, 0x2E1000},
                     {6, 0x2E1000}, {7, 0x2E1010}, {8, 0x2E1010}, {9, BodyMapAtk2_ClosingMap}}))
      << "the second list's first picture and the closing pose in the steps the lists end";
  EXPECT_EQ(calls_of("draw"), std::vector<std::string>{"13 draw 206E6A 10x10"});
  EXPECT_EQ(sound_frames(0xD6), (std::vector<int>{1, 5}));
  EXPECT_EQ(sound_frames(0xBA), (std::vector<int>{3, 39}));
  EXPECT_TRUE(calls_of("hit2C").empty());
  EXPECT_EQ(struck, (std::vector<int>{3, 39}));
  EXPECT_EQ(handed, std::vector<int>{15}) << "once the first reaction's countdown has run out";
  EXPECT_EQ(body_end, 18);
  EXPECT_EQ(end, 62) << "59 steps after the first flash";
  EXPECT_EQ(flash_shown, (std::vector<int>{3, 4, 7, 8, 39, 40, 43, 44}));
  EXPECT_EQ(flash_mappings,
            (std::vector<std::pair<int, u32>>{{3, HitFlash_Mapping1}, {39, HitFlash_Mapping2}}));
  EXPECT_EQ(rd8(Battle_AttackPhase), 1) << "the double flash never writes the phase";
  EXPECT_FALSE(held());
}

// + 0x05 is not set by these routines, F_012618 or the allocator: the
// first list plays as many passes as the slot's earlier object left there
// (0, 1 and 0x80 up: once), the strike signalled in each; the second list
// always once.
TEST_F(Bank300BodyMap, FirstListPlaysThePassesTheSlotsEarlierObjectLeft) {
  struct Case {
    u8 left;
    int passes;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {0x80, 1}, {0x81, 1}, {0xFF, 1}};
  body_list(cart, BodyMapAtk2_List1, {1, 1, 1}, 0x2E0000);
  body_list(cart, BodyMapAtk2_List2, {1}, 0x2E1000);
  enter300({0x016D1C});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    restage300();
    okit::clear_slots(0xA5);  // an earlier object's bytes in every slot
    object(kBody, 0).loops(c.left);
    std::vector<int> signals;
    play(
        4 * c.passes + 4, [] { return false; },
        [&](int f) {
          if (rd8(Battle_AttackPhase) == 1) signals.push_back(f);
          wr8(Battle_AttackPhase, 0);
        });
    std::vector<int> want;
    for (int p = 1; p <= c.passes; p++) want.push_back(3 * p);
    EXPECT_EQ(signals, want);
    const int second = 3 * c.passes + 1;
    EXPECT_EQ(calls_of("unpack").size(), (size_t)(3 * c.passes + 2));
    EXPECT_EQ(calls_of("unpack").back(), std::to_string(second + 1) + " unpack 2074B0")
        << "the second list once, then the closing pose";
    EXPECT_EQ(rd8(battle_obj_slot(kBody) + BattleObj_Loops), 0);
  }
}

// A state word the routine does not list goes to its state table plus
// the state.
u32 reached = 0;
u32 table_entry() {
  reached = A4;
  return RTS();
}

TEST_F(Bank300BodyMap, UnlistedStatesGoThroughTheStateTable) {
  struct Case {
    m68k_func* routine;
    u32 table;
  } cases[] = {{F_016FC8, BodyMapAtk_StateTbl},
               {F_016D1C, BodyMapAtk2_StateTbl},
               {F_016E9E, DoubleFlash_StateTbl},
               {F_0169C6, LineShakeAtk_StateTbl},
               {F_0171D0, PhasedEffect_StateTbl}};
  for (const Case& c : cases) types.routine(c.table + 0x20, &table_entry, "test state");
  enter300({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    reached = 0;
    Obj(40).type(0x812C).w(BattleObj_Step, 0x20).owner(fighter_slot(kOwner));
    A4 = battle_obj_slot(40);
    kit::call_routine(c.routine);
    EXPECT_EQ(reached, battle_obj_slot(40));
  }
}

}  // namespace
