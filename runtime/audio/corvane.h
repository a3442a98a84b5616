// The Corvane music synthesizer: it listens to every register write the
// game makes to the YM2612 and the PSG and to every drum trigger, and plays
// the same music on its own instruments (optionally with samples from an
// instrument bank), one stereo sample per call at 53,267 Hz.
#pragma once

#include "runtime/core/types.h"

int corvane_enabled();
// On: the synthesizer replaces the emulated FM and PSG music (switching on
// silences whatever it still held). Off keeps its state.
void corvane_set_enabled(int on);
// Silences everything and clears the register shadows and effect masks.
void corvane_reset();
// Once per tick of the game's sound driver while on: follows the song and
// the channels the sound effects hold.
void corvane_driver_tick();
// Every YM2612 data write but register 0x2A's (part 0 or 1), on or off.
void corvane_ym_write(int part, int reg, int value);
// Every byte written to the PSG.
void corvane_psg_write(int value);
// A drum trigger: sample id, pitch byte, volume (1-16, else full) and pan.
void corvane_dac_hit(int id, int pitch, int volume, int pan);
u32 corvane_fm_effects();   // FM channels (bits 0-5) the game's effects hold
u32 corvane_psg_effects();  // PSG channels (bits 0-3) the game's effects hold
// One output sample in 16-bit scale.
void corvane_render(float* left, float* right);
// Loads the instruments from another console's cartridge file (empty or
// null = the built-in ones); returns whether a bank is loaded.
int corvane_set_bank(const char* path);
// The loaded bank's name, or "" when none is loaded.
const char* corvane_bank_name();
