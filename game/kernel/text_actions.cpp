// The text actions: what code F2 n of a text runs in the middle of the
// printing. Portrait panels, sound requests, music pause and resume, the
// map palette again, three palette effects and a story flag. Each runs to
// its end inside the printer's call, waits the frames it needs, keeps D0-D7
// and A3-A6 and leaves A0 past its own parameter bytes, read one at a time.
#include "game/kernel/text_actions.h"

#include "game/kernel/kernel.h"
#include "game/kernel/portrait_panels.h"
#include "game/kernel/sound_driver.h"
#include "runtime/core/log.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kSoundPause = Sound_Vars::Address + Sound_Vars::PauseState;
constexpr u8 kSoundZuvEyes = 0xCB, kSoundAlarm = 0xDB;
constexpr u8 kPause = 0x01, kResume = 0x80;

}  // namespace

bool text_action_unknown_logged = false;

void text_action_unknown(u32 n) {
  if (text_action_unknown_logged) return;
  text_action_unknown_logged = true;
  orbt_log("text: text action %u has no entry; nothing done", n);
}

// Panel id (two bytes, high first): the panel opened and both planes sent.
ORBT_ROUTINE(06A56A, TextAction_LoadPanel) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  D0 = (u32)rd8(A0) << 8 | rd8(A0 + 1);
  JSR(Panel_Create, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  movem_pop_l(0x1FFF);
  A0 += 2;
  return RTS();
}

// The top panel closed and both planes sent; nothing with none open.
ORBT_ROUTINE(06A58E, TextAction_DestroyLastPanel) {
  if (rd8(Panel_Count) == 0) return RTS();
  movem_push_l(0x1FFF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Every open panel closed, the last opened first, then both planes sent
// once. Panel_Destroy answers in D0, so D7 counts.
ORBT_ROUTINE(06A5AA, TextAction_DestroyAllPanels) {
  movem_push_l(0x1FFF);
  D7 = rd8(Panel_Count);
  if (D7 != 0) {
    setw(D7, D7 - 1);
    do {
      JSR(Panel_Destroy, RA_SELF);
    } while (DBF(D7));
    JSR(DMAPlanes_VInt, RA_SELF);
  }
  movem_pop_l(0x1FFF);
  return RTS();
}

// A sound request byte; zero requests nothing. One frame.
ORBT_ROUTINE(06A5CE, TextAction_LoadSound) {
  PUSH32(D0);
  D0 = rd8(A0++);
  if (D0 != 0) wr8(Sound_Queue, (u8)D0);
  JSR(VInt_Prepare, RA_SELF);
  D0 = POP32();
  return RTS();
}

// A sound request byte stored whatever it is: zero empties the queue byte.
// One frame.
ORBT_ROUTINE(06A5E4, TextAction_LoadSound2) {
  wr8(Sound_Queue, rd8(A0++));
  return VInt_Prepare();
}

ORBT_ROUTINE(06A5F2, TextAction_Null) { return RTS(); }

// The current map's palette loaded again into Palette_Buf. One frame.
ORBT_ROUTINE(06A5FC, TextAction_UpdatePalette) {
  movem_push_l(0x0F01);  // d0/a0-a3
  A0 = rd32(Map_SectionPtrs);
  JSR(F_053F14, RA_SELF);  // the map palette load
  JSR(VInt_Prepare, RA_SELF);
  movem_pop_l(0x0F01);
  return RTS();
}

// Sound 0xCB, then colours 12-15 of palette line 0 step through the
// cartridge's sequence, each step held for its own frames. The colours are
// not put back. A1 changed.
ORBT_ROUTINE(06A616, TextAction_ZuvEyesRed) {
  movem_push_l(0x01FF);  // d0-d7/a0
  wr8(Map_AnimCounterA, 0);
  wr8(Sound_Queue, kSoundZuvEyes);
  for (;;) {
    D0 = rd8(Map_AnimCounterA);
    D1 = rd8(ZuvEyesRed_HoldFrames + D0);
    if (D1 & 0x80) break;
    A0 = ZuvEyesRed_ColourSteps + 8 * D0;
    A1 = sx16(Palette_Buf);
    for (u32 i = 0; i < 4; i++) wr16(A1 + 0x18 + 2 * i, rd16(A0 + 2 * i));
    do {
      JSR(VInt_Prepare, RA_SELF);
    } while (DBF(D1));
    wr8(Map_AnimCounterA, (u8)(rd8(Map_AnimCounterA) + 1));
  }
  movem_pop_l(0x01FF);
  return RTS();
}

// The driver pauses (or resumes) the music at its next tick. One frame.
ORBT_ROUTINE(06A6AC, TextAction_PauseMusic) {
  wr8(kSoundPause, kPause);
  return VInt_Prepare();
}

ORBT_ROUTINE(06A6C0, TextAction_ResumeMusic) {
  wr8(kSoundPause, kResume);
  return VInt_Prepare();
}

// Three red alarm pulses, each half (8 one-frame steps) with sound 0xDB:
// the picture loses its blue and green and gets them back. A1 and A2
// changed.
ORBT_ROUTINE(06A6D4, TextAction_SabotageAlarmRedPal) {
  movem_push_l(0x01FF);  // d0-d7/a0
  for (int pulse = 0; pulse < 3; pulse++) {
    wr8(Palette_StepDelay, 0);
    wr8(Sound_Queue, kSoundAlarm);
    JSR(F_05B2BE, RA_SELF);  // the red alarm tint
    wr8(Palette_StepDelay, 0);
    wr8(Sound_Queue, kSoundAlarm);
    JSR(F_05B30E, RA_SELF);  // the tint undone
  }
  movem_pop_l(0x01FF);
  return RTS();
}

// Story flag byte: set.
ORBT_ROUTINE(06A756, TextAction_SetEventFlag) {
  movem_push_l(0x00FF);  // d0-d7
  setb(D0, rd8(A0++));
  PUSH32(A0);
  JSR(EventFlags_Set, RA_SELF);
  A0 = POP32();
  movem_pop_l(0x00FF);
  return RTS();
}

// A white flash: the palette saved as the target, 20 frames towards white
// and 20 back to it (the tone steps act every fourth frame). A1 changed.
ORBT_ROUTINE(06A76C, TextAction_DovavaruBroken) {
  movem_push_l(0x01FF);  // d0-d7/a0
  A0 = sx16(Palette_Buf);
  A1 = sx16(Palette_Target);
  setw(D7, 63);
  TRAP(1, RA_SELF);
  setw(D1, 19);
  do {
    JSR(Pal_IncreaseTone, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D1));
  setw(D1, 19);
  do {
    JSR(F_058666, RA_SELF);  // the tone step back
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D1));
  movem_pop_l(0x01FF);
  return RTS();
}
