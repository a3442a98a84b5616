// Battle loading on a fake cartridge with decompressor doubles, run frame
// by frame with the kernel's vertical interrupt: the state it hands over
// to the battle frame, the clears and VDP fills (whose busy-wait ends at
// once), the fighters and their allocation cells, and the opening's fade
// and scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "tests/game/battle/battle_cart.h"
#include "tests/game/battle/battle_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using bkit::Draws;
using bkit::Stats;
using bkit::Unpack;

constexpr u32 kFighterList = Battle_FighterClassTbl + 24;
constexpr u32 kDoNothing = 0x000AC0;

class Loading : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    m68k_set_double(bkit::kLoadPaletteObj, bkit::load_palette_obj);
    // Every class's routines do nothing.
    for (u32 k = 0; k < 12; k++) cart.w(Battle_FighterClassTbl + 2 * k, 24);
    for (u32 r = 0; r < 8; r++) cart.l(kFighterList + 4 * r, kDoNothing);
    // Fixed battle 3: background 2 (one palette object), formation 3 of
    // kinds 10, 20, 10, 20 with both group masks.
    cart.b(Battle_BgByBattleTbl + 3, {2}).b(Battle_BgPalObjKindTbl + 2, {2});
    cart.longs(Battle_BgDataTbl + 2 * BgData_Size, {0x271000, 0x271100, 0x271200});  // black
    cart.words(Battle_BgPalObjRoutineTbl, {0x0006, 0x0048, 0x005A});
    std::vector<u8> formations = {0xFF, 0xFF, 0xFF};
    std::vector<u8> f3 = {20,   0x30, 0,    0,  0,    0x01, 0x02, 10,
                          0x05, 20,   0x0A, 10, 0x10, 20,   0x8F, 0xFF};
    formations.insert(formations.end(), f3.begin(), f3.end());
    Unpack::set(Battle_FixedFormationsKos, formations);
    for (u32 id = 0; id < 32; id++) cart.b(EnemyNames + 2 * id, {'x', 0xFE});
    bcart::kind(cart, 10, 4, 3, 2, {{1, 1, 2, true}});
    bcart::kind(cart, 20, 2, 3, 3, {{0, 2, 1, false}});
    cart.w(EnemyExtraArtTbl, 0xFFFF);
    for (u32 id = 0; id < 5; id++) {
      bcart::member(cart, id, (u16)(0x100 * (id + 1)));
      Stats::character(id).name("M").hp(10, 10).tp(5, 5).triple(Stats_Agility, 20, 20, 0);
    }
    bkit::party({0, 1, 2, 3, 4});
    wr8(Field_BattleRequest, 3);
    wr16(Battle_Speed, 2);
    wr16(Game_Mode, 0x10);
    wr16(VDP_Reg1_Mirror, 0x8164);
    for (u32 i = 0; i < 16; i++) wr8(PlaneScroll + i, (u8)(0x11 * (i + 1)));
    // Leftovers of the field in the RAM that loading clears.
    for (u32 i = 0; i < 0x1000; i++) wr8(Battle_ObjectSlots + i, 0xAA);
    for (u32 i = 0; i < 0x200; i++) wr8(Battle_EnemySpriteSlot + i, 0xAA);
    for (u32 i = 0; i < 0x200; i++) wr8(Battle_PaletteObjSlots + i, 0xAA);
    for (u32 i = 0; i < 0x800; i++) wr8(Battle_WorkRAM + i, 0xAA);
    for (u32 i = 0; i < 0x100; i++) wr8(Battle_Flags + i, 0xAA);
    // VRAM: the name tables, the scroll table and their neighbours.
    std::memset(vdp.vram + 0xB000, 0xFF, 0x5000);
  }

  // Runs the load with a vertical blank at each frame wait; the frames.
  int load() {
    A5 = VDP_Data;
    A6 = VDP_Control;
    int frames = stepper.run(F_006902, [](int) {
      ktest::vblank();
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    return frames;
  }
  kit::FrameStepper stepper;
};

TEST_F(Loading, HandsTheBattleOverToItsFrame) {
  Draws::use({0x0000});
  kit::RecordingBus bus;
  EXPECT_EQ(load(), 19);

  EXPECT_EQ(rd16(Game_Mode), 0x14);
  EXPECT_EQ(rd16(Battle_Routine), 4);
  u16 classes[12] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 6, 7, 12};
  for (u32 n = 1; n <= 12; n++) {
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Class), classes[n - 1]) << "slot " << n;
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), n == 12 ? 5 : 1) << "slot " << n;
  }
  // Party tiles from 0x30C0 (0x100 + ... + 0x500 bytes); kinds 10 and 20
  // and four bodies from 0x4EC0; their RAM from 0xFF6000 and 0xFFA000.
  EXPECT_EQ(rd16(Battle_PartyVramNext), 0x30C0 + 0xF00);
  EXPECT_EQ(rd16(Battle_EnemyVramNext), 0x5180);
  EXPECT_EQ(rd16(Battle_LastKindVram), 0x4FA0);
  EXPECT_EQ(rd32(Battle_BodyBufNext), 0xFFFF6200u);
  EXPECT_EQ(rd32(Battle_KindArtNext), 0xFFFFA0C0u);
  EXPECT_EQ(rd8(Battle_NewKindFlag), 0);
  EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Id), 10);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Id), 20);

  // The opening ended: the battle's colours reached, both planes in place,
  // the field's scroll kept for the way back.
  EXPECT_EQ(kit::ram_read(Palette_Buf, 128), kit::ram_read(Palette_Target, 128));
  EXPECT_EQ(rd16(Palette_Target), 0x0000);
  EXPECT_EQ(kit::ram_read(PlaneScroll, 16), std::vector<u8>(16, 0));
  std::vector<u8> saved;
  for (u32 i = 0; i < 16; i++) saved.push_back((u8)(0x11 * (i + 1)));
  EXPECT_EQ(kit::ram_read(PlaneScroll_Saved, 16), saved);
  EXPECT_EQ(rd16(Battle_MessageTime), 36);
  EXPECT_EQ(rd16(PLC_Budget), 8);
  EXPECT_EQ(rd8(Party_End), 0xFF);
  EXPECT_EQ(rd8(Battle_OpeningSide), 0) << "a fixed battle";
  EXPECT_EQ(Draws::count, 1) << "the surprise roll is made on foot";
  EXPECT_EQ(Draws::a5, std::vector<u32>{VDP_Data}) << "the draw reads the H/V counter";
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0x2D);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Size), 0);

  // The clears: nothing of the field's leftovers stays in the object
  // tables, and the panels' icons show.
  EXPECT_EQ(kit::ram_read(Battle_ObjectSlots, 0x1000), std::vector<u8>(0x1000, 0));
  EXPECT_EQ(kit::ram_read(Battle_EnemySpriteSlot, 0x200), std::vector<u8>(0x200, 0));
  EXPECT_EQ(rd16(Battle_VehicleStats + 0x7E), 0);
  EXPECT_EQ(bkit::Vars::command_code(1), 0);

  // The VDP fills: plane A, plane B and the horizontal scroll table are
  // zero, their neighbours untouched; each fill read the busy bit once.
  for (u32 a : {0xC000u, 0xCFFEu, 0xE000u, 0xEFFEu, 0xF400u, 0xF7FEu})
    EXPECT_EQ(vdp_vram_word(a), 0) << std::hex << a;
  for (u32 a : {0xBFF0u, 0xD010u, 0xF3F0u, 0xF800u})
    EXPECT_EQ(vdp_vram_word(a), 0xFFFF) << std::hex << a;
  int status_reads = 0;
  for (const kit::BusEvent& e : bus.events)
    if (e.kind == 'r' && e.addr == VDP_Control + 1) status_reads++;
  EXPECT_EQ(status_reads, 3);
  std::vector<kit::BusEvent> sram = bus.writes(SRAM_Control, SRAM_Control);
  ASSERT_EQ(sram.size(), 1u);
  EXPECT_EQ(sram[0].value, 0u) << "the save memory is mapped out";
}

// The fighter update double: records the routine words of slots 1-12 at
// each pass.
std::vector<std::vector<u16>> fighter_passes;
u32 record_fighter_pass() {
  bkit::Trace::calls.push_back(0x0009B6);
  std::vector<u16> routines;
  for (u32 n = 1; n <= Fighter_Count; n++)
    routines.push_back(rd16(fighter_slot(n) + Fighter_Routine));
  fighter_passes.push_back(routines);
  return RTS();
}

TEST_F(Loading, RunsItsStepsInOrder) {
  constexpr u32 kVInt = 0x04204C, kClearSprites = 0x04227C, kClearPlanes = 0x0415DC,
                kPartyStats = 0x00776C, kColours = 0x007634, kBackground = 0x006BFC,
                kFormation = 0x007DFE, kFighters = 0x0078EE, kUpdateFighters = 0x0009B6,
                kEnemySprites = 0x0452EC, kOpening = 0x006B20, kPanels = 0x00737A,
                kSurprise = 0x00B62A;
  bkit::trace<kVInt, kClearSprites, kClearPlanes, kPartyStats, kColours, kBackground, kFormation,
              kFighters, kEnemySprites, kOpening, kPanels, kSurprise>();
  m68k_set_double(kUpdateFighters, record_fighter_pass);
  fighter_passes.clear();
  A5 = VDP_Data;
  A6 = VDP_Control;
  kit::call_routine(F_006902);
  std::vector<u32> want = {kVInt,    kClearSprites,   kClearPlanes,  kPartyStats,
                           kColours, kBackground,     kFormation,    kFighters,
                           kVInt,    kUpdateFighters, kEnemySprites, kOpening,
                           kPanels,  kUpdateFighters, kSurprise};
  EXPECT_EQ(bkit::Trace::calls, want);
  // The first pass starts the enemies, the second everyone else.
  std::vector<std::vector<u16>> passes = {{0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0},
                                          {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}};
  EXPECT_EQ(fighter_passes, passes);
}

TEST_F(Loading, EachFillIsTheSameSequenceOnTheControlPort) {
  kit::RecordingBus bus;
  load();
  std::vector<u32> control;
  for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control + 3))
    control.push_back(e.value);
  auto fill = [](u16 length, u16 command) {
    return std::vector<u32>{0x8134, 0x8F01,  0x93FF, length, 0x9780, command,
                            0x0083, command, 0x0003, 0x8F02, 0x8124};
  };
  std::vector<u32> want;
  for (auto [length, command] :
       {std::pair<u16, u16>{0x940F, 0x4000}, {0x940F, 0x6000}, {0x9403, 0x7400}}) {
    std::vector<u32> f = fill(length, command);
    want.insert(want.end(), f.begin(), f.end());
  }
  // The control-port writes after ClearSpriteTableBuf's display switch.
  auto first = std::find(control.begin(), control.end(), 0x8134u);
  ASSERT_NE(first, control.end());
  EXPECT_EQ(std::vector<u32>(first, first + (long)want.size()), want);
}

TEST_F(Loading, AVehicleBattleMakesNoSurpriseRoll) {
  wr16(Vehicle_Mode, 1);
  wr8(Battle_BossOpening, 0xFF);  // cleared with the flags anyway
  EXPECT_EQ(load(), 19);
  EXPECT_EQ(Draws::count, 0);
  EXPECT_EQ(rd8(Battle_OpeningSide), 0);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Class), 1);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Id), 12);
  for (u32 n = 2; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Class), 0) << n;
  EXPECT_EQ(rd16(Battle_PartyVramNext), 0);
  EXPECT_EQ(rd16(Game_Mode), 0x14);
}

class Opening : public bkit::BattleTest {};

TEST_F(Opening, FadesAndScrollsOneStepAFrame) {
  struct Case {
    const char* what;
    u16 darkest;  // the target's darkest colour; all others white
    int steps;    // scroll steps: one with each fade pass, then until in place
  } cases[] = {
      {"close to white: three passes, the scroll goes on after", 0x0ECE, 14},
      {"a full fade: fifteen passes, the scroll ends during them", 0x0000, 16},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    wr16(Palette_Buf + 2 * 17, c.darkest);
    for (u32 r = 0; r < 32; r++)
      for (u32 col = 0; col < 64; col++) {
        wr16(plane_cell(PlaneABuf, col, r), (u16)(0xA000 | r << 6 | col));
        wr16(plane_cell(PlaneBBuf, col, r), (u16)(0xB000 | r << 6 | col));
      }
    wr16(DMA_Queue_Count, 0);
    A5 = VDP_Data;
    A6 = VDP_Control;
    std::vector<std::vector<bkit::Transfer>> sent;
    std::vector<u16> scroll_a;
    kit::FrameStepper stepper;
    int frames = stepper.run(F_006B20, [&](int n) {
      if (n > 1) {  // the first wait is the display switch's
        sent.push_back(bkit::queued());
        scroll_a.push_back(rd16(PlaneA_ScrollY));
      }
      ktest::vblank();
      return true;
    });
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frames, 1 + c.steps);
    EXPECT_EQ(kit::ram_read(Palette_Buf, 128), kit::ram_read(Palette_Target, 128));
    EXPECT_EQ(rd16(Palette_Target + 2 * 17), c.darkest);
    EXPECT_EQ(rd16(PlaneA_ScrollY), 0);
    EXPECT_EQ(rd16(PlaneB_ScrollY), 0);
    EXPECT_EQ(rd16(Battle_RoutineTimer), (u16)(14 - c.steps));
    // Steps 1-14 send a row pair of each plane, plane A from the top and
    // plane B from the bottom; later steps only wait.
    ASSERT_EQ((int)sent.size(), c.steps);
    for (int k = 0; k < c.steps; k++) {
      std::vector<bkit::Transfer> want;
      if (k < 14) {
        u32 a = 0x100 * (u32)k, b = 0xD00 - 0x100 * (u32)k;
        want = {{PlaneABuf + a, 0xC000 + a, 0x80}, {PlaneBBuf + b, 0xE000 + b, 0x80}};
      }
      EXPECT_EQ(sent[k], want) << "step " << k + 1;
      EXPECT_EQ(scroll_a[k], (u16)(k < 14 ? 0xFF20 + 16 * (k + 1) : 0)) << "step " << k + 1;
    }
    // Then plane B whole, sent with the next frame.
    std::vector<bkit::Transfer> last = {{PlaneBBuf, 0xE000, 0x800}};
    EXPECT_EQ(bkit::queued(), last);
  }
}

}  // namespace
