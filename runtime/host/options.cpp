#include "runtime/host/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

PlatformOptions platform_opts;

namespace {

// Unsigned decimal digits as far as they go; *end is left after them.
u64 read_number(const char* s, const char** end) {
  u64 v = 0;
  while (*s >= '0' && *s <= '9') v = v * 10 + (u64)(*s++ - '0');
  if (end) *end = s;
  return v;
}

float read_fraction(const char* s, const char** end) {
  char* e = nullptr;
  float v = std::strtof(s, &e);
  if (e == s) v = 0;
  if (end) *end = e;
  return v;
}

u8 letter_bit(char c) {
  switch (c) {
    case 'U': return 0x01;
    case 'D': return 0x02;
    case 'L': return 0x04;
    case 'R': return 0x08;
    case 'A': return 0x10;
    case 'B': return 0x20;
    case 'C': return 0x40;
    case 'S': return 0x80;
  }
  return 0;
}

void parse_menu(const char* v, PlatformOptions* o) {
  const char* p;
  o->menu_set = true;
  o->menu_frame = read_number(v, &p);
  o->menu_colon = *p == ':';
  if (!o->menu_colon) return;
  // Fields after N: the first is not read, the second is the page and the
  // third the item.
  const char* field[3] = {nullptr, nullptr, nullptr};
  int n = 0;
  for (const char* q = p; *q && n < 3; q++)
    if (*q == ':') field[n++] = q + 1;
  if (field[1]) o->menu_page = std::atoi(field[1]);
  if (field[2]) o->menu_item = std::atoi(field[2]);
}

void parse_capture(const char* v, PlatformOptions* o) {
  const char* p;
  o->capture_set = true;
  o->capture_frame = read_number(v, &p);
  if (*p == ':' && p[1]) o->capture_file = p + 1;
}

void parse_click(const char* v, PlatformOptions* o) {
  const char* p;
  o->click_frame = read_number(v, &p);
  if (*p == ':') o->click_x = read_fraction(p + 1, &p);
  if (*p == ',') o->click_y = read_fraction(p + 1, &p);
}

void parse_ff(const char* v, PlatformOptions* o) {
  const char* p;
  o->ff_set = true;
  o->ff_start = read_number(v, &p);
  if (*p == ':') o->ff_count = read_number(p + 1, nullptr);
}

}  // namespace

void options_parse_test_keys(const char* text, PlatformOptions* o) {
  const char* p = text;
  while (*p && o->key_count < OPTIONS_MAX_TEST_KEYS) {
    TestKey k{};
    k.start = read_number(p, &p);
    if (*p == ':') p++;
    while (*p && *p != ':' && *p != ',') k.bits |= letter_bit(*p++);
    k.count = 1;
    if (*p == ':') k.count = read_number(p + 1, &p);
    o->keys[o->key_count++] = k;
    // Anything up to the next comma is not part of the entry.
    while (*p && *p != ',') p++;
    if (*p == ',') p++;
  }
}

void options_parse(int argc, char** argv, PlatformOptions* o) {
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    auto flag = [&](const char* name) { return std::strcmp(a, name) == 0; };
    if (flag("--play")) {
      o->play = true;
      continue;
    }
    if (flag("--no-dialogs")) {
      o->no_dialogs = true;
      continue;
    }
    if (flag("--help")) {
      o->help = true;
      continue;
    }
    if (flag("--version")) continue;
    static const char* const kValued[] = {"--rom",        "--save",       "--menu",
                                          "--menu-script", "--capture",   "--test-rewind",
                                          "--test-keys",  "--test-click", "--test-pick",
                                          "--test-rumble", "--test-ff"};
    bool valued = false;
    for (const char* name : kValued) valued = valued || flag(name);
    if (!valued) {
      if (!o->unknown) o->unknown = a;
      continue;
    }
    if (i + 1 >= argc) {
      o->no_value = a;
      continue;
    }
    const char* v = argv[++i];
    if (flag("--rom")) {
      o->rom = v;
    } else if (flag("--save")) {
      o->save = v;
    } else if (flag("--menu")) {
      parse_menu(v, o);
    } else if (flag("--menu-script")) {
      o->menu_script = v;
    } else if (flag("--capture")) {
      parse_capture(v, o);
    } else if (flag("--test-rewind")) {
      o->rewind_set = true;
      o->rewind_frame = read_number(v, nullptr);
    } else if (flag("--test-keys")) {
      options_parse_test_keys(v, o);
    } else if (flag("--test-click")) {
      parse_click(v, o);
    } else if (flag("--test-pick")) {
      o->test_pick = v;
    } else if (flag("--test-rumble")) {
      o->rumble_frame = read_number(v, nullptr);
    } else if (flag("--test-ff")) {
      parse_ff(v, o);
    }
  }
}

bool options_skip_start_screen(const PlatformOptions& o) {
  return o.play || (o.menu_set && o.menu_frame != 0) || o.key_count > 0 || o.click_frame != 0 ||
         o.rumble_frame != 0 || (o.capture_set && !o.menu_script);
}

const char* options_usage() {
  return "usage: orbt [options]\n"
         "  --rom FILE             play this cartridge file (no search of the folders)\n"
         "  --save FILE            keep the battery save in this file, not saves/orbt.srm\n"
         "  --play                 skip the start screen\n"
         "  --no-dialogs           no message boxes or file picker; no usable cartridge: "
         "exit status 3\n"
         "  --menu N[:x:P[:I]]     test: open the menu at frame N (settings page P, item I)\n"
         "  --menu-script LIST     test: menu commands separated by commas, then quit\n"
         "  --capture N[:FILE]     test: save the picture at frame N (capture.bmp), then quit\n"
         "  --test-rewind N        test: ask for a rewind at frame N\n"
         "  --test-keys LIST       test: pad presses N[:]LETTERS[:COUNT] (UDLRABCS), by commas\n"
         "  --test-click N[:X][,Y] test: a left click at frame N on the game pixel X, Y\n"
         "  --test-pick FILE       test: take this file in place of the file picker\n"
         "  --test-rumble N        test: attach a virtual gamepad and test rumble at frame N\n"
         "  --test-ff N[:COUNT]    test: fast-forward COUNT frames (60) from frame N\n"
         "  --version              print the version and quit\n"
         "  --help                 print this help and quit\n";
}

int options_answer(const PlatformOptions& o, std::FILE* out, std::FILE* err) {
  if (o.unknown) {
    if (o.unknown[0] == '-')
      std::fprintf(err, "orbt: unknown option %s\n", o.unknown);
    else
      std::fprintf(err, "orbt: unexpected argument %s\n", o.unknown);
    std::fputs(options_usage(), err);
    return 2;
  }
  if (o.no_value) {
    std::fprintf(err, "orbt: option %s needs a value\n", o.no_value);
    std::fputs(options_usage(), err);
    return 2;
  }
  if (o.help) {
    std::fputs(options_usage(), out);
    return 0;
  }
  return -1;
}
