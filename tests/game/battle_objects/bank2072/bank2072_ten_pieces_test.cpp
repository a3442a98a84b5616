// The two ten-piece strike controllers of bank 2072 frame by frame: the
// owner's sprite pieces held once all show frame 0, the start sound once,
// the ten pieces taken from each twin's table, the red pulse of line 1,
// the wait for the last piece, and the whole party's hit hand-over with
// empty places not waited for.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 10, kOwner = 6;
constexpr u32 kSprites = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;
constexpr u16 kOwnerTiles = 0x9000;
constexpr u16 kColour = 0x0006, kTargetColour = 0x0002;

struct Twin {
  const char* name;
  m68k_func* fn;
  u32 table;
  u8 sound_bit;
  u16 tiles;
};
const Twin kTwins[] = {
    {"first", F_02EF0E, TenPieces_PieceTbl, 0x01, 0x0280},
    {"second", F_030FD2, TenPieces2_PieceTbl, 0x20, 0x0300},
};

u32 sprite(u32 i) { return kSprites + AnimSlot_Size * i; }
bool held(u32 i) { return rd8(sprite(i) + AnimSlot_Flags) & 0x08; }
u16 colour(u32 n) { return rd16(Palette_Buf + 0x20 + 2 * n); }

class Bank2072TenPieces : public okit::StagedTest {
 protected:
  // The state every case starts from.
  void prepare() override {
    okit::empty_battle(0xAA);
    okit::attacking_enemy(kOwner, 0x120, kOwnerTiles, 0x20, kSprites, 6);
    for (u32 n = 0; n < 16; n++) {
      wr16(Palette_Buf + 0x20 + 2 * n, kColour);
      wr16(Palette_Target + 0x20 + 2 * n, kTargetColour);
    }
    wr8(Battle_OnceSounds, 0xFF);
    wr8(Sound_Queue, 0);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_LargeAnimRunning, 0);  // the palette steps are made
    for (const Twin& t : kTwins)
      for (u32 e = 0; e < 10; e++) {
        u32 a = t.table + TenPieces_EntrySize * e;
        cart.w(a, (u16)(0x0100 + e));                  // + 0x1C from the low byte
        cart.w(a + 2, (u16)(e % 2 ? 0xFFF0 : 0x0010));  // X offset, signed
        cart.w(a + 4, (u16)(0xFFF8 + e));               // Y offset, signed
        cart.l(a + 6, 0x00FF4400 + 0x40 * (e % 5));
        cart.l(a + 10, 0x00280000 + e);
      }
  }
  static void start(const Twin& t) {
    Obj(kSlot).type(0x0834).flags(0).owner(fighter_slot(kOwner)).w(BattleObj_State, 0x0303);
    run(t);
  }
  static void run(const Twin& t) {
    okit::run_frame(t.fn, battle_obj_slot(kSlot));
  }
  static u16 state() { return rd16(battle_obj_slot(kSlot) + BattleObj_State); }
};

// The hold takes the pieces from the first on and stops at one not on
// frame 0; the pulse and the start sound begin in the frame all six are
// held, and the sound comes once.
TEST_F(Bank2072TenPieces, HoldThenStartSoundOnce) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    prepare();
    wr8(sprite(2) + AnimSlot_Frame, 2);
    start(t);
    EXPECT_TRUE(held(0) && held(1));
    EXPECT_FALSE(held(2) || held(3) || held(4) || held(5));
    EXPECT_EQ(rd8(Battle_OnceSounds), 0) << "the start clears every flag";
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(colour(1), kColour);
    EXPECT_TRUE(Obj(kSlot).flags() & 0x02) << "never drawn";
    EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Vram), kOwnerTiles);
    run(t);
    EXPECT_EQ(rd8(Sound_Queue), 0);
    wr8(sprite(2) + AnimSlot_Frame, 0);
    wr8(sprite(4) + AnimSlot_Frame, 0);
    run(t);
    for (u32 i = 0; i < 6; i++) EXPECT_TRUE(held(i)) << i;
    EXPECT_EQ(rd8(Sound_Queue), 0xCD);
    EXPECT_EQ(rd8(Battle_OnceSounds), t.sound_bit);
    EXPECT_EQ(colour(1), kColour + 2) << "the pulse's first step";
    wr8(sprite(3) + AnimSlot_Frame, 5);  // the hold is not asked again
    for (int f = 0; f < 5; f++) {
      run(t);
      EXPECT_EQ(rd8(Sound_Queue), 0) << f;
    }
  }
}

// On the 12th frame after the hold the ten pieces, each from its table
// entry, in the slots from 40 on; the last one is kept.
TEST_F(Bank2072TenPieces, TenPiecesFromTheTable) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    prepare();
    start(t);
    for (int f = 2; f <= 11; f++) run(t);
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(Obj(40).type(), 0);
    run(t);
    EXPECT_EQ(state(), 4);
    u32 o = battle_obj_slot(kSlot);
    for (u32 e = 0; e < 10; e++) {
      SCOPED_TRACE(e);
      u32 p = battle_obj_slot(40 + e);
      EXPECT_EQ(rd16(p + BattleObj_Type), ObjType_TimedPiece2124);
      EXPECT_EQ(rd8(p + 0x1C), e);
      EXPECT_EQ(rd16(p + BattleObj_X), e % 2 ? 0x110 : 0x130);
      EXPECT_EQ(rd16(p + BattleObj_Y), 0xD8 - 8 + e);
      EXPECT_EQ(rd32(p + BattleObj_Link), 0x00FF4400u + 0x40 * (e % 5));
      EXPECT_EQ(rd32(p + 0x30), 0x00280000u + e);
      EXPECT_EQ(rd16(p + BattleObj_Vram), kOwnerTiles + t.tiles);
      EXPECT_EQ(rd8(p + 0x06), 0);
      EXPECT_EQ(rd32(p + BattleObj_Owner), fighter_slot(kOwner));
    }
    EXPECT_EQ(Obj(50).type(), 0);
    EXPECT_EQ(rd16(o + 0x06), 140);
    EXPECT_EQ(rd32(o + 0x08), battle_obj_slot(49));
  }
}

// The pulse by its counter and phase: one step or two of line 1's red, up
// or back towards the target, and the counter's and phase's changes.
TEST_F(Bank2072TenPieces, RedPulse) {
  struct Case {
    u8 phase, counter;
    u8 counter_after, phase_after;
    u16 colour_after;
  } cases[] = {
      {0, 0, 1, 0, kColour + 2},     {0, 1, 2, 0, kColour},
      {0, 2, 3, 0, kColour - 2},     {0, 4, 5, 0, kColour + 2},
      {0, 6, 0xFF, 1, kColour - 2},  {0, 0xFE, 0xFF, 0, kColour},
      {1, 0, 1, 1, kColour + 4},     {1, 2, 0xFF, 1, kColour - 4},
      {1, 1, 2, 1, kColour},         {1, 0xFE, 0xFF, 1, kColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << +c.phase << ", counter " << +c.counter);
    for (u32 n = 0; n < 16; n++) wr16(Palette_Buf + 0x20 + 2 * n, kColour);
    Obj(kSlot).b(0x04, c.phase).b(0x1C, c.counter);
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(F_03120C);
    EXPECT_EQ(rd8(A4 + 0x1C), c.counter_after);
    EXPECT_EQ(rd8(A4 + 0x04) & 1, c.phase_after);
    for (u32 n = 1; n <= 13; n++) EXPECT_EQ(colour(n), c.colour_after) << n;
    EXPECT_EQ(colour(0), kColour);
    EXPECT_EQ(colour(14), kColour);
    EXPECT_EQ(D0, 0x20u);
  }
}

// From the pieces to the end: the wait for the last piece (checked when a
// pulse cycle ends), the closing pulse, the party's routines once the
// members' countdowns have run out (an empty place's is not waited for),
// the wait for the hit flow, and the release of the sprite pieces.
TEST_F(Bank2072TenPieces, LastPieceThenPartyHitThenEnd) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    prepare();
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s - 1).routine(1).timer(0);
    Fighter(2).timer(4);
    Fighter(4).timer(9);  // an empty place
    start(t);
    for (int f = 2; f <= 12; f++) run(t);
    ASSERT_EQ(state(), 4);
    // The pulse of state 4 ends its cycles with the counter at 0xFF every
    // four frames; the last piece is gone from the sixth frame.
    std::vector<int> pulse_ends;
    int found = 0;
    for (int f = 1; f <= 40 && state() == 4; f++) {
      if (f == 6) wr16(battle_obj_slot(49) + BattleObj_Type, 0);
      u16 before = colour(1);
      run(t);
      if (rd8(battle_obj_slot(kSlot) + 0x1C) == 0xFF && !found) pulse_ends.push_back(f);
      if (!found && (rd8(battle_obj_slot(kSlot) + 0x04) & 0x08)) {
        found = f;
        EXPECT_EQ(colour(1), before - 4) << "that frame's pulse only";
      }
      if (found && f == found + 1) {
        EXPECT_EQ(colour(1), before + 2) << "a red step up";
      }
      if (found && f == found + 2) {
        EXPECT_EQ(colour(1), before);
      }
      if (found && f == found + 3) {
        EXPECT_EQ(colour(1), before - 2) << "a red step back";
        EXPECT_EQ(state(), 8);
      }
    }
    EXPECT_EQ(pulse_ends, (std::vector<int>{3, 7})) << "checked at the ends of pulse cycles";
    EXPECT_EQ(found, 7);
    ASSERT_EQ(state(), 8);
    // Member 2's countdown still runs: nothing is handed over.
    run(t);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    Fighter(2).timer(0);
    run(t);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    run(t);
    EXPECT_EQ(state(), 8) << "the hit flow has not cleared the result";
    for (u32 i = 0; i < 6; i++) EXPECT_TRUE(held(i));
    wr8(Battle_DamageFlags, 0);
    run(t);
    EXPECT_EQ(state(), 14);
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
    run(t);
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    for (u32 i = 0; i < 6; i++) {
      EXPECT_FALSE(held(i)) << i;
      EXPECT_EQ(rd8(sprite(i) + AnimSlot_Flags), 0x01) << "other flag bits kept";
    }
  }
}

}  // namespace
