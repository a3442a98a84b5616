// What the field object types are written with. Nearly every type routine
// is one of a few shapes: on its first run (bit 15 of the type word tested
// and set in one step) it writes its init block into the slot, and on every
// run, the first included, it runs the shape's chain of workers. A type is
// then one row: its init block, written as the list of its writes in their
// order, and the few choices its shape leaves open (the move picker, the
// step table, the animation step, whether it ends by a jump).
#pragma once

#include "game/field/objects/steps.h"

namespace objtype {

// ---- init blocks ----------------------------------------------------------------------------
// One write of an init block.
enum class Op : u8 {
  End,         // the block ends here
  Byte,        // byte at `at` = value
  Word,        // word at `at` = value
  Long,        // long at `at` = value (as two words)
  Set,         // bit `value` of the byte at `at` set
  Clear,       // bit `value` of the byte at `at` cleared
  TargetHere,  // the target words +38/+3A = the position words +30/+34
  ZeroD0,      // D0 = 0 (the zeros that follow are stored from D0)
};
struct Write {
  Op op;
  u8 at;
  u32 value;
};
inline constexpr u32 kMaxWrites = 16;
struct InitBlock {
  Write writes[kMaxWrites];  // up to the first End (unused entries are End)
};

constexpr Write byte(u32 at, u32 v) { return {Op::Byte, (u8)at, v & 0xFF}; }
constexpr Write word(u32 at, u32 v) { return {Op::Word, (u8)at, v & 0xFFFF}; }
constexpr Write lng(u32 at, u32 v) { return {Op::Long, (u8)at, v}; }
constexpr Write anim(u32 table) { return lng(FieldObj_AnimTable, table); }
constexpr Write mapping(u32 m) { return lng(FieldObj_Mapping, m); }
constexpr Write attr(u32 tile_bits) { return byte(FieldObj_TileBits, tile_bits); }
constexpr Write timer(u32 t) { return byte(FieldObj_FrameTimer, t); }
constexpr Write bset(u32 bit) { return {Op::Set, (u8)FieldObj_Flags, bit}; }
constexpr Write bclr(u32 bit) { return {Op::Clear, (u8)FieldObj_Flags, bit}; }
constexpr Write d0_zero() { return {Op::ZeroD0, 0, 0}; }
constexpr Write target_here() { return {Op::TargetHere, 0, 0}; }
// Both step counters 0 (one long).
constexpr Write no_step() { return lng(FieldObj_StepX, 0); }
// The wander box: +3C.w = the highest places (X high byte, Y low byte),
// +3E.w = the start place.
constexpr Write box(u32 size) { return word(FieldObj_WanderW, size); }
constexpr Write place(u32 start) { return word(FieldObj_WanderX, start); }
constexpr Write work(u32 v) { return word(FieldObj_Work, v); }
constexpr Write art(u32 source) { return lng(FieldObj_ArtSource, source); }
// An art source in RAM, where the map load unpacks art: the sign-extended
// address of Map_RamArt + offset.
constexpr u32 ram_art(u32 offset) { return 0xFFFF0000u | (Map_RamArt + offset); }

// The block with more writes after its own.
constexpr InitBlock with(InitBlock b, Write w1, Write w2 = {}, Write w3 = {}) {
  u32 n = 0;
  while (n < kMaxWrites && b.writes[n].op != Op::End) n++;
  const Write more[] = {w1, w2, w3};
  for (const Write& w : more)
    if (w.op != Op::End) b.writes[n++] = w;
  return b;
}

inline void apply(const InitBlock& block) {
  for (const Write& w : block.writes) {
    const u32 at = A4 + w.at;
    switch (w.op) {
      case Op::End:
        return;
      case Op::Byte:
        wr8(at, (u8)w.value);
        break;
      case Op::Word:
        wr16(at, (u16)w.value);
        break;
      case Op::Long:
        wr32(at, w.value);
        break;
      case Op::Set:
        wr8(at, (u8)(rd8(at) | 1u << w.value));
        break;
      case Op::Clear:
        wr8(at, (u8)(rd8(at) & ~(1u << w.value)));
        break;
      case Op::TargetHere:
        wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
        wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
        break;
      case Op::ZeroD0:
        D0 = 0;
        break;
    }
  }
}

// The init-once protocol: on the first run (bit 15 of the type word was
// clear; it is set now) the block is written.
inline void init_once(const InitBlock& block) {
  if (walker_first_run()) apply(block);
}

// ---- small steps of the chains --------------------------------------------------------------
inline bool off_screen_marked() { return rd8(A4 + FieldObj_OffScreen) != 0; }

inline void flag_set(u32 bit) { walker_set_flag(bit); }
inline void flag_clear(u32 bit) {
  wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) & ~(1u << bit)));
}
inline void flag_change(u32 bit) {
  wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) ^ 1u << bit));
}
inline bool flag_is_set(u32 bit) { return rd8(A4 + FieldObj_Flags) & (1u << bit); }

// The object ends: its type word 0 frees the slot for the loaders.
inline void free_slot() { wr16(A4 + FieldObj_Type, 0); }

// Subtracts 1 from the word +1C; the result.
inline u16 work_down() {
  const u16 n = (u16)(rd16(A4 + FieldObj_Work) - 1);
  wr16(A4 + FieldObj_Work, n);
  return n;
}
inline u16 work_up() {
  const u16 n = (u16)(rd16(A4 + FieldObj_Work) + 1);
  wr16(A4 + FieldObj_Work, n);
  return n;
}

// The animation step that ends a chain: by a jump (the worker returns to
// the runner) or by a call and a return of the type routine's own.
inline u32 end_with(ORBT_CALLER, m68k_func* step, bool tail) {
  if (tail) return step();
  JSR(step, RA_SELF);
  return RTS();
}

// ---- the party walker -----------------------------------------------------------------------
// A party character (id 0-10) walking by the pad or towards its target:
// its animation table and art are the character's, its frame mapping and
// palette line those of all party characters; some clear the frame timer.
constexpr InitBlock party_walker_init(u32 id, bool clears_timer) {
  InitBlock b{{anim(PartyMember_AnimTbls + PartyMember_AnimTblBytes * id),
               mapping(PartyMember_Mapping), attr(0x40)}};
  u32 n = 3;
  if (clears_timer) b.writes[n++] = timer(0);
  b.writes[n++] = d0_zero();
  b.writes[n++] = no_step();
  b.writes[n++] = lng(FieldObj_VelX, 0);
  b.writes[n++] = lng(FieldObj_VelY, 0);
  b.writes[n++] = art(Char_SpriteArt + PartyMember_ArtBytes * id);
  b.writes[n++] = bset(FieldObjFlag_NewFrame);
  b.writes[n++] = target_here();
  return b;
}
// The character's CharStats record, as the routine loads it.
constexpr u32 char_record(u32 id) { return 0xFFFF0000u | (CharStats + CharStats_Size * id); }

// Input, step, the camera (only for slot 0 in the runner's form, all 32
// bits compared, and only while bit 2 of Field_PartyWalkFlags is clear),
// the move, the sprite position, the status hold on the character's own
// record whatever the slot, and a jump into FieldObj_Animate.
inline u32 party_walker(ORBT_CALLER, const InitBlock& init, u32 record) {
  init_once(init);
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  D0 = kLeader;
  if (A4 == D0 && !(rd8(Field_PartyWalkFlags) & (1u << PartyWalk_NoCamera))) {
    JSR(FieldObj_CameraXPos_FG, RA_SELF);
    JSR(FieldObj_CameraYPos_FG, RA_SELF);
    JSR(FieldObj_CameraXPos_BG, RA_SELF);
    JSR(FieldObj_CameraYPos_BG, RA_SELF);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  A0 = record;
  JSR(FieldObj_UpdateStatus, RA_SELF);
  return FieldObj_Animate();
}

// ---- the vehicle ----------------------------------------------------------------------------
// Its looks; the rest of every vehicle's block is the same: the bytes
// +02-+05 cleared, no step, its own art from RAM 0xFF0000 to tile 0x0534.
constexpr InitBlock vehicle_init(u32 anim_table, u32 map) {
  return {{anim(anim_table), mapping(map), attr(0x60), d0_zero(), lng(FieldObj_Flags, 0), no_step(),
           art(ram_art(0)), word(FieldObj_VramTile, 0x0534), bset(FieldObjFlag_NewFrame),
           target_here()}};
}

// Input, the vehicle's step, the camera in whatever slot, the move, the
// sprite position, a jump into FieldObj_Animate.
inline u32 vehicle(ORBT_CALLER, const InitBlock& init) {
  init_once(init);
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_VehicleMove, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_CameraXPos_FG, RA_SELF);
  JSR(FieldObj_CameraYPos_FG, RA_SELF);
  JSR(FieldObj_CameraXPos_BG, RA_SELF);
  JSR(FieldObj_CameraYPos_BG, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

// ---- the NPC walker -------------------------------------------------------------------------
inline constexpr s32 kNoD7 = -1;  // the mover takes no step-table number
enum class Shown : u8 {
  Always,        // the animation step runs every frame
  WhenOnScreen,  // only while the off-screen byte +12 is 0
};
struct Walk {
  m68k_func* picker;   // chooses D0, the step record
  s32 d7;              // the step table of FieldObj_NPCMove, or kNoD7
  m68k_func* mover;    // FieldObj_NPCMove or the fixed-table mover
  m68k_func* animate;  // FieldObj_Animate or FieldObj_Animate2
  Shown shown;
  bool tail;  // the animation step is a jump
};

// On screen: pick, step, count the step down and move; always the sprite
// position; then the animation step. Off screen it neither picks nor moves
// (a step under way waits where it is), but its sprite position follows
// the scroll.
inline u32 npc_walk(ORBT_CALLER, const Walk& walk) {
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) {
    JSR(walk.picker, RA_SELF);
    if (walk.d7 != kNoD7) D7 = (u32)walk.d7;
    JSR(walk.mover, RA_SELF);
    JSR(FieldObj_UpdateStepDuration, RA_SELF);
    JSR(FieldObj_UpdatePosition, RA_SELF);
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  if (walk.shown == Shown::WhenOnScreen && off_screen_marked()) return RTS();
  return end_with(SELF, walk.animate, walk.tail);
}
inline u32 npc_walker(ORBT_CALLER, const InitBlock& init, const Walk& walk) {
  init_once(init);
  return npc_walk(SELF, walk);
}

// ---- the controlled actor -------------------------------------------------------------------
// Walked towards its target +38/+3A, which other code sets: input, the
// move, the step count, the position, the sprite position and the
// animation step; no camera and no status.
inline u32 walk_to_target(ORBT_CALLER, m68k_func* animate, bool tail) {
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return end_with(SELF, animate, tail);
}
inline u32 controlled_actor(ORBT_CALLER, const InitBlock& init, m68k_func* animate, bool tail) {
  init_once(init);
  return walk_to_target(SELF, animate, tail);
}

// Walked towards its target with block `speed` of the step table and
// FieldObj_Animate2 called, leaving Field_MoveSpeed at 1 for the objects
// after it.
inline u32 walk_at_speed(ORBT_CALLER, u8 speed) {
  wr8(Field_MoveSpeed, speed);
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  return RTS();
}

// ---- the prop -------------------------------------------------------------------------------
// An object that picks no moves: it moves only by a velocity others set.
enum class Moves : u8 {
  Always,        // FieldObj_UpdatePosition every frame
  WhenOnScreen,  // FieldObj_OnScreenTest first; the move only on screen
  Never,         // no move; FieldObj_OnScreenTest after the sprite position
                 //   gates the animation step
};
enum class Animates : u8 {
  Never,         // the frame mapping of the init block stays
  Always,        // FieldObj_Animate2 every frame
  WhenOnScreen,  // only while the off-screen byte +12 is 0 (Moves::WhenOnScreen)
                 //   or the test just found it on screen (Moves::Never)
};
struct Prop {
  bool face0;  // +06.w = 0 first, every frame: animation 0 whatever others set
  Moves moves;
  Animates animates;
  bool tail;  // the animation step is a jump
};

inline u32 prop_chain(ORBT_CALLER, const Prop& p) {
  if (p.face0) wr16(A4 + FieldObj_AnimOffset, 0);
  if (p.moves == Moves::Never) {
    JSR(FieldObj_CalcSpritePos, RA_SELF);
    JSR(FieldObj_OnScreenTest, RA_SELF);
    if (p.animates == Animates::WhenOnScreen && !m68k.Z) return RTS();
  } else {
    if (p.moves == Moves::WhenOnScreen) {
      JSR(FieldObj_OnScreenTest, RA_SELF);
      if (m68k.Z) JSR(FieldObj_UpdatePosition, RA_SELF);
    } else {
      JSR(FieldObj_UpdatePosition, RA_SELF);
    }
    JSR(FieldObj_CalcSpritePos, RA_SELF);
    if (p.animates == Animates::WhenOnScreen && off_screen_marked()) return RTS();
  }
  if (p.animates == Animates::Never) return RTS();
  return end_with(SELF, FieldObj_Animate2, p.tail);
}

inline u32 prop(ORBT_CALLER, const InitBlock& init, const Prop& p) {
  init_once(init);
  return prop_chain(SELF, p);
}

// The chains of props (Prop rows) that recur.
inline constexpr Prop kStands{false, Moves::Always, Animates::Never, false};
inline constexpr Prop kAnimates{false, Moves::Always, Animates::Always, true};

}  // namespace objtype
