// The script step of the 32-byte animation slots (the map's animated tiles
// and the battle's enemy sprites), on the slot at A4. It only computes; the
// slot routines make the calls.
#pragma once

#include "game/field/field.h"

inline void anim_slot_set_flag(u32 bit) {
  wr8(A4 + AnimSlot_Flags, (u8)(rd8(A4 + AnimSlot_Flags) | 1u << bit));
}

// How a script with a duration per frame places its frame values.
enum class FrameValues : u8 {
  Paired,  // frame i takes byte 1 + (i + N, made odd by adding 1 when even)
  InLine,  // frame i takes byte 1 + N + i
};

// Sets the art-upload form, then steps the slot's script (the long at
// +06 + +04). Script byte 0: bit 7 clear, one duration (byte 1) for all its
// frames, the frame values from byte 2; bit 7 set, a duration per frame
// (bytes 1 to N) and the frame values after them. The next frame comes when
// the decremented timer has bit 7 set: a duration d below 0x80 lasts d + 1
// calls, 0x80 lasts 129 calls and 0x81-0xFF one call. The frame's first
// tile goes to +0A. Changes D0 and A1, and D1 with a duration per frame.
inline void anim_script_step(FrameValues values) {
  anim_slot_set_flag(AnimSlotFlag_Upload);
  A1 = rd32(rd32(A4 + AnimSlot_Script) + sx16(rd16(A4 + AnimSlot_Word)));
  const u32 frame = A4 + AnimSlot_Frame, timer = A4 + AnimSlot_FrameTimer;
  const u8 head = rd8(A1);
  if (!(head & 0x80)) {
    const u8 t = (u8)(rd8(timer) - 1);
    wr8(timer, t);
    if (t & 0x80) {
      wr8(timer, rd8(A1 + 1));
      anim_slot_set_flag(AnimSlotFlag_Update);
      wr8(frame, (u8)(rd8(frame) + 1));
    }
    if (rd8(frame) >= head) {
      wr8(frame, 0);
      anim_slot_set_flag(AnimSlotFlag_Wrapped);
    }
    D0 = rd8(A1 + 2 + rd8(frame));
    wr8(A4 + AnimSlot_FirstTile, (u8)D0);
    return;
  }
  const u8 count = head & 0x7F;
  const u8 t = (u8)(rd8(timer) - 1);
  wr8(timer, t);
  if (t & 0x80) {
    wr8(frame, (u8)(rd8(frame) + 1));
    if (rd8(frame) >= count) {
      wr8(frame, 0);
      anim_slot_set_flag(AnimSlotFlag_Wrapped);
    }
    wr8(timer, rd8(A1 + 1 + rd8(frame)));
    anim_slot_set_flag(AnimSlotFlag_Update);
  }
  setw(D1, (u16)(rd8(frame) + count));
  if (values == FrameValues::Paired && !(D1 & 1)) setw(D1, D1 + 1);
  D0 = rd8(A1 + 1 + (D1 & 0xFFFF));
  wr8(A4 + AnimSlot_FirstTile, (u8)D0);
}
