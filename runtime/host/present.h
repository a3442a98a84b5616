// Presentation: scales and places the game's picture in the window, lets
// the enhancements compose a high-resolution frame when they have
// something to add, and draws the window-level overlays in a fixed order.
#pragma once

#include "runtime/core/types.h"

// Where the picture went in the last call, in render-output pixels; read
// by the click routing and the test click.
struct PictureGeometry {
  float left, top, width, height;  // the picture rectangle
  int frame_width, frame_height;   // the emulated picture (0 before any)
  int margin;                      // side-panel margin per side, frame pixels
  int total_width;                 // frame width + 2 x margin
  float scale;                     // output pixels per game pixel (height)
};
extern PictureGeometry present_geo;

// The placement rules for an output of ow x oh: scale s = min(ow / (k T),
// oh / height), whole when integer scaling is on and s >= 1; the rectangle
// centred. k is the pixel shape (1 square).
PictureGeometry present_geometry(int ow, int oh, int width, int height, int margin, float k,
                                 bool integer_scaling);

// The pixel shape for the settings and the console's active width: 4:3
// pixels fill a 4:3 shape with vdp_width columns; else 1.
float present_pixel_shape(int height);

// The side-panel margin for this frame (0 unless the panels belong here).
int present_panel_margin(int width);

// Puts one picture into the window. new_frame is 1 for a frame just
// emulated, 0 for a repeat during pause or menu.
void present(const u32* pixels, int width, int height, int new_frame);

// Gives both picture textures, where they exist, the smoothing of
// "video.filter" (linear, else nearest).
void present_apply_filter();

// Forgets every texture (the render device was reset).
void present_forget_textures();

// F12: saves the picture last presented (the composed one when there was
// one, else the frame).
void present_screenshot();
