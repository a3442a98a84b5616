// The transformation state of bank 2072's transformation controllers and
// the seven steps its cartridge schedule calls: the new enemy id and
// statistics with the body's plane map, the new sprite pieces, four art
// cues (two decoded into the owner's art buffer in RAM, two into VRAM) and
// plane B's new map. While the state runs the whole band keeps drifting,
// and in a fixed window of frames the state decodes a few tiles of the
// queued art into RAM itself (the battle frame's own queue step being held
// off by Battle_NemQueueHold meanwhile).
#include "game/battle_objects/battle_objects.h"

namespace {

// Controller fields.
constexpr u32 kFlags = BattleObj_Progress;   // bit 2: the state has begun
constexpr u32 kFlagStarted = 2;
constexpr u32 kFrame = BattleObj_Countdown;  // b, the state's frame (1 on the first)
constexpr u32 kEntry = 0x34;                 // w, the next schedule entry

// The body's plane map: 15 rows of 40 cells built in Scratch_RAM (64 cells
// a row), copied to plane A's rows 0-14 and, packed, to the window code's
// copy.
constexpr u32 kBodyRows = 15, kBodyCells = 40, kRowCells = 64;

// One set's schedule and its steps.
struct Schedule {
  u32 schedule, steps;
  u8 decode_first, decode_last;  // the frames in which art is decoded into RAM
};
constexpr Schedule kScheduleA{Transform_Schedule, Transform_StepTbl, 151, 174};
constexpr Schedule kScheduleB{TransformB_Schedule, TransformB_StepTbl, 101, 149};

// One frame of the transformation state, after the band's step: the frame
// counted, the schedule's next step run on its frame, the state ended at
// the schedule's end, art decoded into RAM in the set's window.
u32 transform_frame(ORBT_CALLER, const Schedule& set) {
  wr8(A4 + kFrame, (u8)(rd8(A4 + kFrame) + 1));
  setw(D0, rd16(A4 + kEntry));
  setb(D1, rd8(set.schedule + sx16(D0)));
  if ((u8)D1 == 0) {
    wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + 2));
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + BattleObj_ListFrame, 0);
    return RTS();
  }
  if ((u8)D1 == rd8(A4 + kFrame)) {
    setw(D0, D0 + D0);
    setw(D0, rd16(set.steps + sx16(D0)));
    JSR_TO(set.steps + sx16(D0), RA_SELF);
    wr16(A4 + kEntry, (u16)(rd16(A4 + kEntry) + 1));
  }
  u8 f = rd8(A4 + kFrame);
  if (f < set.decode_first || f > set.decode_last) return RTS();
  // The battle's decoding into RAM, entered by a jump: every register kept.
  movem_push_l(0x7FFF);  // d0-d7/a0-a6
  JSR(NemQueueInit_RowToRAM, 0x00B7D2);
  JSR(ProcessNemQueue2, 0x00B7D8);
  movem_pop_l(0x7FFF);
  return RTS();
}

// The state's first frame clears its counters.
void transform_start() {
  if (bset_byte(A4 + kFlags, kFlagStarted)) return;
  wr8(A4 + kFrame, 0);
  wr16(A4 + kEntry, 0);
}

// The new enemy id in the formation and the statistics rebuilt from it;
// the body's plane map built from `map` and the owner's tiles (line 1)
// into plane A's rows 0-14, and packed into Battle_WindowSave so that a
// window closing later restores the new body.
u32 new_body(ORBT_CALLER, u8 id, u32 map) {
  wr8(Battle_FirstGroupId, id);
  JSR(F_007F22, RA_SELF);  // the enemies' statistics
  A2 = rd32(A4 + BattleObj_Owner);
  setw(D1, (rd16(A2 + Fighter_Vram) >> 5) + 0x2000);
  A0 = map;
  A1 = Scratch_RAM;
  setw(D7, kBodyRows - 1);
  do {
    setw(D6, kBodyCells - 1);
    do {
      wr16(A1, (u16)(rd16(A0) + D1));
      A0 += 2;
      A1 += 2;
    } while (DBF(D6));
    setw(D6, kRowCells - kBodyCells - 1);
    do {
      wr16(A1, 0);
      A1 += 2;
    } while (DBF(D6));
  } while (DBF(D7));
  A0 = Scratch_RAM;
  A1 = PlaneABuf;
  setw(D7, kBodyRows * kRowCells / 2 - 1);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
  D1 = kBodyCells;
  D2 = kBodyRows;
  A0 = Scratch_RAM;
  A1 = Battle_WindowSave;
  return F_27DD04();  // packed into the window code's copy
}

// The owner becomes enemy `id` and takes that enemy's sprite pieces from
// the free enemy sprite records, each shown from its first frame.
u32 new_pieces(ORBT_CALLER, u16 id) {
  PUSH32(A4);
  A4 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + Fighter_Id, id);
  JSR(Battle_LoadEnemySprite, RA_SELF);
  wr32(A4 + Fighter_FirstSprite, A1);
  A0 = EnemyPieceTbl + sx16(rd16(EnemyPieceTbl + 2 * id));
  setw(D7, rd16(A0));
  A0 += 2;
  do {
    JSR(F_010F90, RA_SELF);  // one piece
    wr8(A1 + AnimSlot_Frame, 0);
    wr8(A1 + AnimSlot_FrameTimer, 0);
  } while (DBF(D7));
  A4 = POP32();
  return RTS();
}

// Art cue `cue` with VRAM address 0 (decoded into RAM by the state); the
// first one holds the battle frame's own queue step.
u32 cue_to_ram(u16 cue) {
  D0 = cue;
  D1 = 0;
  return LoadPLC1();
}

// Art cue `cue` to the owner's tiles at its field `field`.
u32 cue_to_owner(ORBT_CALLER, u16 cue, u32 field) {
  PUSH32(A4);
  A4 = rd32(A4 + BattleObj_Owner);
  D0 = cue;
  setw(D1, rd16(A4 + field));
  JSR(LoadPLC1, RA_SELF);
  A4 = POP32();
  return RTS();
}

// Plane B's new map (24 rows of 64 cells) from `map` into Scratch_RAM and
// sent to plane B's name table at the next vertical interrupt.
void plane_b_to_scratch(u32 map) {
  A0 = map;
  A1 = Scratch_RAM;
  setw(D7, 24 * 64 / 2 - 1);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
}
u32 send_plane_b() {
  D0 = Scratch_RAM >> 1;
  D1 = 0xE000;
  D2 = 24 * 64;
  return QueueDMACommands();
}

}  // namespace

// The transformation state of the first set: the band drifts, and the
// schedule's steps run on their frames.
ORBT_ROUTINE(02EB06, sub_2EB06) {
  transform_start();
  JSR(F_02EB7C, RA_SELF);  // the whole band one step
  return transform_frame(SELF, kScheduleA);
}

// Step: enemy 135's id, statistics and body.
ORBT_ROUTINE(02EDD8, sub_2EDD8) { return new_body(SELF, 135, Transform_BodyMap); }

// Step: enemy 135's sprite pieces.
ORBT_ROUTINE(02EDEA, sub_2EDEA) { return new_pieces(SELF, 135); }

// Step: art cue 216 into RAM; the battle frame's queue step held until the
// queue is empty.
ORBT_ROUTINE(02EE2C, sub_2EE2C) {
  wr8(Battle_NemQueueHold, 0xFF);
  return cue_to_ram(216);
}

// Step: art cue 217 to the owner's second art block.
ORBT_ROUTINE(02EE3C, sub_2EE3C) { return cue_to_owner(SELF, 217, Fighter_KindVram); }

// Step: art cue 218 into RAM.
ORBT_ROUTINE(02EE58, sub_2EE58) { return cue_to_ram(218); }

// Step: art cue 219 to the owner's body tiles.
ORBT_ROUTINE(02EE64, sub_2EE64) { return cue_to_owner(SELF, 219, Fighter_Vram); }

// Step: plane B's new map.
ORBT_ROUTINE(02EE80, sub_2EE80) {
  plane_b_to_scratch(Transform_PlaneBMap);
  return send_plane_b();
}

// The transformation state of the second set.
ORBT_ROUTINE(02F6AA, sub_2F6AA) {
  transform_start();
  JSR(F_02F720, RA_SELF);  // the whole band one step
  return transform_frame(SELF, kScheduleB);
}

// Step: enemy 134's id, statistics and body.
ORBT_ROUTINE(02F8D8, sub_2F8D8) { return new_body(SELF, 134, TransformB_BodyMap); }

// Step: enemy 134's sprite pieces.
ORBT_ROUTINE(02F8EA, sub_2F8EA) { return new_pieces(SELF, 134); }

// Step: art cue 214 into RAM, the queue step held.
ORBT_ROUTINE(02F92C, sub_2F92C) {
  wr8(Battle_NemQueueHold, 0xFF);
  return cue_to_ram(214);
}

// Step: art cue 212 to the owner's second art block.
ORBT_ROUTINE(02F93C, sub_2F93C) { return cue_to_owner(SELF, 212, Fighter_KindVram); }

// Step: art cue 211 into RAM.
ORBT_ROUTINE(02F958, sub_2F958) { return cue_to_ram(211); }

// Step: art cue 210 to the owner's body tiles.
ORBT_ROUTINE(02F964, sub_2F964) { return cue_to_owner(SELF, 210, Fighter_Vram); }

// Step: plane B's new map with its rows 21-23 left blank.
ORBT_ROUTINE(02F980, sub_2F980) {
  plane_b_to_scratch(EnemyBgMapB);
  A0 = Scratch_RAM + 21 * 64 * 2;
  setw(D7, 3 * 64 / 2 - 1);
  do {
    wr32(A0, 0);
    A0 += 4;
  } while (DBF(D7));
  return send_plane_b();
}
