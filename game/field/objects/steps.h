// What the field's walkers share: the step model of the object at A4 (two
// step counters in 8.8 pixels still to go, 16.16 velocities, the facing in
// the animation offset), step records, and the answer of a step check.
// All of it only computes; the routines make the calls.
#pragma once

#include "game/field/field.h"

inline bool walker_is_leader() { return A4 == kLeader; }

inline bool field_event_runs() { return rd16(GameMode_RoutineIndex) == kFieldRoutine_Event; }

// A step is under way while either counter is not 0.
inline bool walker_stepping() {
  return rd16(A4 + FieldObj_StepX) != 0 || rd16(A4 + FieldObj_StepY) != 0;
}

// The pickers' test: the counters OR-ed as a signed word, above 0 while a
// step runs.
inline bool walker_standing() {
  return (s16)(rd16(A4 + FieldObj_StepX) | rd16(A4 + FieldObj_StepY)) <= 0;
}

inline void walker_set_flag(u32 bit) {
  wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) | 1u << bit));
}

// Bit 7 of the type word's high byte marks a slot set up; true on the first
// run (the bit was clear), with Z as BSET leaves it.
inline bool walker_first_run() {
  const u8 type = rd8(A4 + FieldObj_Type);
  flags_btst(type, 7);
  wr8(A4 + FieldObj_Type, (u8)(type | 0x80));
  return m68k.Z;
}

// The standing frame: frame 0 for one more call.
inline void walker_stand_frame() {
  wr8(A4 + FieldObj_Frame, 0);
  wr8(A4 + FieldObj_FrameTimer, 1);
}

// Record `dir` (a direction value, the low word of D0) of block `block` of
// Field_StepTable.
inline u32 step_record(u32 block, u32 dir) {
  return Field_StepTable + block * StepTable_BlockBytes + sx16((dir << 3) & 0xFFFF);
}

// Record `dir` of a table of step records.
inline u32 step_record_in(u32 table, u32 dir) { return table + sx16((dir << 3) & 0xFFFF); }

inline void walker_counters_from(u32 rec) {
  wr16(A4 + FieldObj_StepX, (u16)(rd8(rec + StepRec_DistX) << 8));
  wr16(A4 + FieldObj_StepY, (u16)(rd8(rec + StepRec_DistY) << 8));
}

inline void walker_velocities_from(u32 rec) {
  wr32(A4 + FieldObj_VelX, sx16(rd16(rec + StepRec_VelX)) << 8);
  wr32(A4 + FieldObj_VelY, sx16(rd16(rec + StepRec_VelY)) << 8);
}

inline bool walker_still() {
  return rd32(A4 + FieldObj_VelX) == 0 && rd32(A4 + FieldObj_VelY) == 0;
}

// The record's facing, unless its byte is negative (keep the one shown).
inline void walker_face_from(u32 rec) {
  const u8 facing = rd8(rec + StepRec_Facing);
  if (!(facing & 0x80)) wr16(A4 + FieldObj_AnimOffset, facing);
}

// Where a step of the record ends on one axis, from a 16.16 position: the
// distance in whole pixels, taken backwards when the record's velocity is
// negative.
inline u32 record_destination(u32 pos, u32 rec, u32 dist, u32 vel) {
  u32 d = (u32)rd8(rec + dist) << 16;
  if ((s16)rd16(rec + vel) < 0) d = 0u - d;
  return pos + d;
}

// Where the running step of the object at `slot` ends on one axis: its
// counter (8.8) taken backwards when its velocity is negative; a standing
// object's own position.
inline u32 running_destination(u32 slot, u32 pos, u32 counter, u32 vel) {
  u32 d = sx16(rd16(slot + counter)) << 8;
  if ((s32)rd32(slot + vel) < 0) d = 0u - d;
  return rd32(slot + pos) + d;
}

// The answer of a step check: D2 = 0 with Z set (free), or D2 = 1 with Z
// clear (refused).
inline u32 step_check_answer(u32 d2) {
  D2 = d2;
  flags_move32(D2);
  return RTS();
}
