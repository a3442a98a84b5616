// The tops of the towers of strength and of courage: scenes without
// dialogue. The camera goes up to the top, actors appear by their slots
// being written directly, the map's two figures in slots 17 and 18 move and
// vanish, the camera comes back onto the leader at 2 pixels a frame and a
// story flag is set.
#include <iterator>

#include "game/story/event_steps.h"

namespace {

using story::obj_slot;

constexpr u32 kFigureA = obj_slot(17), kFigureB = obj_slot(18);

// An actor written into its slot: the fields are written in the order
// the scenes write them, A4 is left on the slot, and the wait that
// follows (0xFF: none) takes D0 + 1 frames with the objects running.
struct Actor {
  u8 slot;
  u16 type;
  u16 facing;
  u16 x, y;
  u8 wait;
};

// The strength tower's four guardians.
constexpr Actor kStrengthGuards[] = {
    {22, 0x02AC, 8, 0x0210, 0x015C, 0x0E},
    {23, 0x02AC, 8, 0x01F0, 0x0160, 0x0E},
    {24, 0x02AC, 8, 0x01D8, 0x0158, 0x0E},
    {25, 0x02AC, 8, 0x01F8, 0x015C, 0x26},
};

// The courage tower's passes: rows written with their mapping and idle
// timer, a sound after some, a wait of D0 = 1 after some and a longer
// wait closing the pass.
struct CourageRow {
  u8 slot;
  u16 type;
  u32 mapping;
  u16 facing;
  u16 x, y;
  u16 idle;
  bool restart_frame;  // frame timer byte := 1 after the facing
  u8 sound;            // 0: none
  bool short_wait;     // a wait of D0 = 1 after the row
  u8 pass_wait;        // 0xFF: none; else the wait closing the pass
};
constexpr u8 kNone = 0xFF;
constexpr CourageRow kCourageRows[] = {
    {21, 0x02BC, 0x051040, 8, 0x01F2, 0x01D8, 9, false, 0, true, kNone},
    {22, 0x02BC, 0x05116C, 0x10, 0x01EA, 0x01DC, 0x0B, false, 0xBE, true, kNone},
    {23, 0x02BC, 0x0510D6, 0x0C, 0x01E6, 0x01D8, 9, false, 0, true, kNone},
    {24, 0x02BC, 0x05116C, 0x10, 0x01DE, 0x01DC, 0x0B, false, 0xBE, true, 0x0E},
    {21, 0x02BC, 0x051040, 8, 0x0206, 0x01E0, 9, false, 0, true, kNone},
    {22, 0x02BC, 0x05116C, 0x10, 0x01FE, 0x01DC, 0x0B, false, 0xBE, true, kNone},
    {23, 0x02BC, 0x0510D6, 0x0C, 0x0212, 0x01E0, 9, false, 0, true, kNone},
    {24, 0x02BC, 0x05116C, 0x10, 0x020A, 0x01DC, 0x0B, false, 0xBE, true, 9},
    {21, 0x02B4, 0x050D68, 4, 0x01E8, 0x01D0, 0x27, false, 0, false, kNone},
    {22, 0x02B4, 0x050EC6, 8, 0x0210, 0x01D0, 0x27, false, 0xCD, false, 0x27},
    {21, 0x02B4, 0x050D70, 0x0C, 0x01E2, 0x01CC, 0x15, true, 0, false, kNone},
    {22, 0x02B4, 0x050ECE, 0x10, 0x020A, 0x01CC, 0x15, true, 0xC5, true, kNone},
};

// The seal's halves as they open: slot, facing, mapping, X.
struct Half {
  u32 obj;
  u16 facing;
  u32 mapping;
  u16 x;
};
constexpr Half kSealOpen[2] = {{obj_slot(26), 0x0C, 0x050B90, 0x01E8},
                               {obj_slot(27), 0x10, 0x050BD4, 0x0208}};

void set_facing(u32 obj, u16 facing) { wr16(obj + FieldObj_AnimOffset, facing); }
void set_fall(u32 obj, u32 velocity) { wr32(obj + FieldObj_VelY, velocity); }

}  // namespace

// D0 + 1 frames with the objects and the map updates running.
#define TOWER_WAIT(frames_less_one)                \
  do {                                             \
    D0 = (frames_less_one);                        \
    JSR(DoMainUpdatesLoop, RA_SELF);               \
  } while (0)

#define CAMERA_TO(x, y, speed)                     \
  do {                                             \
    setw(D0, (x));                                 \
    setw(D1, (y));                                 \
    D2 = (speed);                                  \
    JSR(Event_MoveCamera, RA_SELF);                \
  } while (0)

ORBT_ROUTINE(070E4E, Event_StrengthTowerTop) {
  CAMERA_TO(0x01F0, 0x01C8, 1);
  TOWER_WAIT(0x3B);
  set_facing(kFigureA, 4);
  A4 = kFigureB;
  set_facing(kFigureB, 4);
  TOWER_WAIT(0x0E);
  for (u32 i = 0; i < std::size(kStrengthGuards); i++) {
    const Actor a = kStrengthGuards[i];
    const u32 o = obj_slot(a.slot);
    wr16(o + FieldObj_Type, a.type);
    set_facing(o, a.facing);
    wr16(o + FieldObj_PosX, a.x);
    wr16(o + FieldObj_PosY, a.y);
    A4 = o;
    TOWER_WAIT(a.wait);
  }
  A4 = kFigureA;
  set_facing(kFigureA, 0);
  TOWER_WAIT(3);
  A4 = kFigureB;
  set_facing(kFigureB, 0);
  TOWER_WAIT(0x3B);
  TOWER_WAIT(0x1D);
  for (u32 i = 0; i < 2; i++) {  // each one pixel a frame down
    A4 = i == 0 ? kFigureA : kFigureB;
    D0 = 0;
    D1 = 0x00010000;
    D2 = 7;
    JSR(F_05A99E, RA_SELF);
  }
  TOWER_WAIT(0x13);

  // The two halves of the seal appear, open, and fall with the figures.
  const u32 left = obj_slot(26), right = obj_slot(27);
  A4 = left;
  wr16(left + FieldObj_Type, 0x02A4);
  set_facing(left, 4);
  wr32(left + FieldObj_Mapping, 0x050B70);
  wr16(left + FieldObj_PosX, 0x01E8);
  wr16(left + FieldObj_PosY, 0x01A4);
  A4 = right;
  wr16(right + FieldObj_Type, 0x02A4);
  set_facing(right, 8);
  wr32(right + FieldObj_Mapping, 0x050BB4);
  wr16(right + FieldObj_PosX, 0x0208);
  wr16(right + FieldObj_PosY, 0x01A4);
  wr8(Sound_Queue, 0xC2);
  TOWER_WAIT(0x2F);
  for (u32 i = 0; i < 2; i++) {
    const Half h = kSealOpen[i];
    set_facing(h.obj, h.facing);
    wr32(h.obj + FieldObj_Mapping, h.mapping);
    wr16(h.obj + FieldObj_PosX, h.x);
    wr16(h.obj + FieldObj_PosY, 0x01A4);
    wr8(h.obj + FieldObj_Frame, 0);
    wr8(h.obj + FieldObj_FrameTimer, 1);
  }
  TOWER_WAIT(5);
  for (u32 i = 0; i < 2; i++) {
    const u32 o = i == 0 ? left : right;
    wr16(o + FieldObj_Frame, 0x027F);  // frame 2, held
    set_fall(o, 0x00080000);
  }
  wr8(Sound_Queue, 0xC3);
  TOWER_WAIT(7);
  set_fall(kFigureA, 0x00080000);
  set_fall(kFigureB, 0x00080000);
  CAMERA_TO(0x01F0, 0x0270, 8);
  D0 = 0;
  for (u32 i = 0; i < 2; i++) {
    const u32 o = i == 0 ? kFigureA : kFigureB;
    set_fall(o, D0);
    set_facing(o, 0x0C);
  }
  set_fall(left, D0);
  set_fall(right, D0);
  wr8(Sound_Queue, 0xB9);
  TOWER_WAIT(0x1D);
  // The long written from D0 as the wait left it: the type word becomes
  // 0 and the flag bytes after it 0xFF.
  for (u32 i = 0; i < 4; i++) {
    const u32 o = i == 0 ? kFigureA : i == 1 ? kFigureB : i == 2 ? left : right;
    wr32(o + FieldObj_Type, D0);
    if (i < 2) set_facing(o, 0x0C);
  }
  TOWER_WAIT(0x3B);
  A4 = kLeader;
  CAMERA_TO_LEADER(2);
  setb(D0, 0xE2);
  return EventFlags_Set();
}

ORBT_ROUTINE(071102, Event_CourageTowerTop) {
  A4 = kLeader;
  setw(D0, 4);
  JSR(Event_UpdateObjFacing, RA_SELF);
  CAMERA_TO(0x01F0, 0x01C0, 1);
  TOWER_WAIT(0x3B);
  for (u32 i = 0; i < std::size(kCourageRows); i++) {
    const CourageRow r = kCourageRows[i];
    const u32 o = obj_slot(r.slot);
    wr16(o + FieldObj_Type, r.type);
    wr32(o + FieldObj_Mapping, r.mapping);
    set_facing(o, r.facing);
    if (r.restart_frame) wr8(o + FieldObj_FrameTimer, 1);
    wr16(o + FieldObj_PosX, r.x);
    wr16(o + FieldObj_PosY, r.y);
    wr16(o + FieldObj_Work, r.idle);
    A4 = o;
    if (r.sound != 0) wr8(Sound_Queue, r.sound);
    if (r.short_wait) TOWER_WAIT(1);
    if (r.pass_wait != kNone) TOWER_WAIT(r.pass_wait);
  }
  A4 = kFigureA;
  set_facing(kFigureA, 4);
  set_fall(kFigureA, 0x00040000);
  A4 = kFigureB;
  set_fall(kFigureB, 0x00040000);
  set_facing(kFigureB, 4);
  TOWER_WAIT(7);
  D0 = 0;
  set_facing(kFigureA, 4);
  set_fall(kFigureA, D0);
  set_fall(kFigureB, D0);
  set_facing(kFigureB, 4);
  TOWER_WAIT(0x13);
  set_facing(kFigureA, 0x14);
  A4 = kFigureB;
  set_facing(kFigureB, 0x14);
  wr8(Sound_Queue, 0xB9);
  TOWER_WAIT(0x1D);
  wr16(kFigureA + FieldObj_Type, 0);
  wr16(kFigureB + FieldObj_Type, 0);
  TOWER_WAIT(0x1D);
  A4 = kLeader;
  CAMERA_TO_LEADER(2);
  setb(D0, 0xE3);
  return EventFlags_Set();
}
