// The list steppers of the shared object library: each call of one steps
// the object's frame list (+ 8) once and delivers the frame it stands on. A
// list plays + 5 times (0 and 1 both mean once) and then flags its end in
// bit 2 of + 2, keeping what it delivered last; one of them loops for
// ever. The frame timer (+ 0x11) counts up and is not reset when a list
// starts again, so frame 0 of a restart lasts only as long as its duration
// exceeds the timer.
//
// Shared-delay lists: b d (calls per frame), b n (frames), then n entries.
// Per-frame lists: b n, n duration bytes, then (after padding to an even
// address for the long forms) n entries.
#include "game/battle_objects/battle_objects.h"

namespace {

// The common head of the shared-delay steppers (A2 = the list): the timer
// and frame index move on; past the last frame the list starts again while
// passes are left. True with D0 = the frame to deliver; false when the list
// has ended (the end flag set, D0 = 0).
bool shared_delay_step() {
  if (rd8(A4 + BattleObj_FrameTimer) >= rd8(A2)) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  D0 = rd8(A4 + BattleObj_ListFrame);
  if ((D0 & 0xFF) >= rd8(A2 + 1)) {
    wr8(A4 + BattleObj_ListFrame, 0);
    D0 = 0;
    wr8(A4 + BattleObj_Loops, (u8)SUB8(rd8(A4 + BattleObj_Loops), 1));
    if (!cc_gt()) {
      wr8(A4 + BattleObj_Loops, 0);
      bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
      return false;
    }
  }
  return true;
}

// The common head of the per-frame steppers (A2 = the list, D1 = its frame
// count): the frame moves on once the timer reaches its duration (signed
// bytes); past the last frame D0 = 0 and +16 = 0. True when the list ran
// past its end.
bool per_frame_step() {
  D0 = rd8(A4 + BattleObj_ListFrame);
  CMP8(rd8(A4 + BattleObj_FrameTimer), rd8(A2 + 1 + D0));
  if (cc_ge()) {
    setb(D0, D0 + 1);
    wr8(A4 + BattleObj_ListFrame, (u8)D0);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  setb(D1, rd8(A2));
  CMP8(D0, D1);
  if (cc_lt()) return false;
  wr8(A4 + BattleObj_ListFrame, 0);
  D0 = 0;
  return true;
}

// After a per-frame list ran past its end: true while passes are left (go
// on with frame 0); else the list ends with the end flag set.
bool per_frame_next_pass() {
  wr8(A4 + BattleObj_Loops, (u8)SUB8(rd8(A4 + BattleObj_Loops), 1));
  if (cc_gt()) return true;
  wr8(A4 + BattleObj_Loops, 0);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return false;
}

// The long of frame D0 of a per-frame list with long entries: after the
// durations, at the next even address; the index times 4 is taken as a
// byte.
u32 per_frame_long() {
  u32 at = (A2 + 1 + (D1 & 0xFF) + 1) & ~1u;
  return rd32(at + (u8)(D0 << 2));
}

}  // namespace

// Shared delay, mapping addresses: the frame's long to + 0x0C. D0, A2.
ORBT_ROUTINE(0256AE, sub_256AE) {
  A2 = rd32(A4 + BattleObj_Script);
  if (!shared_delay_step()) return RTS();
  setw(D0, D0 << 2);
  wr32(A4 + BattleObj_Mapping, rd32(A2 + 2 + (D0 & 0xFFFF)));
  return RTS();
}

// Shared delay, words: D0.w = the frame's word (N, Z from it); 0 once the
// list has ended. D0, A2.
ORBT_ROUTINE(0258AC, sub_258AC) {
  A2 = rd32(A4 + BattleObj_Script);
  if (!shared_delay_step()) {
    flags_move16(D0);
    return RTS();
  }
  setw(D0, D0 + D0);
  setw(D0, rd16(A2 + 2 + (D0 & 0xFFFF)));
  flags_move16(D0);
  return RTS();
}

// Shared delay, colours: after d and n, w m colour entries, then m rows
// of (n AND 0x7F) colour words. The table at + 0x28 gives a byte per entry,
// its offset in the 256 bytes from Palette_Buf, to which + 0x13 is added
// (wrapping within them); the frame's colour of each entry is stored
// there. D0-D3, D7, A1-A3.
ORBT_ROUTINE(025904, sub_25904) {
  A2 = rd32(A4 + BattleObj_Script);
  if (!shared_delay_step()) return RTS();
  D1 = (rd8(A2 + 1) & 0x7F) * 2;  // a row's length in bytes
  setw(D7, rd16(A2 + 2) - 1);
  A2 += 4 + 2 * (D0 & 0xFF);
  A1 = rd32(A4 + BattleObj_AuxTable);
  A3 = 0xFFFF0000u | Palette_Buf;
  do {
    D2 = (u8)(rd8(A1) + rd8(A4 + BattleObj_TileHigh));
    A1 += 1;
    setw(D3, rd16(A2));
    wr16(A3 + D2, (u16)D3);
    A2 += D1;
  } while (DBF(D7));
  return RTS();
}

// Per frame, mapping addresses: the frame's long to + 0x0C (at most 64
// frames: the offset is a byte). D0, D1, A2.
ORBT_ROUTINE(0256F4, sub_256F4) {
  A2 = rd32(A4 + BattleObj_Script);
  if (per_frame_step() && !per_frame_next_pass()) return RTS();
  wr32(A4 + BattleObj_Mapping, per_frame_long());
  return RTS();
}

// Per frame, mapping addresses into A0 (+ 0x0C untouched); A0 unchanged
// once the list has ended. D0, D1, A0, A2.
ORBT_ROUTINE(025480, sub_25480) {
  A2 = rd32(A4 + BattleObj_Script);
  if (per_frame_step() && !per_frame_next_pass()) return RTS();
  A0 = per_frame_long();
  return RTS();
}

// Per frame, through the table at + 0x28: the frame's byte is the offset
// of its long there; a negative long hides the object for the frame, any
// other becomes the mapping. D0, D1, A2, A3.
ORBT_ROUTINE(025270, sub_25270) {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  A2 = rd32(A4 + BattleObj_Script);
  if (per_frame_step() && !per_frame_next_pass()) return RTS();
  setw(D0, rd8(A2 + 1 + (D1 & 0xFF) + (D0 & 0xFF)));
  A3 = rd32(A4 + BattleObj_AuxTable);
  u32 entry = rd32(A3 + (D0 & 0xFF));
  flags_move32(entry);
  if (m68k.N)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  else
    wr32(A4 + BattleObj_Mapping, entry);
  return RTS();
}

// Per frame, value bytes, looping for ever: D0 = the frame's byte (N, Z
// from it); past the end D0 = 0 with the end flag set, and the next call
// starts from frame 0. D0, D1, A2.
ORBT_ROUTINE(025978, sub_25978) {
  A2 = rd32(A4 + BattleObj_Script);
  if (per_frame_step()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    flags_move8(D0);
    return RTS();
  }
  D0 = rd8(A2 + 1 + (D1 & 0xFF) + (D0 & 0xFF));
  flags_move8(D0);
  return RTS();
}
