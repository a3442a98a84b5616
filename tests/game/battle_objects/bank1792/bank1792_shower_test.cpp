// Bank 1792's falling shower: the shower object's pairs of falling objects
// (random acceleration and curve, the table filling up), its end at frame
// 70; a falling object's fall, drift, zone test and end, and the wait byte
// that the last live object in slot order leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::log;
using b17::note;
using b17::only;
using okit::Obj;

// The random words the shower draws, in turn.
std::vector<u16> randoms;
size_t next_random = 0;
u32 rng() {
  setw(D0, randoms[next_random++ % randoms.size()]);
  return RTS();
}
// The child set-up, noted with the slot it sets up.
u32 child_setup() {
  note("child %u", (A1 - Battle_ObjectSlots) / BattleObj_Size);
  m68k_set_double(0x024A20, nullptr);
  const u32 r = F_024A20();
  m68k_set_double(0x024A20, &child_setup);
  return r;
}
// The falling objects' script: it ends at the call `anim_ends` of each
// object (counted in its frame word + 6, which the real stepper keeps).
u16 anim_ends = 1000;
u32 animate() {
  const u16 n = (u16)(rd16(A4 + BattleObj_AnimFrame) + 1);
  wr16(A4 + BattleObj_AnimFrame, n);
  if (n >= anim_ends) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}

constexpr s16 kZoneLimits[8] = {0x90, 0xA8, 0xC0, 0xD8, 0xF0, 0x108, 0x120, 0x138};
// Zone k leads to the first run's entry k (Bank1792_FanOutTbl1): party
// slots 1; 1, 2; 2, 3; 2; 2, 4; 3; 3, 5; 4.
constexpr u32 kEntries[9] = {0x027E4E, 0x027E58, 0x027E6C, 0x027E80, 0x027E8A,
                             0x027E9E, 0x027EA8, 0x027EBC, 0x027EC6};

class Bank1792Shower : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    randoms = {0};
    next_random = 0;
    anim_ends = 1000;
    m68k_set_double(0x04239E, &rng);
    m68k_set_double(0x024A20, &child_setup);
    m68k_set_double(0x037F10, &animate);
    for (u32 i = 0; i < 16; i++) cart.w(Shower_AccelTbl + 2 * i, (u16)(0x10 * i - 0x80));
    for (u32 c = 0; c < 8; c++) cart.b(Shower_CurveStarts + c, {(u8)(4 * c)});
    for (u32 i = 0; i < 80; i++) cart.b(Shower_FallSteps + i, {(u8)(i < 8 ? 0 : 0x10 + i)});
    for (u32 k = 0; k < 8; k++) cart.w(Shower_ZoneLimits + 2 * k, (u16)kZoneLimits[k]);
    for (u32 k = 0; k < 9; k++)
      cart.w(Bank1792_FanOutTbl1 + 2 * k, (u16)(kEntries[k] - Bank1792_FanOutTbl1));
  }
  // A falling object in slot n as the shower leaves it, not yet run.
  static Obj falling(u32 n, u16 curve, u16 accel, u16 x) {
    return Obj(n)
        .type(ObjType_FallingObject)
        .flags(1 << BattleObjFlag_Hidden)
        .x(x)
        .y(200)
        .w(Fall_Curve, curve)
        .w(Fall_Accel, accel);
  }
  static void run(u32 n) {
    A4 = battle_obj_slot(n);
    kit::call_routine(F_027D42);
  }
};

TEST_F(Bank1792Shower, MakesTwoAFrameForFiftyNineFramesAndEndsAtSeventy) {
  // Random pairs: (acceleration index, curve) = (3, 5) then (12, 2).
  randoms = {0x0033, 0x00F5, 0x004C, 0xFF0A};
  std::vector<int> made(80, 0);
  attack(2028).x(0x0120).y(0x0098).vram(0x2000);
  const int ended = play(F_027C80, 80, [&](int f) {
    made[f] = (int)std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
      return l.rfind(std::to_string(f) + " child", 0) == 0;
    });
    EXPECT_EQ(rd8(Battle_AttackPhase), f == 70 ? 0xFF : 0) << f;
  });
  EXPECT_EQ(ended, 70);
  for (int f = 1; f <= 70; f++) EXPECT_EQ(made[f], f <= 59 ? 2 : 0) << f;
  EXPECT_EQ(only("sound"), (std::vector<std::string>{"1 sound ED"}));
  EXPECT_EQ(only("behind"), (std::vector<std::string>{"1 behind"}));
  EXPECT_EQ(only("front"), (std::vector<std::string>{"70 front"}));
  EXPECT_TRUE(rd8(battle_obj_slot(b17::kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  // The first pair, in slots 2 and 3: placed from the shower, Y 200, tiles
  // 0x180 on, each with its own draw.
  const u32 first = battle_obj_slot(2), second = battle_obj_slot(3);
  EXPECT_EQ(rd16(first + BattleObj_Type), ObjType_FallingObject);
  EXPECT_EQ(rd32(first + BattleObj_Script), Shower_FallScript);
  EXPECT_EQ(rd16(first + BattleObj_X), 0x0120);
  EXPECT_EQ(rd16(first + BattleObj_Y), 200);
  EXPECT_EQ(rd16(first + BattleObj_Vram), 0x2180);
  EXPECT_EQ(rd8(first + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd16(first + Fall_Accel), (u16)(0x10 * 3 - 0x80));
  EXPECT_EQ(rd16(first + Fall_Curve), 5);
  EXPECT_EQ(rd16(second + Fall_Accel), (u16)(0x10 * 12 - 0x80));
  EXPECT_EQ(rd16(second + Fall_Curve), 2);
}

TEST_F(Bank1792Shower, AFullTableTakesTheLastSlotAndWritesNothingPastIt) {
  // 118 falling objects and nothing frees them: the table fills and the
  // allocator hands out slot 63 again and again.
  const u32 past = BattleObj_LastSlot + BattleObj_Size;
  for (u32 a = past; a < past + 0x1C0; a++) wr8(a, 0xA5);
  attack(2028);
  EXPECT_EQ(play(F_027C80, 80), 70);
  for (u32 n = 2; n < 64; n++)
    if (n != b17::kSlot) {
      EXPECT_EQ(rd16(battle_obj_slot(n)), ObjType_FallingObject) << n;
    }
  const std::vector<std::string> children = only("child");
  EXPECT_EQ(children.size(), 118u);
  EXPECT_EQ(children.back(), "59 child 63");
  for (u32 a = past; a < past + 0x1C0; a++) {
    ASSERT_EQ(rd8(a), 0xA5) << std::hex << a;
  }
}

TEST_F(Bank1792Shower, FallsDriftsQuadraticallyAndEndsWithItsScript) {
  anim_ends = 6;
  falling(30, 2, 0xFFFD, 0x0100);  // curve 2 starts at fall step 8
  std::vector<u16> ys, xs;
  int ended = 0;
  for (int f = 1; f <= 10 && !ended; f++) {
    wr8(Battle_ChildWait, 0);
    run(30);
    ys.push_back(rd16(battle_obj_slot(30) + BattleObj_Y));
    xs.push_back(rd16(battle_obj_slot(30) + BattleObj_X));
    if (rd16(battle_obj_slot(30)) == 0) {
      ended = f;
      EXPECT_EQ(rd8(Battle_ChildWait), 0);
    } else {
      EXPECT_EQ(rd8(Battle_ChildWait), 0xFF) << f;
    }
  }
  EXPECT_EQ(ended, 6);
  const u32 o = battle_obj_slot(30);
  EXPECT_FALSE(rd8(o + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  EXPECT_EQ(rd16(o + Fall_Curve), 8);  // the start index from now on
  EXPECT_EQ(rd16(o + Fall_Frames), 6);
  // Fall steps 8, 9, ... = 0x18, 0x19, ...; the speed -3, -6, -9, ...
  std::vector<u16> want_y, want_x;
  u16 y = 200, x = 0x100;
  s16 speed = 0;
  for (int f = 0; f < 6; f++) {
    y = (u16)(y + 0x18 + f);
    speed = (s16)(speed - 3);
    x = (u16)(x + speed);
    want_y.push_back(y);
    want_x.push_back(x);
  }
  EXPECT_EQ(ys, want_y);
  EXPECT_EQ(xs, want_x);
}

struct ZoneCase {
  const char* what;
  u16 curve;
  u16 x;
  u16 y;
  std::vector<std::string> flinches;
};

TEST_F(Bank1792Shower, ZoneTestStrikesTheFirstZoneBeyondXOnce) {
  // Curve 3 (start index 12) falls 0x1C, 0x1D, ... a frame: from Y 200 it
  // is at 228, then 257 (the second frame tests); from Y 100 it reaches
  // 250 in the fifth. Curve 7 starts at index 28.
  const ZoneCase cases[] = {
      {"left of every limit: zone 0", 3, 0x0050, 200, {"2 flinch 1"}},
      {"equal to zone 1's limit: zone 2", 3, 0x00A8, 200, {"2 flinch 2", "2 flinch 3"}},
      {"just left of zone 4's limit", 3, 0x00EF, 200, {"2 flinch 2", "2 flinch 4"}},
      {"right of every limit: nobody", 3, 0x0140, 200, {}},
      {"start index 28: never", 7, 0x0050, 200, {}},
      {"above Y 240 until the fifth frame", 3, 0x00B0, 100, {"5 flinch 2", "5 flinch 3"}},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    falling(30, c.curve, 0, c.x).y(c.y);
    for (int f = 1; f <= 7; f++) {
      log.frame = f;
      run(30);
    }
    EXPECT_EQ(only("flinch"), c.flinches);
    const bool down = rd8(battle_obj_slot(30) + BattleObj_Progress) & 1;
    EXPECT_EQ(down, !c.flinches.empty());
    if (!c.flinches.empty()) {
      const u32 first = std::stoul(c.flinches[0].substr(c.flinches[0].rfind(' ') + 1));
      EXPECT_EQ(rd16(fighter_slot(first) + Fighter_Routine), 5);
      EXPECT_EQ(rd16(fighter_slot(first) + Fighter_Timer), 14);
    }
  }
}

TEST_F(Bank1792Shower, TwoObjectsInOneZoneRestartTheCountdown) {
  falling(30, 3, 0, 0x0050).y(230);
  falling(31, 3, 0, 0x0050).y(230);
  log.frame = 1;
  run(30);
  wr16(fighter_slot(1) + Fighter_Timer, 9);  // the reaction runs down
  run(31);
  EXPECT_EQ(only("flinch"), (std::vector<std::string>{"1 flinch 1", "1 flinch 1"}));
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 14);
}

TEST_F(Bank1792Shower, TheWaitByteReadsZeroWhenTheHighestLiveObjectEnded) {
  // Slot 10 falls on; slot 11's script ends in the second pass. After that
  // pass the wait byte reads 0 though slot 10 still falls; the next pass
  // raises it again.
  falling(10, 0, 0, 0x0140);
  falling(11, 0, 0, 0x0140);
  anim_ends = 1000;
  run(10);
  run(11);
  EXPECT_EQ(rd8(Battle_ChildWait), 0xFF);
  run(10);
  wr16(battle_obj_slot(11) + BattleObj_AnimFrame, 999);
  run(11);
  EXPECT_EQ(rd16(battle_obj_slot(11)), 0);
  EXPECT_NE(rd16(battle_obj_slot(10)), 0);
  EXPECT_EQ(rd8(Battle_ChildWait), 0);
  run(10);
  EXPECT_EQ(rd8(Battle_ChildWait), 0xFF);
}

}  // namespace
