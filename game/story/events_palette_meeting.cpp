// The meeting with Le Ziru: the party's object walks to a fixed spot, the
// field darkens and a full-screen picture of Ze Vuda rises out of black on
// plane A; two of its colours cycle every fourth frame while nine others
// slide in from the left, a text follows, and the field is drawn again with
// its colours raised back. The colour cycle and the slide-in are also run
// by a later cutscene, which relies on the registers they leave.
#include "game/story/event_steps.h"

namespace {

constexpr u32 kCycleColour11 = 0xFFFF0000u | (Palette_Buf + 2 * 11);
constexpr u32 kCycleColour12 = 0xFFFF0000u | (Palette_Buf + 2 * 12);
constexpr u16 kPictureTile = 0x0260;

}  // namespace

// One step of the colour cycle, on frames whose counter's two low bits are
// 0: colours 11 and 12 of line 0 take the step's table words and the step
// moves on (a step of 11 or more starts again at 0). Leaves A1 = the
// palette buffer and A2 = the table; D0 = the counter bits on a frame
// without a step, else 2 x the step used, with the flags of the step's
// increment.
ORBT_ROUTINE(070638, sub_70638) {
  A1 = 0xFFFF0000u | Palette_Buf;
  A2 = ZeVuda_CycleColours;
  setw(D0, rd8(VInt_Counter + 1) & 3);
  flags_move16((u16)D0);
  if ((D0 & 0xFFFF) != 0) return RTS();
  D0 = rd8(Event_AnimPhase);
  if (D0 >= kZeVudaCycleSteps) {
    D0 = 0;
    wr8(Event_AnimPhase, 0);
  }
  D0 += D0;
  wr16(kCycleColour11, rd16(A2 + D0));
  wr16(kCycleColour12, rd16(A2 + 2 * kZeVudaCycleSteps + D0));
  wr8(Event_AnimPhase, (u8)ADD8(rd8(Event_AnimPhase), 1));
  return RTS();
}

// Colours 2-10 of line 0 slide in over 71 frames, the cycle stepping every
// frame: each pass blacks them out, then the last d + 1 words of the slide
// table go to colours 2 to 2 + d, d growing by one every 8 passes.
ORBT_ROUTINE(0705D6, sub_705D6) {
  D0 = 0;
  D2 = 0;
  D7 = 70;
  do {
    A1 = 0xFFFF0000u | (Palette_Buf + 2 * 2);  // colours 2-10
    D1 = 8;
    do {
      wr16(A1, (u16)D2);
      A1 += 2;
    } while (DBF(D1));
    A0 = ZeVuda_SlideColours + 2 * (8 - (D0 & 0xFFFF));
    A1 = 0xFFFF0000u | (Palette_Buf + 2 * 2);  // colours 2-10
    setw(D1, D0);
    do {
      wr16(A1, rd16(A0));
      A0 += 2;
      A1 += 2;
    } while (DBF(D1));
    setw(D6, D7 & 7);
    if ((D6 & 0xFFFF) == 0) setw(D0, D0 + 1);
    movem_push_l(0x00FF);
    JSR(F_070638, RA_SELF);  // the colour cycle's step
    movem_pop_l(0x00FF);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// A4 is the object the requesting routine left there (the field controls
// leave the leader's); the event walks it to the meeting place.
ORBT_ROUTINE(070482, Event_MeetingLeZiru) {
  setw(D0, 0x01F0);
  setw(D1, 0x01E0);
  JSR(Event_MoveCharacter, RA_SELF);
  D0 = 59;  // 60 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B222, RA_SELF);  // lines 0 and 1 kept as the target and darkened
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);

  UNPACK_PICTURE(ZeVuda_PictureArt, kPictureTile, ZeVuda_PictureMap, kPictureTile);
  A0 = ZeVuda_PictureColours;
  A1 = 0xFFFF0000u | Palette_Target;
  D7 = 0x0F;
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | (Palette_Target + 32);  // line 1 black
  D7 = 7;
  TRAP(0, RA_SELF);
  setw(D3, 0);
  setw(D4, 0);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  A0 = 0xFFFF0000u | Scratch_RAM;
  setw(D1, 0x28);
  D2 = 0x1C;
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = 0xFFFF0000u | PlaneBBuf;
  setw(D7, 0x03FF);
  TRAP(0, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  wr8(Sound_Queue, 0xA1);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B26E, RA_SELF);  // up to the picture's colours

  CYCLE_FRAMES(180);
  JSR(F_0705D6, RA_SELF);  // the slide-in
  CYCLE_FRAMES(120);
  D0 = 0;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  CYCLE_FRAMES(120);

  wr8(Sound_Queue, 0xFB);  // the music fades out
  wr8(Palette_StepDelay, 2);
  JSR(F_05B222, RA_SELF);
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  A0 = ZeVuda_FieldColours;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B26E, RA_SELF);
  wr8(Sound_Queue, 0x9A);
  setb(D0, 0xD1);
  return EventFlags_Set();
}
