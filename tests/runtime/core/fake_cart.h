// A made-up cartridge image for tests of the bus and everything behind it:
// a full-size image whose every byte is derived from its address, so any
// read can be checked against the image without a real cartridge.
#pragma once

#include <vector>

#include "game/kernel/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/types.h"

inline constexpr u32 FAKE_CART_SIZE = 3 * 1024 * 1024;

// A multiplicative hash of the address: no two nearby regions repeat, so a
// read from the wrong place shows.
inline u8 fake_cart_byte(u32 a) { return (u8)((a * 2654435761u) >> 24); }

inline std::vector<u8> fake_cart_image(u32 size = FAKE_CART_SIZE) {
  std::vector<u8> image(size);
  for (u32 a = 0; a < size; a++) image[a] = fake_cart_byte(a);
  return image;
}

// Places the save signature the game's header carries.
inline void fake_cart_set_signature(std::vector<u8>& image, const u8 (&sig)[BUS_SAVE_SIGNATURE_LEN]) {
  for (u32 k = 0; k < BUS_SAVE_SIGNATURE_LEN; k++) image[Save_Signature + k] = sig[k];
}
