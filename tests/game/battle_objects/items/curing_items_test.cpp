// Antidote, MoonDew and RepairKit: what each leaves of the target's status
// and hit points by the owner's ability id and the target's state, their
// pictures and ends; MoonDew's blinking of a down target's panel; RepairKit
// bringing a target other than the actor to its place.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/items/item_kit.h"

namespace {

using ikit::Call;
using okit::Obj;
using skit::owner;

constexpr u32 kTarget = 3;
constexpr u16 kTargetX = 0x0150;

class CuringItems : public ikit::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    target(0, 100, 100);
    wr16(Battle_Target, kTarget);
    wr16(Battle_Actor, skit::kOwnerSlot);
    bkit::Fighter(skit::kOwnerSlot).w(Fighter_WindowX, (u16)-0x40);  // row 17, column 32
    for (u32 k = 0; k < 5; k++) {
      cart.w(MoonDew_PlaceTbl + 2 * k, (u16)(0x0A0 + 0x20 * k));
      cart.w(RepairKit_PlaceTbl + 2 * k, (u16)(0x0A8 + 0x20 * k));
    }
  }
  static void target(u8 status, u16 hp, u16 max) {
    bkit::party_fighter(kTarget, kTarget).x(kTargetX);
    bkit::Stats::character(kTarget).status(status).hp(hp, max);
  }
  static u8 status() { return rd8(CharStats + Stats_Size * kTarget + Stats_Status); }
  static u16 hp() { return rd16(CharStats + Stats_Size * kTarget + Stats_HP); }
};

// ---- Antidote ---------------------------------------------------------------------------
TEST_F(CuringItems, AntidoteCuresByAbilityUnlessDown) {
  struct Case {
    u16 ability;
    u8 before, after;
    bool pictures;
  } cases[] = {
      {15, Status_Poisoned | Status_Paralysed, Status_Paralysed, true},
      {16, Status_Poisoned | Status_Paralysed, Status_Poisoned, true},
      {0, Status_Paralysed | Status_Asleep, Status_Asleep, true},
      {15, Status_Down | Status_Poisoned, Status_Down | Status_Poisoned, false},
      {16, Status_Down2 | Status_Paralysed, Status_Down2 | Status_Paralysed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ability << " " << +c.before);
    okit::clear_slots(0xAA);
    ikit::calls.clear();
    target(c.before, 10, 100);
    wr16(owner() + Fighter_AbilityId, c.ability);
    skit::controller(ikit::kAntidote);
    bool cured_early = false;
    int ended = 0;
    play(60, [&](int n) {
      if (n == 1 && c.pictures) {
        const u16 want_x[3] = {kTargetX - 8, kTargetX + 8, kTargetX};
        const u16 want_y[3] = {0x011C, 0x0110, 0x0104};
        for (u32 k = 0; k < 3; k++) {
          EXPECT_EQ(word(16 + k, BattleObj_X), want_x[k]);
          EXPECT_EQ(word(16 + k, BattleObj_Y), want_y[k]);
          EXPECT_EQ(rd8(battle_obj_slot(16 + k) + BattleObj_Countdown), 0xC4);
        }
      }
      if (n == 1) { EXPECT_EQ((Obj(16).type() & 0x7FFF) == ObjType_AbilityAnim, c.pictures); }
      if (Obj(2).type() != 0) cured_early |= status() != c.before;
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_FALSE(cured_early);
    EXPECT_EQ(ended, 45);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    EXPECT_EQ(status(), c.after);
    EXPECT_EQ(ikit::calls_to(0x03938A).size(), c.pictures ? 1u : 0u);
  }
}

// ---- MoonDew ----------------------------------------------------------------------------
// Ability 17 revives a down target to a quarter of its maximum and leaves
// one that is up alone; any other id gives full hit points either way. A
// revival keeps only bits 0x10 and 0x80 of the status.
TEST_F(CuringItems, MoonDewRevivesOrHeals) {
  skit::anim_script(cart, 0x25D708, {2, 2});
  struct Case {
    u16 ability;
    u8 before;
    u16 max;
    u8 after;
    u16 hp_after;
  } cases[] = {
      {17, Status_Down | Status_Poisoned | Status_Sealed, 83, Status_Sealed | Status_WokeUp, 20},
      {17, Status_Poisoned, 83, Status_Poisoned, 7},
      {18, Status_Down2 | Status_Asleep, 83, 0x00, 83},
      {18, Status_Poisoned, 83, Status_Poisoned, 83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ability << " " << +c.before);
    okit::clear_slots(0xAA);
    target(c.before, 7, c.max);
    wr16(owner() + Fighter_AbilityId, c.ability);
    skit::controller(ikit::kMoonDew);
    int ended = 0;
    std::vector<skit::Sound> sounds = play(30, [&](int n) {
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, 5);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    EXPECT_EQ(status(), c.after);
    EXPECT_EQ(hp(), c.hp_after);
    EXPECT_EQ(sounds.front(), (skit::Sound{1, 0xCD}));
    EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_X), 0x0E0) << "the place of slot 3";
  }
}

// A target down by 0x04 blinks: its panel cleared on shown frames and
// drawn again on blank ones, the owner's name window copied back; one down
// by 0x40 alone neither blinks nor gets 0x80 before the end.
TEST_F(CuringItems, MoonDewBlinksATargetDownBy04) {
  struct Case {
    u8 status;
    std::vector<int> cleared, redrawn;
    bool marked;
  } cases[] = {
      {Status_Down, {1, 3}, {2, 4}, true},
      {Status_Down2, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.status);
    okit::clear_slots(0xAA);
    ikit::calls.clear();
    cart.w(0x25D708, 4);
    for (u32 k = 0; k < 4; k++) {
      u32 rec = skit::take_record();
      cart.w(0x25D708 + 2 + 2 * k, (u16)(rec - 0x25D70A));
      cart.b(rec, {1});
      if (k % 2) cart.b(rec + 1, {0x80});
      else wkit::mapping(cart, rec + 1, (u8)k);
    }
    target(c.status, 0, 40);
    wr16(owner() + Fighter_AbilityId, 18);
    skit::controller(ikit::kMoonDew);
    // Slot 3's place is X 0xE0: panel columns 9-14.
    skit::fill_panel_at_e0();
    wr16(plane_cell(PlaneABuf, 43, 19), 0);
    std::vector<int> cleared;
    bool marked = false, window = false;
    play(10, [&](int n) {
      if (skit::panel_at_e0_cleared()) cleared.push_back(n);
      skit::fill_panel_at_e0();
      window |= rd16(plane_cell(PlaneABuf, 43, 19)) == 0x6000 + 35;
      wr16(plane_cell(PlaneABuf, 43, 19), 0);
      if (Obj(2).type() != 0) marked |= (status() & Status_WokeUp) != 0;
      return Obj(2).type() != 0;
    });
    EXPECT_EQ(cleared, c.cleared);
    std::vector<int> redrawn;
    for (const Call& k : ikit::calls_to(0x008612)) redrawn.push_back(k.run);
    EXPECT_EQ(redrawn, c.redrawn);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(window, c.marked);
    EXPECT_EQ(hp(), 40);
  }
}

// ---- RepairKit --------------------------------------------------------------------------
// A target other than the actor is moved to its place, its figure loaded
// and its panel drawn; the actor itself is left where it is. The pictures
// stand 12 lower unless the target's id word is 8. On run 100: 0x40
// cleared (0x80 set when it was), full hit points, Battle_DamageFlags 0.
TEST_F(CuringItems, RepairKit) {
  struct Case {
    u16 target_slot, id;
    u8 before, after;
    u16 x, pictures_y;
  } cases[] = {
      {3, 0x0004, Status_Down2 | Status_Poisoned, Status_Poisoned | Status_WokeUp, 0x0E8, 0x0114},
      {3, 0x0008, Status_Poisoned, Status_Poisoned, 0x0E8, 0x0108},
      {1, 0x0001, Status_Down2, Status_WokeUp, skit::kOwnerX, 0x0114},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_slot);
    okit::clear_slots(0xAA);
    ikit::calls.clear();
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).w(Fighter_WindowX, (u16)-0x40).stats(CharStats + Stats_Size * 1);
    if (c.target_slot == 3) target(c.before, 1, 90);
    bkit::Fighter(c.target_slot).id(c.id);
    const u32 stats = rd32(fighter_slot(c.target_slot) + Fighter_Stats);
    bkit::Stats(stats).status(c.before).hp(1, 90);
    wr16(Battle_Target, c.target_slot);
    wr8(Battle_DamageFlags, 0xFF);
    wr16(plane_cell(PlaneABuf, 43, 19), 0);
    skit::controller(ikit::kRepairKit);
    int ended = 0;
    play(120, [&](int n) {
      if (n == 1) {
        for (u32 k = 0; k < 3; k++) {
          EXPECT_EQ(word(7 + k, BattleObj_X), c.x);
          EXPECT_EQ(word(7 + k, BattleObj_Y), c.pictures_y);
          EXPECT_EQ(rd8(battle_obj_slot(7 + k) + BattleObj_Countdown), 0xCC);
        }
        EXPECT_EQ(rd16(plane_cell(PlaneABuf, 43, 19)) == 0x6000 + 35, c.target_slot != 1) << "the name window";
      }
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, 100);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    EXPECT_EQ(rd16(fighter_slot(c.target_slot) + Fighter_X), c.x);
    EXPECT_EQ(rd8(stats + Stats_Status), c.after);
    EXPECT_EQ(rd16(stats + Stats_HP), 90);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    const u32 t = fighter_slot(c.target_slot);
    std::vector<Call> moved;
    if (c.target_slot != 1) moved = {{0x00822C, t, 1}, {0x008612, t, 1}};
    std::vector<Call> got;
    for (const Call& k : ikit::calls)
      if (k.addr != 0x03938A) got.push_back(k);
    EXPECT_EQ(got, moved);
  }
}

}  // namespace
