// Presentation geometry: the scale and placement of the picture for
// several outputs, pixel shapes and the integer-scaling setting; and the
// picture itself, drawn by SDL's software renderer on a surface.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/menu.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"
#include "runtime/host/settings.h"
#include "runtime/host/touch.h"

namespace {

TEST(PresentGeometry, PlacementForSeveralOutputs) {
  struct Case {
    int ow, oh, width, height, margin;
    float k;
    bool integer;
    float scale, left, top, w, h;
  };
  const float k43 = 0.93333334f;
  const Case cases[] = {
      // 1920 x 1080, square pixels: min(6, 4.82), centred; whole: 4.
      {1920, 1080, 320, 224, 0, 1, false, 4.8214285f, 188.57143f, 0, 1542.857f, 1080},
      {1920, 1080, 320, 224, 0, 1, true, 4, 320, 92, 1280, 896},
      // The widened battle picture fills the width first.
      {1920, 1080, 400, 224, 0, 1, true, 4, 160, 92, 1600, 896},
      // 4:3 pixels: 320 x 224 becomes a 4:3 rectangle.
      {1920, 1080, 320, 224, 0, k43, false, 4.8214285f, 240, 0, 1440, 1080},
      // Side panels widen the picture by the margin on each side.
      {1280, 720, 320, 224, 40, 1, true, 3, 40, 24, 1200, 672},
      // An output smaller than the frame is never rounded down.
      {200, 150, 320, 224, 0, 1, true, 0.625f, 0, 5, 200, 140},
      // The default window.
      {1200, 672, 320, 224, 0, 1, true, 3, 120, 0, 960, 672},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ow << "x" << c.oh << " frame " << c.width << " margin "
                                    << c.margin << " k " << c.k << " integer " << c.integer);
    PictureGeometry g = present_geometry(c.ow, c.oh, c.width, c.height, c.margin, c.k, c.integer);
    EXPECT_NEAR(g.scale, c.scale, 1e-3);
    EXPECT_NEAR(g.left, c.left, 1e-2);
    EXPECT_NEAR(g.top, c.top, 1e-2);
    EXPECT_NEAR(g.width, c.w, 1e-2);
    EXPECT_NEAR(g.height, c.h, 1e-2);
    EXPECT_EQ(g.total_width, c.width + 2 * c.margin);
  }
}

TEST(PresentGeometry, AnEmptyFrameHasNoPicture) {
  PictureGeometry g = present_geometry(1200, 672, 0, 0, 0, 1, true);
  EXPECT_EQ(g.frame_width, 0);
  EXPECT_EQ(g.width, 0);
  EXPECT_EQ(g.height, 0);
}

TEST(PresentGeometry, PixelShapeFollowsTheSettingAndTheActiveWidth) {
  vdp_reset();
  vdp.reg[12] = 0x81;  // 320 columns
  setting_set("video.aspect", "4:3");
  EXPECT_NEAR(present_pixel_shape(224), 0.93333334f, 1e-6);
  EXPECT_NEAR(present_pixel_shape(240), 1.0f, 1e-6);
  setting_set("video.aspect", "square");
  EXPECT_EQ(present_pixel_shape(224), 1.0f);
  settings_reset_defaults();
  vdp_reset();
}

TEST(PresentGeometry, NoSidePanelsOutsideTheirScreens) {
  // The panels are not wanted (and, while they are not built, never
  // belong to a screen): no margin for any width.
  EXPECT_EQ(present_panel_margin(320), 0);
  EXPECT_EQ(present_panel_margin(400), 0);
}

// A colourful frame (every console colour, in stripes and checks) at twice
// its size: each of its pixels becomes a 2 x 2 block of exactly its colour,
// and the bars left and right take the backdrop colour. Nothing is drawn
// over it: no note, no touch overlay, no menu (earlier tests may have left
// them on).
TEST(PresentPicture, TheFrameIsDrawnPixelForPixelOverTheBackdrop) {
  note_until = 0;
  touch_init(0);
  menu_state = 0;
  setting_set("video.aspect", "square");
  setting_set("video.integer_scaling", "1");
  setting_set("video.filter", "nearest");
  vdp_reset();
  vdp.reg[12] = 0x81;
  for (int i = 0; i < 64; i++) vdp.cram[i] = (u16)((i * 0x2B6) & 0x0EEE);
  vdp.reg[7] = 0x25;
  for (int y = 0; y < 224; y++)
    for (int x = 0; x < 320; x++) frame_pixels[y][x] = vdp_color((x / 3 + y / 5 + (x ^ y)) & 63);

  SDL_Surface* surface = SDL_CreateSurface(760, 448, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  platform_renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(platform_renderer, nullptr) << SDL_GetError();
  present(&frame_pixels[0][0], 320, 224, 1);
  present(&frame_pixels[0][0], 320, 224, 0);  // a repeat, as during a pause
  const u32* out = static_cast<const u32*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  int wrong = 0;
  for (int y = 0; y < 448; y++) {
    for (int x = 0; x < 760; x++) {
      int fx = x - 60;  // (760 - 640) / 2
      u32 want = fx < 0 || fx >= 640 ? vdp_color(0x25) : frame_pixels[y / 2][fx / 2];
      wrong += out[y * pitch + x] != want;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels differ";
  present_forget_textures();
  SDL_DestroyRenderer(platform_renderer);
  platform_renderer = nullptr;
  SDL_DestroySurface(surface);
  settings_reset_defaults();
  vdp_reset();
}

}  // namespace
