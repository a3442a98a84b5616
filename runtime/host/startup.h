// The application's start-up, the game's entry and the application event
// watch.
#pragma once

#include <SDL3/SDL_events.h>

// The whole program after --version: answers "--help" and unknown
// arguments (returning 0 or 2 at once), installs the termination signals'
// handling, brings the platform up, finds the cartridge, and runs the game.
// Otherwise it does not return: the process ends through the quit paths
// (status 1 when the platform layer or the window cannot be set up) and
// the fatal path.
int platform_main(int argc, char** argv);

// The entry start-up hands to the game runner: transfers to the
// cartridge's reset vector.
void game_reset();

// The application event watch (possibly on another thread): flushes the
// save memory when the system goes away or to the background.
bool app_events(void* userdata, SDL_Event* event);

// The window's size at start for the "video.scale" value and the widescreen
// margin: (320 + 2 x margin) x scale by 224 x scale, with a scale below 2
// taken as 1 and one too large for the sizes to fit an int as the largest
// that fits.
void start_window_size(int scale, int margin, int* width, int* height);

// Candidate font files after the setting: the bundled one beside the
// executable, then an installed system sans font. Fills out (at most max)
// and returns the count.
int font_fallbacks(const char* exe_dir, const char** out, int max, char* bundled, size_t size);
