// The two Nemesis decoders side by side: the game's own NemDecomp writing
// to the VDP and the host side's bounded decoder reading the same bytes of
// the cartridge image must give the same tiles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "runtime/ui/ui_data.h"
#include "tests/kit/game_test.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kStream = 0x180000;
constexpr u32 kVram = 0x1000;

class NemesisBothDecoders : public kit::GameTest {
 protected:
  // Runs both decoders on the stream at kStream and checks they agree on
  // `bytes` bytes of output.
  void expect_same(u32 bytes) {
    wr32(VDP_Control, vram_write_command(kVram));
    m68k.A[0] = kStream;
    kit::call_routine(F_041740);
    std::vector<u8> game(vdp.vram + kVram, vdp.vram + kVram + bytes);

    std::vector<u8> host(bytes, 0);
    const std::vector<u8>& image = cart.bytes();
    u32 n = romart_nemesis(image.data() + kStream, (u32)image.size() - kStream, host.data(), bytes);
    EXPECT_EQ(n, bytes);
    EXPECT_EQ(host, game);
  }
};

struct EncodeCase {
  const char* name;
  u32 tiles;
  kit::NemesisOptions opt;
};
const EncodeCase kEncodings[] = {
    {"table codes", 36, {}},
    {"XOR mode", 36, {.xor_mode = true}},
    {"every run escaped", 5, {.max_codes = 0}},
    {"three codes, the rest escaped", 12, {.max_codes = 3}},
    {"XOR mode, escapes, plain first byte", 9,
     {.xor_mode = true, .max_codes = 5, .plain_first_value_byte = true}},
    {"one tile in XOR mode", 1, {.xor_mode = true}},
};

TEST_F(NemesisBothDecoders, AgreeOnEncodedArt) {
  u32 seed = 1;
  for (const EncodeCase& c : kEncodings) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<u8> tiles = kit::nemesis_sample_tiles(c.tiles, seed++);
    cart.data(kStream, kit::nemesis_encode(tiles, c.opt));
    expect_same((u32)tiles.size());
  }
}

TEST_F(NemesisBothDecoders, AgreeOnEscapesAtEveryBitPosition) {
  kit::NemesisWriter w(0x0003);
  w.add_code({9, 1, 1, 0});
  for (u32 i = 0; i < 120; i++) {
    w.escape((u8)(i % 16), (u8)(1 + i % 8));
    for (u32 k = 0; k < i % 4; k++) w.run(9, 1);
  }
  cart.data(kStream, w.finish());
  expect_same(3 * 32);
}

TEST_F(NemesisBothDecoders, AgreeOnARunLeftPendingAtTheEnd) {
  kit::NemesisWriter w(0x0001);
  w.add_code({2, 5, 2, 0b10});
  w.add_code({1, 8, 1, 0b0});
  w.run(2, 5);
  for (int i = 0; i < 8; i++) w.run(1, 8);
  cart.data(kStream, w.finish());
  expect_same(32);
}

TEST_F(NemesisBothDecoders, AgreeOnAPlainFirstByteAndAnEmptyPixelGroup) {
  // Pixel 5 without bit 7; pixel 6 named twice in a row, the first time
  // with no codes.
  cart.b(kStream, {0x00, 0x02,              // two tiles
                   0x05, 0x01, 0x00,        // pixel 5: run 1, code 0
                   0x73, 0x05,              //          run 8, code 101
                   0x8F, 0x28, 0xC3,        // pixel 15: run 3, code 11000011
                   0x86, 0x86, 0x16, 0x31,  // pixel 6: run 2, code 110001
                   0xFF});
  kit::BitWriter bits;
  u32 x = 99;
  for (int pixels = 0; pixels < 2 * 64;) {
    x = x * 1103515245u + 12345u;
    switch ((x >> 16) % 5) {
    case 0: bits.put(0b0, 1), pixels += 1; break;
    case 1: bits.put(0b101, 3), pixels += 8; break;
    case 2: bits.put(0xC3, 8), pixels += 3; break;
    case 3: bits.put(0b110001, 6), pixels += 2; break;
    default: bits.put(0x3F, 6), bits.put((x >> 8) & 0x7F, 7), pixels += 1 + ((x >> 12) & 7); break;
    }
  }
  cart.data(kStream + 15, bits.finish());
  expect_same(2 * 32);
}

}  // namespace
