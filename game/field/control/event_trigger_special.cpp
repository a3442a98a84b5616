// The trigger entries that are more than one rule: the chunk tests under
// and over the leader, the rooms of boxes whose request depends on
// temporary flags, the place with two requests, the random trigger, the
// bag test, and the entry that runs whatever request is already there.
#include "game/field/control/event_triggers.h"

using namespace trigger;

namespace {

// A box of a room and the request it makes; with a flag (not 0xFF), the
// request becomes `flag_request` when that temporary flag is set.
struct Box {
  u16 left, top;
  u16 request;
  u8 flag;
  u16 flag_request;
};

inline constexpr u8 kNoFlag = 0xFF;

// The rooms of entries 16 and 17: the boxes in test order.
inline constexpr Box kRoom16[] = {
    {0x0180, 0x0210, 0x001D, kNoFlag, 0}, {0x0180, 0x0290, 0x001D, kNoFlag, 0},
    {0x0440, 0x0210, 0x001E, kNoFlag, 0}, {0x0440, 0x0290, 0x001E, kNoFlag, 0},
    {0x0180, 0x0310, 0x001D, 0x0C, 0x001E}, {0x0180, 0x0390, 0x001D, 0x0C, 0x001E},
    {0x0440, 0x0310, 0x001D, 0x0B, 0x001E}, {0x0440, 0x0390, 0x001D, 0x0B, 0x001E},
    {0x01C0, 0x03D0, 0x001F, 0x0C, 0x0020}, {0x0220, 0x03D0, 0x001F, 0x0C, 0x0020},
    {0x03A0, 0x03D0, 0x0020, 0x0B, 0x001F}, {0x0400, 0x03D0, 0x0020, 0x0B, 0x001F},
};
inline constexpr Box kRoom17[] = {
    {0x0120, 0x0130, 0x001D, 0x11, 0x001E}, {0x0120, 0x01D0, 0x001D, 0x11, 0x001E},
    {0x04A0, 0x0130, 0x001D, 0x12, 0x001E}, {0x04A0, 0x01D0, 0x001D, 0x12, 0x001E},
    {0x0160, 0x0210, 0x001F, 0x11, 0x0020}, {0x01C0, 0x0210, 0x001F, 0x11, 0x0020},
    {0x0320, 0x0210, 0x001F, 0x11, 0x0020}, {0x0380, 0x0210, 0x001F, 0x11, 0x0020},
    {0x0240, 0x0210, 0x0020, 0x12, 0x001F}, {0x02A0, 0x0210, 0x0020, 0x12, 0x001F},
    {0x0400, 0x0210, 0x0020, 0x12, 0x001F}, {0x0460, 0x0210, 0x0020, 0x12, 0x001F},
};

// A door of entries 14 and 15: a 64 x 32 box whose top edge moves when
// its temporary flag is set.
struct Door {
  u8 flag;
  u16 left, top_clear, top_set;
  u16 request;
};
inline constexpr Door kDoors14[] = {
    {0x09, 0x02C0, 0x0210, 0x02B0, 0x0015},
    {0x0A, 0x02C0, 0x0390, 0x02F0, 0x0016},
};
inline constexpr Door kDoors15[] = {
    {0x0D, 0x01C0, 0x0290, 0x0370, 0x0017},
    {0x0E, 0x0220, 0x0150, 0x0230, 0x0018},
    {0x0F, 0x0380, 0x0150, 0x0230, 0x0019},
    {0x10, 0x03E0, 0x0290, 0x0370, 0x001A},
};

inline constexpr u16 kBox32 = 0x08, kBox64x32 = 0x2C;  // XYRangeJmpTbl offsets
inline constexpr u8 kArrivedType = 2;

// The box tests' inputs, loaded once: A4 = the leader, A1 = the range
// tests, D4.w = the box's offset, D2.w = X, D3.w = Y.
void load_boxes(u16 offset) {
  A4 = kLeader;
  A1 = XYRangeJmpTbl;
  setw(D4, offset);
  setw(D2, rd16(A4 + FieldObj_PosX));
  setw(D3, rd16(A4 + FieldObj_PosY));
}

// Entries 14 and 15: none while the leader stands where it stood before the
// last refresh on ground of type 2; otherwise the first door that holds it.
u32 doors(ORBT_CALLER, const Door* door, u32 count) {
  if (rd8(Field_PrevStandType) == kArrivedType) return not_fired();
  load_boxes(kBox64x32);
  for (u32 i = 0; i < count; i++) {
    setw(D1, door[i].top_clear);
    TRIGGER_TEST_T(door[i].flag);
    if (!m68k.Z) setw(D1, door[i].top_set);
    setw(D0, door[i].left);
    JSR_TO(A1 + sx16(D4), RA_SELF);
    if (!m68k.Z) return fire(door[i].request);
  }
  return not_fired();
}

// Entries 16 and 17: the first box that holds the leader decides the
// request; a box with a flag writes its first word, then the second when
// the flag is set.
u32 room(ORBT_CALLER, const Box* box, u32 count) {
  load_boxes(kBox32);
  for (u32 i = 0; i < count; i++) {
    TRIGGER_BOX(box[i].left, box[i].top);
    if (m68k.Z) continue;
    wr16(Event_Request, box[i].request);
    if (box[i].flag != kNoFlag) {
      TRIGGER_TEST_T(box[i].flag);
      if (!m68k.Z) wr16(Event_Request, box[i].flag_request);
    }
    return fired();
  }
  return not_fired();
}

}  // namespace

// Entry 13: chunk 0x53 under the leader: story event 0x14.
ORBT_ROUTINE(05611C, loc_5611C) {
  TRIGGER_CHUNK_AT(16);
  if (rd8(A1) != 0x53) return not_fired();
  return fire(0x0014);
}

// Entry 14: the two doors of 64 x 32 pixels, story events 0x15 and 0x16.
ORBT_ROUTINE(056120, loc_56120) { return doors(SELF, kDoors14, 2); }

// Entry 15: the four doors, story events 0x17 to 0x1A.
ORBT_ROUTINE(056124, loc_56124) { return doors(SELF, kDoors15, 4); }

// Entry 16: twelve boxes of 32 x 32 pixels, story events 0x1D to 0x20.
ORBT_ROUTINE(056128, loc_56128) { return room(SELF, kRoom16, 12); }

// Entry 17: twelve more, story events 0x1D to 0x20.
ORBT_ROUTINE(05612C, loc_5612C) { return room(SELF, kRoom17, 12); }

// Entry 34: chunk 0x3C under the leader: story event 0x37, or 0x38 with
// chunk 0x3E over it.
ORBT_ROUTINE(056170, loc_56170) {
  TRIGGER_CHUNK_AT(16);
  if (rd8(A1) != 0x3C) return not_fired();
  wr16(Event_Request, 0x0037);
  TRIGGER_CHUNK_AT(-16);
  if (rd8(A1) == 0x3E) wr16(Event_Request, 0x0038);
  return fired();
}

// Entry 53: until event 0x9C, at the top of X 0x0BA0-0x0BB0 story event
// 0x4C (0x4D between events 0x94 and 0x95); elsewhere, between events 0x95
// and 0xA0, cutscene 0x13.
ORBT_ROUTINE(0561BC, loc_561BC) {
  TRIGGER_TEST_E(0x9C);
  if (!m68k.Z) return not_fired();
  A4 = kLeader;
  const u16 x = rd16(A4 + FieldObj_PosX), y = rd16(A4 + FieldObj_PosY);
  if (y <= 0x00C0 && x >= 0x0BA0 && x <= 0x0BB0) {
    wr16(Event_Request, 0x004C);
    TRIGGER_TEST_E(0x94);
    if (m68k.Z) return fired();
    TRIGGER_TEST_E(0x95);
    if (!m68k.Z) return fired();
    wr16(Event_Request, 0x004D);
    return fired();
  }
  TRIGGER_TEST_E(0x95);
  if (m68k.Z) return not_fired();
  TRIGGER_TEST_E(0xA0);
  if (!m68k.Z) return not_fired();
  return fire(0x8013);
}

namespace {

// Entries 92-112: until event 0x1B, in the area X <= 0x0170, Y 0x0150 to
// 0x02B0, one draw of the generator and story event 0x71 when its low
// five bits are 0. The draw happens only when the leader is in the area.
u32 random_trigger(ORBT_CALLER) {
  TRIGGER_TEST_E(0x1B);
  if (!m68k.Z) return not_fired();
  A4 = kLeader;
  if (rd16(A4 + FieldObj_PosX) > 0x0170) return not_fired();
  const u16 y = rd16(A4 + FieldObj_PosY);
  if (y < 0x0150 || y > 0x02B0) return not_fired();
  JSR(F_04236C, RA_SELF);  // the next random number
  setw(D0, rd8(RNG_Byte) & 0x1F);
  if ((D0 & 0xFFFF) != 0) return not_fired();
  return fire(0x0071);
}

}  // namespace

ORBT_ROUTINE(056258, loc_56258) { return random_trigger(SELF); }
ORBT_ROUTINE(05625C, loc_5625C) { return random_trigger(SELF); }
ORBT_ROUTINE(056260, loc_56260) { return random_trigger(SELF); }
ORBT_ROUTINE(056264, loc_56264) { return random_trigger(SELF); }
ORBT_ROUTINE(056268, loc_56268) { return random_trigger(SELF); }
ORBT_ROUTINE(05626C, loc_5626C) { return random_trigger(SELF); }
ORBT_ROUTINE(056270, loc_56270) { return random_trigger(SELF); }
ORBT_ROUTINE(056274, loc_56274) { return random_trigger(SELF); }
ORBT_ROUTINE(056278, loc_56278) { return random_trigger(SELF); }
ORBT_ROUTINE(05627C, loc_5627C) { return random_trigger(SELF); }
ORBT_ROUTINE(056280, loc_56280) { return random_trigger(SELF); }
ORBT_ROUTINE(056284, loc_56284) { return random_trigger(SELF); }
ORBT_ROUTINE(056288, loc_56288) { return random_trigger(SELF); }
ORBT_ROUTINE(05628C, loc_5628C) { return random_trigger(SELF); }
ORBT_ROUTINE(056290, loc_56290) { return random_trigger(SELF); }
ORBT_ROUTINE(056294, loc_56294) { return random_trigger(SELF); }
ORBT_ROUTINE(056298, loc_56298) { return random_trigger(SELF); }
ORBT_ROUTINE(05629C, loc_5629C) { return random_trigger(SELF); }
ORBT_ROUTINE(0562A0, loc_562A0) { return random_trigger(SELF); }
ORBT_ROUTINE(0562A4, loc_562A4) { return random_trigger(SELF); }
ORBT_ROUTINE(0562A8, loc_562A8) { return random_trigger(SELF); }

// Entry 77: fires at once and writes nothing, so the event engine runs the
// request that is already there.
ORBT_ROUTINE(05621C, loc_5621C) { return fired(); }

// Entry 123: item 0x92 in the bag (GetItem with D1, A0 and A1 saved around
// it), then Y = 0x0260: story event 0x96.
ORBT_ROUTINE(0562D4, loc_562D4) {
  setb(D0, 0x92);
  movem_push_l(0x0302);  // D1, A0, A1
  JSR(GetItem, RA_SELF);
  movem_pop_l(0x0302);
  if (!m68k.Z) return not_fired();
  A4 = kLeader;
  if (rd16(A4 + FieldObj_PosY) != 0x0260) return not_fired();
  return fire(0x0096);
}
