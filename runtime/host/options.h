// The command line: test aids and the few options a user gives. Parsed once
// at start; the host frame, the intake, the fatal path and the watchdog
// read the values for the whole run.
#pragma once

#include <cstdio>

#include "runtime/core/types.h"

inline constexpr int OPTIONS_MAX_TEST_KEYS = 32;
// The exit status when "--no-dialogs" leaves the program without a usable
// cartridge (the reason goes to standard error).
inline constexpr int OPTIONS_NO_CARTRIDGE_STATUS = 3;

struct TestKey {
  u64 start;  // first frame
  u64 count;  // frames held
  u8 bits;    // pad bits (bus_pad order)
};

struct PlatformOptions {
  const char* rom = nullptr;   // --rom: this cartridge file, no search
  const char* save = nullptr;  // --save: this save-memory file
  bool play = false;           // --play: skip the start screen
  bool menu_set = false;       // --menu N[:x:P[:I]]
  u64 menu_frame = 0;
  bool menu_colon = false;     // a colon followed N: open a settings page
  int menu_page = 0;
  int menu_item = 0;
  const char* menu_script = nullptr;  // --menu-script: commands separated by commas
  bool capture_set = false;           // --capture N[:file]
  u64 capture_frame = 0;
  const char* capture_file = "capture.bmp";  // the picture file, whole as given
  bool rewind_set = false;  // --test-rewind N
  u64 rewind_frame = 0;
  TestKey keys[OPTIONS_MAX_TEST_KEYS] = {};  // --test-keys
  int key_count = 0;
  u64 click_frame = 0;  // --test-click N[:X][,Y]; 0 = none
  float click_x = 0, click_y = 0;
  const char* test_pick = nullptr;  // --test-pick: the file taken in place of the dialog
  bool no_dialogs = false;          // --no-dialogs
  u64 rumble_frame = 0;             // --test-rumble N; 0 = none
  bool ff_set = false;              // --test-ff N[:count]
  u64 ff_start = 0;
  u64 ff_count = 60;
  bool help = false;              // --help
  const char* unknown = nullptr;  // the first argument that is no option
  const char* no_value = nullptr;  // an option given last, without its value
};

extern PlatformOptions platform_opts;

// Scans the arguments in order into *o. An option missing its value (the
// last argument) is kept in o->no_value; the first unknown argument is kept
// in o->unknown (the others are ignored) and "--help" sets o->help.
// "--version" is known (the program's entry answers it before anything
// else).
void options_parse(int argc, char** argv, PlatformOptions* o);

// The usage: a line naming the program, then one line per option.
const char* options_usage();

// What the command line asks before anything starts: for an unknown
// argument, or else an option missing its value, a one-line error naming
// it and the usage on err, status 2; for "--help", the usage on out,
// status 0; otherwise -1 (the program goes on).
int options_answer(const PlatformOptions& o, std::FILE* out, std::FILE* err);

// Whether the command line goes straight to the game: --play, a non-zero
// --menu frame, any --test-keys entry, a non-zero --test-click or
// --test-rumble, or --capture without --menu-script.
bool options_skip_start_screen(const PlatformOptions& o);

// Parses the --test-keys list into o (up to 32 entries).
void options_parse_test_keys(const char* text, PlatformOptions* o);
