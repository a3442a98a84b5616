// The readers of single map header sections, each on a stream of its own:
// the art lists (Kosinski to VRAM, Nemesis to VRAM or RAM, Kosinski to RAM),
// the vehicle's art, the scroll block, the chunk list, the layout longs,
// the palette and the dialogue. Each must leave A0 just past its section.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/map_fixture.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kStream = 0x120000;  // the section under test
constexpr u32 kData = 0x130000;    // the blocks it names

std::vector<u8> counting(u32 n, u8 first) {
  std::vector<u8> v(n);
  for (u32 i = 0; i < n; i++) v[i] = (u8)(first + i * 7);
  return v;
}

std::vector<u8> vram_bytes(u32 a, u32 n) { return std::vector<u8>(vdp.vram + a, vdp.vram + a + n); }

class Sections : public ft::FieldTest {
 protected:
  mt::CartSpace space{cart, kData};
  void SetUp() override {
    more_data();
    ft::FieldTest::SetUp();
    wr16(VDP_Control, 0x8F02);
    // Register 1 as the game keeps it (its mirror is what the transfers
    // change).
    wr16(VDP_Reg1_Mirror, 0x8164);
    wr16(VDP_Control, 0x8164);
    // The Z80 lets go of its bus for the immediate transfers.
    wr16(Z80_ResetLine, 0x0100);
  }
  virtual void more_data() {}
};

// ---- art --------------------------------------------------------------------------

class KosArtToVram : public Sections {
 protected:
  std::vector<u8> a = counting(64, 1), b = counting(96, 50);
  void more_data() override {
    cart.w(kStream, 0x0100).l(kStream + 2, space.put(kit::kosinski_encode(a)));
    cart.w(kStream + 6, 0x0140).l(kStream + 8, space.put(kit::kosinski_encode(b)));
    cart.w(kStream + 12, 0x8000);
  }
};

TEST_F(KosArtToVram, EachBlockGoesThroughRamToItsTileInVram) {
  std::fill(vdp.vram + 0x2000, vdp.vram + 0x2900, 0xEE);
  A0 = kStream;
  kit::call_routine(F_0519D2);
  EXPECT_EQ(A0, kStream + 14);
  EXPECT_EQ(vram_bytes(0x2000, 64), a);
  EXPECT_EQ(vdp.vram[0x2040], 0xEE) << "the length in words is the block's";
  EXPECT_EQ(vram_bytes(0x2800, 96), b);
  EXPECT_EQ(kit::ram_read(Shared_RAM, 96), b) << "unpacked at 0xFF6000 first";
}

class NemArt : public Sections {
 protected:
  std::vector<u8> one = mt::chunk_bytes(1), two = counting(64, 3);
  void more_data() override {
    cart.w(kStream, 0x0010).l(kStream + 2, space.put(kit::nemesis_encode(one)));
    cart.words(kStream + 6, {0xFFFE, 0x0100}).l(kStream + 10, space.put(kit::nemesis_encode(two)));
    cart.w(kStream + 14, 0x8000);
  }
};

TEST_F(NemArt, TilesGoToVramOrToRamAfter0xFFFE) {
  A0 = kStream;
  kit::call_routine(F_051A1A);
  EXPECT_EQ(A0, kStream + 16);
  EXPECT_EQ(vram_bytes(0x0200, 32), one);
  EXPECT_EQ(kit::ram_read(0xFF2000, 64), two);
}

class KosData : public Sections {
 protected:
  std::vector<u8> a = counting(40, 9), b = counting(30, 77);
  void more_data() override {
    cart.w(kStream, 0x4000).l(kStream + 2, space.put(kit::kosinski_encode(a)));
    cart.w(kStream + 6, 0x8100).l(kStream + 8, space.put(kit::kosinski_encode(b)));
    cart.w(kStream + 12, 0xFFFF);
  }
};

TEST_F(KosData, BlocksGoToRamAtTheirOffsetAndOnly0xFFFFEnds) {
  A0 = kStream;
  kit::call_routine(F_051A5C);
  EXPECT_EQ(A0, kStream + 14);
  EXPECT_EQ(kit::ram_read(0xFF4000, 40), a);
  EXPECT_EQ(kit::ram_read(0xFF8100, 30), b);
}

class VehicleArt : public Sections {
 protected:
  void more_data() override {
    for (u32 v = 1; v <= 3; v++)
      cart.l(Vehicle_ArtTbl + 4 * (v - 1),
             space.put(kit::nemesis_encode(std::vector<u8>(32, (u8)(0x11 * v)))));
    // What follows the table is read for a fourth vehicle.
    cart.l(Vehicle_ArtTbl + 12, space.put(kit::nemesis_encode(std::vector<u8>(32, 0x44))));
  }
};

TEST_F(VehicleArt, TheRiddenVehiclesArtGoesToRamFrom0xFF0000) {
  for (u16 mode : {0, 1, 3, 4}) {
    SCOPED_TRACE(mode);
    for (u32 a = 0xFF0000; a < 0xFF0020; a++) wr8(a, 0xEE);
    wr16(Vehicle_Mode, mode);
    A0 = 0x00123456;
    kit::call_routine(F_051A7A);
    EXPECT_EQ(A0, 0x00123456u);
    EXPECT_EQ(kit::ram_read(0xFF0000, 32), std::vector<u8>(32, mode ? (u8)(0x11 * mode) : 0xEE));
  }
}

// ---- the scroll block -------------------------------------------------------------------

TEST_F(Sections, TheScrollBlockTakesStepsOnlyForPlanesThatDoNotFollow) {
  struct Case {
    const char* what;
    std::vector<u16> words;
    u32 length;
    u8 fg_mode, bg_mode;
    u32 steps[4];
  } cases[] = {
      {"both follow", {0x0100, 0x0001, 0x0002}, 6, 1, 2, {0xA, 0xB, 0xC, 0xD}},
      {"neither follows", {0x0000, 0x0000, 0x0000, 0x8000, 0xFFFF, 0x0000, 0x0000, 0x0000,
                           0x0002, 0x0000, 0x0003},
       22, 0, 0, {0x00008000, 0xFFFF0000, 0x00000002, 0x00000003}},
      {"FG fixed", {0x0000, 0x0000, 0x1234, 0x5678, 0x0000, 0x0001, 0x0005}, 14, 0, 5,
       {0x12345678, 0x00000001, 0xC, 0xD}},
      {"the mode is the word's low byte", {0x0000, 0x0700, 0x0000, 0x0009, 0x0000, 0x0008, 0x0003},
       14, 0, 3, {0x00000009, 0x00000008, 0xC, 0xD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < c.words.size(); i++) cart.w(kStream + 2 * i, c.words[i]);
    cart.b(kStream, {0x01});  // the objects' plane
    cart.attach();
    kit::ram_longs(Field_CameraDelta, {0xA, 0xB, 0xC, 0xD});
    A0 = kStream;
    kit::call_routine(F_051AB2);
    EXPECT_EQ(A0, kStream + c.length);
    EXPECT_EQ(rd8(Field_ObjPlane), 1);
    EXPECT_EQ(rd8(Field_FollowModeFG), c.fg_mode);
    EXPECT_EQ(rd8(Field_FollowModeBG), c.bg_mode);
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(rd32(Field_CameraDelta + 4 * i), c.steps[i]) << i;
  }
}

// ---- chunks and layouts -------------------------------------------------------------------

class Chunks : public Sections {
 protected:
  std::vector<u8> first = mt::chunk_bytes(3);
  std::vector<u8> all = mt::chunk_bytes(5);
  std::vector<u8> second = std::vector<u8>(all.begin() + 96, all.end());
  void more_data() override {
    cart.l(kStream, space.put(kit::kosinski_encode(first)));
    cart.l(kStream + 4, space.put(kit::kosinski_encode(second)));
    cart.w(kStream + 8, 0xFFFF);
  }
};

u32 entry38_calls;
u32 entry38_d0;
u32 entry38() {
  entry38_calls++;
  entry38_d0 = D0;
  A0 = 0xDEAD;
  return RTS();
}

TEST_F(Chunks, BlocksAreUnpackedOneAfterAnother) {
  m68k_set_double(0x051BFC, entry38);
  for (u16 map : {0, 1, 2}) {
    SCOPED_TRACE(map);
    entry38_calls = 0;
    wr16(Field_MapNumber, map);
    A0 = kStream;
    kit::call_routine(F_051ADC);  // Map_LoadChunks
    EXPECT_EQ(A0, kStream + 10);
    EXPECT_EQ(kit::ram_read(Map_ChunkDefs, 160), mt::chunk_bytes(5));
    // Map 1 changes its chunks by story flags after every load.
    EXPECT_EQ(entry38_calls, map == 1 ? 1u : 0u);
    if (map == 1) {
      EXPECT_EQ(entry38_d0, 152u);
    }
  }
}

TEST_F(Chunks, ThePaletteSplitSetsBit13OfEveryWordOfTheArea) {
  for (u32 a = Map_ChunkDefs; a < Map_ChunkDefs + 0x2000; a += 2) wr16(a, 0x4001);
  wr8(Map_LayerPaletteSplit, 1);
  A0 = kStream;
  kit::call_routine(F_051ADC);
  EXPECT_EQ(rd16(Map_ChunkDefs), mt::chunk_cell(0, 0, 0) | 0x2000);
  EXPECT_EQ(rd16(Map_ChunkDefs + 2), mt::chunk_cell(0, 0, 1) | 0x2000);
  EXPECT_EQ(rd16(Map_ChunkDefs + 0x1FFE), 0x6001) << "past the chunks too";
  EXPECT_EQ(rd16(Map_ChunkDefs + 160), 0x6001);
}

class Layouts : public Sections {
 protected:
  std::vector<u8> fg = mt::layout_bytes(0x13, 0x0F), bg = mt::layout_bytes(0x09, 0x07);
  void more_data() override {
    cart.l(kStream, space.put(kit::kosinski_encode(fg)));
    cart.l(kStream + 4, space.put(kit::kosinski_encode(bg)));
  }
};

TEST_F(Layouts, AnOrdinaryMapsLayoutsAreOneBlockEach) {
  wr16(Field_MapNumber, 2);
  A0 = kStream;
  kit::call_routine(F_0539E2);
  EXPECT_EQ(A0, kStream + 4);
  kit::call_routine(F_053A04);
  EXPECT_EQ(A0, kStream + 8);
  EXPECT_EQ(kit::ram_read(Map_LayoutFG, (u32)fg.size()), fg);
  EXPECT_EQ(kit::ram_read(Map_LayoutBG, (u32)bg.size()), bg);
}

// ---- palette and dialogue -------------------------------------------------------------------

constexpr u32 kRecord = 0x140000;
u16 record_colour(u32 i) { return (u16)(0x0100 + i); }  // 48 colours
u16 line2_colour(u32 i) { return (u16)(0x0200 + i); }
u16 vehicle_colour(u32 v, u32 i) { return (u16)(0x0300 + 0x20 * v + i); }

class Palette : public Sections {
 protected:
  void more_data() override {
    for (u32 i = 0; i < 48; i++) cart.w(kRecord + 2 * i, record_colour(i));
    for (u32 i = 0; i < 16; i++) cart.w(PressStart_Line2Colours + 2 * i, line2_colour(i));
    for (u32 v = 1; v <= 4; v++) {
      // Entries 1-3 of the vehicle table, then the long that follows it.
      cart.l(Map_VehiclePaletteTbl + 4 * (v - 1), 0x141000 + 0x40 * v);
      for (u32 i = 0; i < 16; i++) cart.w(0x141000 + 0x40 * v + 2 * i, vehicle_colour(v, i));
    }
    cart.l(kStream, kRecord);
  }
};

TEST_F(Palette, TheMapsRecordFillsLines0To3WithTheCommonLine2) {
  struct Case {
    const char* what;
    u16 map, vehicle;
    u32 line3_vehicle;  // 0 = the record's line 3
  } cases[] = {
      {"on foot", 5, 0, 0},
      {"map 15 riding", 15, 2, 2},
      {"map 16 riding keeps the record's line 3", 16, 2, 0},
      {"map 0 riding the third", 0, 3, 3},
      {"a fourth vehicle reads past the table", 1, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, c.map);
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Palette_DMA_Flag, 0);
    A0 = kStream;
    m68k.N = m68k.Z = m68k.V = m68k.C = 1;
    kit::call_routine(F_053F14);
    EXPECT_EQ(A0, kStream + 4);
    for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), record_colour(i)) << i;
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Buf + 64 + 2 * i), line2_colour(i)) << i;
    for (u32 i = 0; i < 16; i++)
      EXPECT_EQ(rd16(Palette_Buf + 96 + 2 * i),
                c.line3_vehicle ? vehicle_colour(c.line3_vehicle, i) : record_colour(32 + i))
          << i;
    EXPECT_EQ(rd8(Palette_DMA_Flag), 1);
    EXPECT_EQ(kit::flags_str().substr(1), "nzvc");
  }
}

class Dialogue : public Sections {
 protected:
  std::vector<u8> bank;
  void more_data() override {
    for (u32 s = 0; s < 40; s++) {
      for (u32 i = 0; i < 5 + s % 7; i++) bank.push_back((u8)(0x20 + s));
      bank.push_back(0xFF);
    }
    cart.l(kStream, space.put(kit::kosinski_encode(bank)));
  }
};

TEST_F(Dialogue, TheSectionsBlockReplacesTheBank) {
  for (u32 a = Dialogue_Bank; a < Dialogue_Bank + 0x400; a++) wr8(a, 0xEE);
  A0 = kStream;
  kit::call_routine(F_053EFE);  // Map_DialogueTreesToRAM
  EXPECT_EQ(A0, kStream + 4);
  EXPECT_EQ(kit::ram_read(Dialogue_Bank, (u32)bank.size()), bank);
  EXPECT_EQ(rd8(Dialogue_Bank + (u32)bank.size()), 0xEE);
  EXPECT_EQ(A1 & 0xFFFFFF, Dialogue_Bank + bank.size());

  // Straight from a block's address: A0 is kept.
  for (u32 a = Dialogue_Bank; a < Dialogue_Bank + 0x400; a++) wr8(a, 0xEE);
  D0 = rd32(kStream);
  A0 = 0x00777777;
  kit::call_routine(F_053F00);  // DialogueTreesToRAM
  EXPECT_EQ(A0, 0x00777777u);
  EXPECT_EQ(kit::ram_read(Dialogue_Bank, (u32)bank.size()), bank);
}

}  // namespace
