// The fighter slots of a new battle on a fake cartridge with decompressor
// doubles: the party's slots with their tiles and one-colour copies, the
// vehicle's slot, the enemies' slots with the allocation of their kinds'
// and bodies' VRAM and RAM (kinds shared, new, or taken from the enemy
// before), the bodies' pieces and two-colour copies, extra art, and the
// enemy-group name windows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/game/battle/battle_cart.h"
#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Fighter;
using bkit::Transfer;
using bkit::Unpack;

// The silhouette of a byte of art: every non-zero pixel colour 15.
u8 silhouette(u8 b) { return (u8)(((b >> 4) ? 0xF0 : 0) | ((b & 15) ? 0x0F : 0)); }

class FighterSetup : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
  }
};

TEST_F(FighterSetup, APartyOfThreeGetsClassesTilesAndOneColourCopies) {
  bcart::member(cart, 2, 0x0400);
  bcart::member(cart, 0, 0x0600);
  bcart::member(cart, 5, 0x0200);
  bkit::party({2, 0, 5});
  bkit::trace<0x007960>();  // the enemies are another test's
  kit::call_routine(F_0078EE);

  struct Slot {
    u16 cls, id;
    u32 vram, copy, char_id;
  } slots[] = {
      {1, 3, 0x30C0, 0xFF1000, 2}, {2, 1, 0x34C0, 0xFF1400, 0}, {3, 6, 0x3AC0, 0xFF1800, 5}};
  for (u32 n = 1; n <= 3; n++) {
    const Slot& s = slots[n - 1];
    u32 f = fighter_slot(n);
    EXPECT_EQ(rd16(f + Fighter_Class), s.cls);
    EXPECT_EQ(rd16(f + Fighter_Id), s.id) << "the character id + 1 in the low byte";
    EXPECT_EQ(rd32(f + Fighter_ArtRecord), CharBattleArtTbl + 0x40 + 8 * s.char_id);
    EXPECT_EQ(rd16(f + Fighter_Vram), s.vram);
    EXPECT_EQ(rd32(f + Fighter_AltArt), s.copy);
    std::vector<u8> want;
    for (u32 i = 0; i < 0x400; i++) want.push_back(silhouette((u8)(s.char_id + i)));
    EXPECT_EQ(kit::ram_read(s.copy, 0x400), want) << n;
  }
  EXPECT_EQ(rd16(Battle_PartyVramNext), 0x3CC0);
  EXPECT_EQ(rd16(fighter_slot(4) + Fighter_Class), 0);
  EXPECT_EQ(rd32(fighter_slot(4) + Fighter_ArtRecord), 0u) << "no art for an empty slot";
  EXPECT_EQ(rd32(fighter_slot(12)), 0x000C0005u);
  EXPECT_EQ(bkit::Trace::calls, std::vector<u32>{0x007960});
}

TEST_F(FighterSetup, OneMembersArtKeepsTheRegisters) {
  bcart::member(cart, 4, 0x0100);
  Fighter(2).cls(2).id(5);
  wr16(Battle_PartyVramNext, 0x3100);
  A1 = fighter_slot(2);
  for (int i = 0; i < 7; i++) m68k.D[i] = 0xD0D0D000u + i;
  A0 = 0xA0, A2 = 0xA2, A3 = 0xA3, A4 = 0xA4;
  M68kState before = m68k;
  kit::call_routine(F_007DAE);
  kit::expect_regs_kept(before, "");
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Vram), 0x3100);
  EXPECT_EQ(rd16(Battle_PartyVramNext), 0x3200);
  EXPECT_EQ(rd32(fighter_slot(2) + Fighter_AltArt), 0xFF1400u);
}

TEST_F(FighterSetup, AVehicleTakesSlotOneWithoutArt) {
  wr16(Vehicle_Mode, 3);
  bkit::party({0, 1});
  bkit::trace<0x007960>();
  kit::call_routine(F_0078EE);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Class), 1);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Id), 14);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Class), 0);
  EXPECT_EQ(rd16(Battle_PartyVramNext), 0);
  EXPECT_EQ(rd32(fighter_slot(12)), 0x000C0005u);
}

class Enemies : public FighterSetup {
 protected:
  void SetUp() override {
    FighterSetup::SetUp();
    // Kinds 10 (bodies of 3 tiles), 20 (5 tiles) and 30 (2 tiles).
    bcart::kind(cart, 10, 4, 3, 2, {{1, 1, 2, true}});
    bcart::kind(cart, 20, 2, 3, 3, {{0, 2, 1, false}});
    bcart::kind(cart, 30, 5, 1, 1, {{0, 1, 0, false}});
    cart.w(EnemyExtraArtTbl, 0xFFFF);  // no extra art
  }
  // Places the formation's entries (ids with placement 0x05) and runs the
  // enemy set-up.
  void place(std::initializer_list<u8> ids) {
    std::vector<u8> f = {0, 0, 0, 0, 0, 0, 0};
    for (u8 id : ids) f.push_back(id), f.push_back(0x05);
    f.push_back(0xFF);
    for (u32 i = 0; i < f.size(); i++) wr8(Battle_Formation + i, f[i]);
    kit::call_routine(F_007960);
  }
};

TEST_F(Enemies, KindsAreLoadedOnceAndBodiesEachGetTheirOwnVram) {
  struct Slot {
    u16 id, kind_vram;
    u32 kind_art, body, copy;
    u16 vram;
  };
  struct Case {
    const char* what;
    std::vector<u8> ids;
    std::vector<Slot> slots;
    std::vector<Transfer> bodies;
    std::vector<u32> kind_loads;  // the kinds' VRAM art, in order
    u16 vram_next, last_kind;
    u32 body_next, art_next;
  } cases[] = {
      {"A, A, B",
       {10, 10, 20},
       {{10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4F40},
        {10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4FA0},
        {20, 0x5000, 0xFFFFA060, 0xFFFF60C0, 0xFFFF6160, 0x5040}},
       {{0xFF6000, 0x4F40, 48}, {0xFF6000, 0x4FA0, 48}, {0xFF60C0, 0x5040, 80}},
       {bcart::kind_vram_art(10), bcart::kind_vram_art(20)},
       0x50E0,
       0x5000,
       0xFFFF6200,
       0xFFFFA0C0},
      {"A, B, A, B",
       {10, 20, 10, 20},
       {{10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4F40},
        {20, 0x4FA0, 0xFFFFA060, 0xFFFF60C0, 0xFFFF6160, 0x4FE0},
        {10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x5080},
        {20, 0x4FA0, 0xFFFFA060, 0xFFFF60C0, 0xFFFF6160, 0x50E0}},
       {{0xFF6000, 0x4F40, 48},
        {0xFF60C0, 0x4FE0, 80},
        {0xFF6000, 0x5080, 48},
        {0xFF60C0, 0x50E0, 80}},
       {bcart::kind_vram_art(10), bcart::kind_vram_art(20)},
       0x5180,
       0x4FA0,
       0xFFFF6200,
       0xFFFFA0C0},
      {"A, B, C: the third kind builds in the buffers of the enemy before",
       {10, 20, 30},
       {{10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4F40},
        {20, 0x4FA0, 0xFFFFA060, 0xFFFF60C0, 0xFFFF6160, 0x4FE0},
        {30, 0x4FA0, 0xFFFFA060, 0xFFFF60C0, 0xFFFF6160, 0x5080}},
       {{0xFF6000, 0x4F40, 48}, {0xFF60C0, 0x4FE0, 80}, {0xFF60C0, 0x5080, 32}},
       {bcart::kind_vram_art(10), bcart::kind_vram_art(20)},
       0x50C0,
       0x4FA0,
       0xFFFF6200,
       0xFFFFA0C0},
      {"four of one kind",
       {10, 10, 10, 10},
       {{10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4F40},
        {10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x4FA0},
        {10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x5000},
        {10, 0x4EC0, 0xFFFFA000, 0xFFFF6000, 0xFFFF6060, 0x5060}},
       {{0xFF6000, 0x4F40, 48},
        {0xFF6000, 0x4FA0, 48},
        {0xFF6000, 0x5000, 48},
        {0xFF6000, 0x5060, 48}},
       {bcart::kind_vram_art(10)},
       0x50C0,
       0x4EC0,
       0xFFFF60C0,
       0xFFFFA060},
  };
  for (const Case& c : cases) {
    std::memset(&m68k_ram[Battle_Fighters & 0xFFFF], 0, Fighter_Size * Fighter_Count);
    wr16(DMA_Queue_Count, 0);
    Unpack::calls.clear();
    std::vector<u8> ids = c.ids;
    std::vector<u8> f = {0, 0, 0, 0, 0, 0, 0};
    for (u32 i = 0; i < ids.size(); i++) f.push_back(ids[i]), f.push_back(i == 1 ? 0x8A : 0x05);
    f.push_back(0xFF);
    for (u32 i = 0; i < f.size(); i++) wr8(Battle_Formation + i, f[i]);
    kit::call_routine(F_007960);

    for (u32 k = 0; k < 4; k++) {
      Fighter s(6 + k);
      u32 a = s.addr();
      if (k >= c.slots.size()) {
        EXPECT_EQ(rd16(a + Fighter_Class), 0) << c.what << " slot " << 6 + k;
        continue;
      }
      const Slot& w = c.slots[k];
      EXPECT_EQ(rd16(a + Fighter_Class), 8 + k) << c.what;
      EXPECT_EQ(rd16(a + Fighter_Id), w.id) << c.what;
      EXPECT_EQ(rd32(a + Fighter_Stats), Battle_EnemyStats + Stats_Size * k);
      EXPECT_EQ(rd16(a + Fighter_X), k == 1 ? 0xD0 : 0xA8);
      EXPECT_EQ(rd16(a + Fighter_Palette), k == 1 ? 0x40 : 0x20);
      EXPECT_EQ(rd16(a + Fighter_KindVram), w.kind_vram) << c.what << " slot " << 6 + k;
      EXPECT_EQ(rd32(a + Fighter_KindArt), w.kind_art) << c.what << " slot " << 6 + k;
      EXPECT_EQ(rd32(a + Fighter_BodyBuf), w.body) << c.what << " slot " << 6 + k;
      EXPECT_EQ(rd32(a + Fighter_AltArt), w.copy) << c.what << " slot " << 6 + k;
      EXPECT_EQ(rd16(a + Fighter_Vram), w.vram) << c.what << " slot " << 6 + k;
      EXPECT_EQ(rd16(a + Fighter_Routine), 0);
    }
    EXPECT_EQ(bkit::queued(), c.bodies) << c.what;
    std::vector<u32> loads;
    for (const Unpack::Call& n : Unpack::of(Unpack::Nem)) loads.push_back(n.data);
    EXPECT_EQ(loads, c.kind_loads) << c.what;
    EXPECT_EQ(rd16(Battle_EnemyVramNext), c.vram_next) << c.what;
    EXPECT_EQ(rd16(Battle_LastKindVram), c.last_kind) << c.what;
    EXPECT_EQ(rd32(Battle_BodyBufNext), c.body_next) << c.what;
    EXPECT_EQ(rd32(Battle_KindArtNext), c.art_next) << c.what;
    EXPECT_EQ(rd8(Battle_NewKindFlag), 0);
    EXPECT_EQ(rd16(Battle_Routine), 4);
  }
}

TEST_F(Enemies, ABodyIsAssembledFromItsPiecesWithATwoColourCopy) {
  for (u32 i = 0; i < 0x200; i++) wr8(Battle_BodyBufs + i, 0x77);
  place({10});
  // Kind 10: body tiles 0-1 from the body art (0x33), tile 1 then replaced
  // by piece art tile 2 (0x12); tile 2 keeps what the buffer held.
  std::vector<u8> body(32, 0x33);
  body.insert(body.end(), 32, 0x12);
  body.insert(body.end(), 32, 0x77);
  EXPECT_EQ(kit::ram_read(Battle_BodyBufs, 96), body);
  std::vector<u8> copy(32, 0x11);
  copy.insert(copy.end(), 32, 0x12);
  copy.insert(copy.end(), 32, 0x11);
  EXPECT_EQ(kit::ram_read(Battle_BodyBufs + 96, 96), copy);
  EXPECT_EQ(rd8(Battle_BodyBufs + 192), 0x77);

  std::vector<Unpack::Call> want = {
      {Unpack::NemToRam, bcart::kind_piece_art(10), Battle_KindArtBufs, 0},
      {Unpack::NemToRam, bcart::kind_body_art(10), Battle_BodyBufs, 0}};
  EXPECT_EQ(Unpack::of(Unpack::NemToRam), want);
}

TEST_F(Enemies, PiecesFromAShortScriptSpanSeveralTiles) {
  place({20});
  // Kind 20: 3 body tiles of 0x33, then tiles 0-1 from piece art tiles 1-2.
  std::vector<u8> body(32, 0x11);
  body.insert(body.end(), 32, 0x12);
  body.insert(body.end(), 32, 0x33);
  EXPECT_EQ(kit::ram_read(Battle_BodyBufs, 96), body);
}

TEST_F(Enemies, ListedKindsGetNoCopyAndExtraArtFollowsTheBody) {
  cart.b(EnemyNoAltArtList, {30, 0});
  cart.w(EnemyExtraArtTbl, 20).l(EnemyExtraArtTbl + 2, bcart::extra_art(20));
  cart.w(EnemyExtraArtTbl + 6, 0xFFFF);
  cart.w(bcart::extra_art(20), 0x8004);  // bit 15 is not a tile
  for (u32 i = 0; i < 0x200; i++) wr8(Battle_BodyBufs + i, 0x77);
  place({30, 20});

  // Kind 30's two-colour copy (its second buffer) is reserved, not made.
  EXPECT_EQ(rd32(fighter_slot(6) + Fighter_AltArt), 0xFFFF6040u);
  EXPECT_EQ(kit::ram_read(Battle_BodyBufs + 0x40, 0x40), std::vector<u8>(0x40, 0x77));
  EXPECT_EQ(rd8(Battle_BodyBufs + 0x80 + 0xA0), 0x11) << "kind 20's copy is made";

  std::vector<Unpack::Call> want = {{Unpack::Nem, bcart::kind_vram_art(30), 0x4EC0, 0},
                                    {Unpack::Nem, bcart::kind_vram_art(20), 0x4FA0, 0},
                                    {Unpack::Nem, bcart::extra_art(20), 0x5080, 0}};
  EXPECT_EQ(Unpack::of(Unpack::Nem), want);
  EXPECT_EQ(rd16(Battle_EnemyVramNext), 0x5100);
}

TEST_F(Enemies, KindAndBodyStepsKeepTheirCallersRegisters) {
  // A new kind of enemy 20 and its body in slot 7, as the placement (or an
  // enemy object rebuilding the enemies) calls them.
  wr16(Battle_EnemyVramNext, 0x5000);
  wr32(Battle_BodyBufNext, 0xFFFF6000);
  wr32(Battle_KindArtNext, 0xFFFFA000);
  Fighter(7).id(20);
  A1 = fighter_slot(7);
  D0 = 0xD0D00014;  // the id in the low word
  D1 = 0xD1, D2 = 0xD2, D7 = 0xD7;
  A0 = 0xA0, A2 = 0xA2, A3 = 0xA3, A4 = 0xA4;
  M68kState before = m68k;
  kit::call_routine(F_007BFA);
  kit::expect_regs_kept(before, "d3 d4 d5 d6 d7 a3");
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_KindVram), 0x5000);
  m68k = before;
  kit::call_routine(F_007C56);
  kit::expect_regs_kept(before, "d3 d4 d5 d6");
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Vram), 0x5040);
  EXPECT_EQ(rd16(Battle_EnemyVramNext), 0x50E0);
}

TEST_F(Enemies, GroupNameWindowsNameTheEntryOfTheLowestMaskBit) {
  struct Case {
    u8 mask1, mask2;
    u16 slot10_class, slot10_id, slot11_class, slot11_id;
  } cases[] = {
      {0x06, 0x10, 6, 20, 0, 0},
      {0x01, 0x08, 6, 10, 7, 40},
      {0x00, 0x0F, 0, 0, 7, 10},
  };
  for (const Case& c : cases) {
    for (u32 n : {10u, 11u}) Fighter(n).cls(0).id(0).x(0);
    bkit::Vars::formation({0, 0, 0, 0, 0, c.mask1, c.mask2, 10, 0, 20, 0, 30, 0, 40, 0, 0xFF});
    kit::call_routine(F_007B94);
    EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Class), c.slot10_class) << +c.mask1;
    EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Id), c.slot10_id);
    EXPECT_EQ(rd16(fighter_slot(10) + Fighter_X), c.slot10_class ? 0x84 : 0);
    EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Class), c.slot11_class) << +c.mask2;
    EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Id), c.slot11_id);
    EXPECT_EQ(rd16(fighter_slot(11) + Fighter_X), c.slot11_class ? 0xB4 : 0);
  }
}

}  // namespace
