// A staged meeting: an actor copy of Vido's party object plays him while
// the leader walks up, the speakers turn between the parts of one
// dialogue, an animated object plays out, two actors make small jumps,
// and the copy walks back into the line and becomes Vido's party object
// again.
#include "game/story/event_steps.h"

namespace {

constexpr u32 kPerson = story::obj_slot(12);  // the one spoken to
constexpr u32 kActor = story::obj_slot(18);   // Vido's copy for the scene
constexpr u32 kEffect = story::obj_slot(19);  // clears itself when done
constexpr u8 kCharVido = 2;
constexpr u16 kMeetX = 0x0190, kMeetY = 0x0210;

}  // namespace

// The dialogue's next part: the text goes on where the last part stopped.
#define NEXT_PART()                               \
  do {                                            \
    A0 = 0xFF0000u | rd16(Text_Resume_Ptr);       \
    JSR(Event_RunDialogue, RA_SELF);              \
  } while (0)

#define TURN(obj, facing)                         \
  do {                                            \
    A4 = (obj);                                   \
    setw(D0, (facing));                           \
    JSR(Event_UpdateObjFacing, RA_SELF);          \
  } while (0)

// A4 moved by the velocities D0, D1 (16.16) for `frames` frames.
#define NUDGE(obj, vx, frames)                    \
  do {                                            \
    A4 = (obj);                                   \
    D0 = (vx);                                    \
    D1 = 0;                                       \
    D2 = (frames) - 1;                            \
    JSR(F_05A99E, RA_SELF);                       \
  } while (0)

ORBT_ROUTINE(06BC6A, Event_MeetingSuvo) {
  D0 = 0x0E;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A3 = kActor;
  A1 = kActor;
  D0 = kCharVido;
  JSR(Event_GetCharacter, RA_SELF);
  A0 = A4;
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);  // Vido's object copied into the actor's slot
  wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) | 2);
  A4 = kActor;
  wr16(A4 + FieldObj_Type, 0x8194);  // the scripted walker, set up
  setw(D0, 0x0190);
  setw(D1, 0x01F0);
  JSR(Event_MoveObject, RA_SELF);
  setw(D0, 8);
  JSR(Event_UpdateObjFacing, RA_SELF);
  TURN(kPerson, 0x0C);
  A4 = kLeader;
  setw(D0, kMeetX);
  setw(D1, kMeetY);
  JSR(Event_MoveCharacter, RA_SELF);
  TURN(kPerson, 0x0C);
  NEXT_PART();
  TURN(kPerson, 0);
  TURN(kActor, 0);
  NEXT_PART();

  A0 = MeetingSuvo_EffectArt;
  setw(D0, 0x0580);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  wr8(Sound_Queue, 0xCC);
  A4 = kEffect;
  wr16(A4 + FieldObj_Type, 0x01A0);
  for (;;) {
    wr16(Joypad_Held, 0);
    if (rd16(kEffect + FieldObj_Type) == 0) break;
    PUSH32(A4);
    JSR(RunSingleObject, RA_SELF);
    SHOW_OBJECTS_FRAME();
    A4 = POP32();
  }
  D0 = 0x1D;  // 30 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  NEXT_PART();
  TURN(kActor, 8);
  NEXT_PART();
  TURN(kPerson, 0x0C);
  NEXT_PART();

  NUDGE(kPerson, 0xFFFF8000u, 8);  // half a pixel left a frame
  NUDGE(kActor, 0x00008000u, 4);
  wr8(Sound_Queue, 0xBD);
  D0 = 0x59;  // 90 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  NEXT_PART();
  NUDGE(kPerson, 0x00010000u, 4);
  NUDGE(kActor, 0xFFFF0000u, 2);
  D0 = 0x13;  // 20 frames
  JSR(DoMapUpdateLoop, RA_SELF);

  // Back into the line, 16 pixels below the member ahead of Vido; to the
  // meeting place when he leads.
  D0 = kCharVido;
  JSR(Event_GetCharacter, RA_SELF);
  setw(D0, rd16(A4 - 0x10));  // the X of the slot before
  setw(D1, rd16(A4 - 0x0C) + 0x10);
  setw(D2, A4);
  if ((D2 & 0xFFFF) == 0xC000) {
    setw(D0, kMeetX);
    setw(D1, kMeetY);
  }
  A4 = kActor;
  JSR(Event_MoveObject, RA_SELF);
  D0 = kCharVido;
  JSR(Event_GetCharacter, RA_SELF);
  A3 = kActor;
  A0 = kActor;
  A1 = A4;
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);  // the actor's state back into Vido's object
  wr16(A4 + FieldObj_Type, 0x800C);
  wr16(kActor + FieldObj_Type, 0);
  D0 = 0x12;
  return EventFlags_Set();
}
