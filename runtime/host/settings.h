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
// The value as a number by the standard conversion (unreadable text is 0).
int setting_int(const char* key);
// Stores a new value (cut to 299 characters); false for an unknown key.
bool setting_set(const char* key, const char* value);
// Every value back to its default.
void settings_reset_defaults();

// The file's text for the current table.
std::string settings_text();
// Writes the whole table to path safely (the old file survives a failure);
// false with the reason in *why.
bool write_settings(const std::string& path, std::string* why);

// Start-up: reads the file over the defaults. A missing or unreadable file
// is written from the defaults; returns false (with *why) only when that
// write failed.
bool settings_load(const std::string& path, std::string* why);
