// The weapon objects: the pictures each makes on its first run, the run on
// which it holds its owner (step 13 and the owner's countdown) and the
// countdown it goes on with; FlameSword's end, DreamRod's sleep on the hit
// enemies, LumoRod's hit objects and palette copy, MoonSlashr's crescents
// and DuskTorch's grid of fires.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/game/battle_objects/items/item_kit.h"

namespace {

using okit::Obj;
using skit::owner;

class WeaponObjects : public ikit::ItemTest {};

// ---- the hold ---------------------------------------------------------------------------
TEST_F(WeaponObjects, HoldRunAndCountdowns) {
  struct Case {
    u16 type;
    int hold_run;
    u16 owner_timer, next;
  } cases[] = {
      {ikit::kFlameSword, 22, 20, 20}, {ikit::kThundrClaw, 13, 38, 38}, {ikit::kTorndDaggr, 13, 30, 30},
      {ikit::kLumoRod, 16, 24, 25},    {ikit::kDynamite, 7, 20, 20},    {ikit::kDuskTorch, 19, 58, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type);
    okit::clear_slots(0xAA);
    wkit::enemies({0x1A0, 0, 0, 0});
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).timer(0x5555);
    skit::controller(c.type);
    int held = 0;
    play(80, [&](int n) {
      if (rd16(owner() + Fighter_Step) == ItemStep_Hold) {
        held = n;
        EXPECT_EQ(rd16(owner() + Fighter_Timer), c.owner_timer);
        EXPECT_EQ(word(2, BattleObj_Countdown), c.next);
        EXPECT_EQ(word(2, BattleObj_Step), 1);
      }
      return held == 0;
    });
    EXPECT_EQ(held, c.hold_run);
  }
}

// ---- the pictures -----------------------------------------------------------------------
struct Piece {
  u32 slot;
  u16 x, y, vram;
  u32 script;
  u16 start;
  bool operator==(const Piece& o) const {
    return slot == o.slot && x == o.x && y == o.y && vram == o.vram && script == o.script && start == o.start;
  }
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << std::hex << "{slot " << std::dec << p.slot << std::hex << " x " << p.x << " y " << p.y << " vram " << p.vram
            << " script " << p.script << " start " << p.start << "}" << std::dec;
}
std::vector<Piece> pieces() {
  auto word = [](u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); };
  std::vector<Piece> out;
  for (u32 s = 3; s < 40; s++)
    if ((Obj(s).type() & 0x7FFF) == ObjType_AbilityAnim)
      out.push_back({s, word(s, BattleObj_X), word(s, BattleObj_Y), word(s, BattleObj_Vram),
                     rd32(battle_obj_slot(s) + BattleObj_Script), word(s, BattleObj_Countdown)});
  return out;
}

TEST_F(WeaponObjects, FirstRunPictures) {
  const u16 x = skit::kOwnerX;
  struct Case {
    u16 type;
    m68k_func* fn;
    std::vector<Piece> want;
  } cases[] = {
      {ikit::kFlameSword, F_03CF94,
       {{7, x, 0x0100, 0xA080, 0x25B62E, 0xBB00},
        {16, x, 0x00D8, 0xA7C0, 0x25D9B6, 0x000A},
        {17, x, 0x00D8, 0x9E80, 0x25B242, 0x001D},
        {18, x, 0x00D8, 0x9B80, 0x25AF70, 0xBE15}}},
      {ikit::kThundrClaw, F_03D07A, {{7, x, 0x0100, 0x9B80, 0x25B62E, 0xBB00}, {16, x, 0x00D8, 0xA2C0, 0x25DD1C, 0xCE02}}},
      {ikit::kTorndDaggr, F_03D0FE, {{7, x, 0x0100, 0x9B80, 0x25B62E, 0xBB00}, {16, x, 0x00D8, 0xA2C0, 0x25DBAC, 0x0002}}},
      {ikit::kDynamite, F_03D7E2, {{16, x, 0x00D8, 0x9B80, 0x25CD36, 0xC002}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type);
    okit::clear_slots(0xAA);
    skit::controller(c.type);
    A4 = battle_obj_slot(2);
    kit::call_routine(c.fn);
    EXPECT_EQ(pieces(), c.want);
    EXPECT_EQ(Obj(2).flags() & 0x02, 0x02) << "the controller is hidden";
  }
}

// TorndDaggr's sound repeats: a type 0x0538 object for 0xCD after 2 frames
// lasting 48.
TEST_F(WeaponObjects, TorndDaggrRepeatedSound) {
  skit::controller(ikit::kTorndDaggr);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03D0FE);
  const u32 s = battle_obj_slot(40);
  EXPECT_EQ(rd16(s + BattleObj_Type), ObjType_SoundExtended);
  EXPECT_EQ(rd8(s + BattleObj_SoundId), 0xCD);
  EXPECT_EQ(rd8(s + AbilityAnim_Delay), 2);
  EXPECT_EQ(rd16(s + BattleObj_Duration), 48);
}

// FlameSword's course: 0xBB at once, 0xBE on run 22, the end on run 43
// with the owner at step 15.
TEST_F(WeaponObjects, FlameSwordEndsOnRun43) {
  skit::controller(ikit::kFlameSword);
  int ended = 0;
  std::vector<skit::Sound> sounds = play(60, [&](int n) {
    if (Obj(2).type() == 0 && ended == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(ended, 43);
  EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_WeaponEnd);
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{{1, 0xBB}, {22, 0xBE}}));
}

// ---- DreamRod ---------------------------------------------------------------------------
// One picture at the owner and one per hit enemy; on run 51 the hit enemies
// asleep, the owner at step 10.
TEST_F(WeaponObjects, DreamRodPutsHitEnemiesToSleep) {
  struct Case {
    std::vector<u16> results;  // the enemy words of slots 6-9
    std::vector<u8> status;    // their status bytes at the end
  } cases[] = {
      {{0, 0, 0, 0}, {0x01, 0x01, 0x01, 0x01}},
      {{1, 0, 0x8000, 0}, {0x09, 0x01, 0x09, 0x01}},
      {{1, 1, 1, 1}, {0x09, 0x09, 0x09, 0x09}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.results));
    okit::clear_slots(0xAA);
    wkit::enemies({0x140, 0x160, 0x180, 0x1A0});
    for (u32 n = 6; n <= 9; n++) {
      bkit::enemy_fighter(n);
      bkit::Stats::enemy(n - 6).status(Status_Poisoned);
      wr16(Battle_ResultWords + 2 * n, c.results[n - 6]);
    }
    skit::acting_member();
    skit::controller(ikit::kDreamRod);
    u32 made = 0;
    int ended = 0;
    play(60, [&](int n) {
      if (n == 1) made = (u32)pieces().size();
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      if (n < 51) { EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status) & Status_Asleep, 0) << n; }
      return ended == 0;
    });
    u32 hit = 0;
    for (u16 r : c.results) hit += r != 0;
    EXPECT_EQ(made, 1 + hit);
    EXPECT_EQ(ended, 51);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    std::vector<u8> status;
    for (u32 b = 0; b < 4; b++) status.push_back(rd8(Battle_EnemyStats + Stats_Size * b + Stats_Status));
    EXPECT_EQ(status, c.status);
  }
}

// ---- LumoRod ----------------------------------------------------------------------------
// Two enemies: three hit objects each (waits 18, 10, 2; X, X + 16, X - 24),
// the palette copied to the target, Battle_CastDone cleared, and no step
// on the first run.
TEST_F(WeaponObjects, LumoRodFirstRun) {
  wkit::enemies({0x140, 0, 0x1A0, 0});
  for (u32 k = 0; k < 64; k++) wr16(Palette_Buf + 2 * k, (u16)(0x100 + k));
  wr8(Battle_CastDone, 0x55);
  wr8(Battle_ActionCommand, 3);
  skit::controller(ikit::kLumoRod);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03D24A);
  struct Hit {
    u16 x, wait;
  };
  const Hit want[6] = {{0x140, 18}, {0x150, 10}, {0x128, 2}, {0x1A0, 18}, {0x1B0, 10}, {0x188, 2}};
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(word(16 + k, BattleObj_Type), ObjType_RudedChild);
    EXPECT_EQ(word(16 + k, BattleObj_X), want[k].x);
    EXPECT_EQ(word(16 + k, BattleObj_Countdown), want[k].wait);
  }
  EXPECT_EQ(Obj(22).type(), 0);
  for (u32 k = 0; k < 64; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), (u16)(0x100 + k)) << k;
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  EXPECT_EQ(word(2, BattleObj_Step), 0);
  EXPECT_EQ(word(2, BattleObj_Countdown), 14) << "no step ran";
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xCD);
}

// ---- MoonSlashr and DuskTorch -------------------------------------------------------------
TEST_F(WeaponObjects, MoonSlashrThreeCrescentsPerHitEnemy) {
  wkit::enemies({0x140, 0x160, 0, 0x1A0});
  const u16 results[4] = {0, 1, 0, 1};
  for (u32 n = 6; n <= 9; n++) wr16(Battle_ResultWords + 2 * n, results[n - 6]);
  skit::controller(ikit::kMoonSlashr);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03D378);
  std::vector<Piece> want;
  for (u16 x : {0x160, 0x1A0}) {
    const u32 s = want.size() + 16;
    want.push_back({(u32)s, (u16)(x - 8), 0x00E0, 0xA260, 0x25E35E, 0xC418});
    want.push_back({(u32)s + 1, (u16)(x + 8), 0x00D8, 0xA260, 0x25E368, 0xC420});
    want.push_back({(u32)s + 2, x, 0x00D0, 0xA260, 0x25E35E, 0xC428});
  }
  EXPECT_EQ(pieces(), want);
  EXPECT_EQ(word(2, BattleObj_Countdown), 50);
}

// The grid's fires by slot: the first at the middle of the bottom row
// (sound after 12), the last two at the top corners (after 62).
TEST_F(WeaponObjects, DuskTorchGrid) {
  skit::controller(ikit::kDuskTorch);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03D84E);
  std::vector<Piece> got = pieces();
  ASSERT_EQ(got.size(), 21u);
  EXPECT_EQ(got[0].slot, 16u);
  EXPECT_EQ(got[0].x, 0x120);
  EXPECT_EQ(got[0].y, 0xE0);
  EXPECT_EQ(got[0].start, 0xC20C);
  for (const Piece& p : got) {
    const u32 column_steps = (u32)std::abs((int)p.x - 0x120) / 0x30, row_steps = (0xE0u - p.y) / 0x20;
    EXPECT_EQ(p.start, 0xC200 + 12 + 10 * (column_steps + row_steps)) << p;
    EXPECT_EQ(p.script, 0x25BE8Eu);
  }
  EXPECT_EQ(got[19].x, 0x090);
  EXPECT_EQ(got[20].x, 0x1B0);
  EXPECT_EQ(got[20].y, 0xA0);
  EXPECT_EQ(got[20].start, 0xC23E);
}

}  // namespace
