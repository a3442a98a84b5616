// The settings table and the file "orbt.ini" that mirrors it. Values stay
// text; each user converts them.
#pragma once

#include <string>

inline constexpr int SETTINGS_COUNT = 38;
inline constexpr int SETTING_VALUE_MAX = 299;

struct Setting {
  const char* key;  // "section.name"
  char value[SETTING_VALUE_MAX + 1];
  const char* comment;  // may be empty
};

extern Setting settings[SETTINGS_COUNT];

// The value for an exact key, or "" for a key not in the table.
const char* setting_get(const char* key);
// The value as a number by the standard conversion (unreadable text is 0);
// a number beyond the int range is INT_MAX or INT_MIN, never wrapped.
int setting_int(const char* key);
// Stores a new value (cut to 299 characters); false for an unknown key.
bool setting_set(const char* key, const char* value);
// Every value back to its default, and no file held from writing.
void settings_reset_defaults();

// The file's text for the current table.
std::string settings_text();
// Writes the whole table to path safely (the old file survives a failure);
// false with the reason in *why. A file held by settings_load is not
// written.
bool write_settings(const std::string& path, std::string* why);

// Start-up: reads the file over the defaults. A missing file is written
// from the defaults; returns false (with *why) only when that write
// failed. A file that exists but cannot be read (no permission, a FIFO, a
// folder, a read error) leaves the defaults in effect and is held: the log
// says why, and it is not written for the rest of the run, so the user's
// file is never replaced by defaults.
bool settings_load(const std::string& path, std::string* why);
