// Cartridge bytes and slots of the party's figures for tests: a figure art
// record per member with its pose maps (the Enigma double writes each
// map's 36 words, word i = base + i), the figure map buffer table and the
// per-position entries of the draw table.
#pragma once

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace pkit {

inline constexpr u32 kArtRecord = 0x120000;
inline constexpr u32 kArt = 0x200000, kMap = 0x210000;
inline constexpr u32 kPoseMaps[4] = {0x211000, 0x212000, 0x213000, 0x214000};
inline constexpr u32 kAttackArt = 0x215000;
inline constexpr u16 kVram = 0x4000;
inline constexpr u16 kArtBytes = 0x400;

// The 6 x 6 map the Enigma double writes for the packed map at `data`:
// word i = base + i.
inline void map(u32 data, u16 base) {
  std::vector<u8> bytes;
  for (u32 i = 0; i < 36; i++) {
    bytes.push_back((u8)((base + i) >> 8));
    bytes.push_back((u8)(base + i));
  }
  bkit::Unpack::set(data, bytes);
}

inline void tables(kit::FakeCart& cart) {
  for (u32 k = 0; k < 5; k++) cart.l(Party_FigureBufTbl + 4 * k, Battle_FigureMapBufs + FigureMap_Size * k);
  const u32 entries[5] = {0x008684, 0x008694, 0x0086A4, 0x0086B4, 0x0086C4};
  for (u32 k = 0; k < 5; k++) cart.w(Battle_FigureDrawTbl + 2 * k, (u16)(entries[k] - Battle_FigureDrawTbl));
  const u16 home[5] = {0x120, 0x0F0, 0x150, 0x0C0, 0x180};
  for (u32 k = 0; k < 5; k++) cart.w(Party_HomeXTbl + 2 * (k + 1), home[k]);
  // The figure art record: size, art, map, then the attack poses.
  cart.w(kArtRecord + FigureArt_Size, kArtBytes).l(kArtRecord + FigureArt_Art, kArt).l(kArtRecord + FigureArt_Map, kMap);
  cart.l(kArtRecord + FigureArt_Pose1, kPoseMaps[0]).l(kArtRecord + FigureArt_Pose2, kPoseMaps[1]);
  cart.l(kArtRecord + FigureArt_Pose3, kPoseMaps[2]).l(kArtRecord + FigureArt_Pose4, kPoseMaps[3]);
  bkit::Unpack::install();
  map(kMap, 0x1000);
  for (u32 k = 0; k < 4; k++) map(kPoseMaps[k], (u16)(0x2000 + 0x100 * k));
}

// Party member `char_id` in slot n with the test's art record.
inline bkit::Fighter member(u32 n, u32 char_id) {
  return bkit::party_fighter(n, char_id).l(Fighter_ArtRecord, kArtRecord).w(Fighter_Vram, kVram);
}

// The 6 x 6 block of 128-byte rows at `at` holds the map whose word i is
// base + i (or all 0 for base 0).
inline bool block_is(u32 at, u32 stride, u16 base) {
  for (u32 r = 0; r < 6; r++)
    for (u32 c = 0; c < 6; c++)
      if (rd16(at + stride * r + 2 * c) != (base ? (u16)(base + 6 * r + c) : 0)) return false;
  return true;
}

}  // namespace pkit
