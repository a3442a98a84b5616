// The save memory's format: checksums of a slot in save memory and of the
// game in RAM, the signature check, initialisation, verifying and clearing
// slots, storing and loading a game, and the new game's state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tests/game/kernel/title_fixture.h"

namespace {

using namespace tf;

class SaveFormat : public Fixture {
 protected:
  std::vector<u8> sram() const { return std::vector<u8>(bus_sram, bus_sram + sizeof bus_sram); }
};

// Slot bytes that sum to exactly 0x10000: 257 bytes of 0xFF and one of 1.
void zero_sum_bytes(u8* p) {
  std::memset(p, 0, 0xA00);
  for (u32 i = 0; i < 257; i++) p[3 * i] = 0xFF;
  p[0x900] = 0x01;
}

TEST_F(SaveFormat, ChecksumsAreTheWrappingSumOfASlotsBytes) {
  struct Case {
    const char* what;
    std::function<void(u8*)> fill;
    int sum;  // slot 0's sum where it is known, else -1
  } cases[] = {
      {"a pattern", [](u8* p) { for (u32 i = 0; i < 0xA00; i++) p[i] = (u8)(i * 13 + 5); }, -1},
      {"every byte 0xFF", [](u8* p) { std::memset(p, 0xFF, 0xA00); }, 0xF600},
      {"zero", [](u8* p) { std::memset(p, 0, 0xA00); }, 0},
      {"a sum of 0x10000", zero_sum_bytes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sram_clear();
    for (u32 n = 0; n < 3; n++) {
      SCOPED_TRACE(n);
      c.fill(slot_bytes(n));
      slot_bytes(n)[0x500] ^= (u8)n;  // the slots differ
      u16 want = sum_of(slot_bytes(n));
      if (n == 0 && c.sum >= 0) {
        EXPECT_EQ(want, c.sum);
      }

      // In save memory, the slot number taken AND 3.
      m68k.D[0] = 0x12340004u + n;
      m68k.D[1] = m68k.D[2] = 0xFFFFFFFF;
      M68kState before = m68k;
      call_mapped(F_064EE4);
      EXPECT_EQ(m68k.D[0], want) << "high word 0";
      kit::expect_regs_kept(before, "d0 d1 d2 d7 a0");

      // The same bytes as the game in RAM.
      for (u32 i = 0; i < 0xA00; i++) wr8(Save_Block + i, slot_bytes(n)[i]);
      m68k.D[0] = m68k.D[1] = 0xFFFFFFFF;
      before = m68k;
      kit::call_routine(F_064ECE);
      EXPECT_EQ(m68k.D[0], want);
      kit::expect_regs_kept(before, "d0 d1 d7 a0");
    }
  }
}

TEST_F(SaveFormat, SignatureCheckStopsAtTheFirstDifference) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool equal;
    u32 d7;  // where the comparison stopped
  } cases[] = {
      {"the signature", [] { sram_signature(); }, true, 0xFFFF},
      {"all zero", [] {}, false, 14},
      {"the last character differs", [] { sram_signature(), bus_sram[16] = '5'; }, false, 0},
      {"the sixth character differs", [] { sram_signature(), bus_sram[7] = 'w'; }, false, 9},
      {"one byte early", [] { std::memcpy(bus_sram + 1, kSignature, 15); }, false, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sram_clear();
    c.setup();
    m68k.D[7] = 0xABCD0000;
    M68kState before = m68k;
    call_mapped(F_064D00);
    EXPECT_EQ(m68k.Z != 0, c.equal);
    EXPECT_EQ(m68k.D[7] & 0xFFFF, c.d7);
    kit::expect_regs_kept(before, "d0 d1 d7 a0 a1");
  }
}

TEST_F(SaveFormat, InitialisingWipesEverythingAndWritesTheSignature) {
  std::memset(bus_sram, 0xA5, sizeof bus_sram);
  bus_sram_dirty = 0;
  wr8(Save_EmptySlots, 0x05);
  M68kState before = m68k;
  call_mapped(F_064D24);
  for (u32 i = 0; i < sizeof bus_sram; i++) {
    u8 want = i >= 2 && i <= 16 ? (u8)kSignature[i - 2] : 0;
    ASSERT_EQ(bus_sram[i], want) << "save byte " << i;
  }
  EXPECT_EQ(rd8(Save_EmptySlots), 0);
  EXPECT_TRUE(bus_sram_dirty);
  kit::expect_regs_kept(before, "d0 d7 a0 a1");

  // The check then finds the signature.
  call_mapped(F_064D00);
  EXPECT_TRUE(m68k.Z);
}

TEST_F(SaveFormat, VerifyingKeepsGamesAndZeroesEverythingElse) {
  struct Case {
    const char* what;
    std::function<void()> slot1;
    bool valid;
  } cases[] = {
      {"a stored game", [] { put_game(1, Game{}); }, true},
      {"one byte changed", [] { put_game(1, Game{}), slot_bytes(1)[0x123] ^= 0x10; }, false},
      {"the checksum word changed", [] { put_game(1, Game{}), store_checksum(1, 0x4242); }, false},
      {"all zero", [] {}, false},
      {"all zero with a checksum", [] { store_checksum(1, 0x1234); }, false},
      // The cartridge takes a sum of 0 for an empty slot and would wipe this
      // game; it is kept.
      {"a game whose bytes sum to 0x10000", [] { zero_sum_bytes(slot_bytes(1)); }, true},
      {"a sum of 0x10000 with another checksum",
       [] { zero_sum_bytes(slot_bytes(1)), store_checksum(1, 0x0005); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sram_clear();
    sram_signature();
    put_game(0, Game{});
    put_game(2, Game{});
    c.slot1();
    std::vector<u8> before_sram = sram();
    u16 checksum = stored_checksum(1);
    wr8(Save_EmptySlots, 0x08);
    m68k.D[0] = 1;
    m68k.D[2] = 0x55555555;
    M68kState before = m68k;
    call_mapped(F_064D8A);

    EXPECT_EQ(m68k.D[0], 1u);
    kit::expect_regs_kept(before, "d1 d2 d7 a0");
    if (c.valid) {
      EXPECT_EQ(rd8(Save_EmptySlots), 0x08);
      EXPECT_EQ(m68k.D[2], checksum);
      EXPECT_EQ(sram(), before_sram) << "nothing written";
    } else {
      EXPECT_EQ(rd8(Save_EmptySlots), 0x0A);
      EXPECT_EQ(m68k.D[2], 1u);
      EXPECT_TRUE(slot_zero(1));
      // Only slot 1's bytes changed.
      std::vector<u8> now = sram();
      for (u32 i = 0; i < 0xA00; i++) now[0xB00 + i] = before_sram[0xB00 + i];
      EXPECT_EQ(now, before_sram);
    }
  }
}

TEST_F(SaveFormat, ClearingZeroesOneSlot) {
  sram_signature();
  for (u32 n = 0; n < 3; n++) put_game(n, Game{});
  std::vector<u8> before_sram = sram();
  bus_sram_dirty = 0;
  m68k.D[0] = 0xABCD0006;  // slot 2
  M68kState before = m68k;
  call_mapped(F_064DC0);
  EXPECT_TRUE(slot_zero(2));
  EXPECT_TRUE(bus_sram_dirty);
  std::vector<u8> now = sram();
  std::memset(before_sram.data() + 0x1500, 0, 0xA00);
  EXPECT_EQ(now, before_sram) << "header and the other slots untouched";
  kit::expect_regs_kept(before, "d7 a0");
}

TEST_F(SaveFormat, StoreAndLoadRoundTrip) {
  sram_signature();
  put_game(0, Game{});
  put_game(1, Game{});
  bus_sram[0x13] = 1;
  bus_sram[0x1A] = 1;                                 // the ending was seen
  for (u32 i = 0x1F00; i < 0x2000; i++) bus_sram[i] = (u8)i;  // beyond the slots
  const std::vector<u8> slot0(slot_bytes(0), slot_bytes(0) + 0xA00);
  const u16 sum0 = stored_checksum(0), sum1 = stored_checksum(1);

  // Load slot 0: its number into header byte 0x13 first, as the title does.
  wr8(0xA130F1, 1);
  wr8(0x200027, 0);
  wr8(0xA130F1, 0);
  std::vector<u8> header(bus_sram, bus_sram + 0x100);
  M68kState before = m68k;
  call_mapped(F_064E62);
  kit::expect_regs_kept(before, "d0 d7 a0 a1");
  EXPECT_EQ(kit::ram_read(Save_Header, 0x100), header);
  EXPECT_EQ(kit::ram_read(Save_Block, 0xA00), slot0);

  // Play on, then store to slot 2.
  for (u32 i = 0; i < 0xA00; i += 5) wr8(Save_Block + i, (u8)(rd8(Save_Block + i) + 3));
  wr8(Save_Header + 2, 0);  // the signature in RAM is rewritten by the store
  wr16(0xFFF012, 0x0002);
  std::vector<u8> game = kit::ram_read(Save_Block, 0xA00);
  std::vector<u8> before_sram = sram();
  before = m68k;
  call_mapped(F_064DEA);
  kit::expect_regs_kept(before, "d0 d1 d7 a0 a1");
  EXPECT_EQ(std::vector<u8>(slot_bytes(2), slot_bytes(2) + 0xA00), game);
  EXPECT_EQ(stored_checksum(2), sum_of(game.data()));
  EXPECT_EQ(rd16(0xFFF018), stored_checksum(2)) << "the header in RAM carries it too";
  EXPECT_EQ(stored_checksum(0), sum0);
  EXPECT_EQ(stored_checksum(1), sum1);
  EXPECT_EQ(bus_sram[0x13], 2);
  EXPECT_EQ(bus_sram[0x1A], 1) << "the clear flag travels with the header";
  EXPECT_EQ(std::memcmp(bus_sram + 2, kSignature, 15), 0);
  EXPECT_EQ(std::vector<u8>(slot_bytes(0), slot_bytes(0) + 0xA00), slot0);
  for (u32 i = 0x1F00; i < 0x2000; i++) ASSERT_EQ(bus_sram[i], before_sram[i]);
  EXPECT_EQ(kit::ram_read(Save_Header, 0x100), std::vector<u8>(bus_sram, bus_sram + 0x100));

  // And back: every slot verifies, and slot 2 loads as stored.
  wr8(Save_EmptySlots, 0);
  for (u32 n = 0; n < 3; n++) {
    m68k.D[0] = n;
    call_mapped(F_064D8A);
  }
  EXPECT_EQ(rd8(Save_EmptySlots), 0);
  for (u32 i = 0; i < 0xB00; i++) wr8(Save_Header + i, 0);
  wr8(0xA130F1, 1);
  wr8(0x200027, 2);
  wr8(0xA130F1, 0);
  call_mapped(F_064E62);
  EXPECT_EQ(kit::ram_read(Save_Block, 0xA00), game);
}

TEST_F(SaveFormat, ADamagedSlotIsFoundByTheTitlesCheck) {
  // Three games stored through the game's own store.
  call_mapped(F_064D24);
  for (u32 n = 0; n < 3; n++) {
    for (u32 i = 0; i < 0xA00; i++) wr8(Save_Block + i, (u8)(i + 40 * n + 1));
    wr16(0xFFF012, (u16)n);
    call_mapped(F_064DEA);
  }
  std::vector<u8> before_sram = sram();
  slot_bytes(1)[0x777] ^= 0x01;

  wr8(0xA130F1, 1);
  kit::call_routine(F_064D00);
  ASSERT_TRUE(m68k.Z);
  wr8(Save_EmptySlots, 0);
  for (u32 n = 0; n < 3; n++) {
    m68k.D[0] = n;
    kit::call_routine(F_064D8A);
  }
  wr8(0xA130F1, 0);
  EXPECT_EQ(rd8(Save_EmptySlots), 0x02);
  EXPECT_TRUE(slot_zero(1));
  EXPECT_TRUE(std::equal(slot_bytes(0), slot_bytes(0) + 0xA00, before_sram.begin() + 0x100));
  EXPECT_TRUE(std::equal(slot_bytes(2), slot_bytes(2) + 0xA00, before_sram.begin() + 0x1500));
}

TEST_F(SaveFormat, NewGameState) {
  sram_signature();
  put_game(0, Game{});
  put_game(1, Game{});
  bus_sram[0x13] = 1;
  bus_sram[0x1A] = 1;
  const std::vector<u8> before_sram = sram();
  for (u32 a = 0xFFF000; a < 0xFFFB00; a++) wr8(a, 0x5A);
  wr8(0xFFEC80, 0x77);
  wr16(Button_Config, 0x0004);
  wr16(0xFFF43C, 0x0002);  // Vehicle_Mode
  // InitializeCharStats gives each character a level the rest must keep.
  m68k_set_double(0x044652, [] {
    u32 r = init_char_stats();
    for (u32 n = 0; n < 11; n++) wr16(0xFFF508 + 0x80 * n, (u16)(n + 1));
    return r;
  });

  kit::call_routine(F_064EAC);

  EXPECT_EQ(sram_mapped, 0) << "left unmapped";
  EXPECT_EQ(sram(), before_sram) << "save memory only read";
  std::vector<u8> header(before_sram.begin(), before_sram.begin() + 0x100);
  header[0x12] = header[0x13] = 0;  // slot 0
  EXPECT_EQ(kit::ram_read(Save_Header, 0x100), header);
  EXPECT_EQ(rd16(0xFFF440), 2);
  EXPECT_EQ(rd16(0xFFF442), 2);
  EXPECT_EQ(rd16(0xFFF400), 0);
  EXPECT_EQ(rd8(0xFFEC80), 2);
  EXPECT_EQ(kit::ram_read(0xFFF40A, 6), (std::vector<u8>{0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));

  // The records were cleared and named when the starting values were set.
  EXPECT_EQ(calls(), (std::vector<std::string>{"char stats"}));
  ASSERT_EQ(stats_at_init.size(), 11u * 0x80);
  for (u32 n = 0; n < 11; n++) {
    SCOPED_TRACE(n);
    std::vector<u8> want(0x80, 0);
    std::copy(kNameList[n].begin(), kNameList[n].end(), want.begin());
    want[kNameList[n].size()] = 0xFE;
    auto record = stats_at_init.begin() + 0x80 * n;
    EXPECT_EQ(std::vector<u8>(record, record + 0x80), want);
    EXPECT_EQ(rd16(0xFFF508 + 0x80 * n), n + 1);
  }

  EXPECT_EQ(rd32(0xFFF438), 500u);
  EXPECT_EQ(kit::ram_read(0xFFF410, 40), std::vector<u8>(40, 0));
  struct Vehicle {
    u16 hp;
    u8 b4, b6, b7, b8, b9;
  } vehicles[3] = {{740, 3, 8, 8, 8, 8}, {960, 80, 8, 8, 4, 4}, {680, 12, 8, 8, 2, 2}};
  for (u32 v = 0; v < 3; v++) {
    SCOPED_TRACE(v);
    u32 r = 0xFFFA80 + 0x20 * v;
    EXPECT_EQ(rd16(r), vehicles[v].hp);
    EXPECT_EQ(rd16(r + 2), vehicles[v].hp);
    EXPECT_EQ(kit::ram_read(r + 4, 6),
              (std::vector<u8>{vehicles[v].b4, 0x5A, vehicles[v].b6, vehicles[v].b7, vehicles[v].b8,
                               vehicles[v].b9}));
    EXPECT_EQ(kit::ram_read(r + 10, 0x16), std::vector<u8>(0x16, 0x5A)) << "not written";
  }
  for (u32 i = 0; i < 160; i++) ASSERT_EQ(rd8(0xFFF444 + i), (u8)(0x30 + i));

  // The flag arrays: cleared, then the chest flags and town flags 0, 16, 25.
  std::vector<u8> flags(0x200, 0);
  for (u32 i = 0; i < 32; i++) flags[0x20 + i] = (u8)(0xC1 + 3 * i);
  flags[0x60] = 0x80, flags[0x62] = 0x80, flags[0x63] = 0x40;
  EXPECT_EQ(kit::ram_read(Save_Block, 0x200), flags);

  EXPECT_EQ(rd16(Button_Config), 0x0004) << "the controller layout stays";
  EXPECT_EQ(rd16(0xFFF43C), 0x0002) << "Vehicle_Mode is not touched";
}

}  // namespace
