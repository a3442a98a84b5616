// State the host shell shares between start-up, the host frame, the audio
// output and the crash side. Everything here belongs to the main thread
// unless it is atomic: the application event watch, the watchdog thread and
// the audio thread touch only the atomic cells.
#pragma once

#include <atomic>

#include "runtime/core/types.h"

struct SDL_Renderer;
struct SDL_Gamepad;

// The application's name in metadata, logs, reports and the start screen.
inline constexpr const char PLATFORM_APP_NAME[] = "ORBT Dirira";
inline constexpr const char PLATFORM_APP_ID[] = "io.orbt.dirira";

// The home folder (ends in a separator; every file is named by appending
// to it) and the executable's folder (same form, or empty when unknown).
// Both are whole paths, never cut: home_find passes over a folder whose
// path is longer than 1,023 bytes, so a home file's name (the longest is
// "orbt-crash.txt") fits the 1,100-byte buffers platform_path fills.
extern char platform_home[1024];
extern char platform_exe_dir[1024];

extern SDL_Renderer* platform_renderer;
// The one open gamepad, or null.
extern SDL_Gamepad* gamepad;

// 1 while the application is in the background (set by the event watch).
extern std::atomic<int> app_in_background;
// The pause key's state; 1 while the pause and menu loop runs.
extern std::atomic<int> paused;
extern std::atomic<int> menu_loop_active;
// When the next frame is due (nanoseconds of SDL_GetTicksNS).
extern std::atomic<u64> frame_deadline;
// The main thread (SDL_GetCurrentThreadID; 0 until start-up sets it), and
// 1 while it waits in a message box (set by platform_message): the game
// stands still then, and the watchdog does not count the time.
extern std::atomic<u64> platform_main_thread;
extern std::atomic<int> main_in_box;
// Strengths last sent to the gamepad's motors (low << 16 | high), and when.
extern std::atomic<u32> rumble_sent;
extern u64 rumble_sent_at;

// The home folder followed by name, in out.
void platform_path(char* out, size_t size, const char* name);
