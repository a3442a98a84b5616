// A synthetic cartridge that the game's kernel boots: no real cartridge may
// be used, so this image holds just what the start-up reads.
//
// - the vectors: the initial stack, the reset entry (0x000220), the TRAPs,
//   the vertical interrupt (VInt) and the horizontal one (HInt_Jump in RAM);
// - StartupValues: VDP registers, the RAM clear, a Z80 start-up program
//   that only waits, the PSG's silence;
// - GameMode_Table with the seven game-mode routines;
// - VDPSetupValues: the VDP for play (display on, vertical interrupt on).
//
// Kinds for the end-to-end runs of the program:
//   idle      every game mode is VInt_Prepare: each pass of the mode loop
//             waits one frame, so the game runs frames for ever.
//   bad_jump  game mode 0 is 0x000100, where no routine exists: the mode
//             loop's first call is a fatal stop.
//   logo      game mode 0 is the maker-logo screen, with plain logo art: it
//             requests its song (0xAC) once the logo has faded in, then
//             runs its animation; every other mode is idle.
#pragma once

#include <array>
#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/title.h"
#include "runtime/core/call.h"
#include "runtime/core/diag.h"
#include "runtime/core/game.h"
#include "runtime/core/m68k.h"
#include "runtime/core/types.h"
#include "tests/kit/cart.h"
#include "tests/kit/streams.h"

namespace kit {

inline constexpr u32 kBootStack = 0xFF4FF0;  // clear of SpriteTableBuf, which the game clears
inline constexpr u32 kBootEntry = 0x000220;

// The game-mode routines of a real cartridge's table.
inline constexpr std::array<u32, 7> kRealModes = {0x04103A, 0x0424D4, 0x051790, 0x05199A,
                                                  0x006902, 0x00093A, 0x000AC2};

// The start-up's VDP register values, in register order.
inline constexpr u8 kBootVdpRegs[24] = {0x04, 0x14, 0x30, 0x3C, 0x07, 0x6C, 0x00, 0x00,
                                        0x00, 0x00, 0xFF, 0x00, 0x81, 0x37, 0x00, 0x01,
                                        0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80};
// The PSG bytes that silence its four channels.
inline constexpr u8 kBootPsg[4] = {0x9F, 0xBF, 0xDF, 0xFF};
// The VDP for play: display and vertical interrupt on.
inline constexpr u16 kBootSetup[19] = {0x8004, 0x8164, 0x8230, 0x8328, 0x8407, 0x857C, 0x8600,
                                       0x8700, 0x8800, 0x8900, 0x8A00, 0x8B00, 0x8C81, 0x8D3D,
                                       0x8E00, 0x8F02, 0x9001, 0x9100, 0x9200};

// The Z80 start-up program (38 bytes): disable interrupts and wait.
inline std::vector<u8> boot_cart_z80_program() {
  std::vector<u8> p(38, 0);
  p[0] = 0xF3;  // di
  p[1] = 0x18;  // jr $
  p[2] = 0xFE;
  return p;
}

// Writes what the kernel's start-up reads into `cart`.
inline void boot_cart_fill(FakeCart& cart, const std::array<u32, 7>& modes) {
  cart.vector(0, kBootStack).vector(1, kBootEntry);
  cart.vector(32, 0x000202).vector(33, 0x00020C).vector(34, 0x000216);
  cart.vector(30, 0x000524).vector(28, HInt_Jump);
  u32 a = StartupValues;
  cart.words(a, {0x8000, 0x3FFF, 0x0100});
  cart.longs(a + 6, {0xA00000, 0xA11100, 0xA11200, 0xC00000, 0xC00004});
  for (u32 i = 0; i < 24; i++) cart.b(a + 0x1A + i, {kBootVdpRegs[i]});
  cart.l(a + 0x32, 0x40000080);  // VRAM from 0 with DMA: the fill
  cart.data(a + 0x36, boot_cart_z80_program());
  cart.longs(a + 0x5C, {0x81048F02, 0xC0000000, 0x40000010});
  for (u32 i = 0; i < 4; i++) cart.b(a + 0x68 + i, {kBootPsg[i]});
  for (u32 i = 0; i < 7; i++) cart.l(GameMode_Table + 4 * i, modes[i]);
  for (u32 i = 0; i < 19; i++) cart.w(VDPSetupValues + 2 * i, kBootSetup[i]);
}

enum class BootKind { idle, bad_jump, logo };

// The maker logo's tables, art (4 tiles of one colour) and map (17 x 5
// cells of rising tile numbers).
inline void boot_cart_logo(FakeCart& cart) {
  for (u32 i = 0; i < 8; i++) {
    cart.b(LogoBackdropTbl + i, {(u8)(0x0E - 2 * i)});
    cart.b(LogoBlueWaveTbl + i, {(u8)(2 + 2 * i)});
    cart.b(LogoGreenRedWaveTbl + i, {(u8)(0x20 + 0x22 * i)});
  }
  cart.data(LogoArt, nemesis_encode(std::vector<u8>(4 * 32, 0x11)));
  std::vector<u16> map(17 * 5);
  for (u32 i = 0; i < map.size(); i++) map[i] = (u16)(0x0010 + i);
  cart.data(LogoMap, enigma_encode(map, 0x0010));
}

inline std::vector<u8> boot_cart_image(BootKind kind) {
  FakeCart cart(0x300000);
  std::array<u32, 7> modes;
  modes.fill(0x04204C);  // VInt_Prepare: one frame a pass
  if (kind == BootKind::bad_jump) modes[0] = 0x000100;
  if (kind == BootKind::logo) modes[0] = kRealModes[0];
  boot_cart_fill(cart, modes);
  if (kind == BootKind::logo) boot_cart_logo(cart);
  return cart.bytes();
}

// The console switched on: the 68000 reset and the reset vector's routine
// called, the native stack measured from here. The game coroutine's entry.
inline void boot_power_on() {
  m68k_reset();
  diag_stack_top = m68k.A[7];
  m68k_call(rd32(4));
}

// Runs the attached cartridge from power-on under the game coroutine, with
// a host that shows nothing, until a routine stops it; the test doubles
// are cleared afterwards.
inline void boot_run_headless() {
  game_set_platform_frame([](const u32*, int, int) {});
  game_run(boot_power_on);
  game_set_platform_frame(nullptr);
  m68k_clear_doubles();
}

}  // namespace kit
