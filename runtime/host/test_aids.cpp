#include "runtime/host/test_aids.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/crash.h"
#include "runtime/host/message.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"
#include "runtime/host/safe_file.h"

namespace {

size_t script_pos;
char pending_shot[300];
u64 box_frame;
u64 hang_frame;

SDL_WindowID window_id() { return platform_window ? SDL_GetWindowID(platform_window) : 0; }

void to_window(float rx, float ry, float* wx, float* wy) {
  *wx = rx;
  *wy = ry;
  if (platform_renderer) SDL_RenderCoordinatesToWindow(platform_renderer, rx, ry, wx, wy);
}

void push_click(float rx, float ry) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
  e.button.windowID = window_id();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.down = true;
  e.button.clicks = 1;
  to_window(rx, ry, &e.button.x, &e.button.y);
  SDL_PushEvent(&e);
}

void push_motion(float rx, float ry) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_MOTION;
  e.motion.windowID = window_id();
  to_window(rx, ry, &e.motion.x, &e.motion.y);
  SDL_PushEvent(&e);
}

void push_pad_button(const char* name) {
  SDL_Event e{};
  e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
  e.gbutton.which = gamepad ? SDL_GetGamepadID(gamepad) : 0;
  e.gbutton.button = (Uint8)SDL_GetGamepadButtonFromString(name);
  e.gbutton.down = true;
  SDL_PushEvent(&e);
}

void push_key(const char* command) {
  bool shift = std::strncmp(command, "Shift+", 6) == 0;
  const char* name = shift ? command + 6 : command;
  SDL_Scancode s = SDL_GetScancodeFromName(name);
  if (s == SDL_SCANCODE_UNKNOWN) {
    orbt_log("menu script: no key %s", name);
    return;
  }
  SDL_Event e{};
  e.type = SDL_EVENT_KEY_DOWN;
  e.key.windowID = window_id();
  e.key.scancode = s;
  e.key.mod = shift ? SDL_KMOD_LSHIFT : SDL_KMOD_NONE;
  e.key.key = SDL_GetKeyFromScancode(s, e.key.mod, false);
  e.key.down = true;
  SDL_PushEvent(&e);
}

}  // namespace

void test_click_step() {
  const PlatformOptions& o = platform_opts;
  if (o.click_frame == 0 || o.click_frame != frame_count) return;
  const PictureGeometry& g = present_geo;
  if (g.frame_width <= 0 || g.frame_height <= 0) return;
  float rx = g.left + g.width * (o.click_x + (float)g.margin) / (float)g.total_width;
  float ry = g.top + g.height * o.click_y / (float)g.frame_height;
  push_click(rx, ry);
}

void menu_script_step() {
  const char* script = platform_opts.menu_script;
  if (!script) return;
  size_t len = std::strlen(script);
  if (script_pos >= len) quit(0);
  const char* start = script + script_pos;
  const char* comma = std::strchr(start, ',');
  size_t n = comma ? (size_t)(comma - start) : std::strlen(start);
  script_pos += n + (comma ? 1 : 0);
  char command[300];
  std::snprintf(command, sizeof command, "%.*s", (int)std::min<size_t>(n, 299), start);

  float x, y;
  if (std::strncmp(command, "shot:", 5) == 0) {
    std::snprintf(pending_shot, sizeof pending_shot, "%s", command + 5);
  } else if (std::sscanf(command, "click:%f:%f", &x, &y) == 2) {
    push_click(x, y);
  } else if (std::sscanf(command, "move:%f:%f", &x, &y) == 2) {
    push_motion(x, y);
  } else if (std::strncmp(command, "pad:", 4) == 0) {
    push_pad_button(command + 4);
  } else {
    push_key(command);
  }
}

void test_shots() {
  const PlatformOptions& o = platform_opts;
  bool capture = o.capture_set && frame_count >= o.capture_frame;
  if (!pending_shot[0] && !capture) return;
  const char* file = pending_shot[0] ? pending_shot : o.capture_file;
  SDL_Surface* s = platform_renderer ? SDL_RenderReadPixels(platform_renderer, nullptr) : nullptr;
  bool saved = s && SDL_SaveBMP(s, file);
  if (s) SDL_DestroySurface(s);
  if (!saved) {
    orbt_log("capture: the picture for %s could not be read back: %s", path_shown(file).c_str(),
             SDL_GetError());
    quit(1);
  }
  orbt_log("captured %s", path_shown(file).c_str());
  if (pending_shot[0]) {
    pending_shot[0] = 0;
    return;
  }
  quit(0);
}

void screenshot_any(const u32* pixels, int width, int height, int stride) {
  if (!pixels || width <= 0 || height <= 0) return;
  char folder[1100];
  platform_path(folder, sizeof folder, "screenshots");
  SDL_CreateDirectory(folder);
  SDL_Surface* s = SDL_CreateSurfaceFrom(width, height, SDL_PIXELFORMAT_ARGB8888,
                                         const_cast<u32*>(pixels), stride * 4);
  if (!s) return;
  char path[1200];
  std::snprintf(path, sizeof path, "%s/orbt_%06llu.bmp", folder, (unsigned long long)frame_count);
  if (SDL_SaveBMP(s, path)) orbt_log("saved %s", path_shown(path).c_str());
  SDL_DestroySurface(s);
}

bool test_pad_rumble(void*, u16 low, u16 high) {
  orbt_log("rumble: test pad %5u %5u at frame %llu", (unsigned)low, (unsigned)high,
           (unsigned long long)frame_count);
  return true;
}

void test_box_set(u64 frame) { box_frame = frame; }

void test_box_step() {
  if (box_frame == 0 || box_frame != frame_count) return;
  std::memcpy(bus_sram, TEST_BOX_MARKER, sizeof TEST_BOX_MARKER);
  bus_sram_dirty = 1;
  platform_message(message_kind::note, "test: a message box holds the game");
}

void test_hang_set(u64 frame) { hang_frame = frame; }

void test_hang_step() {
  if (hang_frame == 0 || hang_frame != frame_count) return;
  bus_wr8(SRAM_Control, 1);
  for (u32 k = 0; k < sizeof TEST_HANG_MARKER; k++)
    bus_wr8(SRAM_Base + 1 + 2 * k, (u8)TEST_HANG_MARKER[k]);
  orbt_log("test: the game hangs");
  for (;;) SDL_Delay(100);
}

namespace {

ssize_t disk_full(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

ssize_t disk_stalled(int, const void*, size_t) {
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) orbt_log("test: the disk stalls");
  for (;;) SDL_Delay(100);
}

}  // namespace

void test_disk_set(const char* how) {
  if (std::strcmp(how, "full") == 0) safe_file_write_call = disk_full;
  if (std::strcmp(how, "stalled") == 0) safe_file_write_call = disk_stalled;
}
