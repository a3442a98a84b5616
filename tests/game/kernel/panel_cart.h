// Portrait panels on a fake cartridge: records in two banks, each layer
// with its colours and an Enigma map whose words tell the cells apart, and
// the plane buffers to draw them over.
#pragma once

#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/portrait_panels.h"
#include "runtime/core/m68k.h"
#include "tests/kit/cart.h"
#include "tests/kit/streams.h"

namespace pc {

inline constexpr u32 kBank0 = 0x100000, kBank1 = 0x100800;
inline constexpr u32 kData = 0x110000;         // colours and maps, one block per layer

struct Layer {
  u16 attr = 0xFFFF;  // 0xFFFF: none
};
struct Panel {
  u16 id;
  u16 tile;  // 0xFFFF: no art
  u8 w, h, col, row;
  Layer a, b;
};

inline const Panel kWide{0x0041, 0x0300, 6, 4, 60, 2, {0x6300}, {}};      // line 3, past column 63
inline const Panel kLow{0x0002, 0xFFFF, 3, 3, 10, 30, {}, {0x9400}};      // plane B only, past row 31
inline const Panel kBoth{0x0003, 0x0320, 4, 2, 62, 4, {0x2000}, {0x4000}};  // over kWide's corner
inline const Panel kZero{0x0000, 0xFFFF, 2, 2, 20, 10, {0x0000}, {}};

// A small panel without art or layers for slot k of a full stack.
inline Panel small(u32 k) { return Panel{(u16)(0x0004 + k), 0xFFFF, 1, 1, (u8)(3 * k), 0, {}, {}}; }

inline u32 record_address(u16 id) { return ((id >> 6) ? kBank1 : kBank0) + 30u * (id & 0x3F); }
inline u32 layer_block(u16 id, int layer) { return kData + 0x400u * (2u * id + (u32)layer); }

// The map word of cell i of a layer: its attribute word plus the cell's tile.
inline u16 map_word(const Layer& l, u32 i) { return (u16)(l.attr + 0x10 + i); }
inline u16 colour(u16 id, int layer, u32 i) { return (u16)((0x0200 * (u32)(layer + 1) + 2 * i + id) & 0x0EEE); }

inline void put_panel(kit::FakeCart& cart, const Panel& p) {
  u32 r = record_address(p.id);
  cart.w(r, p.tile).l(r + 2, 0x120000 + 0x100u * p.id);
  cart.b(r + 6, {p.w, p.h, p.col, p.row});
  const Layer* layers[2] = {&p.a, &p.b};
  for (int k = 0; k < 2; k++) {
    u32 block = layer_block(p.id, k);
    cart.w(r + 10 + 10 * k, layers[k]->attr).l(r + 12 + 10 * k, block).l(r + 16 + 10 * k, block + 0x20);
    if (layers[k]->attr == 0xFFFF) continue;
    for (u32 i = 0; i < 16; i++) cart.w(block + 2 * i, colour(p.id, k, i));
    std::vector<u16> map;
    for (u32 i = 0; i < p.w * p.h; i++) map.push_back(map_word(*layers[k], i));
    cart.data(block + 0x20, kit::enigma_encode(map, layers[k]->attr));
  }
}

// A plane buffer with a pattern that tells every cell and both planes apart.
inline void fill(u32 base, u16 first) {
  for (u32 i = 0; i < 2048; i++) wr16(base + 2 * i, (u16)(first + i));
}

// Plane cells as a vector, for whole-plane comparisons.
inline std::vector<u16> cells(u32 base) {
  std::vector<u16> v(2048);
  for (u32 i = 0; i < 2048; i++) v[i] = rd16(base + 2 * i);
  return v;
}

// The bank table, the Enigma decoder's masks and every panel above, with
// the nine small ones.
inline void put_panels(kit::FakeCart& cart) {
  for (u32 k = 1; k <= 16; k++) cart.w(EnigmaMaskTbl + 2 * k, (u16)((1u << k) - 1));
  cart.l(Panel_RecordBanks, kBank0).l(Panel_RecordBanks + 4, kBank1);
  for (const Panel& p : {kWide, kLow, kBoth, kZero}) put_panel(cart, p);
  for (u32 k = 0; k < 9; k++) put_panel(cart, small(k));
}

// Expected cells of a panel's layer drawn over `plane`, with the plane A
// scroll in cells: its map from the panel's cell with the planes' wrap.
inline void draw_expected(std::vector<u16>& plane, const Panel& p, const Layer& l,
                          u32 dx = 0, u32 dy = 0) {
  if (l.attr == 0xFFFF) return;
  for (u32 r = 0; r < p.h; r++)
    for (u32 c = 0; c < p.w; c++)
      plane[((p.row + dy + r) & 31) * 64 + ((p.col + dx + c) & 63)] = map_word(l, r * p.w + c);
}

}  // namespace pc
