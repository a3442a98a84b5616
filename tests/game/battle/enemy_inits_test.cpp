// The enemies' own initialisers: the palette objects and flags each one
// leaves (one table), the backgrounds unpacked through decoder doubles,
// the palette blackouts and plane clears, Zuv's plane blocks, the
// Carnivorous Tree's first-only flags, and the removal of a three-place
// enemy's neighbours with its VDP fills captured on a recording bus.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "runtime/core/vdp.h"
#include "tests/game/battle/battle_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using bkit::Unpack;

constexpr u32 kEnemySlot = 7;
constexpr u16 kEnemyLine = 0x20;
constexpr u16 kKeepColour = 0x0BAD;
constexpr u16 kPlaneMark = 0x0101;
// The cells the initialisers may set, with the values they hold before.
constexpr u8 kZuvPhaseBefore = 0x33, kLatchBefore = 0x55, kCycleColourBefore = 0x66,
             kMaskBefore = 0x0F;

class EnemyInitsTest : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare; a++) wr8(a, 0);
    wr16(Battle_PaletteObjSlots, 0x8001);  // one object already running
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) wr16(a, kKeepColour);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x2000; a += 2) wr16(a, kPlaneMark);
    wr8(Battle_ZuvPhase, kZuvPhaseBefore);
    wr8(Battle_LowHPLatch, kLatchBefore);
    wr8(Battle_StepColourIndex, kCycleColourBefore);
    wr8(Battle_SecondGroupMask, kMaskBefore);
    bkit::enemy_fighter(kEnemySlot).id(131).x(0x0120).w(Fighter_Palette, kEnemyLine);
    // The background tables of ids 130-133.
    for (u32 i = 0; i < 4; i++) {
      cart.l(EnemyBgMapTbl + 4 * i, 0x100000 + 0x1000 * i);
      cart.l(EnemyBgArtTbl + 4 * i, 0x200000 + 0x1000 * i);
    }
    A4 = fighter_slot(kEnemySlot);
  }
};

// A palette object record as an initialiser leaves it.
struct PalObj {
  u16 routine, line;
  u32 at8 = 0, atC = 0;
  u8 timer = 0, step = 0;
};

TEST_F(EnemyInitsTest, PaletteObjectsAndFlags) {
  const u32 me = fighter_slot(kEnemySlot);
  const PalObj pulse{36, kEnemyLine, me, 0, 11, 3};
  struct Case {
    const char* what;
    m68k_func* fn;
    std::vector<PalObj> objects;  // from palette slot 1 on
    u8 no_names = 0, boss_opening = 0, zuv_phase = kZuvPhaseBefore, latch = kLatchBefore,
       cycle_colour = kCycleColourBefore, mask = kMaskBefore;
  } cases[] = {
      {"Nothing", F_00BA14, {}},
      {"Dareduvu Redivevo 2", F_00BB8E, {}},
      {"Zuv", F_00BA16, {{36, 0x40, me, 0, 7, 3}}, 0xFF, 0xFF, 0},
      {"background by id", F_00BAEC, {}, 0xFF, 0xFF},
      {"background with Kosinski map", F_00BB90, {}, 0xFF},
      {"Dareduvu Redivevo 1", F_00BBCA, {pulse}, 0xFF, 0xFF},
      {"Dara Zuraz 2", F_00BCA2, {pulse}, 0xFF, 0xFF},
      {"Dara Zuraz 1", F_00BD06, {pulse}, 0xFF, 0xFF},
      {"Zuzerez", F_00BD72, {{28, kEnemyLine, ZuzerezPalScript}}, 0, 0, kZuvPhaseBefore, 0, 9},
      {"Re-Faze", F_00BDA4,
       {{35, kEnemyLine, me}, {34, kEnemyLine, ReFazePalScript, ReFazeColourList}}},
      {"Ryre", F_00BDFA, {}, 0xFF},
      {"Sa-Levz", F_00BE02, {{33, kEnemyLine, me}, {28, kEnemyLine, SaLevzPalScript}}, 0, 0,
       kZuvPhaseBefore, kLatchBefore, 11},
      {"De Vars", F_00BE44, {{32, kEnemyLine, me}, {31, kEnemyLine}}},
      {"Radvin", F_00BE6A, {{28, kEnemyLine, RadvinPalScript}}, 0, 0, kZuvPhaseBefore, kLatchBefore,
       13},
      {"Grevedis", F_00BE9E, {{28, kEnemyLine, GrevedisPalScript}}, 0, 0, kZuvPhaseBefore,
       kLatchBefore, 13},
      {"Vuza", F_00BED2, {{28, kEnemyLine, VuzaPalScript}}, 0, 0, kZuvPhaseBefore, kLatchBefore, 13},
      {"Acacia", F_00BF06, {{24, kEnemyLine}}},
      {"Shad Mirage", F_00BF18, {{25, kEnemyLine}}},
      {"Blood Saber", F_00BF2A, {{16, kEnemyLine}}},
      {"Frost Saber", F_00BF3C, {{15, kEnemyLine}}},
      {"Shadow Saber", F_00BF4E, {{14, kEnemyLine}}},
      {"Vade Zurido", F_00BF96, {{8, kEnemyLine}}},
      {"Slave", F_00BFA8, {{7, kEnemyLine}}},
      {"Gunner Bit", F_00BFFC, {{3, kEnemyLine}}},
      {"Protect Bit", F_00C00E, {{4, kEnemyLine}}},
      {"Neo Whistle", F_00C020, {{5, kEnemyLine}}},
      {"Rozudirar", F_00BFBA, {{6, kEnemyLine}}, 0, 0, kZuvPhaseBefore, kLatchBefore,
       kCycleColourBefore, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0x8001) << "the running object is kept";
    for (u32 n = 1; n < PaletteObj_Count; n++) {
      const u32 o = Battle_PaletteObjSlots + PaletteObj_Size * n;
      PalObj want{};
      if (n <= c.objects.size()) want = c.objects[n - 1];
      SCOPED_TRACE(n);
      EXPECT_EQ(rd16(o + PaletteObj_Routine), want.routine);
      EXPECT_EQ(rd8(o + PaletteObj_Timer), want.timer);
      EXPECT_EQ(rd8(o + PaletteObj_StepIndex), want.step);
      EXPECT_EQ(rd16(o + PaletteObj_Line), want.line);
      EXPECT_EQ(rd16(o + PaletteObj_Flags), 0);
      EXPECT_EQ(rd32(o + PaletteObj_Script) & 0xFFFFFF, want.at8);
      EXPECT_EQ(rd32(o + PaletteObj_ColourList), want.atC);
    }
    EXPECT_EQ(rd8(Battle_NoGroupNames), c.no_names);
    EXPECT_EQ(rd8(Battle_BossOpening), c.boss_opening);
    EXPECT_EQ(rd8(Battle_OpeningSide), 0);
    EXPECT_EQ(rd8(Battle_ZuvPhase), c.zuv_phase);
    EXPECT_EQ(rd8(Battle_LowHPLatch), c.latch);
    EXPECT_EQ(rd8(Battle_StepColourIndex), c.cycle_colour);
    EXPECT_EQ(rd8(Battle_SecondGroupMask), c.mask);
  }
}

// An initialiser that does nothing leaves all RAM as it was.
TEST_F(EnemyInitsTest, EmptyInitialisersWriteNothing) {
  for (m68k_func* fn : {F_00BA14, F_00BB8E}) {
    kit::RamSnapshot before;
    kit::call_routine(fn);
    EXPECT_TRUE(bkit::changed_outside_stack(before).empty());
  }
}

// With all 32 palette objects in use an initialiser writes none: the record
// just past the table (0xFF2C90), which the allocator then hands out with
// its byte +6 cleared, keeps every other byte (routine word +0, line word
// +4, script +8). The cells it sets beside its object are still set.
TEST_F(EnemyInitsTest, FullPaletteObjectTable) {
  constexpr u32 kSpare = 0xFF2C90;
  for (u32 n = 0; n < PaletteObj_Count; n++)
    wr16(Battle_PaletteObjSlots + PaletteObj_Size * n, 0x8002);
  for (u32 a = kSpare; a < kSpare + 16; a++) wr8(a, 0x77);
  kit::call_routine(F_00BD72);
  EXPECT_EQ(rd8(Battle_StepColourIndex), 9);
  EXPECT_EQ(rd8(Battle_LowHPLatch), 0);
  for (u32 i = 0; i < 16; i++)
    EXPECT_EQ(rd8(kSpare + i), i == 6 ? 0x00 : 0x77) << "the spare record's byte +" << i;
}

// Backgrounds: Nemesis art to VRAM 0, the map into plane B's RAM copy by
// Enigma (base word 0) or Kosinski.
TEST_F(EnemyInitsTest, Backgrounds) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 id;
    std::vector<Unpack::Call> calls;
  } cases[] = {
      {"Zuv", F_00BA16, 7,
       {{Unpack::Nem, ZuvBgArt, 0, 0}, {Unpack::Eni, ZuvBgMap, PlaneBBuf, 0}}},
      {"id 130", F_00BAEC, 130,
       {{Unpack::Nem, 0x200000, 0, 0}, {Unpack::Eni, 0x100000, PlaneBBuf, 0}}},
      {"id 133", F_00BAEC, 133,
       {{Unpack::Nem, 0x203000, 0, 0}, {Unpack::Eni, 0x103000, PlaneBBuf, 0}}},
      {"Dara Zuraz 1 (id 132)", F_00BD06, 132,
       {{Unpack::Nem, 0x202000, 0, 0}, {Unpack::Eni, 0x102000, PlaneBBuf, 0}}},
      {"Kosinski background", F_00BB90, 7,
       {{Unpack::Nem, EnemyBgArtB, 0, 0}, {Unpack::Kos, EnemyBgMapB, PlaneBBuf, 0}}},
      {"Dareduvu Redivevo 1", F_00BBCA, 7,
       {{Unpack::Nem, DareduvuBgArt, 0, 0}, {Unpack::Kos, DareduvuBgMap, PlaneBBuf, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wr16(A4 + Fighter_Id, c.id);
    vdp.addr = 0x1234;
    kit::call_routine(c.fn);
    EXPECT_EQ(Unpack::calls, c.calls);
  }
}

// Colour blackouts and flashes: for each initialiser the colours of the
// four lines it sets (colour index 0-63), the others keep theirs.
TEST_F(EnemyInitsTest, PaletteBlackoutsAndFlashes) {
  cart.words(DaraZuraz3PalTbl, {0x0000, 0x0002, 0x0004, 0x0006, 0x0008, 0x000A, 0x000C, 0x000E,
                                0x0020, 0x0040, 0x0060, 0x0080, 0x00A0, 0x00C0, 0x00E0, 0x0200});
  struct Run {
    u32 first, count;
    int value;  // -1: the Dara Zuraz 3 table
  };
  struct Case {
    const char* what;
    m68k_func* fn;
    std::vector<Run> runs;
  } cases[] = {
      {"Zuv: all white", F_00BA16, {{0, 64, 0x0EEE}}},
      {"Kosinski background: line 1 colours 0-6 black", F_00BB90, {{16, 7, 0}}},
      {"Dareduvu Redivevo 1: lines 0-1 colours 0-13 white", F_00BBCA,
       {{0, 14, 0x0EEE}, {16, 14, 0x0EEE}}},
      {"Dara Zuraz 3: line 0 from the table", F_00BC36, {{0, 16, -1}}},
      {"Dara Zuraz 2: lines 0-1 colours 0-13 black", F_00BCA2, {{0, 14, 0}, {16, 14, 0}}},
      {"Dara Zuraz 1: lines 0-2 black", F_00BD06, {{0, 48, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    kit::call_routine(c.fn);
    for (u32 i = 0; i < 64; i++) {
      int want = kKeepColour;
      for (const Run& r : c.runs)
        if (i >= r.first && i < r.first + r.count)
          want = r.value >= 0 ? r.value : rd16(DaraZuraz3PalTbl + 2 * (i - r.first));
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << "colour " << i;
    }
  }
}

// Plane clears: Dara Zuraz 2 both planes whole and plane B queued to VRAM
// 0xE000; Dara Zuraz 1 plane A rows 15-27; the Carnivorous Tree plane A
// rows 4-14, columns 0-39.
TEST_F(EnemyInitsTest, PlaneClears) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 first_row, rows, columns;
    bool plane_b;
  } cases[] = {
      {"Dara Zuraz 2", F_00BCA2, 0, 32, 64, true},
      {"Dara Zuraz 1", F_00BD06, 15, 13, 64, false},
      {"Carnivorous Tree", F_00BD3E, 4, 11, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (u32 a = PlaneBBuf; a < PlaneBBuf + 0x1000; a += 2) wr16(a, kPlaneMark);
    wr16(DMA_Queue_Count, 0);
    kit::call_routine(c.fn);
    for (u32 r = 0; r < 32; r++)
      for (u32 col = 0; col < 64; col++) {
        const bool cleared = r >= c.first_row && r < c.first_row + c.rows && col < c.columns;
        ASSERT_EQ(rd16(plane_cell(PlaneABuf, col, r)), cleared ? 0 : kPlaneMark)
            << "row " << r << " column " << col;
      }
    if (c.plane_b) {
      for (u32 a = PlaneBBuf; a < PlaneBBuf + 0x1000; a += 2) ASSERT_EQ(rd16(a), 0);
      EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{PlaneBBuf, 0xE000, 0x800}}));
    } else {
      EXPECT_TRUE(bkit::queued().empty());
    }
  }
}

// Dara Zuraz 3 ends every running palette object before its own starts,
// which then takes the first record.
TEST_F(EnemyInitsTest, DaraZuraz3EndsRunningPaletteObjects) {
  for (u32 n = 0; n < 5; n++) {
    const u32 o = Battle_PaletteObjSlots + PaletteObj_Size * n;
    wr16(o, (u16)(0x8000 | (n + 1)));
    wr16(o + PaletteObj_Line, 0x60);
  }
  kit::call_routine(F_00BC36);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 36);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Line), kEnemyLine);
  EXPECT_EQ(rd32(Battle_PaletteObjSlots + PaletteObj_Owner) & 0xFFFFFF, fighter_slot(kEnemySlot));
  for (u32 n = 1; n < 5; n++)
    EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Size * n), 0) << "record " << n;
  EXPECT_EQ(rd8(Battle_NoGroupNames), 0xFF);
  EXPECT_EQ(rd8(Battle_BossOpening), 0);
}

// Two Carnivorous Trees: both clear plane A rows 4-14, only the first sets
// the three flags; the second finds them set and stops.
TEST_F(EnemyInitsTest, OnlyTheFirstCarnivorousTreeSetsTheFlags) {
  kit::call_routine(F_00BD3E);
  EXPECT_EQ(rd8(Battle_NoGroupNames), 0xFF);
  EXPECT_EQ(rd8(Battle_OpeningSide), 0xFF);
  EXPECT_EQ(rd8(Battle_BossOpening), 0xFF);
  // The first tree's opening attack has run and cleared its flag, the
  // opening side has been used; the second tree sets neither again.
  wr8(Battle_BossOpening, 0);
  wr8(Battle_OpeningSide, 0);
  wr16(plane_cell(PlaneABuf, 3, 9), kPlaneMark);
  A4 = fighter_slot(8);
  kit::call_routine(F_00BD3E);
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 3, 9)), 0);
  EXPECT_EQ(rd8(Battle_OpeningSide), 0);
  EXPECT_EQ(rd8(Battle_BossOpening), 0);
}

// Zuv's planes: the 12 x 8 block centred on X 0x120 standing on row 0xC0
// cleared, the 12 x 7 block under his body (his X, row 0xF8) one palette
// line up, then plane rows 0-14 into the window save area; line 3 saved
// before the screen goes white. The placement double hands out the block
// corners so the test sees what Zuv does with them.
struct Placement {
  u32 a0;
  u16 d1, d2, d3, d4;
  bool operator==(const Placement&) const = default;
};
std::vector<Placement> g_placements;
const u32 kCorners[] = {plane_cell(PlaneABuf, 60, 16), plane_cell(PlaneABuf, 10, 24)};
u32 placement_double() {
  const size_t n = g_placements.size();
  g_placements.push_back({A0 & 0xFFFFFF, (u16)D1, (u16)D2, (u16)D3, (u16)D4});
  A1 = kCorners[n < 2 ? n : 1];
  return RTS();
}

TEST_F(EnemyInitsTest, ZuvPlaneBlocksAndSaves) {
  g_placements.clear();
  m68k_set_double(0x025518, &placement_double);
  for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 0x60 + 2 * i, (u16)(0x0100 + i));
  for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 15 * 80; a++) wr8(a, 0xEE);
  bkit::Fighter(kEnemySlot).x(0x00D8);
  wr16(plane_cell(PlaneABuf, 10, 24), 0x0123);
  kit::call_routine(F_00BA16);
  EXPECT_EQ(g_placements, (std::vector<Placement>{{PlaneABuf, 12, 8, 0x0120, 0x00C0},
                                                  {PlaneABuf, 12, 7, 0x00D8, 0x00F8}}));
  for (u32 r = 0; r < 32; r++)
    for (u32 col = 0; col < 64; col++) {
      // The first block wraps past column 63 to the row's start.
      const bool cleared = r >= 16 && r < 24 && (col >= 60 || col < 8);
      const bool moved = r >= 24 && r < 31 && col >= 10 && col < 22;
      u16 want = cleared ? 0 : moved ? kPlaneMark + 0x2000 : kPlaneMark;
      if (r == 24 && col == 10) want = 0x2123;
      ASSERT_EQ(rd16(plane_cell(PlaneABuf, col, r)), want) << "row " << r << " column " << col;
    }
  for (u32 r = 0; r < 15; r++)
    for (u32 col = 0; col < 40; col++)
      ASSERT_EQ(rd16(Battle_WindowSave + 80 * r + 2 * col), rd16(plane_cell(PlaneABuf, col, r)));
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Battle_ZuvLine3Copy + 2 * i), 0x0100 + i);
}

// ---- neighbour removal -------------------------------------------------------------------
// The party in slots 1-5 (tiles at 0x800 per slot), enemies in 6-9 (class
// slot + 2, tiles at 0x4000 + 0x400 per place), slot 10 the group-name
// window. Slots 5-10 name three marked sprite records each at + 0x26 (for
// the party's slot 5 and slot 10 it is some other long, which a removal
// must not follow).
constexpr u16 kTileMark = 0xA5A5;
constexpr u16 kSpriteMark = 0x8004;
u32 sprite_of(u32 slot) { return Battle_EnemySpriteSlot + AnimSlot_Size * 3 * (slot - 5); }
u16 tiles_of(u32 slot) { return (u16)(slot < 6 ? 0x0800 * slot : 0x4000 + 0x400 * (slot - 6)); }

class NeighbourRemovalTest : public EnemyInitsTest {
 protected:
  void SetUp() override {
    EnemyInitsTest::SetUp();
    wr16(VDP_Reg1_Mirror, 0x8164);
    for (u32 s = 1; s <= 10; s++) {
      bkit::Fighter f(s);
      f.cls((u16)(s <= 5 ? s : s <= 9 ? s + 2 : 12)).id(0x20).w(Fighter_Vram, tiles_of(s));
      if (s >= 5) {
        f.l(Fighter_FirstSprite, sprite_of(s));
        for (u32 k = 0; k < 3; k++) wr16(sprite_of(s) + AnimSlot_Size * k, kSpriteMark);
      }
      for (u32 b = 0; b < 0x300; b += 2) vram_w(tiles_of(s) + b, kTileMark);
    }
  }
  static void vram_w(u32 a, u16 v) {
    vdp.vram[a] = (u8)(v >> 8);
    vdp.vram[a + 1] = (u8)v;
  }
  static u16 vram_r(u32 a) { return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]); }
};

// The port writes of one removal: DMA on, step 1, fill mode, length 0x2E0,
// the VRAM write command with the DMA bit, the fill word, DMA off, step 2.
std::vector<kit::BusEvent> fill_writes(u16 vram) {
  auto ctl = [](u16 v) { return kit::BusEvent{'w', VDP_Control, 2, v}; };
  return {ctl(0x8174), ctl(0x8F01), ctl(0x9780), ctl(0x93E0), ctl(0x9402),
          ctl((u16)(0x4000 | (vram & 0x3FFF))), ctl((u16)(0x0080 | vram >> 14)),
          kit::BusEvent{'w', VDP_Data, 2, 0}, ctl(0x8164), ctl(0x8F02)};
}

TEST_F(NeighbourRemovalTest, RemovesOnlyEnemyNeighbours) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 own;
    u16 next_id;
    std::vector<std::pair<u32, u16>> classes;  // slots given another class word first
    std::vector<u32> removed;                  // in the order removed
    u32 sprites_freed;                         // records freed from the previous fighter's
    bool mask_cleared;
  } cases[] = {
      {"Tower in slot 7", F_00BF60, 7, 0x20, {}, {8, 6}, 1, true},
      {"Tower beside its partner", F_00BF60, 7, 44, {}, {}, 0, false},
      {"Rozudirar in slot 7", F_00BFBA, 7, 0x20, {}, {8, 6}, 2, true},
      {"Rozudirar in slot 8", F_00BFBA, 8, 0x20, {}, {9, 7}, 2, true},
      {"Rozudirar in slot 6: the party's slot 5 is kept", F_00BFBA, 6, 0x20, {}, {7}, 0, true},
      {"Tower in slot 6", F_00BF60, 6, 0x20, {}, {7}, 0, true},
      {"Rozudirar in slot 9: slot 10 is kept", F_00BFBA, 9, 0x20, {}, {8}, 2, true},
      {"Tower in slot 9", F_00BF60, 9, 0x20, {}, {8}, 1, true},
      {"Rozudirar beside an empty place", F_00BFBA, 7, 0x20, {{8, 0}}, {6}, 2, true},
      {"Tower beside a party class", F_00BF60, 7, 0x20, {{6, 3}}, {8}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (auto [s, cls] : c.classes) bkit::Fighter(s).cls(cls);
    bkit::Fighter(c.own + 1).id(c.next_id);
    A4 = fighter_slot(c.own);
    std::vector<u16> class_before;
    for (u32 s = 1; s <= 10; s++) class_before.push_back(rd16(fighter_slot(s) + Fighter_Class));
    kit::RecordingBus bus;
    kit::call_routine(c.fn);
    std::vector<kit::BusEvent> want;
    for (u32 s : c.removed) {
      auto w = fill_writes(tiles_of(s));
      want.insert(want.end(), w.begin(), w.end());
    }
    EXPECT_EQ(bus.writes(VDP_Data, VDP_Control + 3), want);
    for (u32 s = 1; s <= 10; s++) {
      bool removed = false;
      for (u32 r : c.removed) removed |= r == s;
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Class), removed ? 0 : class_before[s - 1])
          << "class of slot " << s;
      // 736 bytes cleared; the word after them is the VDP's fill edge.
      for (u32 b = 0; b < 0x300; b += 2)
        if (b != 0x2E0) {
          ASSERT_EQ(vram_r(tiles_of(s) + b), removed && b < 0x2E0 ? 0 : kTileMark)
              << "slot " << s << " tile byte " << b;
        }
      for (u32 k = 0; k < 3 && s >= 5; k++) {
        const bool freed = s == c.own - 1 && k < c.sprites_freed;
        EXPECT_EQ(rd16(sprite_of(s) + AnimSlot_Size * k), freed ? 0 : kSpriteMark)
            << "sprite record " << k << " of slot " << s;
      }
    }
    EXPECT_EQ(rd8(Battle_SecondGroupMask), c.mask_cleared ? 0 : kMaskBefore);
    EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8164) << "DMA off again";
  }
}

}  // namespace
