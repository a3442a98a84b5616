// The earthquake of bank 800 and its sand: the body sunk one row per
// arrival of the sprite at frame 5, the rumble every fourth tick, the pause
// after the wave's last sand, the shake's random offsets with their parity
// rule, the whole party struck, the body raised again at frame 4, and the
// sand's three lists counting the phase byte up; the sand and the
// maelstrom's child found through their type-table entries.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/bank800/bank800.h"
#include "tests/game/battle_objects/bank800/bank800_rising_kit.h"

namespace {

using okit::Obj;
using rkit::kObj;

// The draws UpdateRNGSeed2 gives, in turn.
std::vector<u16> draws;
size_t next_draw = 0;
u32 draw() {
  setw(D0, draws[next_draw++ % draws.size()]);
  return RTS();
}

class Earthquake : public rkit::RisingBodyTest {
 protected:
  void SetUp() override {
    RisingBodyTest::SetUp();
    draws = {0};
    next_draw = 0;
    m68k_set_double(0x04239E, &draw);
  }
  static Obj object() {
    return Obj(kObj).type(0x0350).flags(0).owner(fighter_slot(rkit::kOwner)).link(fighter_slot(1));
  }
  // Runs one frame; the sound requested in it (0 none).
  static u8 frame() {
    wr8(Sound_Queue, 0);
    run(BattleObj_Earthquake);
    return rd8(Sound_Queue);
  }
  static void end_sand(u32 n) { wr8(battle_obj_slot(n) + BattleObj_Flags, 1 << BattleObjFlag_AnimEnded); }
};

TEST_F(Earthquake, SinksOneRowPerArrivalAtFrame5WithTheRumbleEveryFourthTick) {
  object();
  rkit::paint_body(true);
  ASSERT_EQ(rkit::body(), "01234567");
  std::vector<int> rumbles;
  for (int f = 1; f <= 12; f++)
    if (frame()) rumbles.push_back(f);
  EXPECT_EQ(sand().size(), 1u) << "the wave starts when the delay ends (frame 10)";
  int f = 12;
  auto at_sprite_frame = [&](u8 s) {
    sprite_frame(s);
    if (frame()) rumbles.push_back(f + 1);
    f++;
  };
  for (u32 k = 1; k <= 7; k++) {
    SCOPED_TRACE(k);
    at_sprite_frame(2);
    EXPECT_EQ(rd16(obj() + RisingBody_Rows), 8 - k);
    at_sprite_frame(5);
    at_sprite_frame(5);  // staying at frame 5 takes no second row
    EXPECT_EQ(rd16(obj() + RisingBody_Rows), 7 - k);
    if (k < 7) {
      EXPECT_EQ(rkit::body(), rkit::grown(7 - k));
    }
  }
  EXPECT_EQ(rkit::body(), "........") << "the seventh arrival blanks all eight rows";
  EXPECT_EQ(rkit::seen.whole, 0);
  EXPECT_EQ(f, 33);
  EXPECT_EQ(rumbles, (std::vector<int>{13, 17, 21, 25, 29, 33})) << "ticks from frame 10";
  EXPECT_EQ(sand().size(), 7u);
  EXPECT_EQ(step(), 0);
}

TEST_F(Earthquake, SandStandsAboutTheEnemysXInFourWaves) {
  bkit::Fighter(rkit::kOwner).x(0x100);
  object();
  std::vector<size_t> counts;
  for (int f = 1; f <= 24; f++) {
    frame();
    counts.push_back(sand().size());
  }
  EXPECT_EQ(counts[8], 0u);
  EXPECT_EQ(counts[9], 1u) << "frame 10";
  EXPECT_EQ(counts[13], 3u) << "frame 14";
  EXPECT_EQ(counts[17], 5u) << "frame 18";
  EXPECT_EQ(counts[21], 7u) << "frame 22";
  EXPECT_EQ(counts[23], 7u);
  EXPECT_EQ(sand(), (std::vector<std::pair<u16, u16>>{
                        {248, 168}, {236, 168}, {260, 168}, {224, 164}, {272, 164}, {216, 160}, {280, 160}}));
  u32 last = battle_obj_slot(47);
  EXPECT_EQ(rd32(obj() + Fan_LastChild), last);
  EXPECT_EQ(rd32(last + BattleObj_Owner), fighter_slot(rkit::kOwner));
  EXPECT_EQ(rd8(last + BattleObj_TileHigh), rkit::kOwnerTileHigh);
  EXPECT_EQ(rd16(last + BattleObj_Vram), rkit::kOwnerArt);
}

TEST_F(Earthquake, PausesAfterTheLastSandThenShakesWithTheParityRule) {
  // The body gone, the wave complete, its last sand playing.
  Obj(47).type(ObjType_EarthquakeSand).flags(0);
  object().b(BattleObj_Progress, 0x09).b(Fan_Count, 0x80 | 13).l(Fan_LastChild, battle_obj_slot(47)).w(
      RisingBody_Rows, 0).timer(0);
  bset_byte(A4 = obj(), 7);
  wr16(VDP_Control, 0x8B03);
  std::vector<int> rumbles;
  for (int f = 1; f <= 8; f++)
    if (frame()) rumbles.push_back(f);
  EXPECT_EQ(rumbles, (std::vector<int>{4, 8})) << "rumbling while the sand plays";
  EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), 0);
  end_sand(47);
  for (int f = 1; f <= 29; f++) EXPECT_EQ(frame(), 0) << f;
  EXPECT_EQ(vdp.reg[11], 0x03);
  frame();
  EXPECT_EQ(vdp.reg[11], 0x00) << "one scroll value for the whole screen";
  ASSERT_EQ(step(), 4);

  // Each draw's low five bits: odd moves one way, even (0 too) the other.
  struct Draw {
    u16 value, offset;
  } table[] = {{0x0025, 5}, {0x0026, 0xFFFA}, {0x7FE0, 0}, {0x003F, 31}, {0xFFE1, 1}, {0x1202, 0xFFFE},
               {0x001E, 0xFFE2}};
  draws.clear();
  for (const Draw& d : table) draws.push_back(d.value);
  wr32(PlaneA_ScrollX, 0x00001234);  // fractions the end clears
  wr32(PlaneB_ScrollX, 0x00005678);
  std::vector<int> rumble_frames;
  size_t d = 0;
  u16 a = 0x0000, b = 0x0000;
  for (int f = 1; f <= 60; f++) {
    if (frame()) rumble_frames.push_back(f);
    if (f == 60) break;
    SCOPED_TRACE(f);
    if (f % 4 == 0) {
      a = table[d++ % 7].offset;
      b = table[d++ % 7].offset;
    }
    EXPECT_EQ(rd16(PlaneA_ScrollX), a) << "drawn afresh every fourth frame only";
    EXPECT_EQ(rd16(PlaneB_ScrollX), b);
    EXPECT_EQ(step(), 4);
  }
  EXPECT_EQ(next_draw, 28u) << "14 changes of two draws";
  EXPECT_EQ(rd32(PlaneA_ScrollX), 0u) << "cleared, fraction included";
  EXPECT_EQ(rd32(PlaneB_ScrollX), 0u);
  EXPECT_EQ(rumble_frames.size(), 15u) << "a tick every frame";
  EXPECT_EQ(step(), 8);
  EXPECT_EQ(rd8(obj() + BattleObj_Progress), 0);
  EXPECT_EQ(rd8(obj() + Fan_Count), 0);
  EXPECT_EQ(vdp.reg[11], 0x00);
}

TEST_F(Earthquake, StrikesTheWholePartyThenRisesWithASecondWave) {
  bkit::Fighter(4).cls(0);  // an empty place is handed over all the same
  object().w(BattleObj_Step, 8).b(BattleObj_Progress, 0).b(Fan_Count, 0).w(RisingBody_Rows, 0);
  bset_byte(A4 = obj(), 7);
  rkit::paint_body(false);
  sprite_frame(0);
  EXPECT_EQ(frame(), 0);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 1);
  frame();
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1) << "handed over once";
  EXPECT_EQ(step(), 8);
  wr8(Battle_DamageFlags, 0);
  frame();
  ASSERT_EQ(step(), 12);
  EXPECT_TRUE(sand().empty());

  for (u32 n = 1; n <= 7; n++) {
    SCOPED_TRACE(n);
    sprite_frame(5);
    frame();
    EXPECT_EQ(rd16(obj() + RisingBody_Rows), n - 1);
    sprite_frame(4);
    frame();
    frame();
    EXPECT_EQ(rkit::body(), rkit::grown(n));
  }
  EXPECT_EQ(rkit::seen.whole, 1);
  EXPECT_EQ(sand().size(), 7u) << "the second wave";
  u32 last = rd32(obj() + Fan_LastChild);
  EXPECT_EQ(last, battle_obj_slot(47));
  frame();
  EXPECT_EQ(Obj(kObj).type() & 0x7FFF, 0x0350) << "waits for the wave's last sand";
  end_sand(47);
  frame();
  EXPECT_EQ(Obj(kObj).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// ---- the sand ----------------------------------------------------------------------------

constexpr u32 kList1 = 0x2E0000, kList2 = 0x2E0010, kList3 = 0x2E0020;

class EarthquakeSand : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    rkit::shared_list(cart, EarthquakeSand_List1, 1, {kList1});
    rkit::shared_list(cart, EarthquakeSand_List2, 1, {kList2, kList2 + 8});
    rkit::shared_list(cart, EarthquakeSand_List3, 1, {kList3});
  }
};

TEST_F(EarthquakeSand, PlaysThreeListsTheSecond18TimesThenCountsThePhaseUp) {
  struct Case {
    u8 left_loops;  // +0x05 as the slot's previous object left it
    int ends;
  } cases[] = {{0, 39}, {1, 39}, {3, 41}, {0x80, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.left_loops);
    okit::clear_slots(0x55);
    Obj(40).type(ObjType_EarthquakeSand).flags(0x02).loops(c.left_loops).x(0x100).y(0xA8);
    wr8(Battle_AttackPhase, 0xFF);
    int second_list_frame2 = 0, ended = 0, shown = 0;
    for (int f = 1; f <= 60 && !ended; f++) {
      A4 = battle_obj_slot(40);
      kit::call_routine(V_BattleObj_EarthquakeSand);
      if (!(Obj(40).flags() >> BattleObjFlag_Hidden & 1)) shown++;
      if (rd32(battle_obj_slot(40) + BattleObj_Mapping) == kList2 + 8) second_list_frame2++;
      if (Obj(40).type() == 0) ended = f;
      if (!ended) {
        EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF) << f;
      }
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(shown, c.ends) << "drawn from the first frame";
    EXPECT_EQ(second_list_frame2, 18);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "one up, wrapping";
    EXPECT_EQ(rd32(battle_obj_slot(40) + BattleObj_Mapping), kList3) << "the last list's frame stays";
    EXPECT_TRUE(Obj(40).flags() >> BattleObjFlag_AnimEnded & 1);
  }
}

// ---- the table-reached routines ----------------------------------------------------------

class Bank800TableEntries : public ktest::KernelTest {};

TEST_F(Bank800TableEntries, SandAndMaelstromChildAreFoundAtTheirTypeEntries) {
  EXPECT_EQ(m68k_lookup(0x2FD100), nullptr);
  EXPECT_EQ(m68k_lookup(0x2FD140), nullptr);
  cart.l(okit::type_entry(ObjType_EarthquakeSand), 0x2FD100);
  cart.l(okit::type_entry(ObjType_MaelstromChild), 0x2FD140);
  reattach();
  EXPECT_EQ(m68k_lookup(0x2FD100), &V_BattleObj_EarthquakeSand);
  EXPECT_EQ(m68k_lookup(0x2FD140), &V_BattleObj_MaelstromChild);
  EXPECT_EQ(okit::type_entry(ObjType_EarthquakeSand), BattleObj_PtrTbl800 + 20);
  EXPECT_EQ(okit::type_entry(ObjType_MaelstromChild), BattleObj_PtrTbl800 + 28);
}

}  // namespace
