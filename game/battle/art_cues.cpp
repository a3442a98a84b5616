// The battle's art cues and the Nemesis queue step of its frame, and the
// two whole-screen fades around the loss of the party's vehicle.
//
// A cue is a pattern-load list of one of the two cue tables; LoadPLC puts
// it in the queue (dropping whatever art was half decoded) and the battle
// frame decodes PLC_Budget tiles of it a frame through UpdateNemQueue.
#include "game/battle/battle.h"

// LoadPLC with the first cue table: D0.w = cue, D1.w = VRAM address of the
// first art. A1 is kept (and LoadPLC keeps D0-D2, A2, A3).
ORBT_ROUTINE(00B78E, LoadPLC1) {
  PUSH32(A1);
  A1 = Battle_PLCLists1;
  JSR(LoadPLC, RA_SELF);
  A1 = POP32();
  return RTS();
}

// The same with the second cue table.
ORBT_ROUTINE(00B7A0, LoadPLC2) {
  PUSH32(A1);
  A1 = Battle_PLCLists2;
  JSR(LoadPLC, RA_SELF);
  A1 = POP32();
  return RTS();
}

// One step of the queue: starts the head art when none is in progress and
// decodes a share of it into VRAM. Every register is kept.
ORBT_ROUTINE(00B7B2, UpdateNemQueue) {
  movem_push_l(0x7FFF);  // d0-d7/a0-a6
  JSR(NemQueueInit_RowToVDP, RA_SELF);
  JSR(ProcessNemQueue, RA_SELF);
  movem_pop_l(0x7FFF);
  return RTS();
}

namespace {

// Adds 2 to each of the colour's three components (red, green, blue) that
// is not 0xE yet. The word is in D0; D1 holds the component's bits, D5
// counts the components.
void brighten_colour() {
  u16 step = 0x0002, mask = 0x000E;
  setw(D5, 2);
  do {
    setw(D1, D0 & mask);
    if ((D1 & 0xFFFF) != mask) setw(D0, D0 + step);
    step = (u16)(step << 4);
    mask = (u16)(mask << 4);
  } while (DBF(D5));
}

// Lowers by 2 each of the colour's four nibbles that differs from the
// target's. D0 = the colour, D1 = the target, D2 and D3 the nibbles, D5
// counts them.
void darken_towards(u16 target) {
  setw(D1, target);
  u16 step = 0x0002, mask = 0x000F;
  setw(D5, 3);
  do {
    setw(D2, D0 & mask);
    setw(D3, D1 & mask);
    if ((D2 & 0xFFFF) != (D3 & 0xFFFF)) setw(D0, D0 - step);
    step = (u16)(step << 4);
    mask = (u16)(mask << 4);
  } while (DBF(D5));
}

}  // namespace

// Fades the whole palette to white and switches the display off: keeps the
// palette in Palette_Target, then for 64 frames raises every component by 2
// on every eighth frame (the last of eight steps in the 64th frame) and
// switches the display off after the last frame.
ORBT_ROUTINE(00B7DE, sub_B7DE) {
  A0 = Palette_Buf;
  A1 = Palette_Target;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  setw(D6, 63);
  do {
    if ((D6 & 7) == 0) {
      A0 = Palette_Buf;
      setw(D7, 63);
      do {
        setw(D0, rd16(A0));
        brighten_colour();
        wr16(A0, (u16)D0);
        A0 += 2;
      } while (DBF(D7));
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D6));
  setw(D0, rd16(VDP_Reg1_Mirror) & ~0x40u);
  wr16(VDP_Reg1_Mirror, (u16)D0);
  wr16(A6, (u16)D0);
  return RTS();
}

// Switches the display on (one frame) and for 64 frames lowers every
// nibble of the palette that differs from Palette_Target by 2 on every
// eighth frame. From white each component reaches its target within seven
// of the eight steps.
ORBT_ROUTINE(00B838, sub_B838) {
  JSR(VDP_EnableDisplay, RA_SELF);
  setw(D6, 63);
  do {
    if ((D6 & 7) == 0) {
      A0 = Palette_Buf;
      A1 = Palette_Target;
      setw(D7, 63);
      do {
        setw(D0, rd16(A0));
        darken_towards(rd16(A1));
        A1 += 2;
        wr16(A0, (u16)D0);
        A0 += 2;
      } while (DBF(D7));
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D6));
  return RTS();
}
