// The Varudek tower's eye moves: its three frames are shown rising and
// falling (each end frame twice), a frame sent to VRAM on every even frame.
// The first event unpacks the frames and afterwards swaps in the layouts of
// the tower with the eye moved; the second shows whatever frames the
// scratch RAM still holds. Neither starts the frame number or the phase:
// both continue from whatever the two bytes hold.
#include "game/story/event_steps.h"

namespace {

// One step of the eye, on even frames only: the frame number rises to 2
// and turns, falls through 0 and turns (phase bit 0 set while falling), and
// the frame it stands on is queued to VRAM even when it did not change.
// Changes D0-D2, D7's low byte (the phase) and the flags.
u32 eye_frame_step(ORBT_CALLER) {
  setw(D0, rd8(VInt_Counter + 1) & 1);
  flags_move16((u16)D0);
  if ((D0 & 0xFFFF) == 1) return RTS();
  setb(D0, rd8(Event_AnimFrame));
  setb(D7, rd8(Event_AnimPhase));
  if ((D7 & 0xFF) == 0) {  // rising
    setb(D0, D0 + 1);
    if ((D0 & 0xFF) > 2) {
      setb(D0, 2);
      setb(D7, D7 | 1);
    }
  } else {  // falling
    setb(D0, D0 - 1);
    if (D0 & 0x80) {
      setb(D0, 0);
      setb(D7, (D7 & 1) ^ 1);
    }
  }
  wr8(Event_AnimFrame, (u8)D0);
  wr8(Event_AnimPhase, (u8)D7);
  D2 = (0xFFFF0000u | VarudekEye_Frames) + kVarudekEyeFrameSize * (D0 & 0xFF);
  D0 = D2 >> 1;
  setw(D1, kVarudekEyeVram);
  setw(D2, kVarudekEyeFrameSize / 2);
  flags_move16((u16)D2);
  return QueueDMACommands();
}

}  // namespace

ORBT_ROUTINE(06F91E, sub_6F91E) { return eye_frame_step(SELF); }
ORBT_ROUTINE(06F9BC, sub_6F9BC) { return eye_frame_step(SELF); }

ORBT_ROUTINE(06F8A4, Event_VarudekTwEyeAction1) {
  A0 = VarudekEye_FrameArt0;
  A1 = 0xFFFF0000u | VarudekEye_Frames;
  JSR(KosDecomp, RA_SELF);
  A0 = VarudekEye_FrameArt1;
  A1 = 0xFFFF0000u | (VarudekEye_Frames + kVarudekEyeFrameSize);
  JSR(KosDecomp, RA_SELF);
  A0 = VarudekEye_FrameArt2;
  A1 = 0xFFFF0000u | (VarudekEye_Frames + 2 * kVarudekEyeFrameSize);
  JSR(KosDecomp, RA_SELF);
  wr8(Sound_Queue, 0xD9);
  D0 = 0x14;
  JSR(TempEveFlags_Set, RA_SELF);
  D7 = 59;  // 60 frames
  do {
    PUSH32(D7);
    JSR(F_06F91E, RA_SELF);  // the eye's step
    D7 = POP32();
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  // The tower's layouts with the eye moved; the planes are redrawn later.
  A0 = MapSetup59_LayoutFG;
  A1 = 0xFFFF0000u | Map_LayoutFG;
  JSR(KosDecomp, RA_SELF);
  A0 = MapSetup59_LayoutBG;
  A1 = 0xFFFF0000u | Map_LayoutBG;
  return KosDecomp();
}

ORBT_ROUTINE(06F996, Event_VarudekTwEyeAction2) {
  wr8(Sound_Queue, 0xD9);
  setw(D7, 119);  // 120 frames
  do {
    PUSH32(D7);
    JSR(F_06F9BC, RA_SELF);  // the eye's step
    D7 = POP32();
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  D0 = 0x16;
  return TempEveFlags_Set();
}
