// The party's figures: drawn at home and saved, the hit flicker between
// the two arts, the palette flashes of a critical hit and of the vehicle,
// the fall that blinks the figure out, and the vehicle's loss frame by
// frame through the two fades.
#include <gtest/gtest.h>

#include <vector>

#include "game/field/memory_map.h"
#include "tests/game/battle/party_kit.h"

namespace {

using bkit::Stats;
using pkit::block_is;

constexpr u32 kHome1 = 0xFF87A2;  // position 1's block in the band
constexpr u32 kMono1 = Battle_PartyMonoArt;

class PartyFigures : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    m68k_set_double(bkit::kLoadPaletteObj, &bkit::load_palette_obj);
    bkit::party({0, 1, 2});
    pkit::member(1, 0);
    Stats::character(0).hp(100, 100);
    A4 = fighter_slot(1);
  }
  std::vector<bkit::Transfer> take_queue() {
    auto q = bkit::queued();
    wr16(DMA_Queue_Count, 0);
    return q;
  }
};

TEST_F(PartyFigures, DrawPlacesTheFigureAtHomeAndSavesTheBand) {
  kit::call_routine(F_00836A);
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
  EXPECT_EQ(rd16(A4 + Fighter_X), 0x120);
  EXPECT_TRUE(block_is(Battle_FigureMapBufs, 12, 0x1000));
  EXPECT_TRUE(block_is(kHome1, 128, 0x1000));
  EXPECT_TRUE(block_is(Battle_FigureRowSave + 34, 80, 0x1000));
  EXPECT_EQ(take_queue(), (std::vector<bkit::Transfer>{{pkit::kArt, pkit::kVram, 0x200}}));
  auto eni = bkit::Unpack::of(bkit::Unpack::Eni);
  ASSERT_EQ(eni.size(), 1u);
  EXPECT_EQ(eni[0].d0, 0xE000u + (pkit::kVram >> 5));
}

TEST_F(PartyFigures, DrawOfAMemberDownOrInAVehicleOnlyStands) {
  for (int vehicle : {0, 1}) {
    wr16(Vehicle_Mode, (u16)vehicle);
    Stats::character(0).status(vehicle ? 0 : Status_Down2);
    wr16(A4 + Fighter_Routine, 0x8005);
    kit::call_routine(F_00836A);
    EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
    EXPECT_TRUE(block_is(kHome1, 128, 0));
    EXPECT_TRUE(block_is(Battle_FigureRowSave + 34, 80, 0));
    EXPECT_EQ(rd16(DMA_Queue_Count), 0);
  }
}

TEST_F(PartyFigures, HitFlickersBetweenTheArtsAndEndsOnTheNormalArt) {
  wr8(Battle_TargetResults, 0);
  wr16(A4 + Fighter_Routine, 8);
  wr16(A4 + Fighter_Timer, 6);
  // Counter after each frame's step: 5 4 3 2 1 0; bit 1 picks the copy.
  const u32 sources[] = {pkit::kArt, pkit::kArt, kMono1, kMono1, pkit::kArt, pkit::kArt};
  for (u32 f = 0; f < 6; f++) {
    kit::call_routine(F_0083EC);
    EXPECT_EQ(take_queue(), (std::vector<bkit::Transfer>{{sources[f], pkit::kVram, 0x200}})) << f;
    EXPECT_EQ(rd16(A4 + Fighter_Routine), f < 5 ? 0x8008 : 4) << f;
  }
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0);
}

TEST_F(PartyFigures, HitFlashesAndEndings) {
  struct Case {
    const char* what;
    u8 result;
    u16 vehicle, timer;
    std::vector<u16> palette_routines;
    u16 routine, timer_after;
    size_t transfers;
  } cases[] = {
      {"missed: no flash, no flicker", 0xFF, 0, 9, {}, 4, 0, 0},
      {"critical on foot: flash, flicker", 1, 0, 9, {2}, 0x8008, 8, 1},
      {"critical in a vehicle: two flashes", 1, 1, 9, {2, 0x27}, 4, 0, 0},
      {"hit in a vehicle: the vehicle's flash", 0, 1, 9, {0x27}, 4, 0, 0},
      {"counter 1: over on the first frame", 0, 0, 1, {}, 4, 0, 1},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 4; i++) wr16(Battle_PaletteObjSlots + 16 * i, 0);
    wr16(DMA_Queue_Count, 0);
    wr8(Battle_TargetResults, c.result);
    wr16(Vehicle_Mode, c.vehicle);
    wr16(A4 + Fighter_Routine, 8);
    wr16(A4 + Fighter_Timer, c.timer);
    kit::call_routine(F_0083EC);
    for (u32 i = 0; i < 3; i++) {
      u16 want = i < c.palette_routines.size() ? c.palette_routines[i] : 0;
      EXPECT_EQ(rd16(Battle_PaletteObjSlots + 16 * i), want) << c.what << " " << i;
      if (want) {
        EXPECT_EQ(rd8(Battle_PaletteObjSlots + 16 * i + 2), 9 - 1) << c.what;
      }
    }
    EXPECT_EQ(rd16(A4 + Fighter_Routine), c.routine) << c.what;
    EXPECT_EQ(rd16(A4 + Fighter_Timer), c.timer_after) << c.what;
    EXPECT_EQ(bkit::queued().size(), c.transfers) << c.what;
  }
}

TEST_F(PartyFigures, FallBlinksForThirtyTwoFramesThenMarksTheMemberDown) {
  struct Case {
    u16 kind;
    u8 status_before, status_after;
  } cases[] = {{1, 0x13, 0x14}, {5, 0x11, 0x50}};
  for (const Case& c : cases) {
    kit::call_routine(F_00836A);  // the figure at home, X 0x120
    Stats::character(0).w(Stats_Kind, c.kind);
    Stats::character(0).status(c.status_before);
    wr8(Battle_DamageFlags, 0xFF);
    wr16(A4 + Fighter_Routine, 7);
    for (u32 f = 1; f <= 32; f++) {
      kit::call_routine(F_00849E);
      u16 left = (u16)(32 - f);
      bool shown = left > 0 && (left & 2);
      ASSERT_EQ(block_is(kHome1, 128, shown ? 0x1000 : 0), true) << "frame " << f;
      if (f < 32) {
        ASSERT_EQ(rd16(A4 + Fighter_Routine), 0x8007) << f;
      }
    }
    EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
    EXPECT_EQ(rd8(Stats::character(0).addr() + Stats_Status), c.status_after);
    EXPECT_EQ(rd16(Stats::character(0).addr() + Stats_HP), 0);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  }
}

// Doubles of the two whole-screen fades: 64 and 65 frame waits.
template <int Frames>
u32 fade() {
  for (int i = 0; i < Frames; i++) kit::call_routine(F_04204C);
  return RTS();
}

TEST_F(PartyFigures, VehicleLossDownsThePartyBetweenTheFades) {
  m68k_set_double(0x00B7DE, &fade<64>);
  m68k_set_double(0x00B838, &fade<65>);
  bkit::trace<0x00737A, 0x0074A2>();
  wr16(Vehicle_Mode, 2);
  for (u32 id = 0; id < 3; id++) Stats::character(id).hp(50, 50).status(0);
  bkit::Fighter(1).stats(0xFFFF0000u | Battle_VehicleStats).id(14).routine(7);
  for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 0x680; a += 2) wr16(a, 0x1234);
  cart.words(Battle_FootPartyColours, {0x0A0, 0x0A2, 0x0A4, 0x0A6, 0x0A8, 0x0AA, 0x0AC, 0x0AE,
                                       0x0B0, 0x0B2, 0x0B4, 0x0B6, 0x0B8, 0x0BA, 0x0BC});
  wr8(Battle_DamageFlags, 0xFF);
  kit::FrameStepper stepper;
  stepper.budget(200);
  int n = stepper.run(F_00849E, [](int frame) {
    wr8(VInt_Pending, 0);  // the frame's vertical interrupt
    if (frame == 64) {
      EXPECT_NE(rd16(Vehicle_Mode), 0);  // the fade to white
    }
    if (frame == 65) {                                   // the fade back
      EXPECT_EQ(rd16(Vehicle_Mode), 0);
      EXPECT_EQ(rd16(CharStats + Stats_HP), 0);
      EXPECT_EQ(bkit::Trace::calls, (std::vector<u32>{0x00737A, 0x0074A2}));
    }
    return true;
  });
  EXPECT_EQ(n, 129);
  EXPECT_EQ(rd8(Sound_Queue), 0xAD);
  for (u32 id = 0; id < 3; id++) {
    EXPECT_EQ(rd16(Stats::character(id).addr() + Stats_HP), 0) << id;
    EXPECT_EQ(rd8(Stats::character(id).addr() + Stats_Status), Status_Down) << id;
  }
  EXPECT_EQ(rd16(Battle_FigureBand), 0);
  EXPECT_EQ(rd16(Battle_FigureBand + 0x67E), 0);
  EXPECT_EQ(rd16(Palette_Target + 0x5C), 0x0600);
  EXPECT_EQ(rd16(Palette_Target + 0x5E), 0x062E);
  EXPECT_EQ(rd16(Palette_Target + 0x62), 0x0A0);
  EXPECT_EQ(rd16(Palette_Target + 0x7E), 0x0BC);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 4);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Id), 1);
  EXPECT_EQ(rd32(fighter_slot(1) + Fighter_Stats) & 0xFFFFFF, CharStats);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
}

TEST_F(PartyFigures, EraseOneFigureKeepsTheCallersRegisters) {
  kit::call_routine(F_00836A);
  D0 = 0xAAAA0001;
  D1 = 0x11, D2 = 0x22, D3 = 0x33, A0 = 0x44, A1 = 0x55;
  M68kState before = m68k;
  kit::call_routine(F_00871C);
  kit::expect_regs_kept(before, "");
  EXPECT_TRUE(block_is(kHome1, 128, 0));
  EXPECT_TRUE(block_is(Battle_FigureRowSave + 34, 80, 0));
}

}  // namespace

namespace {

class PartyDefend : public PartyFigures {
 protected:
  void SetUp() override {
    PartyFigures::SetUp();
    const u32 steps[3] = {0x0085DE, 0x0085F8, 0x0085FC};
    for (u32 k = 0; k < 3; k++) cart.w(Battle_DefendStepTbl + 2 * k, (u16)(steps[k] - Battle_DefendStepTbl));
    cart.b(Battle_DefendWindowX, {0x1C});
    cart.b(Battle_DefendText, {0x21, 0x22, 0xFF});
    wr16(Battle_MessageTime, 5);
  }
};

TEST_F(PartyDefend, WindowOpensStaysAndClosesThenTheMemberDefends) {
  wr16(A4 + Fighter_Routine, 15);
  wr16(A4 + Fighter_Step, 7);  // stale: the first frame resets it
  wr16(Battle_Routine, 0x08);
  auto defend = [&] {
    A4 = fighter_slot(1);
    kit::call_routine(F_0085C0);
  };
  defend();  // the figure redrawn
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 0x800F);
  EXPECT_EQ(rd16(A4 + Fighter_Step), 1);
  EXPECT_TRUE(block_is(kHome1, 128, 0x1000));
  int opening = 0;
  while (rd16(A4 + Fighter_Step) == 1 && opening < 20) {
    defend();
    opening++;
  }
  EXPECT_EQ(opening, 6);  // 2 cells a frame to 12
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(rd16(A4 + Fighter_WindowX), 0x1C);
  // The text in row 19, one cell in from the window's left frame.
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 15, 19)), 0xE6A1);
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 16, 19)), 0xE6A2);
  EXPECT_EQ(rd16(Battle_MessageTimer), 5);
  int rest = 0;
  while (rd16(A4 + Fighter_Routine) != 4 && rest < 40) {
    defend();
    rest++;
  }
  EXPECT_EQ(rest, 5 + 6);  // 5 frames held, then 6 closing steps
  EXPECT_EQ(rd16(Battle_Routine), 0x12);
  EXPECT_EQ(rd8(Stats::character(0).addr() + Stats_Defending), 1);
  EXPECT_EQ(rd16(A4 + Fighter_Step), 0);
}

TEST_F(PartyFigures, InitOnFootLoadsTheFigureInAVehicleMakesThePaletteObject) {
  bkit::Fighter(1).id(3).stats(0);
  kit::call_routine(F_0081F0);
  EXPECT_EQ(rd32(A4 + Fighter_Stats), 0xFFFFF500u + 2 * 0x80);
  EXPECT_TRUE(block_is(Battle_FigureMapBufs, 12, 0x1000));
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0);
  wr16(Vehicle_Mode, 3);
  kit::call_routine(F_0081F0);
  EXPECT_EQ(rd32(A4 + Fighter_Stats), 0xFFFF4700u);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 42);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + 4), 0x60);
  EXPECT_EQ(rd32(Battle_PaletteObjSlots + 8), A4);
}

}  // namespace

namespace {

// With every palette object in use, the flashes and the vehicle palette
// are not started and nothing is written past the table.
TEST_F(PartyFigures, FullPaletteTableStartsNoFlash) {
  m68k_clear_doubles();
  bkit::Draws::install();
  for (u32 i = 0; i < PaletteObj_Count; i++) wr16(Battle_PaletteObjSlots + 16 * i, 0x11);
  for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 16; a += 2) wr16(a, 0x5A5A);
  wr8(Battle_TargetResults, 1);
  wr16(Vehicle_Mode, 1);
  wr16(A4 + Fighter_Routine, 8);
  wr16(A4 + Fighter_Timer, 9);
  kit::call_routine(F_0083EC);
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
  EXPECT_EQ(rd16(A4 + Fighter_Timer), 0);
  kit::call_routine(F_0081F0);
  EXPECT_EQ(rd32(A4 + Fighter_Stats), 0xFFFF4700u);
  for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 16; a += 2) {
    if (a == Battle_PaletteObjSpare + 6) continue;  // the allocator clears the flag byte
    EXPECT_EQ(rd16(a), 0x5A5A) << std::hex << a;
  }
}

}  // namespace

namespace {

TEST_F(PartyFigures, RoutinesThatOnlyStandInAVehicle) {
  const u32 entries[5] = {0x008684, 0x008694, 0x0086A4, 0x0086B4, 0x0086C4};
  for (u32 k = 0; k < 5; k++) cart.w(Battle_FigureSetupTbl + 2 * k, (u16)(entries[k] - Battle_FigureSetupTbl));
  m68k_func* const routines[] = {F_0083B4, F_008600, F_008668};
  for (m68k_func* fn : routines) {
    wr16(Vehicle_Mode, 1);
    for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 0x300; a += 2) wr16(a, 0x77);
    wr16(A4 + Fighter_Routine, 0x8009);
    kit::call_routine(fn);
    EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
    EXPECT_EQ(rd16(kHome1), 0x77);
    EXPECT_EQ(rd16(DMA_Queue_Count), 0);
  }
  // On foot: set-up places the figure from its map buffer, Targeted loads
  // and draws it at its X, Erase clears the band.
  wr16(Vehicle_Mode, 0);
  for (u32 i = 0; i < 36; i++) wr16(Battle_FigureMapBufs + 2 * i, (u16)(0x3000 + i));
  kit::call_routine(F_0083B4);
  EXPECT_TRUE(block_is(kHome1, 128, 0x3000));
  EXPECT_TRUE(block_is(Battle_FigureRowSave + 34, 80, 0x3000));
  wr16(A4 + Fighter_X, 0xC0);
  kit::call_routine(F_008600);
  EXPECT_TRUE(block_is(0xFF878A, 128, 0x1000));
  EXPECT_TRUE(block_is(Battle_WindowSave + 15 * 80 + 10, 80, 0x1000));
  kit::call_routine(F_008668);
  for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 0x300; a += 2) ASSERT_EQ(rd16(a), 0);
}

}  // namespace
