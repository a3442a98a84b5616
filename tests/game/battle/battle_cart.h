// Cartridge bytes of the battle's fighters for tests: the party members'
// art records, the enemy kinds' art records, piece lists and frame
// scripts. Art is never decoded here: the decompressor doubles of the
// battle kit give the bytes a test registers for each art address.
#pragma once

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace bcart {

// Where the fake art lives in the cartridge.
inline u32 member_art(u32 id) { return 0x200000 + 0x400 * id; }
inline u32 kind_vram_art(u32 id) { return 0x210000 + 0x40 * id; }
inline u32 kind_piece_art(u32 id) { return 0x220000 + 0x40 * id; }
inline u32 kind_body_art(u32 id) { return 0x230000 + 0x40 * id; }
inline u32 piece_list(u32 id) { return 0x012000 + 0x40 * id; }
inline u32 script_pointer(u32 id, u32 piece) { return 0x240000 + 0x40 * id + 4 * piece; }
inline u32 script(u32 id, u32 piece) { return 0x250000 + 0x40 * id + 8 * piece; }
inline u32 extra_art(u32 id) { return 0x260000 + 0x40 * id; }

// Character id's record in CharBattleArtTbl: `vram_bytes` of tiles and 1 KB
// of art whose byte i is (id + i) (its one-colour copy is checked).
inline void member(kit::FakeCart& cart, u32 id, u16 vram_bytes) {
  u32 rec = CharBattleArtTbl + 0x40 + 8 * id;
  cart.w(CharBattleArtTbl + 2 * id, (u16)(rec - CharBattleArtTbl));
  cart.w(rec, vram_bytes).l(rec + 2, member_art(id));
  for (u32 i = 0; i < 0x400; i++) cart.b(member_art(id) + i, {(u8)(id + i)});
}

// A piece of an enemy body: `tiles` tiles from tile `first` of the body,
// taken from tile `art_tile` of the kind's piece art. The frame script
// gives that tile in either of its two forms.
struct Piece {
  u8 first, tiles, art_tile;
  bool long_script;  // first byte 0x80 + 2, the tile at + 3; else at + 2
};

// Enemy id's kind: its VRAM art of `vram_tiles`, piece art of `piece_tiles`
// (tile t all bytes 0x10 + t), body art of `body_tiles` (every byte 0x33),
// and its pieces.
inline void kind(kit::FakeCart& cart, u32 id, u16 vram_tiles, u16 piece_tiles, u16 body_tiles,
                 const std::vector<Piece>& pieces) {
  u32 r = EnemyArtData + EnemyArtData_Size * id;
  cart.w(r + EnemyArt_Tiles, vram_tiles)
      .l(r + EnemyArt_Vram, kind_vram_art(id))
      .l(r + EnemyArt_Pieces, kind_piece_art(id))
      .l(r + EnemyArt_Body, kind_body_art(id));
  cart.w(kind_piece_art(id), piece_tiles).w(kind_body_art(id), body_tiles);
  std::vector<u8> art;
  for (u32 t = 0; t < piece_tiles; t++) art.insert(art.end(), 32, (u8)(0x10 + t));
  bkit::Unpack::set(kind_piece_art(id), art);
  bkit::Unpack::set(kind_body_art(id), std::vector<u8>(32u * body_tiles, 0x33));

  cart.w(EnemyPieceTbl + 2 * id, (u16)(piece_list(id) - EnemyPieceTbl));
  cart.w(piece_list(id), (u16)(pieces.size() - 1));
  for (u32 k = 0; k < pieces.size(); k++) {
    const Piece& p = pieces[k];
    u32 e = piece_list(id) + 2 + 6 * k;
    cart.b(e, {p.first, p.tiles}).l(e + 2, 0x80000000u | script_pointer(id, k));
    cart.l(script_pointer(id, k), script(id, k));
    if (p.long_script)
      cart.b(script(id, k), {0x82, 0x00, 0x00, p.art_tile});
    else
      cart.b(script(id, k), {0x01, 0x00, p.art_tile});
  }
}

}  // namespace bcart
