// The emulated frame loop.
#include "runtime/core/frame.h"

#include <algorithm>

#include "runtime/core/call.h"
#include "runtime/core/game.h"
#include "runtime/core/m68k.h"
#include "runtime/core/mixbus.h"
#include "runtime/core/sound.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"

u64 frame_count;
u64 frame_logical;
s32 frame_wide_margin;
s32 frame_wide_field;

namespace {

constexpr int kMaxAudioFrames = 8192;
float mix_buffer[kMaxAudioFrames * 2];
s16 out_buffer[kMaxAudioFrames * 2];

FrameGameAddresses game;
FrameHooks hooks;
frame_audio_fn audio_sink;
frame_wait_fn wait_override;

// The margin per side of this frame's picture: the widescreen setting (at
// most 64) on a 320-pixel picture of a battle screen, or of a field screen
// when those are widened too; else 0.
int view_margin(int width) {
  int m = std::min<s32>(frame_wide_margin, 64);
  if (m <= 0 || width != 320) return 0;
  u32 w = rd16(game.mode) & 0xFFF8;
  return w == 0x10 || (w == 0x08 && frame_wide_field != 0) ? m : 0;
}

}  // namespace

void frame_set_game_addresses(const FrameGameAddresses& addresses) { game = addresses; }
void frame_set_hooks(const FrameHooks& h) { hooks = h; }
void frame_set_audio_sink(frame_audio_fn fn) { audio_sink = fn; }
void frame_set_wait_override(frame_wait_fn fn) { wait_override = fn; }
frame_wait_fn frame_get_wait_override() { return wait_override; }

int frame_vint_will_fire() { return vdp_vint_enabled() && m68k.IPL < 6; }

u32 orbt_sprite_xbase() { return vdp_view_x0 < 0 ? 32 : 65; }

u32 orbt_sprite_xlimit(u32 n) {
  if (vdp_view_x0 >= 0) return 383;
  return (n & 0xFF) < 80 ? 480 : 0;
}

void orbt_wait_vblank() {
  if (wait_override) {
    wait_override();
    return;
  }
  if (m68k_ram[game.vint_pending & 0xFFFF] != 0) frame_run();
}

void frame_run() {
  int height = vdp_height();
  int width = vdp_width();

  int margin = view_margin(width);
  width += 2 * margin;
  vdp_view_x0 = -margin;
  vdp_view_w = width;

  if (hooks.before_lines) hooks.before_lines(margin > 0 ? 1 : 0);

  vdp.in_vblank = 0;
  // The first horizontal interrupt comes on line r (register 10 at the
  // frame's start), then every r + 1 lines, the reload read anew each time.
  u32 counter = vdp.reg[10];
  for (int i = 0; i < height; i++) {
    vdp.line = (u32)i;
    if (counter != 0) {
      counter--;
    } else {
      counter = vdp.reg[10];
      if (vdp_hint_enabled()) m68k_interrupt(4, game.interrupt_pc);
    }
    vdp_render_line(i, &frame_lines[i]);
    vdp_compose_line(&frame_lines[i], frame_pixels[i], width);
  }

  game_show_frame(&frame_pixels[0][0], width, height);

  frame_count += 1;
  vdp.in_vblank = 1;
  vdp.line = (u32)height;

  if (hooks.after_picture) hooks.after_picture();

  // The layers above take sound requests before the game's own driver sees
  // them.
  if (hooks.sound_request) {
    for (u32 a = game.sound_queue; a < game.sound_queue + 4; a++) {
      u8& req = m68k_ram[a & 0xFFFF];
      if (req != 0 && hooks.sound_request(req)) req = 0;
    }
  }

  if (frame_vint_will_fire()) frame_logical += 1;
  if (vdp_vint_enabled()) m68k_interrupt(6, game.interrupt_pc);

  if (hooks.after_vint) hooks.after_vint();
  vdp.in_vblank = 0;

  const float* samples;
  int n = std::min(sound_end_frame(&samples), kMaxAudioFrames);
  std::copy(samples, samples + 2 * n, mix_buffer);

  bool additions = hooks.mix && hooks.mix(mix_buffer, n) != 0;
  mixbus_set_limiter(additions);
  mixbus_finish(mix_buffer, out_buffer, n);
  if (audio_sink) audio_sink(out_buffer, n);
}
