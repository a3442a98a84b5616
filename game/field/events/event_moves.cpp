// The event engine's object and party moves: one object run alone, an
// object or the whole party turned, an object slid at a fixed velocity, an
// object walked to a point (alone, with the field running, or with the
// camera following) and the party gathered on its leader.
//
// Each move runs whole frames itself and clears the pad word at the start
// of every frame, so no object sees the player's buttons. The walks and the
// gathering stop only when the objects stand exactly where they were sent:
// the walking is the type routines' work, and there is no frame limit.
#include "game/field/field.h"

// One step of the animation of the object at A4: the dynamic-art form when
// the object has it, else the plain one.
#define ANIMATION_STEP()                                                \
  do {                                                                  \
    if (rd8(A4 + FieldObj_Flags) & (1u << FieldObjFlag_DynamicArt))     \
      JSR(FieldObj_Animate, RA_SELF);                                   \
    else                                                                \
      JSR(FieldObj_Animate2, RA_SELF);                                  \
  } while (0)

namespace {

constexpr u16 kSaveA4 = 0x1000;
constexpr u16 kSaveD2A4 = 0x1004;
constexpr u16 kSaveD0D1A4 = 0x1003;
constexpr u16 kSaveA3A4 = 0x1800;

// The facing codes' bits in an animation number.
constexpr u32 kFacingMask = 0x001C;

void clear_velocity() {
  wr32(A4 + FieldObj_VelX, 0);
  wr32(A4 + FieldObj_VelY, 0);
}

bool on_target() {
  return rd16(A4 + FieldObj_PosX) == (u16)D0 && rd16(A4 + FieldObj_PosY) == (u16)D1;
}

// The frame bodies of the three walks.
enum class Walk { Alone, FieldRuns, CameraFollows };

// A4 = the object, D0.w and D1.w = the target pixel position. Frames until
// the position words equal the target (at least one); then D0 = 0, Z set.
u32 walk_to(ORBT_CALLER, Walk walk) {
  wr16(A4 + FieldObj_TargetX, (u16)D0);
  wr16(A4 + FieldObj_TargetY, (u16)D1);
  do {
    wr16(Joypad_Held, 0);
    movem_push_l(kSaveD0D1A4);
    switch (walk) {
      case Walk::Alone:
        JSR(RunSingleObject, RA_SELF);
        JSR(Field_LoadSprites, RA_SELF);
        JSR(Field_BuildSprites, RA_SELF);
        JSR(RunMapUpdates, RA_SELF);
        break;
      case Walk::FieldRuns:
        JSR(Field_UpdateObjects, RA_SELF);
        JSR(RunMapUpdates, RA_SELF);
        break;
      case Walk::CameraFollows:
        JSR(Field_UpdateObjects, RA_SELF);
        JSR(RunMapUpdates, RA_SELF);
        FOLLOW_CAMERA();
        break;
    }
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kSaveD0D1A4);
  } while (!on_target());
  if (walk == Walk::CameraFollows) {
    for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, 0);
  } else {
    clear_velocity();
  }
  D0 = 0;
  flags_move32(D0);
  return RTS();
}

// Every member from the leader (A4) to the last (A3) stands on the
// leader's position.
bool gathered() {
  const u16 x = rd16(A4 + FieldObj_PosX), y = rd16(A4 + FieldObj_PosY);
  for (u32 a = A4 + FieldObj_Size; a <= A3; a += FieldObj_Size)
    if (rd16(a + FieldObj_PosX) != x || rd16(a + FieldObj_PosY) != y) return false;
  return true;
}

}  // namespace

// One frame's work of the object at A4 alone: its type routine from
// FieldObjectsJmpTbl (D0.w = type word AND 0x7FFC, A0 = the table) is
// called, no frame wait. Returns what the type routine leaves.
ORBT_ROUTINE(05B156, RunSingleObject) {
  setw(D0, rd16(A4 + FieldObj_Type) & FieldObj_TypeMask);
  A0 = FieldObjectsJmpTbl;
  JSR_TO(A0 + sx16(D0), RA_SELF);
  return RTS();
}

// A4 = an object, D0.w = a facing code: the object takes the animation
// D0.w AND 0x1C from its first frame on, one animation step is done, all
// objects are drawn and one frame passes. A4 kept; D0.w = the facing.
ORBT_ROUTINE(05A936, Event_UpdateObjFacing) {
  movem_push_l(kSaveA4);
  setw(D0, D0 & kFacingMask);
  wr16(A4 + FieldObj_AnimOffset, (u16)D0);
  wr8(A4 + FieldObj_FrameTimer, 0);
  wr8(A4 + FieldObj_Frame, 0xFF);  // the next step starts at frame 0
  wr16(Joypad_Held, 0);
  ANIMATION_STEP();
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  movem_pop_l(kSaveA4);
  return RTS();
}

// D0.w = a facing code for the party slots 0-4: each used slot turns in a
// frame of its own, free slots take none. D0 kept, D7.w = 0xFFFF, A4 = slot
// 5 (sign-extended).
ORBT_ROUTINE(05A97C, sub_5A97C) {
  A4 = sx16(Field_ObjectTable);
  setw(D7, Party_Places - 1);
  do {
    movem_push_l(0x0081);
    if (rd16(A4 + FieldObj_Type) != 0) JSR(Event_UpdateObjFacing, RA_SELF);
    movem_pop_l(0x0081);
    A4 += FieldObj_Size;
  } while (DBF(D7));
  return RTS();
}

// A4 = an object, D0.l and D1.l = X and Y velocity (16.16), D2.w = frames
// - 1: the object slides at that velocity and animates (its type routine
// does not run, no other object moves; all are drawn), with the map
// updates. Then its velocity is 0. A4 kept, D0 = 0, D2.w = 0xFFFF.
ORBT_ROUTINE(05A99E, sub_5A99E) {
  wr32(A4 + FieldObj_VelX, D0);
  wr32(A4 + FieldObj_VelY, D1);
  do {
    movem_push_l(kSaveD2A4);
    wr16(Joypad_Held, 0);
    JSR(FieldObj_UpdatePosition, RA_SELF);
    JSR(FieldObj_CalcSpritePos, RA_SELF);
    ANIMATION_STEP();
    JSR(Field_LoadSprites, RA_SELF);
    JSR(Field_BuildSprites, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kSaveD2A4);
  } while (DBF(D2));
  D0 = 0;
  clear_velocity();
  return RTS();
}

// A4 = an object, D0.w and D1.w = the target: only this object runs (the
// others are drawn) until it stands on the target. Its velocity is then 0.
// A4 and D1 kept, D0 = 0, Z set.
ORBT_ROUTINE(05A9FC, Event_MoveObject) { return walk_to(SELF, Walk::Alone); }

// As Event_MoveObject, with every object running.
ORBT_ROUTINE(05AA46, Event_MoveObjectStatic) { return walk_to(SELF, Walk::FieldRuns); }

// As Event_MoveObjectStatic, with the camera following the steps the
// leader's routine asks for and the planes streamed; Field_CameraDelta is
// zero afterwards, the object's velocity as it was left.
ORBT_ROUTINE(05AA84, Event_MoveCharacter) { return walk_to(SELF, Walk::CameraFollows); }

// Gathers the party on the leader: every member is sent to the leader's
// position, frame after frame with the field running and the camera
// following, until the last member stands between steps and every member
// stands where the leader does. A4 = the leader's slot, A3 = the last
// member's (both sign-extended).
//
// A party without members (a saved game can hold one) writes nothing and
// returns at once: there is no last member to wait for, and the slot below
// the object table is not the party's.
ORBT_ROUTINE(05A87A, Event_OverlapCharacters) {
  JSR(CalcPartyNumber, RA_SELF);
  if ((D0 & 0xFFFF) == 0) return RTS();
  setw(D0, m68k_lsl((D0 - 1) & 0xFFFF, 6, 16));
  A3 = sx16(Field_ObjectTable) + sx16(D0);
  A4 = sx16(Field_ObjectTable);
  for (;;) {
    wr8(Joypad_Held, 0);
    const u16 x = rd16(A4 + FieldObj_PosX), y = rd16(A4 + FieldObj_PosY);
    for (A2 = A4; A2 <= A3; A2 += FieldObj_Size) {
      wr16(A2 + FieldObj_TargetX, x);
      wr16(A2 + FieldObj_TargetY, y);
    }
    movem_push_l(kSaveA3A4);
    JSR(Field_UpdateObjects, RA_SELF);
    FOLLOW_CAMERA();
    JSR(RunMapUpdates, RA_SELF);
    // A plane upload that a map update asked for ends the frame (plane A
    // first, one a frame), else the plain frame wait.
    const u8 refresh = rd8(Field_PlaneRefresh);
    if (refresh & 1) {
      wr8(Field_PlaneRefresh, refresh & ~1u);
      JSR(DMAPlane_A_VInt, RA_SELF);
    } else if (refresh & 2) {
      wr8(Field_PlaneRefresh, refresh & ~2u);
      JSR(DMAPlane_B_VInt, RA_SELF);
    } else {
      JSR(VInt_Prepare, RA_SELF);
    }
    movem_pop_l(kSaveA3A4);
    if ((rd16(A3 + FieldObj_StepX) | rd16(A3 + FieldObj_StepY)) != 0) continue;
    if (gathered()) return RTS();
  }
}
