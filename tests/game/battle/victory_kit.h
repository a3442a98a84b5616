// The victory's fixture: the input routine table, the victory window's and
// the drop's texts, item names and the drop step table in the cartridge, a
// party of three standing members (characters 0-2 in slots 1-3), a double
// of the results (input routine 45) that notes its calls, and readers of
// the amounts the window shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle/input_kit.h"

namespace vkit {

inline u16 ch(char c) { return (u16)(0xE680 + c); }
inline u16 digit(u32 d) { return (u16)(0xE7DA + d); }

// Items 1-3 are named "POT", "ELX" and "TNT".
inline constexpr u8 kPotion = 1, kElixir = 2;

class VictoryTest : public bkit::BattleTest {
 protected:
  static inline int results_calls = 0;
  static inline u16 results_routine = 0;
  static inline int full_bag_calls = 0;

  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    cart.text(Victory_Text, "WON").b(Victory_Text + 3, {0xFF});
    cart.text(Victory_ExpText, "XP").b(Victory_ExpText + 2, {0xFF});
    cart.text(Victory_ExpAfterText, "PT").b(Victory_ExpAfterText + 2, {0xFF});
    cart.text(Victory_MoneyAfterText, "MS").b(Victory_MoneyAfterText + 2, {0xFF});
    cart.text(Drop_StoredText1, "GOT").b(Drop_StoredText1 + 3, {0xFF});
    cart.text(Drop_StoredText2, "OK").b(Drop_StoredText2 + 2, {0xFF});
    cart.text(Drop_BagFullText1, "FULL").b(Drop_BagFullText1 + 4, {0xFF});
    cart.text(Drop_BagFullText2, "DROP").b(Drop_BagFullText2 + 4, {0xFF});
    cart.text(Item_Names, "POT").b(Item_Names + 3, {0xFF});
    cart.text(Item_Names + 4, "ELX").b(Item_Names + 7, {0xFF});
    cart.text(Item_Names + 8, "TNT").b(Item_Names + 11, {0xFF});
    const u32 steps[] = {0x003EF6, 0x003E52, 0x003EE6, 0x003DE0, kFullBagStep};
    for (u32 i = 0; i < 5; i++)
      cart.w(Battle_DropStepTbl + 2 * i, (u16)(steps[i] - Battle_DropStepTbl));
    results_calls = 0;
    full_bag_calls = 0;
    m68k_set_double(kResults, [] {
      results_calls++;
      results_routine = rd16(Battle_InputRoutine);
      return RTS();
    });
    // Drop step 4 (the full-bag choice) stands as a double that counts
    // its calls; tests of the choice itself remove it.
    m68k_set_double(kFullBagStep, &full_bag_step);
    bkit::party({0, 1, 2});
    for (u32 id = 0; id < 3; id++) {
      bkit::party_fighter(id + 1, id);
      bkit::Stats::character(id).status(0);
    }
  }
  // One battle frame of the input routines with the pad byte; returns the
  // sound requested in it (0 = none).
  u8 frame(u8 pad = 0) {
    wr8(Sound_Queue, 0);
    wr8(Joypad_Pressed, pad);
    kit::call_routine(F_000AE2);
    return rd8(Sound_Queue);
  }
  // Input routine 31 with the victory window open and these rewards.
  void start_rewards(u16 exp, u16 money) {
    wr16(Battle_Rewards, exp);
    wr16(Battle_Rewards + 2, money);
    wr16(Battle_InputRoutine, 31);
  }
  static std::string digits_at(u32 column, u32 row) {
    std::string s;
    for (u32 c = column; c < 64; c++) {
      u16 v = ikit::cell(PlaneABuf, c, row);
      if (v < digit(0) || v > digit(9)) break;
      s += (char)('0' + (v - digit(0)));
    }
    return s;
  }
  // The window's line 1 and line 2 on plane A (the window 6 rows higher in
  // a vehicle battle).
  static u32 line(u32 n) { return (rd16(Vehicle_Mode) != 0 ? 11 : 17) + 2 * (n - 1); }
  static std::string exp_shown() { return digits_at(20, line(1)); }
  static std::string money_shown() { return digits_at(11, line(2)); }
  // The bag holding `count` potions.
  static void bag(u32 count) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < count ? kPotion : 0);
  }

  static u32 full_bag_step() {
    full_bag_calls++;
    return RTS();
  }

  static constexpr u32 kResults = 0x003F04;      // input routine 45
  static constexpr u32 kFullBagStep = 0x003BEC;  // drop step 4
};

}  // namespace vkit
