// The start screen's sky: 240 drifting, twinkling stars from a fixed seed,
// and the emblem of three four-pointed stars with its glow. Everything here
// is made from numbers alone; the start screen uploads and draws it.
#pragma once

#include <SDL3/SDL_render.h>

#include "runtime/core/types.h"

struct BgStar {
  float x, y;          // 0 to 1, fractions of the output's width and height
  float size;          // 0.25 to 1.25
  float speed;         // fractions of the width per second
  float phase, rate;   // twinkle: radians, radians per second
  float r, g, b;       // 0 to 1
};

inline constexpr int BG_STAR_COUNT = 240;
extern BgStar bg_stars[BG_STAR_COUNT];

// Fills the stars from the xorshift generator and its fixed seed.
void starfield_make(BgStar* stars);

// Room for every star with its flare: 12 vertices and 18 indices a star.
struct LauncherBackdrop {
  SDL_Vertex vertices[BG_STAR_COUNT * 12];
  int indices[BG_STAR_COUNT * 18];
  int vertex_count, index_count;
};
extern LauncherBackdrop launcher_backdrop;

// The first count stars (at most BG_STAR_COUNT) at t seconds on a w x h
// output with the menu scale s: a square each, and a horizontal and a
// vertical bar for the big ones.
void starfield_build(const BgStar* stars, int count, float t, float w, float h, float s,
                     LauncherBackdrop* out);

// The emblem's size in pixels for the scale s (at least 16).
int emblem_size(float s);
// The glow's size: 32 below an emblem of 128 pixels, else a quarter of it.
int glow_size(float s, int emblem);
// E x E ARGB pixels of the emblem, nine samples a pixel.
void emblem_make(int e, u32* out);
// G x G ARGB pixels of the glow: 0xFFD45A fading out to the edge.
void glow_make(int g, u32* out);
