// The two ten-piece strike controllers: the owner's six sprite pieces held
// once they all show their first frame, palette line 1 pulsing red, ten
// type-2124 pieces sent out from a piece table, and once the last has gone
// the whole party struck through the hit hand-over before the pieces are
// released and the turn handed back. The twins differ only in their start
// sound's flag bit, their piece table and the pieces' tile offset; their
// later states are one piece of code, which each carries.
#include "game/battle_objects/battle_objects.h"

namespace {

// Byte + 4: bit 0 = the pulse's second phase, bit 1 = the sprite pieces
// held, bit 3 = the last piece gone, bit 7 = the party's hit routines set.
constexpr u32 kProgress = 0x04;
constexpr u32 kPulsePhase = 0, kHeld = 1, kLastGone = 3;
// Word + 6: the byte offset of the next piece table entry; long + 8: the
// piece made last; byte + 0x1C: the pulse's counter.
constexpr u32 kNextEntry = 0x06, kLastPiece = 0x08, kPulse = 0x1C;
constexpr u32 kSpritePieces = 6;
constexpr u8 kStartSound = 0xCD;
constexpr u32 kLine1 = 0x20;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void add_state(u16 n) { wr16(A4 + BattleObj_State, (u16)(state() + n)); }
inline u8 frames() { return rd8(A4 + BattleObj_FrameTimer); }

struct Twin {
  u32 sound_bit;  // of Battle_OnceSounds
  u32 pieces;     // the piece table
  u16 tiles;      // added to each piece's tile word
};
constexpr Twin kFirst{0, TenPieces_PieceTbl, 0x0280};
constexpr Twin kSecond{5, TenPieces2_PieceTbl, 0x0300};

// The set-up of the first run: placed on the owner, counters cleared,
// hidden, the pulse and the table at their starts, the sound flags clear.
#define TEN_PIECES_START()                                  \
  do {                                                      \
    JSR(F_02DA3C, RA_SELF);                                 \
    JSR(F_02DA62, RA_SELF);                                 \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);  \
    wr8(A4 + kPulse, 0);                                    \
    wr16(A4 + kNextEntry, 0);                               \
    wr8(Battle_OnceSounds, 0);                              \
  } while (0)

// State 0: the hold, then the pulse with the start sound once; on the
// 12th frame the ten pieces.
u32 hold_and_pieces(ORBT_CALLER, const Twin& t) {
  JSR(F_0311A8, RA_SELF);
  if (!(rd8(A4 + kProgress) >> kHeld & 1)) return RTS();
  if (!bset_byte(Battle_OnceSounds, t.sound_bit)) wr8(Sound_Queue, kStartSound);
  JSR(F_03120C, RA_SELF);
  wr8(A4 + BattleObj_FrameTimer, (u8)(frames() + 1));
  if (frames() != 12) return RTS();
  wr8(A4 + BattleObj_FrameTimer, 0);
  add_state(4);
  setw(D7, 9);
  do {
    A1 = BattleObj_Slot40;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_TimedPiece2124);
    JSR(F_024A20, RA_SELF);
    A0 = t.pieces + sx16(rd16(A4 + kNextEntry));
    wr8(A1 + 0x1C, rd8(A0 + 1));
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + rd16(A0 + 2)));
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + rd16(A0 + 4)));
    wr32(A1 + 0x38, rd32(A0 + 6));
    wr32(A1 + 0x30, rd32(A0 + 10));
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + t.tiles));
    wr8(A1 + 0x06, 0);
    wr16(A4 + kNextEntry, (u16)(rd16(A4 + kNextEntry) + TenPieces_EntrySize));
    wr32(A4 + kLastPiece, A1);
  } while (DBF(D7));
  return RTS();
}

// State 4: the pulse until a cycle ends with the last piece gone; then one
// red step up, a frame, one red step back and state 8.
u32 last_piece_and_pulse(ORBT_CALLER) {
  if (!(rd8(A4 + kProgress) >> kLastGone & 1)) {
    JSR(F_03120C, RA_SELF);
    if (rd8(A4 + kPulse) != 0xFF) return RTS();
    if (rd16(rd32(A4 + kLastPiece) + BattleObj_Type) != 0) return RTS();
    wr8(A4 + BattleObj_FrameTimer, 0xFF);
    bset_byte(A4 + kProgress, kLastGone);
  }
  u8 f = (u8)(frames() + 1);
  wr8(A4 + BattleObj_FrameTimer, f);
  if (f == 1) {
    D0 = kLine1;
    return F_27E19C();
  }
  if (f == 3) {
    add_state(4);
    D0 = kLine1;
    return F_27E280();
  }
  return RTS();
}

// State 8: the party's hit routines once every countdown has run out (an
// empty place counts as done), then the wait for the hit flow.
u32 party_hit(ORBT_CALLER) {
  if (party_damage_handed_and_cleared()) add_state(6);
  return RTS();
}

// State 14: the sprite pieces released, the object ended, the turn handed
// back.
u32 release_and_end(ORBT_CALLER) {
  A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
  for (u32 i = 0; i < kSpritePieces; i++)
    bclr_byte(A1 + AnimSlot_Size * i + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  return RTS();
}

// The states of either twin by its jump table.
u32 ten_pieces(ORBT_CALLER, const Twin& t, u32 jump_table) {
  switch (state()) {
    case 0: return hold_and_pieces(SELF, t);
    case 4: return last_piece_and_pulse(SELF);
    case 8: return party_hit(SELF);
    case 14: return release_and_end(SELF);
    default: return m68k_call(jump_table + state());
  }
}

}  // namespace

// The first controller (A4; owner + 0x3C the attacking enemy).
ORBT_ROUTINE(02EF0E, sub_2EF0E) {
  if (first_run()) TEN_PIECES_START();
  return ten_pieces(SELF, kFirst, TenPieces_JumpTbl);
}

// Its twin: start sound flag bit 5, its own piece table, tiles + 0x300.
ORBT_ROUTINE(030FD2, sub_30FD2) {
  if (first_run()) TEN_PIECES_START();
  return ten_pieces(SELF, kSecond, TenPieces2_JumpTbl);
}

// Holds the owner's six sprite pieces from the first on, stopping at the
// first not on its first frame; bit 1 of + 4 once all six were held in
// one call. A1 and D6 changed.
ORBT_ROUTINE(0311A8, sub_311A8) {
  if (rd8(A4 + kProgress) >> kHeld & 1) return RTS();
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  setw(D6, kSpritePieces - 1);
  do {
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    A1 += AnimSlot_Size;
  } while (DBF(D6));
  bset_byte(A4 + kProgress, kHeld);
  return RTS();
}

// The red pulse of palette line 1, by the counter (+ 0x1C) counted up: in
// its first phase up, back, up, back on counts 1, 3, 5, 7; then, every
// four calls, two steps up and two back.
ORBT_ROUTINE(03120C, sub_3120C) {
  u8 c = (u8)(rd8(A4 + kPulse) + 1);
  wr8(A4 + kPulse, c);
  D0 = kLine1;
  if (!(rd8(A4 + kProgress) >> kPulsePhase & 1)) {
    switch (c) {
      case 1:
      case 5: return F_27E19C();
      case 3: return F_27E280();
      case 7:
        wr8(A4 + kPulse, 0xFF);
        bset_byte(A4 + kProgress, kPulsePhase);
        return F_27E280();
      default: return RTS();
    }
  }
  if (c == 1) {
    JSR(F_27E19C, RA_SELF);
    return F_27E19C();
  }
  if (c == 3) {
    wr8(A4 + kPulse, 0xFF);
    JSR(F_27E280, RA_SELF);
    return F_27E280();
  }
  return RTS();
}
