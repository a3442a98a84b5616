#include "runtime/host/host_frame.h"

#include <SDL3/SDL.h>

#include <cstdio>

#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/rewind.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/rumble.h"
#include "runtime/enhance/walkto.h"
#include "runtime/host/events.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"
#include "runtime/host/sram_file.h"
#include "runtime/host/test_aids.h"
#include "runtime/host/touch.h"

u8 release_latch;
u8 last_input_gamepad;
bool host_fast_forward;
char note_text[64];
u64 note_until;
int stick_latch[2];

namespace {

constexpr u64 kFlushEveryNs = 1000000001;
u64 last_flush_at;

void stop_gamepad_rumble() {
  if (gamepad && rumble_sent.load() != 0) SDL_RumbleGamepad(gamepad, 0, 0, 0);
  rumble_sent = 0;
}

void menu_test_option() {
  const PlatformOptions& o = platform_opts;
  if (!o.menu_set || o.menu_frame != frame_count) return;
  menu_state = 1;
  menu_cursor = 0;
  menu_opened_at = 0;
  if (!o.menu_colon) return;
  menu_state = 2;
  menu_page = o.menu_page >= 0 && o.menu_page <= 5 ? o.menu_page : 0;
  int count = menu_page_item_count(menu_page);
  if (o.menu_item >= -1 && o.menu_item <= count - 1)
    menu_cursor = o.menu_item;
  else
    menu_cursor = menu_page == 5 ? -1 : 0;
}

void pause_and_menu_loop(const u32* pixels, int width, int height) {
  if (!paused.load() && menu_state == 0) return;
  rumble_stop();
  stop_gamepad_rumble();
  while (paused.load() || menu_state != 0) {
    menu_loop_active = 1;
    present(pixels, width, height, false);
    rumble_output();
    SDL_Delay(16);
    handle_events(pixels, width, height);
    if (platform_opts.menu_script && menu_state != 0) menu_script_step();
    frame_deadline = SDL_GetTicksNS();
  }
  menu_loop_active = 0;
}

}  // namespace

u64 pacing_step(u64* deadline, u64 now, bool fast_forward) {
  if (fast_forward) {
    *deadline = now;
    return 0;
  }
  *deadline += FRAME_PERIOD_NS;
  if (*deadline > now) return *deadline - now;
  if (now - *deadline >= FRAME_GIVE_UP_NS) *deadline = now;
  return 0;
}

bool host_fast_forward_held() {
  const PlatformOptions& o = platform_opts;
  if (o.ff_set && o.ff_count != 0 && o.ff_start <= frame_count &&
      frame_count < o.ff_start + o.ff_count)
    return true;
  int count = 0;
  const bool* keys = SDL_GetKeyboardState(&count);
  return input_action_held(INPUT_FAST_FORWARD, keys, count, gamepad);
}

void host_pad_update() {
  int count = 0;
  const bool* keys = SDL_GetKeyboardState(&count);
  u8 u = input_user_bits(keys, count, gamepad);
  u |= touch_pad();
  const PlatformOptions& o = platform_opts;
  for (int i = 0; i < o.key_count; i++) {
    const TestKey& k = o.keys[i];
    if (k.start <= frame_count && frame_count < k.start + k.count) u |= k.bits;
  }
  test_click_step();
  u = input_cancel_opposites(u);
  u8 p = fpview_remap_pad(u);
  p = walkto_pad(u, p);
  p = battleui_pad(u, p);
  p = input_cancel_opposites(p);
  bus_pad[0] = p;
  if (release_latch) {
    if (p)
      bus_pad[0] = 0;
    else
      release_latch = 0;
  }
}

void rewind_now() {
  if (rewind_request()) return;
  std::snprintf(note_text, sizeof note_text, "%s",
                rewind_enabled() ? "Nothing to go back to yet" : "Rewind is off (Settings, Game)");
  note_until = SDL_GetTicks() + 1800;
}

void rumble_output() {
  if (!gamepad) return;
  u64 now = SDL_GetTicks();
  float low = 0, high = 0;
  rumble_motors(now, &low, &high);
  u32 l = (u32)(low * 65535), h = (u32)(high * 65535);
  if ((l | h) & 0xFC00) {
    l &= 0xFC00;
    h &= 0xFC00;
    u32 packed = l << 16 | h;
    if (packed == rumble_sent.load() && now - rumble_sent_at < 100) return;
    SDL_RumbleGamepad(gamepad, (Uint16)l, (Uint16)h, 200);
    rumble_sent = packed;
    rumble_sent_at = now;
  } else if (rumble_sent.load() != 0) {
    stop_gamepad_rumble();
  }
}

void platform_frame(const u32* pixels, int width, int height) {
  handle_events(pixels, width, height);
  menu_test_option();
  pause_and_menu_loop(pixels, width, height);
  test_box_step();
  test_hang_step();
  const PlatformOptions& o = platform_opts;
  if (o.rumble_frame != 0 && o.rumble_frame == frame_count) rumble_test();
  if (o.rewind_set && o.rewind_frame == frame_count) rewind_now();
  rumble_output();
  host_pad_update();
  present(pixels, width, height, true);

  sram_capture();
  u64 now = SDL_GetTicksNS();
  if (now - last_flush_at >= kFlushEveryNs) {
    sram_flush();
    last_flush_at = now;
  }

  host_fast_forward = host_fast_forward_held();
  u64 deadline = frame_deadline.load();
  u64 wait = pacing_step(&deadline, SDL_GetTicksNS(), host_fast_forward);
  frame_deadline = deadline;
  if (wait) SDL_DelayPrecise(wait);
}
