// The synthetic cartridge the end-to-end tests start the program with.
//
// No real cartridge may be used, so the image is 3 MiB of zeros with the
// two reset vectors set: the initial supervisor stack pointer (0xFFFE00, in
// work RAM) and the reset entry. The kinds differ only in the entry:
//
//   idle      the exception-return routine at 0x000214, which exists in
//             every build: start-up completes, the "game" returns at once
//             and the runner hands the host empty frames from then on.
//   bad_jump  0x000100, where no routine exists: the first transfer of
//             control is a fatal stop.
//
// Once the game's kernel is part of the build, `idle` can point the reset
// vector at the cartridge's real entry instead; the tests build every image
// through this one helper.
#pragma once

#include <vector>

#include "runtime/core/types.h"
#include "tests/kit/cart.h"

namespace kit {

enum class BootKind { idle, bad_jump };

inline constexpr u32 kBootStack = 0xFFFE00;

inline std::vector<u8> boot_cart_image(BootKind kind) {
  FakeCart cart(0x300000);
  cart.vector(0, kBootStack);
  cart.vector(1, kind == BootKind::idle ? 0x000214 : 0x000100);
  return cart.bytes();
}

}  // namespace kit
