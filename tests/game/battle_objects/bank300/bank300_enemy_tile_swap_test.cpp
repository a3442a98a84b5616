// The 300 range's enemy tile swap and cued effect played frame by frame:
// the enemy's tiles 13-18 swapped block by block, the palette cycle with
// its sound child, the phase bits, the closing blocks with the windows'
// save; the cued effect's wait, delay, blinking lists and closing list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_body_kit.h"
#include "tests/game/battle_objects/state_table_kit.h"

namespace {

using namespace b300body;

constexpr u32 kSwap = 40, kCued = 41;
constexpr u16 kSwapTilesVram = b64::kOwnerTiles + 0x01A0;

// A shared-delay list (F_0256AE's form) whose picture i maps to
// `base` + 0x10 i.
void list(kit::FakeCart& cart, u32 at, u8 delay, u8 pictures, u32 base) {
  cart.b(at, {delay, pictures});
  for (u32 i = 0; i < pictures; i++) cart.l(at + 2 + 4 * i, base + 0x10 * i);
}

class EnemyTileSwap : public Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter300({0x0185EC, 0x018B50});
    // The tile list: art tile 5 for two frames, 9 for one.
    cart.b(0x01868E, {2, 2, 1, 5, 9});
    // The colour offsets and the palette cycle: a frame a step, three
    // steps, two colours (0x0A0 + step at offset 2, 0x0B0 + step at 0x1E).
    cart.b(0x018700, {0x02, 0x1E});
    cart.b(0x018702, {1, 3}).w(0x018704, 2);
    for (u16 k = 0; k < 3; k++) cart.w(0x018706 + 2 * k, (u16)(0x0A0 + k)).w(0x01870C + 2 * k, (u16)(0x0B0 + k));
    // The cued effect: lists of 3, 3 and 1 frames a picture, two pictures
    // each; its closing list two single frames, a picture then a hidden
    // frame.
    list(cart, 0x018BFE, 3, 2, 0x2E0100);
    list(cart, 0x018C58, 3, 2, 0x2E0200);
    list(cart, 0x018C98, 1, 2, 0x2E0300);
    cart.b(0x018CD6, {2, 1, 1, 0, 4});
    cart.l(0x018CFA, 0x2E0F00).l(0x018CFE, 0xFFFFFFFF);
  }
  static u32 mapping(u32 n) { return rd32(battle_obj_slot(n) + BattleObj_Mapping); }
  // The frames on which the enemy's tiles 13-18 were sent, with the art
  // tile each came from.
  static std::vector<std::string> blocks() {
    std::vector<std::string> out;
    for (const std::string& c : calls_of("dma")) {
      int f = 0;
      u32 src = 0, dest = 0, words = 0;
      sscanf(c.c_str(), "%d dma %x %x %x", &f, &src, &dest, &words);
      EXPECT_EQ(dest, kSwapTilesVram);
      EXPECT_EQ(words, 0x60u);
      out.push_back(std::to_string(f) + ":" + std::to_string((src - b64::kOwnerArt) / 32));
    }
    return out;
  }
  static bool sprite_held() { return (rd8(kSprite + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0; }
};

TEST_F(EnemyTileSwap, SwapsTheTilesCyclesTheColoursAndClosesOnThePhase) {
  for (u32 r = 0; r < 32; r++)
    for (u32 c = 0; c < 64; c++) wr16(b64::cell_at(c, r), (u16)(r << 8 | c));
  for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 16 * Battle_WindowSaveRow; a++) wr8(a, 0xEE);
  wr8(kSprite + AnimSlot_Frame, 3);  // the enemy's sprite not yet at its first frame
  object(kSwap, 0).loops(0x21);
  std::vector<bool> held;
  int hidden = 0, phase_up = 0;
  const int end = play(
      80, [] { return !alive(kSwap); },
      [&](int f) {
        if (f == 1) {
          wr8(kSprite + AnimSlot_Frame, 0);
          EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "cleared at the set-up";
        }
        if (f == 10) wr8(Battle_AttackPhase, 0x80);  // another object's bit
        if (f == 30) wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) | 0x04));
        if (f >= 1 && !shown(kSwap)) hidden++;
        held.push_back(sprite_held());
        if (f >= 5 && f <= 22) {
          const u16 step = (u16)((f - 5) % 3);
          EXPECT_EQ(rd16(Palette_Buf + 0x22), 0x0A0 + step) << f;
          EXPECT_EQ(rd16(Palette_Buf + 0x3E), 0x0B0 + step) << f;
        }
        if (f == 22) {
          wr16(Palette_Buf + 0x22, 0);
          EXPECT_EQ(rd8(Battle_AttackPhase), 0x80);
        }
        if (f == 23) {
          EXPECT_EQ(rd16(Palette_Buf + 0x22), 0) << "nothing written once the six passes are done";
          EXPECT_EQ(rd8(Battle_AttackPhase), 0x82) << "bit 1 raised, the other bits kept";
          phase_up = f;
        }
      });
  EXPECT_EQ(blocks(), (std::vector<std::string>{"2:5", "3:5", "4:9", "31:18", "35:12"}))
      << "a block each frame of the list, none when it runs out; the closing blocks four frames apart";
  EXPECT_EQ(phase_up, 23);
  EXPECT_EQ(end, 35);
  EXPECT_EQ(hidden, end) << "never drawn";
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{2});
  for (int f = 1; f <= end; f++) EXPECT_EQ(held[f - 1], f >= 2 && f < end) << f;
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);

  const u32 child = battle_obj_slot(32);
  EXPECT_EQ(rd16(child) & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(child + RepeatSound_Interval), 8);
  EXPECT_EQ(rd8(child + RepeatSound_Count), 6);
  EXPECT_EQ(rd8(child + RepeatSound_Id), 0xDB);

  // Plane A's rows 4-14 in the windows' save; rows 3 and 15 not.
  for (u32 r = 3; r <= 15; r++)
    for (u32 c = 0; c < 40; c++) {
      const u16 want = (r >= 4 && r <= 14) ? (u16)(r << 8 | c) : 0xEEEE;
      ASSERT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c), want) << c << ", " << r;
    }
}

TEST_F(EnemyTileSwap, CuedEffectWaitsForTheCueBlinksAndHoldsUntilPhaseTwo) {
  wr8(Battle_AttackCue, 2);  // a free side, not the cue
  object(kCued, 1).loops(0);
  std::vector<bool> shown_at;
  std::vector<u32> maps;
  std::vector<u16> states;
  const int end = play(
      100, [] { return !alive(kCued); },
      [&](int f) {
        if (f == 3) wr8(Battle_AttackCue, 1);
        if (f == 33) wr8(Battle_AttackPhase, 6);  // bit 1 with another one
        if (f == 40) wr8(Battle_AttackPhase, 2);
        shown_at.push_back(shown(kCued));
        maps.push_back(mapping(kCued));
        states.push_back(rd16(battle_obj_slot(kCued) + BattleObj_State));
      });
  EXPECT_EQ(sound_frames(0xCD), std::vector<int>{17}) << "14 frames from the one that sees the cue";
  auto shown_when = [&](int f) { return shown_at[f - 1]; };
  for (int f = 1; f <= 17; f++) EXPECT_FALSE(shown_when(f)) << f;
  // The first list (two pictures of three frames) and the second, shown
  // for two frames of each picture's three, until the phase reads 2.
  for (int f = 18; f <= 23; f++) EXPECT_EQ(shown_when(f), (f - 18) % 3 != 2) << f;
  EXPECT_EQ(states[23 - 1], 0);
  EXPECT_EQ(states[24 - 1], 4);
  EXPECT_EQ(maps[24 - 1], 0x2E0200u);
  for (int f = 24; f <= 40; f++) EXPECT_EQ(shown_when(f), (f - 24) % 3 != 2) << f;
  EXPECT_EQ(states[40 - 1], 4) << "a phase of 6 is not 2";
  // The third list, shown, eight times over; the closing list.
  EXPECT_EQ(states[41 - 1], 8);
  for (int f = 41; f <= 56; f++) {
    EXPECT_TRUE(shown_when(f)) << f;
    EXPECT_EQ(maps[f - 1], 0x2E0300u + 0x10 * ((f - 41) % 2)) << f;
  }
  EXPECT_EQ(states[57 - 1], 12);
  EXPECT_EQ(maps[57 - 1], 0x2E0F00u);
  EXPECT_TRUE(shown_when(57));
  EXPECT_FALSE(shown_when(58)) << "the closing list's negative long";
  EXPECT_EQ(end, 59);
}

// The first list plays as many times as the slot's loop count says (0 and
// 1 both once); the second from the frame after.
TEST_F(EnemyTileSwap, CuedEffectFirstListPlaysByTheLoopCountLeftInTheSlot) {
  const struct {
    u8 loops;
    int second_list;
  } cases[] = {{0, 24}, {1, 24}, {2, 30}, {0x80, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loops);
    restage300();
    wr8(Battle_AttackCue, 1);
    wr8(Battle_AttackPhase, 0);
    object(kCued, 1).loops(c.loops);
    int second = 0;
    play(
        60, [&] { return second != 0; },
        [&](int f) {
          if (rd16(battle_obj_slot(kCued) + BattleObj_State) == 4) second = f;
        });
    EXPECT_EQ(second, c.second_list - 3) << "the cue seen on the first frame";
  }
}

// The tile swap's raised bit is the phase the cued effect waits for: with
// the enemy's cue at 1, the effect holds in its second list until the
// swap's colours are done.
TEST_F(EnemyTileSwap, CuedEffectLeavesItsSecondListWhenTheSwapsColoursAreDone) {
  wr8(Battle_AttackCue, 1);
  object(kSwap, 0);
  object(kCued, 1).loops(0);
  int third = 0;
  play(
      60, [&] { return third != 0; },
      [&](int f) {
        if (rd16(battle_obj_slot(kCued) + BattleObj_State) == 8) third = f;
      });
  EXPECT_EQ(third, 22) << "the swap raises the phase in frame 22; the effect, a slot above, sees it then";
}

// A state the routines do not have goes through their own state tables.
TEST_F(EnemyTileSwap, UnknownStatesGoThroughTheStateTables) {
  okit::expect_state_through_table(F_0185EC, object(kSwap, 0), 0x018618, 16);
  okit::expect_state_through_table(F_018B50, object(kSwap, 1), 0x018B78, 16);
}

}  // namespace
