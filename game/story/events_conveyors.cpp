// The conveyor belts: one ride with each direction's belt chunks and step.
// While no step is under way the leader gets a target one cell further
// along the belt, at walking-speed index 0, until it stands on a chunk that
// is no belt. Members standing on a belt are marked down for the ride; the
// five status bytes are kept on the stack and put back at the end.
#include "game/field/field.h"
#include "game/story/event_steps.h"

namespace {

inline constexpr u8 kVerticalBeltFirst = 0xA8, kVerticalBeltLast = 0xAB;
inline constexpr u8 kHorizontalBeltFirst = 0xAC, kHorizontalBeltLast = 0xAF;
inline constexpr u8 kBeltSound = 0xE7;
inline constexpr u8 kStopEffects = 0xFC;
inline constexpr u8 kDownBit = 1u << CharStatus_Down;
inline constexpr u16 kRegsD0A0A1 = 0x0301;  // movem d0/a0-a1
inline constexpr u16 kRegsA4 = 0x1000;

inline u32 status_of(u32 id) { return CharStats + (id & 0xFF) * CharStats_Size + CharStat_Status; }

inline void push_word(u32 v) {
  A7 -= 2;
  wr16(A7, (u16)v);
}
inline u16 pop_word() {
  const u16 v = rd16(A7);
  A7 += 2;
  return v;
}

struct Belt {
  u8 first, last;     // the belt chunks of this direction
  u32 target;         // the target word the step is written to
  u32 position;       // the position word it is taken from
  s16 step;
};

inline bool on_belt(Belt b, u8 chunk) { return chunk >= b.first && chunk <= b.last; }

// D7.b := the chunk under the object at A4 (D0 = D1 = 0).
#define CHUNK_UNDER_A4()                     \
  do {                                       \
    D0 = 0;                                  \
    D1 = 0;                                  \
    JSR(GetChunkAndCollision, RA_SELF);      \
  } while (0)

u32 belt_ride(ORBT_CALLER, Belt b) {
  wr8(Field_MoveSpeed, 0);
  A4 = kLeader;
  for (u32 n = 0; n < Party_Places; n++) {
    wr32(A4 + FieldObj_VelX, 0);
    wr32(A4 + FieldObj_VelY, 0);
    A4 += FieldObj_Size;
  }
  // The statuses, place 0 first; an empty place pushes D1 as it stands.
  for (u32 n = 0; n < Party_Places; n++) {
    const u8 id = rd8(Party_Members + n);
    if (!(id & 0x80)) setb(D1, rd8(status_of(id)));
    push_word(D1);
  }
  wr8(status_of(rd8(Party_Members)), rd8(status_of(rd8(Party_Members))) | kDownBit);
  wr8(Sound_Queue, kBeltSound);

  for (;;) {
    A4 = kLeader;
    for (u32 n = 1; n < Party_Places; n++) {
      A4 += FieldObj_Size;
      const u8 id = rd8(Party_Members + n);
      if (id & 0x80) continue;
      movem_push_l(kRegsD0A0A1);
      CHUNK_UNDER_A4();
      movem_pop_l(kRegsD0A0A1);
      if (on_belt(b, (u8)D7)) wr8(status_of(id), rd8(status_of(id)) | kDownBit);
    }
    A4 = kLeader;
    wr8(Joypad_Held, 0);
    if (rd16(A4 + FieldObj_StepX) == 0 && rd16(A4 + FieldObj_StepY) == 0)
      wr16(A4 + b.target, (u16)(rd16(A4 + b.position) + b.step));
    movem_push_l(kRegsA4);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    FOLLOW_CAMERA();
    JSR(DMAPlane_A_VInt, RA_SELF);
    movem_pop_l(kRegsA4);
    CHUNK_UNDER_A4();
    if (!on_belt(b, (u8)D7)) break;
  }

  JSR(Event_OverlapCharacters, RA_SELF);
  // Back from place 4 down: an empty place drops its word.
  for (u32 n = Party_Places; n-- > 0;) {
    const u8 id = rd8(Party_Members + n);
    const u16 saved = pop_word();
    if (!(id & 0x80)) wr8(status_of(id), (u8)saved);
  }
  wr8(Field_MoveSpeed, 1);
  wr8(Sound_Queue, kStopEffects);
  return RTS();
}

inline constexpr Belt kDown{kVerticalBeltFirst, kVerticalBeltLast, FieldObj_TargetY, FieldObj_PosY, 16};
inline constexpr Belt kUp{kVerticalBeltFirst, kVerticalBeltLast, FieldObj_TargetY, FieldObj_PosY, -16};
inline constexpr Belt kRight{kHorizontalBeltFirst, kHorizontalBeltLast, FieldObj_TargetX, FieldObj_PosX, 16};
inline constexpr Belt kLeft{kHorizontalBeltFirst, kHorizontalBeltLast, FieldObj_TargetX, FieldObj_PosX, -16};

}  // namespace

ORBT_ROUTINE(06CE5C, Event_ConveyorBeltDown) { return belt_ride(SELF, kDown); }
ORBT_ROUTINE(06CFA4, Event_ConveyorBeltUp) { return belt_ride(SELF, kUp); }
ORBT_ROUTINE(06D0EC, Event_ConveyorBeltRight) { return belt_ride(SELF, kRight); }
ORBT_ROUTINE(06D234, Event_ConveyorBeltLeft) { return belt_ride(SELF, kLeft); }
