// The party's side panels in the widescreen margins.
#pragma once

#include "runtime/core/types.h"

// Decodes the portraits from the attached cartridge; returns how many.
int panels_init();
// True on field screens where the panels may show.
bool panels_field();
// Draws the panels into the output's margins (margin in frame pixels).
void panels_draw(u32* out, int stride, int scale, int margin, int width, int height);
