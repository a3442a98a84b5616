// The Corvane music synthesizer, which can replay the game's music.
#pragma once

#include "runtime/core/types.h"

int corvane_enabled();
void corvane_reset();
void corvane_driver_tick();
void corvane_ym_write(int port, u8 reg, u8 value);
void corvane_psg_write(u8 value);
void corvane_dac_hit(int drum, u8 b0, u8 b1, u8 b2);
u32 corvane_fm_effects();   // FM channels (bits 0-5) the game's effects hold
u32 corvane_psg_effects();  // PSG channels (bits 0-3) the game's effects hold
void corvane_render(float* left, float* right);
// On: the synthesizer replaces the emulated FM and PSG music.
void corvane_set_enabled(int on);
// Loads the instruments from another console's cartridge file (empty or
// null = the built-in ones); returns whether a bank is loaded.
int corvane_set_bank(const char* path);
// The loaded bank's name, or "" when none is loaded.
const char* corvane_bank_name();
