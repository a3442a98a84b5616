// The transition routines that take the party to another map, and the
// steps of a map change: the music fade when the next map has another
// song, the stairs and falling sounds by the chunk under the leader, the
// fade to black, the cleared objects and slots, and the map-load game mode.
#include "game/field/field.h"

namespace {

constexpr u8 kSoundFadeOut = 0xFB, kSoundStairs = 0xDF, kSoundFalling = 0xEF;

u32 answer(u32 d2) {
  D2 = d2;
  flags_move32(D2);
  return RTS();
}

// After a record matched: the music, the sounds, the fade, the cleared
// objects, then game mode 0x0C - 4 = 0x08, the map load. D2 = 1, Z clear.
u32 change_map(ORBT_CALLER, bool holes_again) {
  JSR(MapTrans_ChangeMusic, RA_SELF);
  JSR(MapTrans_CheckStairs, RA_SELF);
  if (holes_again) JSR(MapTrans_CheckHoles, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  JSR(MapTrans_ClearObjsAndTiles, RA_SELF);
  wr16(Game_Mode, (u16)(rd16(Game_Mode) - 4));
  return answer(1);
}

// The chunk under the leader (D7.b, from a probe of its own block, which
// leaves A4 = slot 0).
#define PROBE_LEADER()                    \
  do {                                    \
    A4 = 0xFFFF0000u | Field_ObjectTable; \
    D0 = 0;                               \
    D1 = 0;                               \
    JSR(GetChunkAndCollision, RA_SELF);   \
  } while (0)

}  // namespace

// Ordinary ground: a map change when the leader, between steps, is inside
// a record of the map's transition list.
ORBT_ROUTINE(045EB2, MapTransTile_Normal) {
  A0 = rd32(MapSection_TransitionList);
  JSR(DoMapTransitionData, RA_SELF);
  if (m68k.Z) return answer(0);
  return change_map(SELF, false);
}

// A map-change block: a change through the tile-transition list, only on
// entering the block (not while the previous refresh already found type 1,
// as after every map load). The holes are checked a second time here.
ORBT_ROUTINE(045EDC, MapTransTile_MapChange) {
  if (rd8(Field_PrevStandType) == 1) return answer(0);
  A0 = rd32(MapSection_TileTransitionList);
  JSR(DoMapTransitionData, RA_SELF);
  if (m68k.Z) return answer(0);
  return change_map(SELF, true);
}

// Fades the music out when the next map's header names a song (byte + 1,
// 0 keeps the music) other than the previous map's, unless a fade is
// already pending; the map load then starts the new song.
ORBT_ROUTINE(0461D8, MapTrans_ChangeMusic) {
  setw(D0, rd16(Field_PrevMapNumber) << 2);
  A1 = rd32(MapHeaderPtrTbl + sx16(D0));
  setw(D0, rd16(Field_MapNumber) << 2);
  A0 = rd32(MapHeaderPtrTbl + sx16(D0));
  setb(D0, rd8(A0 + 1));
  if ((D0 & 0xFF) == 0 || (D0 & 0xFF) == rd8(A1 + 1)) return RTS();
  if (rd8(Field_MusicID) != kSoundFadeOut) {
    wr8(Sound_Queue, kSoundFadeOut);
    wr8(Field_MusicID, kSoundFadeOut);
  }
  return RTS();
}

// The stairs sound when the chunk under the leader is in the chunk set's
// stairs list.
ORBT_ROUTINE(04622A, MapTrans_CheckStairs) {
  PROBE_LEADER();
  setw(D0, rd8(Field_ChunkSet) << 1);
  A0 = Stairs_ChunkListTbl + sx16(rd16(Stairs_ChunkListTbl + sx16(D0)));
  for (;;) {
    const u8 b = rd8(A0);
    A0 += 1;
    if (b == 0) return RTS();
    if (b == (u8)D7) {
      wr8(Sound_Queue, kSoundStairs);
      return RTS();
    }
  }
}

// The falling sound when the leader stands on a hole chunk of one of the
// three chunk sets that have holes; other sets probe nothing.
ORBT_ROUTINE(046312, MapTrans_CheckHoles) {
  bool hole = false;
  switch (rd8(Field_ChunkSet)) {
    case 0x15:
      PROBE_LEADER();
      hole = (u8)D7 >= 0x9F && (u8)D7 <= 0xA2;
      break;
    case 0x14:
      PROBE_LEADER();
      hole = (u8)D7 == 0x10 || (u8)D7 == 0x57 || (u8)D7 == 0x5C;
      break;
    case 0x0C:
      PROBE_LEADER();
      hole = (u8)D7 == 0xA1;
      break;
    default:
      return RTS();
  }
  if (hole) wr8(Sound_Queue, kSoundFalling);
  return RTS();
}
