// Save memory files: recognising the three layouts, writing them back, and
// never losing a save byte on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/log.h"
#include "tests/runtime/core/fake_cart.h"

namespace {

// The signature this made-up cartridge carries; deliberately not the text
// any documentation quotes, so only a comparison with the image can match.
const u8 CART_SIGNATURE[BUS_SAVE_SIGNATURE_LEN] = {0x8F, 'Q', 0x01, 'z', ' ', 0xC3, '7', '7',
                                                   0x7F, 'k', 0xFE, '-', 'A', 0x10, '!'};

std::vector<std::string> log_lines;
void capture_log(const char* line) { log_lines.emplace_back(line); }

class SramTest : public ::testing::Test {
 protected:
  static std::vector<u8>& image() {
    static std::vector<u8> img = [] {
      std::vector<u8> i = fake_cart_image();
      fake_cart_set_signature(i, CART_SIGNATURE);
      return i;
    }();
    return img;
  }
  void SetUp() override {
    bus_init(image().data(), (u32)image().size());
    std::memset(bus_sram, 0xEE, sizeof bus_sram);  // import must clear this
    sram_layout = SRAM_LAYOUT_PORT;
    log_lines.clear();
    orbt_set_log_sink(capture_log);
  }
  void TearDown() override {
    orbt_set_log_sink(nullptr);
    bus_init(nullptr, 0);
  }

  // Save memory content as the game leaves it: the signature at save bytes
  // 2-16, then slot data; `upper` decides whether anything lies beyond
  // save byte 4,095 (the game's second and third slots reach there).
  static std::vector<u8> save_content(const u8* sig, bool upper) {
    std::vector<u8> s(BUS_SRAM_SIZE, 0);
    for (u32 k = 0; k < BUS_SAVE_SIGNATURE_LEN; k++) s[2 + k] = sig[k];
    s[0x13] = 1;
    for (u32 n = 0x100; n < 0x1000; n++) s[n] = (u8)(n * 13 + 1);
    if (upper)
      for (u32 n = 0x1000; n < 0x1F00; n++) s[n] = (u8)(n * 5 + 2);
    return s;
  }
  // Save bytes 0 .. count-1 interleaved into odd file bytes, the even ones
  // set to `fill`.
  static std::vector<u8> interleave(const std::vector<u8>& save, u32 count, u8 fill) {
    std::vector<u8> f(2 * count, fill);
    for (u32 n = 0; n < count; n++) f[2 * n + 1] = save[n];
    return f;
  }
  static std::vector<u8> export_file(int layout) {
    std::vector<u8> out(BUS_SRAM_FILE_MAX, 0xCD);
    out.resize(bus_sram_export(layout, out.data()));
    return out;
  }
  static std::vector<u8> sram_now() { return std::vector<u8>(bus_sram, bus_sram + BUS_SRAM_SIZE); }
};

TEST_F(SramTest, PortLayoutRoundTrip) {
  std::vector<u8> save = save_content(CART_SIGNATURE, true);
  EXPECT_EQ(bus_sram_import(save.data(), (u32)save.size()), SRAM_LAYOUT_PORT);
  EXPECT_EQ(sram_layout, SRAM_LAYOUT_PORT);
  EXPECT_EQ(sram_now(), save);
  EXPECT_EQ(export_file(SRAM_LAYOUT_PORT), save);
}

TEST_F(SramTest, SixteenKilobyteLayoutKeepsEverySaveByte) {
  std::vector<u8> save = save_content(CART_SIGNATURE, true);
  std::vector<u8> file = interleave(save, BUS_SRAM_SIZE, 0x5A);  // even bytes ignored
  EXPECT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_WORD_16K);
  EXPECT_EQ(sram_now(), save);
  std::vector<u8> out = export_file(SRAM_LAYOUT_WORD_16K);
  EXPECT_EQ(out, interleave(save, BUS_SRAM_SIZE, 0xFF));
  EXPECT_TRUE(log_lines.empty());
}

TEST_F(SramTest, EightKilobyteLayoutRecognisedByTheCartridgesSignature) {
  std::vector<u8> save = save_content(CART_SIGNATURE, false);
  std::vector<u8> file = interleave(save, BUS_SRAM_SIZE / 2, 0x00);
  EXPECT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_WORD_8K);
  EXPECT_EQ(sram_layout, SRAM_LAYOUT_WORD_8K);
  EXPECT_EQ(sram_now(), save);  // save bytes from 4,096 on read 0
  EXPECT_EQ(export_file(sram_layout), file);
  EXPECT_EQ(sram_layout, SRAM_LAYOUT_WORD_8K);
  EXPECT_TRUE(log_lines.empty());
}

TEST_F(SramTest, EightKilobyteLayoutWithUpperHalfInUseSwitchesLayout) {
  std::vector<u8> file = interleave(save_content(CART_SIGNATURE, false), BUS_SRAM_SIZE / 2, 0);
  ASSERT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_WORD_8K);
  // The game stores its third slot, beyond what this layout can hold.
  for (u32 n = 0x1500; n < 0x1F00; n++) bus_sram[n] = (u8)(n + 3);
  std::vector<u8> expected = sram_now();

  std::vector<u8> out = export_file(sram_layout);
  EXPECT_EQ(out, expected);  // nothing lost: written in the port's layout
  EXPECT_EQ(sram_layout, SRAM_LAYOUT_PORT);
  ASSERT_EQ(log_lines.size(), 1u);
  EXPECT_EQ(log_lines[0].rfind("save memory: ", 0), 0u) << log_lines[0];
  // Written again, the file stays in the port's layout without a new note.
  EXPECT_EQ(export_file(sram_layout), expected);
  EXPECT_EQ(log_lines.size(), 1u);
  // And reading that file back gives the same save memory.
  EXPECT_EQ(bus_sram_import(out.data(), (u32)out.size()), SRAM_LAYOUT_PORT);
  EXPECT_EQ(sram_now(), expected);
}

TEST_F(SramTest, LiteralSignatureWithoutTheCartridgesBytesIsNotEveryByte) {
  // A file interleaved around a signature this cartridge does not carry
  // is taken byte for byte; the game then decides what it means.
  const u8 other[BUS_SAVE_SIGNATURE_LEN] = {'O', 'R', 'B', 'W', 'Y', 'N', ' ', 'T',
                                            'A', 'L', 'E', ' ', '0', '0', '4'};
  std::vector<u8> file = interleave(save_content(other, false), BUS_SRAM_SIZE / 2, 0);
  EXPECT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_PORT);
  EXPECT_EQ(sram_now(), file);
}

TEST_F(SramTest, EveryByteDetectionNeedsZeroEvenBytesAndEnoughLength) {
  std::vector<u8> save = save_content(CART_SIGNATURE, false);
  std::vector<u8> file = interleave(save, BUS_SRAM_SIZE / 2, 0);
  file[4 + 2 * 7] = 1;  // one even byte inside the signature is not zero
  EXPECT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_PORT);

  // 34 bytes are the least that can hold the interleaved signature.
  std::vector<u8> shortest = interleave(save, 17, 0);
  EXPECT_EQ(bus_sram_import(shortest.data(), 34), SRAM_LAYOUT_WORD_8K);
  EXPECT_EQ(bus_sram[16], CART_SIGNATURE[14]);
  EXPECT_EQ(bus_sram[17], 0);
  EXPECT_EQ(bus_sram_import(shortest.data(), 33), SRAM_LAYOUT_PORT);

  // Without a cartridge nothing is recognised as that layout.
  bus_init(nullptr, 0);
  EXPECT_EQ(bus_sram_import(file.data(), (u32)file.size()), SRAM_LAYOUT_PORT);
}

TEST_F(SramTest, PortLayoutShortAndLongFiles) {
  std::vector<u8> small(20);
  for (u32 i = 0; i < small.size(); i++) small[i] = (u8)(i + 1);
  EXPECT_EQ(bus_sram_import(small.data(), (u32)small.size()), SRAM_LAYOUT_PORT);
  for (u32 n = 0; n < BUS_SRAM_SIZE; n++) ASSERT_EQ(bus_sram[n], n < 20 ? n + 1 : 0) << n;

  // A file longer than the save memory (but not 16 KB) fills all of it.
  std::vector<u8> big(12000, 0x44);
  EXPECT_EQ(bus_sram_import(big.data(), (u32)big.size()), SRAM_LAYOUT_PORT);
  EXPECT_EQ(bus_sram[BUS_SRAM_SIZE - 1], 0x44);

  EXPECT_EQ(bus_sram_import(nullptr, 0), SRAM_LAYOUT_PORT);
  EXPECT_EQ(bus_sram[0], 0);
}

TEST_F(SramTest, LayoutNamesForTheLog) {
  EXPECT_STREQ(bus_sram_format_name(0), "the port's");
  EXPECT_STREQ(bus_sram_format_name(1), "every byte, 16 KB (other emulators)");
  EXPECT_STREQ(bus_sram_format_name(2), "every byte, 8 KB (other emulators)");
  EXPECT_STREQ(bus_sram_format_name(7), "the port's");
}

}  // namespace
