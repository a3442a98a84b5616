// The Tirav grave opens: the camera shakes, one background chunk of the
// grave changes and the pieces of the grave slide apart, two groups of
// objects drifting left and right, then the camera shakes again. Only the
// first opening shows the text, in two halves around the scene; once the
// pieces have moved, the event only shows a remark.
#include <initializer_list>

#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

constexpr u32 kLeftPiece = story::obj_slot(14);   // at X 0x0120 until it moves
constexpr u32 kRightPiece = story::obj_slot(15);
constexpr u16 kPieceHomeX = 0x0120;
constexpr u8 kOpenedFlag = 0x84;
constexpr u32 kSlide = (u32)-0x4000;      // -0.25 pixel a frame
constexpr u32 kSlideRight = 0x00008000u;  // +0.5 pixel a frame

}  // namespace

// The camera 4 pixels right of the leader and back, at 4 pixels a frame.
#define CAMERA_SHAKE()                                        \
  do {                                                        \
    A4 = kLeader;                                             \
    setw(D0, rd16(A4 + FieldObj_PosX) + 4);                   \
    setw(D1, rd16(A4 + FieldObj_PosY));                       \
    D2 = 4;                                                   \
    movem_push_l(0x0007);                                     \
    JSR(Event_MoveCamera, RA_SELF);                           \
    movem_pop_l(0x0007);                                      \
    setw(D0, D0 - 4);                                         \
    JSR(Event_MoveCamera, RA_SELF);                           \
  } while (0)

ORBT_ROUTINE(06FC94, Event_TiravGraveOpening) {
  A4 = kLeftPiece;
  if (rd16(A4 + FieldObj_PosX) != kPieceHomeX) {
    setb(D0, 0x22);
    return Event_GetAndRunDialogue();
  }
  setb(D0, kOpenedFlag);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x1E;
    JSR(Event_GetAndRunDialogue, RA_SELF);
  }
  wr8(Sound_Queue, 0xDD);
  CAMERA_SHAKE();

  setw(D1, 0x0A);
  setw(D2, 0x0C);
  D3 = 1;  // the background layout
  JSR(GetMapLayoutOffset, RA_SELF);
  wr8(A1, 0x47);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(DMAPlane_B_VInt, RA_SELF);

  D0 = kSlide;
  A4 = kLeftPiece;
  wr32(A4 + FieldObj_VelX, D0);
  wr16(A4 + FieldObj_AnimOffset, 0x0010);
  wr8(A4 + FieldObj_FrameTimer, 4);
  for (u32 n : {16u, 17u, 20u, 21u, 22u}) wr32(story::obj_slot(n) + FieldObj_VelX, D0);
  D0 = kSlideRight;
  A4 = kRightPiece;
  wr32(A4 + FieldObj_VelX, D0);
  wr16(A4 + FieldObj_AnimOffset, 0x0014);
  wr8(A4 + FieldObj_FrameTimer, 4);
  for (u32 n : {18u, 19u, 23u, 24u, 25u}) wr32(story::obj_slot(n) + FieldObj_VelX, D0);
  D0 = 63;  // 64 frames with the objects running
  JSR(DoMainUpdatesLoop, RA_SELF);

  A4 = kLeftPiece;  // slots 14-25 stop
  D0 = 0;
  D1 = 11;
  do {
    wr32(A4 + FieldObj_VelX, D0);
    A4 += FieldObj_Size;
  } while (DBF(D1));
  wr16(kLeftPiece + FieldObj_AnimOffset, 0x0008);
  wr16(kRightPiece + FieldObj_AnimOffset, 0x000C);
  wr8(Sound_Queue, 0xDD);
  CAMERA_SHAKE();
  D0 = 59;  // 60 frames
  JSR(DoMapUpdateLoop, RA_SELF);

  setb(D0, kOpenedFlag);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) CONTINUE_DIALOGUE();
  setb(D0, kOpenedFlag);
  return EventFlags_Set();
}
