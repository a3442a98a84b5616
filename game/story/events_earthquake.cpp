// The earthquake at Morvad: both planes jolt back and forth from a table of
// camera steps while the field keeps running, the party gathers and talks,
// four figures walk in and out, and the leader is walked to a spot.
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

constexpr u8 kDialogue = 0x40;
constexpr u8 kFlagQuakeOver = 0x60;
constexpr u8 kRumble = 0xDD;
constexpr u32 kWatcher = Field_ObjectTable + 18 * FieldObj_Size;  // the map's figure
constexpr u16 kPartyMemberSetUp = 0x8010;                         // left unturned

inline u32 figure_slot(u32 n) { return Field_ObjectTable + n * FieldObj_Size; }

}  // namespace

// One frame's jolt without its frame wait: the camera steps of the record
// at A0 (A0 advanced by 16), all objects, both planes' camera and tile
// streaming, and the map updates, with D0 and A0 kept across the calls.
#define JOLT_FRAME()                                                           \
  do {                                                                         \
    for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, rd32(A0 + i)); \
    A0 += 16;                                                                  \
    wr16(Joypad_Held, 0);                                                      \
    movem_push_l(0x0101); /* d0/a0 */                                          \
    JSR(Field_UpdateObjects, RA_SELF);                                         \
    FOLLOW_CAMERA();                                                           \
    JSR(RunMapUpdates, RA_SELF);                                               \
    movem_pop_l(0x0101);                                                       \
  } while (0)

// After every second jolt frame A0 goes back to the first table's start.
#define NEXT_JOLT_RECORD()                                         \
  do {                                                             \
    wr16(Quake_ShakePhase, (u16)(rd16(Quake_ShakePhase) + 1));     \
    if (rd16(Quake_ShakePhase) == 2) {                             \
      A0 = Quake_ShakeSteps;                                       \
      wr16(Quake_ShakePhase, 0);                                   \
    }                                                              \
  } while (0)

// The camera steps of one frame's jolt, all objects, both planes' camera
// and tile streaming, and the map updates; no frame wait. A0 = the record
// to take (advanced by 16); after every second frame A0 goes back to the
// start of the first table. D0 and A0 kept across the calls.
ORBT_ROUTINE(06E6D6, sub_6E6D6) {
  JOLT_FRAME();
  NEXT_JOLT_RECORD();
  return RTS();
}

// Sixty shaking frames, starting from the second table; the rumble every
// fourth frame by the running count.
ORBT_ROUTINE(06E634, sub_6E634) {
  wr16(Quake_ShakePhase, 0);
  D7 = 59;
  A0 = Quake_ShakeSteps2;
  do {
    wr16(Joypad_Held, 0);
    movem_push_l(0x0080);
    JSR(F_06E6D6, RA_SELF);
    if ((rd8(Quake_RumbleCount) & 3) == 0) wr8(Sound_Queue, kRumble);
    wr8(Quake_RumbleCount, (u8)(rd8(Quake_RumbleCount) + 1));
    movem_pop_l(0x0080);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// D0 = a facing code for the party slots 0-4; empty slots and the set-up
// object of type 0x0010 keep theirs.
ORBT_ROUTINE(06E670, sub_6E670) {
  A4 = sx16(kLeader);
  D7 = 4;
  do {
    movem_push_l(0x0081);
    const u16 type = rd16(A4 + FieldObj_Type);
    if (type != 0 && type != kPartyMemberSetUp) JSR(Event_UpdateObjFacing, RA_SELF);
    A4 += FieldObj_Size;
    movem_pop_l(0x0081);
  } while (DBF(D7));
  return RTS();
}

// 120 frames of the objects alone (no map updates).
ORBT_ROUTINE(06E698, sub_6E698) {
  setw(D7, 119);
  do {
    wr16(Joypad_Held, 0);
    movem_push_l(0x0080);
    JSR(Field_UpdateObjects, RA_SELF);
    movem_pop_l(0x0080);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// One frame of the whole field with the camera steps as they stand.
#define FIELD_FRAME_WITH_CAMERA()              \
  do {                                         \
    JSR(Field_UpdateObjects, RA_SELF);         \
    FOLLOW_CAMERA();                           \
    JSR(RunMapUpdates, RA_SELF);               \
    JSR(VInt_Prepare, RA_SELF);                \
  } while (0)

// A story event (no register arguments). Characters 0, 4, 5 and 6 are
// looked up without a test, as the cartridge does (an absent one's step
// goes to the object chosen before); character 3 only when present.
ORBT_ROUTINE(06E0EA, Event_MorvadEarthquake) {
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);
  A4 = sx16(kWatcher);
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = kDialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  story::set_party_walk_bits(story::kNoCamera);
  wr16(Quake_ShakePhase, 0);
  wr8(Quake_RumbleCount, 0);

  // Two seconds of the two records of the first table in turn.
  A0 = Quake_ShakeSteps;
  D0 = 119;
  do {
    JOLT_FRAME();
    if ((rd8(Quake_RumbleCount) & 3) == 0) wr8(Sound_Queue, kRumble);
    JSR(VInt_Prepare, RA_SELF);
    NEXT_JOLT_RECORD();
    wr8(Quake_RumbleCount, (u8)(rd8(Quake_RumbleCount) + 1));
  } while (DBF(D0));

  A4 = sx16(kWatcher);
  D0 = 0;
  JSR(Event_UpdateObjFacing, RA_SELF);
  CHARACTER_SPOT(0, 0x02E0, 0x0220);
  CHARACTER_SPOT(4, 0x02F0, 0x0220);
  CHARACTER_SPOT(5, 0x0300, 0x0220);
  CHARACTER_SPOT(6, 0x02F0, 0x0230);
  WITH_MEMBER_FOUND(3, story::set_target(A4, 0x02A0, 0x0210));
  story::set_party_walk_bits(story::kHoldTargets | story::kVerticalFirst);
  JSR(F_06E634, RA_SELF);  // the party walks to its spots while it shakes

  D0 = 0;
  wr16(Joypad_Held, 0);
  for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, 0);
  FIELD_FRAME_WITH_CAMERA();

  CHARACTER_FACES(0, 8);
  CHARACTER_FACES(4, 0);
  CHARACTER_FACES(5, 0x0C);
  CHARACTER_FACES(6, 4);
  WITH_MEMBER_FOUND(3, FACE(0x0C));
  story::clear_party_walk_bits(story::kVerticalFirst);
  CONTINUE_DIALOGUE();

  // Character 4 spins: each facing in turn for two frames, 40 frames.
  WITH_CHARACTER(4, {
    D1 = 0;
    D7 = 19;
    do {
      D0 = D1 * 4;
      movem_push_l(0x0083);
      JSR(Event_UpdateObjFacing, RA_SELF);
      movem_pop_l(0x0083);
      JSR(VInt_Prepare, RA_SELF);
      JSR(VInt_Prepare, RA_SELF);
      D1 += 1;
      if (D1 == 4) D1 = 0;
    } while (DBF(D7));
  });
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(4, 0);
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(0, 0);
  CHARACTER_FACES(5, 0);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(4, 0x0C);

  CONTINUE_DIALOGUE();
  PLACE_FIGURE(20, 0x042B, 0x0230, 0x0220);
  A4 = sx16(figure_slot(20));
  setw(D0, 0x02D0);
  setw(D1, 0x0220);
  JSR(Event_MoveObject, RA_SELF);
  setw(D0, 0x0C);
  JSR(F_06E670, RA_SELF);

  CONTINUE_DIALOGUE();
  PLACE_FIGURE(21, 0x03E3, 0x0240, 0x0220);
  A4 = sx16(figure_slot(21));
  setw(D0, 0x02E0);
  setw(D1, 0x0230);
  JSR(Event_MoveObject, RA_SELF);
  FACE(4);
  setw(D0, 0);
  JSR(F_06E670, RA_SELF);

  // Character 0 looks about.
  CONTINUE_DIALOGUE();
  WITH_CHARACTER(0, {
    FACE(0x0C);
    D0 = 29;
    JSR(DoMapUpdateLoop, RA_SELF);
    FACE(0);
    D0 = 29;
    JSR(DoMapUpdateLoop, RA_SELF);
    FACE(0x0C);
    D0 = 29;
    JSR(DoMapUpdateLoop, RA_SELF);
    FACE(0);
  });

  CONTINUE_DIALOGUE();
  PLACE_FIGURE(22, 0x042B, 0x03A0, 0x0210);
  story::set_target(figure_slot(22), 0x0310, 0x0210);
  PLACE_FIGURE(23, 0x039B, 0x03A0, 0x0220);
  story::set_target(figure_slot(23), 0x0310, 0x0220);
  JSR(F_06E698, RA_SELF);  // the last two walk in
  CONTINUE_DIALOGUE();

  story::set_target(figure_slot(20), 0x0230, 0x0220);
  story::set_target(figure_slot(21), 0x0230, 0x0220);
  story::set_target(figure_slot(22), 0x03D0, 0x0210);
  story::set_target(figure_slot(23), 0x03D0, 0x0220);
  story::set_party_walk_bits(story::kVerticalFirst);
  JSR(F_06E698, RA_SELF);
  story::clear_party_walk_bits(story::kVerticalFirst);
  for (u32 n = 20; n <= 23; n++) wr16(figure_slot(n) + FieldObj_Type, 0);
  story::clear_party_walk_bits(story::kHoldTargets | story::kNoCamera);

  A4 = sx16(kLeader);
  setw(D0, 0x0310);
  setw(D1, 0x0220);
  JSR(Event_MoveObject, RA_SELF);
  CAMERA_TO_LEADER(1);
  wr8(Quake_RumbleCount, 0);
  D0 = kFlagQuakeOver;
  return EventFlags_Set();
}
