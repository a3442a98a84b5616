// Scripts of bank 800's tests in a fake cartridge.
#pragma once

#include "tests/kit/cart.h"

namespace b800 {

// A Battle_AnimScript of `frames` frames of `duration` each, the records
// (a one-piece mapping each) right after the offsets.
inline void anim_script(kit::FakeCart& cart, u32 at, u32 frames, u8 duration) {
  cart.w(at, (u16)frames);
  u32 rec = at + 2 + 2 * frames;
  for (u32 k = 0; k < frames; k++, rec += 8) {
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {duration, 0, 0, 0, 0, 0, 0, 0});
  }
}

}  // namespace b800
