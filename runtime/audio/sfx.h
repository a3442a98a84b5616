// Replacement sound effects (synthesized or the user's samples).
#pragma once

#include "runtime/core/types.h"

int sfx_enabled();                        // non-zero while effects are replaced
int sfx_request(u8 request);              // 1 when the request was taken
void sfx_mix(float* block, int frames);   // adds the playing voices
void sfx_stop_all();
// Renders the built-in effects (once) and returns how many have a variant.
int sfx_synth_load();
// Loads the user's samples named in folder/sfx.ini; returns how many.
int sfx_load(const char* folder);
// 0 original effects, 1 modern synthesized, 2 the user's samples.
void sfx_set_mode(int mode);
int sfx_get_mode();
