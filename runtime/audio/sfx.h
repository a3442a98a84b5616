// Replacement sound effects: the game's sound requests played as effects
// of the built-in synthesizer or as the user's samples named in sfx/sfx.ini.
#pragma once

#include "runtime/core/types.h"

// Whether the frame loop offers requests and mixes the voices: mode 1 with
// a synthesized effect, mode 2 with any effect.
int sfx_enabled();
// Offers one request byte (the frame loop clears the byte when this returns
// 1: the effect plays here, or the request falls in its gap).
int sfx_request(u8 request);
// Adds the playing voices into `frames` stereo frames (16-bit scale).
void sfx_mix(float* block, int frames);
// Silences every voice at once.
void sfx_stop_all();
// Renders the built-in effects (once) and returns how many have a variant.
int sfx_synth_load();
// Loads the user's effects named in folder/sfx.ini; returns how many lines
// gave an effect (0 without the file).
int sfx_load(const char* folder);
// 0 the game's own effects, 1 synthesized, 2 the user's where they name
// one, else synthesized. Returns the mode.
int sfx_set_mode(int mode);
int sfx_get_mode();
