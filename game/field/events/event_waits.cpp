// The event engine's wait loops: a fixed body once a frame, for D0.w + 1
// frames or until a button is newly pressed, so that the map's effects,
// the objects or the plane uploads go on while a scene waits.
//
// The counted loops clear the pad word at the start of every pass, so the
// objects (the controlled one too) see no buttons while the scene waits;
// they count D0.w down to 0xFFFF and leave its upper word alone. The loops
// that keep the registers push D0-D7 and A0-A4 around each pass's body.
// The joypad loops leave the pad alone and test it before the pass's frame.
#include "game/field/field.h"

namespace {

constexpr u16 kPassRegisters = 0x1FFF;  // D0-D7 and A0-A4
constexpr u8 kAnyButton = 0xF0;        // B, C, A or Start newly pressed

// Buttons of the mask newly pressed: D0.w = them, Z clear when any.
void test_buttons() {
  setw(D0, rd8(Joypad_Pressed) & kAnyButton);
  flags_move16(D0);
}

// The counted loops' pass, D0.w + 1 times: the pad word cleared, then the
// pass's statements.
#define COUNTED_WAIT_LOOP(...)  \
  do {                          \
    do {                        \
      wr16(Joypad_Held, 0);     \
      __VA_ARGS__;              \
    } while (DBF(D0));          \
  } while (0)

// The statements with D0-D7 and A0-A4 pushed around them.
#define SAVING_PASS_REGISTERS(...)   \
  do {                               \
    movem_push_l(kPassRegisters);    \
    __VA_ARGS__;                     \
    movem_pop_l(kPassRegisters);     \
  } while (0)

}  // namespace

// Map updates and the frame wait, D0.w + 1 times.
ORBT_ROUTINE(05A71E, DoMapUpdateLoop) {
  COUNTED_WAIT_LOOP(SAVING_PASS_REGISTERS(JSR(RunMapUpdates, RA_SELF);
                                          JSR(VInt_Prepare, RA_SELF)));
  return RTS();
}

// Objects, map updates and the frame wait, D0.w + 1 times.
ORBT_ROUTINE(05A73C, DoMainUpdatesLoop) {
  COUNTED_WAIT_LOOP(SAVING_PASS_REGISTERS(JSR(Field_UpdateObjects, RA_SELF);
                                          JSR(RunMapUpdates, RA_SELF);
                                          JSR(VInt_Prepare, RA_SELF)));
  return RTS();
}

// Map updates and the frame with plane A sent, D0.w + 1 times.
ORBT_ROUTINE(05A760, DoMapUpdate_DMAPlane_A_Loop) {
  COUNTED_WAIT_LOOP(SAVING_PASS_REGISTERS(JSR(RunMapUpdates, RA_SELF);
                                          JSR(DMAPlane_A_VInt, RA_SELF)));
  return RTS();
}

// Map updates and the frame with both planes sent, D0.w + 1 times.
ORBT_ROUTINE(05A77E, DoMapUpdate_DMAPlanes_Loop) {
  COUNTED_WAIT_LOOP(SAVING_PASS_REGISTERS(JSR(RunMapUpdates, RA_SELF);
                                          JSR(DMAPlanes_VInt, RA_SELF)));
  return RTS();
}

// Both planes sent with each frame, D0.w + 1 times; the upload keeps the
// registers itself.
ORBT_ROUTINE(05A79C, DoDMAPlanesLoop) {
  COUNTED_WAIT_LOOP(JSR(DMAPlanes_VInt, RA_SELF));
  return RTS();
}

// D0.w + 1 bare frames.
ORBT_ROUTINE(05A7AC, VInt_PrepareLoop) {
  COUNTED_WAIT_LOOP(JSR(VInt_Prepare, RA_SELF));
  return RTS();
}

// Map updates and frames until B, C, A or Start is newly pressed; a press
// already there at the call ends it before any frame. Returns Z clear with
// every register as it was at the call.
ORBT_ROUTINE(05A7BC, DoMapUpdate_WaitJoypadLoop) {
  for (;;) {
    movem_push_l(kPassRegisters);
    test_buttons();
    if (!m68k.Z) {
      movem_pop_l(kPassRegisters);
      return RTS();
    }
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kPassRegisters);
  }
}

// As DoMapUpdate_WaitJoypadLoop, for at most D0.w + 1 frames. A press:
// Z clear (N, V, C clear), D0 as at the start of that pass (D0.w + 1 passes
// were left). The count run out: D0.w = 0xFFFF and the frame wait's flags
// (Z set).
ORBT_ROUTINE(05A7E2, DoMapUpdate_JoypadLoop) {
  do {
    movem_push_l(kPassRegisters);
    test_buttons();
    if (!m68k.Z) {
      movem_pop_l(kPassRegisters);
      return RTS();
    }
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kPassRegisters);
  } while (DBF(D0));
  return RTS();
}
