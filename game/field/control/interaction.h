// The dialogue the talk-and-examine routine and two of its handlers show:
// a chosen string's prefix codes, then the message window with the text,
// a wait for A, B or C, and everything closed again.
#pragma once

#include "game/field/field.h"

namespace interaction {

// What shows the string at A0 and ends the interaction.
struct Dialogue {
  m68k_func* flag_test;   // the flag branch's test (EventFlags_Test, ChestFlags_Test)
  bool object;            // A3 = the talked-to object: the no-turn code, the turn
  bool reload_bank;       // the map's own strings go back into Dialogue_Bank
  m68k_func* last_frame;  // the frame call after the box (DMAPlane_A_VInt, DMAPlanes_VInt)
};

// The flag branches (0xFA f n, repeated), then an event request (0xF6 hi
// lo: Event_Request, the event routine, no window) or the dialogue box;
// returns for its caller after the last frame call. Always the caller's
// last step (`return show_dialogue(...)`): a call that unwinds returns
// from here at once, and the caller must pass that on.
u32 show_dialogue(ORBT_CALLER, Dialogue d);

}  // namespace interaction
