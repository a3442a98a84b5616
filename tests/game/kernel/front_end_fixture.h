// The maker logo's and the title's data on a fake cartridge, doubles for the
// neighbours' routines the title calls, and a frame loop for running the
// screens under test.
//
// The data are chosen so that every item shows where it went: maps are
// rising cell words (the first cell of each map is its base plus a known
// offset), every pixel column of the title art has its own colour, and the
// tables hold distinct values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/title.h"
#include "game/kernel/title_options.h"
#include "runtime/core/bus.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "tests/game/kernel/kernel_doubles.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/game/kernel/neighbour_doubles.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/kit/streams.h"

namespace fe {

// The cells and cartridge data the game's headers name (kernel.h, title.h,
// title_options.h) go by those names.

// ---- the title's routines -----------------------------------------------------------
inline constexpr u32 kFadingText = 0x0424F2;
inline constexpr u32 kPressStart = 0x042BDA;
inline constexpr u32 kPortraits = 0x042D26;
inline constexpr u32 kScrollingText = 0x043252;

// ---- cartridge ------------------------------------------------------------------------
// The maker logo.
inline constexpr u8 kLogoBackdrop[8] = {0x0E, 0x0C, 0x0A, 0x08, 0x06, 0x04, 0x02, 0x00};
inline constexpr u8 kLogoBlueWave[8] = {0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x0E};
inline constexpr u8 kLogoGreenRedWave[8] = {0x20, 0x42, 0x64, 0x86, 0xA8, 0xCA, 0xEC, 0xEE};
inline constexpr u32 kLogoTiles = 4;

// The title intro.
inline constexpr u32 kBackgroundWidths[4] = {8, 8, 6, 26};
// Cell (r, c) of background map m is kBackgroundFirst[m] + 0x60E3 + r * width + c.
inline constexpr u16 kBackgroundFirst[4] = {0x0100, 0x0200, 0x0300, 0x0400};
inline constexpr u32 kIntroArt = 0x100000;  // 2 tiles from tile 0x1E0
// Every row of every title art tile: pixel column p (0 = leftmost) has
// colour p + 1.
inline constexpr u32 kTitleArtRow = 0x12345678;

// The portraits and the scrolling text.
inline constexpr u32 kPortraitNemArt = 0x101000;  // 2 tiles from tile 0x0114
inline constexpr u32 kPortraitMaps[4] = {0x2F478E, 0x2F4870, 0x2F481C, 0x2F48F6};
inline constexpr u16 kPortraitBases[4] = {0x0114, 0x4304, 0x2236, 0x6401};
inline constexpr u32 kPortraitSizes[4][2] = {{40, 11}, {14, 28}, {40, 11}, {14, 28}};

inline u16 title_palette(u32 i) { return (u16)((i * 0x0222) & 0x0EEE); }
inline u16 portrait_palette(u32 i) { return (u16)((0x0EEE - i * 0x0202) & 0x0EEE); }
inline u16 background_palette(u32 i) { return (u16)(0x0200 + 2 * i); }
inline u16 start_line2_colour(u32 i) { return (u16)(0x0E00 + 0x20 * (i & 7)); }
inline u16 press_start_colour(u32 i) { return (u16)(0x0400 + 2 * i); }

// The intro's events (trigger, type, argument), ended by 0xFF, and its two
// texts (the scripts' bytes do not matter to the title; RunText2 reads them).
struct Event {
  u8 trigger, type, argument;
};
inline const std::vector<Event> kEvents = {
    {2, 0, 1},   // text 1 as line 1
    {3, 2, 0},   // fade in line 1
    {5, 1, 0},   // text 0 as line 2
    {6, 3, 0},   // fade in line 2
    {40, 4, 0},  // fade out line 1
    {41, 5, 0},  // fade out line 2
};
inline const std::vector<u8> kIntroTextBytes = {0x21, 0x22, 0xFF, 0x31, 0x32, 0x33, 0xFF};

inline std::vector<u16> rising(u32 count, u16 first) {
  std::vector<u16> v(count);
  for (u32 i = 0; i < count; i++) v[i] = (u16)(first + i);
  return v;
}
inline std::vector<u8> solid_tiles(u32 count, u8 first_colour) {
  std::vector<u8> t(count * 32);
  for (u32 i = 0; i < t.size(); i++) {
    u8 c = (u8)((first_colour + i / 32) & 0xF);
    t[i] = (u8)(c << 4 | c);
  }
  return t;
}
inline std::vector<u8> title_art_tiles(u32 count) {
  std::vector<u8> t;
  for (u32 i = 0; i < count * 8; i++)
    for (int b = 3; b >= 0; b--) t.push_back((u8)(kTitleArtRow >> (8 * b)));
  return t;
}
inline void put_map(kit::FakeCart& cart, u32 addr, u32 limit, const std::vector<u16>& words,
                    u16 base) {
  std::vector<u8> s = kit::enigma_encode(words, base);
  ASSERT_LE(addr + s.size(), limit) << "map at " << std::hex << addr << " overruns";
  cart.data(addr, s);
}
inline void put_palette(kit::FakeCart& cart, u32 addr, u32 colours, u16 (*colour)(u32)) {
  for (u32 i = 0; i < colours; i++) cart.w(addr + 2 * i, colour(i));
}

// Everything the start-up, the maker logo and the title read.
inline void fill(kit::FakeCart& cart) {
  kit::boot_cart_fill(cart, kit::kRealModes);
  // The stack starts as the game's restart sets it, sign-extended (the boot
  // cartridge's is the same RAM address without the upper byte).
  cart.vector(0, 0xFFFF4FF0);

  // Maker logo.
  for (u32 i = 0; i < 8; i++) {
    cart.b(LogoBackdropTbl + i, {kLogoBackdrop[i]});
    cart.b(LogoBlueWaveTbl + i, {kLogoBlueWave[i]});
    cart.b(LogoGreenRedWaveTbl + i, {kLogoGreenRedWave[i]});
  }
  cart.data(LogoArt, kit::nemesis_encode(solid_tiles(kLogoTiles, 1)));
  put_map(cart, LogoMap, 0x0415DC, rising(17 * 5, 0x0010), 0x0010);

  // Title dispatcher and intro.
  const u32 routines[5] = {kFadingText, kPressStart, kPortraits, kScrollingText, TitleRoutine_PickOption_Addr};
  for (u32 i = 0; i < 5; i++) cart.l(TitleRoutineTbl + 4 * i, routines[i]);
  cart.w(TitleIntro_ArtList, 0x01E0).l(TitleIntro_ArtList + 2, kIntroArt).w(TitleIntro_ArtList + 6, 0xFFFF);
  cart.data(kIntroArt, kit::nemesis_encode(solid_tiles(2, 5)));
  put_palette(cart, TitleIntro_Palette, 64, title_palette);
  const u32 limits[4] = {TitleIntro_BackgroundMaps[1], TitleIntro_BackgroundMaps[2], TitleIntro_BackgroundMaps[3], TitleIntro_Palette};
  for (u32 m = 0; m < 4; m++)
    put_map(cart, TitleIntro_BackgroundMaps[m], limits[m],
            rising(kBackgroundWidths[m] * 28, (u16)(0x60E3 + kBackgroundFirst[m])), 0x60E3);
  put_map(cart, Title_ArtMapA, Title_ArtMapB, rising(17 * 13, 0x0010), 0x0010);
  put_map(cart, Title_ArtMapB, TitleIntro_RowMap2, rising(29 * 3, 0x0092 + 0x20), 0x0092);
  put_map(cart, TitleIntro_RowMap2, TitleIntro_RowMap1, rising(17, 0x20CA), 0x20CA);
  put_map(cart, TitleIntro_RowMap1, TitleIntro_BackgroundMaps[0], rising(18, 0x40D8), 0x40D8);
  kit::NemesisOptions xor_rows;
  xor_rows.xor_mode = true;
  std::vector<u8> art1 = kit::nemesis_encode(title_art_tiles(130), xor_rows);
  ASSERT_LE(Title_ArtNem1 + art1.size(), Title_ArtNem2);
  cart.data(Title_ArtNem1, art1);
  cart.data(Title_ArtNem2, kit::nemesis_encode(title_art_tiles(56), xor_rows));
  u32 a = TitleIntro_Events;
  for (const Event& e : kEvents) cart.b(a, {e.trigger, e.type, e.argument}), a += 3;
  cart.b(a, {0xFF});
  cart.data(TitleIntro_Texts, kIntroTextBytes);

  // Press start.
  put_palette(cart, PressStart_Colours, 32, press_start_colour);
  put_palette(cart, PressStart_Line2Colours, 16, start_line2_colour);

  // Portraits.
  cart.w(Portraits_NemList, 0x0114).l(Portraits_NemList + 2, kPortraitNemArt);
  cart.w(Portraits_NemList + 6, 0xFFFF);
  cart.data(kPortraitNemArt, kit::nemesis_encode(solid_tiles(2, 9)));
  cart.w(Portraits_KosList, 0x0300).l(Portraits_KosList + 2, 0x102000);
  cart.w(Portraits_KosList + 6, 0xFFFF);
  cart.data(Portraits_WipeTiles, solid_tiles(16, 0));
  cart.data(Portraits_BorderTile, std::vector<u8>(32, 0xDD));
  put_palette(cart, Portraits_Colours, 64, portrait_palette);
  put_palette(cart, Portraits_BgColours, 64, background_palette);
  const u32 portrait_limits[4] = {0x2F481C, 0x2F48F6, 0x2F4870, Portraits_Colours};
  for (u32 p = 0; p < 4; p++)
    put_map(cart, kPortraitMaps[p], portrait_limits[p],
            rising(kPortraitSizes[p][0] * kPortraitSizes[p][1], kPortraitBases[p]),
            kPortraitBases[p]);
  put_map(cart, Portraits_BgMap, TitleIntro_Palette, rising(40 * 16, 0x0010), 0x0010);

  // The scrolling text: line n is the bytes 0x40 + n, 0xFF.
  for (u32 n = 0; n < 44; n++) cart.b(ScrollingText_Lines + 2 * n, {(u8)(0x40 + n), 0xFF});
}

// ---- doubles ----------------------------------------------------------------------
// RunText2: one print; the double writes the cell word D3 at A1 so the line
// can be found in the plane.
struct Print {
  u32 script;  // A0
  u32 cell;    // A1
  u16 tile;    // D3.w
  u32 d4;
  int frame;  // waits seen before it
  bool operator==(const Print& o) const {
    return script == o.script && cell == o.cell && tile == o.tile && d4 == o.d4 && frame == o.frame;
  }
};

// One wait of the neighbours' frame loops (D0.w + 1 frames each).
struct Loop {
  std::string kind;  // "vint" (VInt_PrepareLoop) or "planes" (DoDMAPlanesLoop)
  u32 frames;
  int frame;                 // waits seen before it
  std::vector<u16> palette;  // Palette_Buf as the loop began
  std::vector<u16> plane_a;  // PlaneABuf as the loop began
};

struct Seen {
  int frames = 0;  // frame waits so far
  std::vector<Print> prints;
  std::vector<u32> kos_lists;  // A0 of each F_0519D2 call
  std::vector<Loop> loops;
  int pick_option = 0;
};
inline Seen seen;

inline u32 run_text2() {
  seen.prints.push_back(Print{A0, A1, (u16)D3, D4, seen.frames});
  wr16(A1, (u16)D3);
  return RTS();
}

// F_0519D2: A0 is left past the list's end word.
inline u32 kos_art_list() {
  seen.kos_lists.push_back(A0);
  while (!(rd16(A0) & 0x8000)) A0 += 6;
  A0 += 2;
  return RTS();
}

// The event engine's frame loops: D0.w + 1 times, the joypad word cleared,
// then one frame through VInt_Prepare or DMAPlanes_VInt.
inline std::vector<u16> ram_words(u32 addr, u32 count) {
  std::vector<u16> v(count);
  for (u32 i = 0; i < count; i++) v[i] = rd16(addr + 2 * i);
  return v;
}
inline u32 frame_loop(const char* kind, m68k_func* wait, u32 self) {
  seen.loops.push_back(Loop{kind, (D0 & 0xFFFF) + 1, seen.frames, ram_words(Palette_Buf, 64),
                            ram_words(PlaneABuf, 2048)});
  do {
    wr16(Joypad_Held, 0);
    JSR(wait, RA_IN(self));
  } while (DBF(D0));
  return RTS();
}
inline u32 vint_prepare_loop() { return frame_loop("vint", F_04204C, 0x05A7AC); }
inline u32 dma_planes_loop() { return frame_loop("planes", F_041678, 0x05A79C); }

// TitleRoutine_PickOption: one frame a call, so the mode loop keeps
// running frames while the option screen would be up.
inline u32 pick_option() {
  seen.pick_option++;
  JSR(F_04204C, RA_IN(TitleRoutine_PickOption_Addr));
  return RTS();
}

inline void install_doubles() {
  seen = Seen{};
  nd::calls.clear();
  m68k_set_double(0x05917C, nd::get_offset_by_id);
  m68k_set_double(0x06A9B0, run_text2);
  m68k_set_double(0x0519D2, kos_art_list);
  m68k_set_double(0x05A7AC, vint_prepare_loop);
  m68k_set_double(0x05A79C, dma_planes_loop);
  m68k_set_double(TitleRoutine_PickOption_Addr, pick_option);
}

// ---- the frame loop under test ----------------------------------------------------
// A transfer the vertical interrupt performed: which frame (1-based wait),
// and the queue slot's source, destination and length.
struct Transfer {
  int frame;
  u32 source;
  u32 dest;
  u32 words;
  bool operator==(const Transfer& o) const {
    return frame == o.frame && source == o.source && dest == o.dest && words == o.words;
  }
};

inline std::vector<Transfer> queued(int frame) {
  std::vector<Transfer> out;
  for (u32 i = 0; i < rd16(DMA_Queue_Count); i++) {
    auto [src, dest, words] = kd::queued_transfer(i);
    out.push_back(Transfer{frame, src, dest, words});
  }
  return out;
}

// Runs the front end's screens on the kernel's real routines: every wait is
// a frame with the real vertical interrupt. `at_wait(n)` sees the machine at
// wait n (1-based) before the frame, and may press buttons for it (the pad
// byte of the bus); it returns false to stop there.
class FrontEndTest : public ktest::KernelTest {
 protected:
  kit::FrameStepper stepper;
  std::vector<Transfer> transfers;  // not the plane sends

  // A test's own cartridge bytes, written over the common ones.
  virtual void more_data() {}

  void SetUp() override {
    fill(cart);
    more_data();
    ktest::KernelTest::SetUp();
    install_doubles();
    transfers.clear();
    bus_pad[0] = bus_pad[1] = 0;
    // The VDP as start-up leaves it for play, the display off as every
    // screen before these leaves it.
    kit::call_routine(F_0422A8);  // MainGameVDPSetup
    reg1_mirror_change(0x40, false);
  }
  void TearDown() override {
    bus_pad[0] = bus_pad[1] = 0;
    KernelTest::TearDown();
  }

  // Runs `fn` to its return (or until at_wait says stop); returns the waits.
  int run(m68k_func* fn, std::function<bool(int)> at_wait = nullptr) {
    return stepper.run(fn, [&](int n) {
      seen.frames = n;
      for (const Transfer& t : queued(n))
        if (t.dest != 0xC000 && t.dest != 0xE000) transfers.push_back(t);
      bool go_on = at_wait ? at_wait(n) : true;
      if (go_on) ktest::vblank();
      return go_on;
    });
  }

  // The pad as the next frames' vertical interrupts read it.
  static void press(u8 pad) { bus_pad[0] = pad; }
  static constexpr u8 kPadStart = 0x80;
};

// The palette line `line` of Palette_Buf.
inline std::vector<u16> palette_line(u32 line) { return ram_words(Palette_Buf + 32 * line, 16); }

// What a dissolve's mask byte shows of a title art tile row: the fields
// whose bit is set, field (5k + 3r) mod 8 for bit k in row r (fields
// counted from the rightmost pixel).
inline u32 masked_row(u32 row_value, u8 mask, u32 r) {
  u32 keep = 0;
  for (u32 k = 0; k < 8; k++)
    if (mask >> k & 1) keep |= 0xFu << (4 * ((5 * k + 3 * r) % 8));
  return row_value & keep;
}

// True when the masked art (1,488 longs from 0xFF0000) is the title art
// shown through mask byte `mask`.
inline ::testing::AssertionResult masked_art_is(u8 mask) {
  for (u32 i = 0; i < 0x5D0; i++) {
    u32 want = masked_row(kTitleArtRow, mask, i % 8);
    u32 got = rd32(Title_MaskedArt + 4 * i);
    if (got != want)
      return ::testing::AssertionFailure() << "long " << i << " is " << std::hex << got << ", mask "
                                           << (u32)mask << " wants " << want;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace fe
