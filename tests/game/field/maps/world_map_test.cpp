// The world maps' layout ring: the four pieces copied around each layer's
// Y scroll at a load, each followed by its own patch routine; the piece
// reloads as the view crosses piece boundaries; the patch routines' story
// changes; and the helpers that address world-map cells.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/map_fixture.h"

namespace {

// The sixteen patch routines, in address order; the test cartridge's patch
// tables give each piece of each map and layer a different one of them.
constexpr u32 kPatches[16] = {0x053C1C, 0x053C1E, 0x053C62, 0x053CAC, 0x053D14, 0x053D16,
                              0x053D3A, 0x053D96, 0x053DE4, 0x053E4C, 0x053E4E, 0x053E6C,
                              0x053E6E, 0x053E96, 0x053E98, 0x053EE4};
// The routine of piece p of map m, layer bg.
u32 patch_of(u32 m, bool bg, u32 p) { return kPatches[(p + 5 * m + (bg ? 8 : 0)) & 15]; }

constexpr u32 kPieceData = 0x180000;
// Every byte of piece p of map m and layer bg.
u8 piece_byte(u32 m, bool bg, u32 p) { return (u8)(p * 16 + m * 8 + (bg ? 4 : 0)); }
u32 piece_source(u32 m, bool bg, u32 p) { return kPieceData + ((m * 2 + bg) * 16 + p) * 0x400; }

// A patch double's call: the routine, the ring slot just filled (A1 is
// past it) and that slot's first byte then.
struct Patched {
  u32 routine;
  u32 slot;
  u8 first;
  bool operator==(const Patched&) const = default;
};
std::vector<Patched> patched;

template <u32 Addr>
u32 patch_double() {
  u32 slot = (A1 - 0x400) & 0xFFFFFF;
  patched.push_back({Addr, slot, rd8(slot)});
  return RTS();
}
template <size_t... I>
void install_patch_doubles(std::index_sequence<I...>) {
  (m68k_set_double(kPatches[I], patch_double<kPatches[I]>), ...);
}

class WorldMap : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 m = 0; m < 2; m++)
      for (bool bg : {false, true}) {
        u32 pieces = bg ? Overworld_BGPieceTbl[m] : Overworld_FGPieceTbl[m];
        u32 patches = bg ? Overworld_BGPatchTbl[m] : Overworld_FGPatchTbl[m];
        for (u32 p = 0; p < 16; p++) {
          cart.l(pieces + 4 * p, piece_source(m, bg, p));
          cart.data(piece_source(m, bg, p), std::vector<u8>(0x400, piece_byte(m, bg, p)));
          cart.w(patches + 2 * p, (u16)(patch_of(m, bg, p) - patches));
        }
      }
    ft::FieldTest::SetUp();
    patched.clear();
  }
  void with_patch_doubles() { install_patch_doubles(std::make_index_sequence<16>{}); }
};

TEST_F(WorldMap, ALoadCopiesTheFourPiecesFromTheScrollsPieceEachThenPatched) {
  struct Case {
    const char* what;
    u16 map;
    bool bg;
    u16 scroll_y;
    u32 pieces[4];
  } cases[] = {
      {"map 0 FG at Y 0x0E80", 0, false, 0x0E80, {14, 15, 0, 1}},
      {"map 1 BG at Y 0x0150", 1, true, 0x0150, {1, 2, 3, 4}},
      {"map 1 FG at Y 0x0FFF", 1, false, 0x0FFF, {15, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    patched.clear();
    with_patch_doubles();
    wr16(Field_MapNumber, c.map);
    wr16(c.bg ? PlaneB_ScrollY : PlaneA_ScrollY, c.scroll_y);
    A0 = 0x00123456;  // the header's place: no layout long is read
    kit::call_routine(c.bg ? F_053A04 : F_0539E2);
    EXPECT_EQ(A0, 0x00123456u);
    const u32 base = c.bg ? Map_LayoutBG : Map_LayoutFG;
    std::vector<Patched> want;
    for (u32 p : c.pieces) {
      u32 slot = base + (p & 3) * 0x400;
      want.push_back({patch_of(c.map, c.bg, p), slot, piece_byte(c.map, c.bg, p)});
      EXPECT_EQ(kit::ram_read(slot, 0x400),
                std::vector<u8>(0x400, piece_byte(c.map, c.bg, p)))
          << "piece " << p;
    }
    EXPECT_EQ(patched, want);
  }
}

TEST_F(WorldMap, TheCameraRequestReloadsThePieceEnteringTheView) {
  struct Case {
    const char* what;
    u16 map;
    bool bg;
    s32 step;
    u16 scroll_y;
    u32 piece;  // 16 = none
  } cases[] = {
      {"moving up: the scroll's own piece", 1, false, -0x10000, 0x0300, 3},
      {"moving down: three pieces further", 1, false, 0x10000, 0x0300, 6},
      {"standing counts as down", 1, false, 0, 0x0300, 6},
      {"down past piece 15 wraps", 0, true, 0x8000, 0x0F10, 2},
      {"BG moving up", 0, true, -1, 0x0A00, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    patched.clear();
    with_patch_doubles();
    wr16(Field_MapNumber, c.map);
    const u32 request = c.bg ? Map_RefreshBGY : Map_RefreshFGY;
    const u32 other = c.bg ? Map_RefreshFGY : Map_RefreshBGY;
    wr16(c.bg ? PlaneB_ScrollY : PlaneA_ScrollY, c.scroll_y);
    wr32(c.bg ? Field_CameraDeltaBGY : Field_CameraDeltaFGY, (u32)c.step);
    wr8(request, 3);
    wr8(other, 1);
    kit::call_routine(F_053AF6);  // RefreshMapLayout
    const u32 slot = (c.bg ? Map_LayoutBG : Map_LayoutFG) + (c.piece & 3) * 0x400;
    EXPECT_EQ(patched, (std::vector<Patched>{{patch_of(c.map, c.bg, c.piece), slot,
                                             piece_byte(c.map, c.bg, c.piece)}}));
    EXPECT_EQ(rd8(request), 1) << "bit 1 taken, bit 0 left to the streaming";
    EXPECT_EQ(rd8(other), 1);
  }
}

TEST_F(WorldMap, OtherMapsIgnoreTheRequest) {
  with_patch_doubles();
  wr16(Field_MapNumber, 2);
  wr8(Map_RefreshFGY, 2);
  wr8(Map_RefreshBGY, 2);
  kit::RamSnapshot before;
  kit::call_routine(F_053AF6);
  EXPECT_TRUE(patched.empty());
  EXPECT_EQ(rd8(Map_RefreshFGY), 2);
  EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack));
}

// ---- the patch routines -----------------------------------------------------------------
// A cell a patch writes: layer, column, row, chunk.
struct Cell {
  bool bg;
  u32 col, row;
  u8 chunk;
};
// Cells of a block given as rows of hexadecimal chunk numbers, "/" between
// rows, from (col, row) rightwards and downwards.
std::vector<Cell> block(bool bg, u32 col, u32 row, const std::string& rows) {
  std::vector<Cell> out;
  std::stringstream ss(rows);
  std::string line;
  for (u32 r = 0; std::getline(ss, line, '/'); r++) {
    std::stringstream ls(line);
    std::string v;
    for (u32 c = 0; ls >> v; c++) out.push_back({bg, col + c, row + r, (u8)std::stoul(v, nullptr, 16)});
  }
  return out;
}
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::string k9 = "00 00 00 00 00 00 00 00 00", k8 = "00 00 00 00 00 00 00 00";

u32 cell_address(const Cell& c) {
  return (c.bg ? Map_LayoutBG : Map_LayoutFG) + (c.row & 31) * 128 + c.col;
}

void set_flags(const std::vector<u32>& flags) {
  for (u32 n : flags) wr8(EventFlags + n / 8, (u8)(rd8(EventFlags + n / 8) | 0x80 >> (n % 8)));
}

TEST_F(WorldMap, PatchRoutinesWriteTheirCellsForEachSetFlag) {
  struct Case {
    const char* what;
    m68k_func* fn;
    std::vector<u32> flags;
    std::vector<Cell> cells;
  } cases[] = {
      {"F_053C1E", F_053C1E, {218}, block(false, 24, 53, "00 0A 00 00 00 00 00 00 0C/" + k9 + "/" + k9)},
      {"F_053C62", F_053C62, {218},
       block(false, 24, 56, k8 + "/" + k8 + "/" + k8 + "/00 00 00 00 00 00 AB 00/00 00 00 00 00 0C 00 00")},
      {"F_053D16", F_053D16, {53}, block(true, 42, 33, "48") + block(false, 42, 33, "00")},
      {"F_053D3A, all three flags", F_053D3A, {102, 52, 101},
       block(true, 26, 45, "3F") + block(true, 49, 40, "1A") + block(true, 28, 47, "44") +
           block(false, 28, 46, "00")},
      {"F_053D3A, flag 52 clear", F_053D3A, {102, 101},
       block(true, 26, 45, "3F") + block(true, 28, 47, "44") + block(false, 28, 46, "00")},
      {"F_053D3A, flag 52 alone", F_053D3A, {52}, block(true, 49, 40, "1A")},
      {"F_053D96", F_053D96, {218},
       block(true, 24, 53,
             "22 23 1B 1C A7 A6 A7 05/29 0B A7 9E 9A 9D A6 A5/33 A7 9E 96 96 96 9D A6 A5")},
      {"F_053DE4", F_053DE4, {218},
       block(true, 24, 56,
             "34 9E 96 9F A0 96 98 A6/A7 97 96 A1 A2 96 9C A5/A4 9B 96 96 96 9C A5 1D/"
             "A5 A4 9B 99 9C A5 AC 1A/05 B9 BA A4 A5 05 1D 1E")},
      {"F_053E4E", F_053E4E, {67}, block(true, 57, 90, "D3")},
      {"F_053E6E", F_053E6E, {158}, block(true, 93, 3, "08") + block(false, 93, 1, "00/00")},
      {"F_053E98, both flags", F_053E98, {130, 158},
       block(true, 6, 36, "2C") + block(true, 62, 34, "6F 70/71 72")},
      {"F_053E98, flag 158 alone", F_053E98, {158}, block(true, 62, 34, "6F 70/71 72")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = Map_LayoutFG; a < Map_LayoutBG + 0x1000; a++) wr8(a, 0x55);
    for (u32 i = 0; i < FlagArray_Bytes; i++) wr8(EventFlags + i, 0);
    kit::RamSnapshot none;
    kit::call_routine(c.fn);
    EXPECT_TRUE(none.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack))
        << "with its flags clear a patch writes nothing";
    set_flags(c.flags);
    kit::RamSnapshot before;
    kit::call_routine(c.fn);
    std::map<u32, u8> want;
    for (const Cell& cell : c.cells) want[cell_address(cell)] = cell.chunk;
    std::map<u32, u8> got;
    for (u32 a : before.changed())
      if (a >= Map_LayoutFG && a < Map_LayoutBG + 0x1000) got[a] = rd8(a);
    EXPECT_EQ(got, want);
  }
}

TEST_F(WorldMap, EmptyPatchRoutinesChangeNothing) {
  set_flags({52, 53, 67, 101, 102, 130, 158, 218});
  for (m68k_func* fn : {F_053C1C, F_053CAC, F_053D14, F_053E4C, F_053E6C, F_053E96, F_053EE4}) {
    kit::RamSnapshot before;
    kit::call_routine(fn);
    EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack));
  }
}

TEST_F(WorldMap, CellHelpersAddressTheRingAndThePlainLayouts) {
  // World-map cells: row & 31 of 128-byte rows.
  struct Case {
    m68k_func* fn;
    u16 col, row;
    u32 a1;
  } cells[] = {
      {F_053EEC, 62, 34, 0xFFB13E},
      {F_053EE6, 62, 34, 0xFFA13E},
      {F_053EE6, 127, 31, 0xFFAFFF},
      {F_053EE6, 0, 32, 0xFFA000},
  };
  for (const Case& c : cells) {
    D0 = 0x55550000u | c.col;
    D1 = 0x66660000u | c.row;
    kit::call_routine(c.fn);
    EXPECT_EQ(A1 & 0xFFFFFF, c.a1);
    EXPECT_EQ(D1, 0x66660000u | ((c.row & 31u) << 7));
    EXPECT_EQ(D0, 0x55550000u | (c.col + ((c.row & 31u) << 7)));
  }

  // GetMapLayoutOffset: the plain stride of either layout.
  kit::ram_bytes(Map_LayoutSizes, {0x1F, 0x10, 0x09, 0x07});
  D1 = 5, D2 = 3, D3 = 0;
  kit::call_routine(F_053514);
  EXPECT_EQ(A1 & 0xFFFFFF, 0xFFA065u);
  EXPECT_EQ(D3 & 0xFFFF, 0x20u);
  EXPECT_EQ(D2, 0x60u);
  EXPECT_EQ(D1 & 0xFFFF, 0x65u);
  D1 = 2, D2 = 7, D3 = 1;
  kit::call_routine(F_053514);
  EXPECT_EQ(A1 & 0xFFFFFF, 0xFFB000u + 7 * 10 + 2);
  EXPECT_EQ(D3 & 0xFFFF, 10u);
  // A width byte of 0x80 or more is taken as negative: stride 0xFFA0 for
  // 0x9F, and the offset word, sign-extended, lands before the layout.
  kit::ram_bytes(Map_LayoutSizes, {0x9F, 0x10, 0x09, 0x07});
  D1 = 5, D2 = 3, D3 = 0;
  kit::call_routine(F_053514);
  EXPECT_EQ(D3 & 0xFFFF, 0xFFA0u);
  EXPECT_EQ(D2, 0x2FEE0u);
  EXPECT_EQ(D1 & 0xFFFF, 0xFEE5u);
  EXPECT_EQ(A1 & 0xFFFFFF, 0xFF9EE5u);
}

}  // namespace
