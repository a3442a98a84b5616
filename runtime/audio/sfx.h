// Replacement sound effects (synthesized or the user's samples).
#pragma once

#include "runtime/core/types.h"

int sfx_enabled();                        // non-zero while effects are replaced
int sfx_request(u8 request);              // 1 when the request was taken
void sfx_mix(float* block, int frames);   // adds the playing voices
void sfx_stop_all();
