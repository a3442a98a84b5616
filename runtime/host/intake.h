// Cartridge intake: turns the file the user names (raw dump, SMD dump, or
// a .zip holding either) into the verified 3 MiB image in rom_buf, and
// installs it as "rom/orbt.bin" in the home folder.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

constexpr u32 rom_buf_size = 4194304;     // the largest image looked at, 4 MiB
constexpr size_t rom_message_size = 1500;  // message buffers for the user

// The SHA-256 of the one cartridge revision this port is built for.
extern const char rom_expected_digest[65];

// The image; after a successful read_rom_named it holds the verified
// cartridge. A failed read may leave anything in it.
extern u8 rom_buf[rom_buf_size];
// Set by a successful read_rom_named; never cleared.
extern u8 rom_verified;
// The cartridge is loaded and the game may start.
extern u8 rom_ready;
// Why the installed "rom/orbt.bin" was refused; empty when it is missing or
// was accepted. rom_ensure shows it before its welcome note.
extern char rom_problem[rom_message_size];
// Why the first file the search of the folders looked at was refused (the
// file named by its path): a candidate the check refused, or an installed
// image that exists but cannot be opened. Empty when there was none, and
// emptied when the search finds the cartridge. Told when no cartridge is
// usable and there is no file picker to ask for one.
extern char rom_search_problem[rom_message_size];

// Reads the file at path and checks it. Returns 1 when it yields the
// verified image (now in rom_buf, rom_verified = 1); else 0 with the reason
// for the user, naming the file by label, in message (at least
// rom_message_size bytes, untouched on success). Writes its own log lines.
int read_rom_named(const char* path, const char* label, char* message);

// Writes the first length bytes of rom_buf to "rom/orbt.bin" in the home
// folder (platform_home; creating "rom"), replacing the file, and logs the
// outcome.
void install_rom(u32 length);

// Whether a folder entry is worth checking: a .zip of at most 8 MiB, or any
// file of exactly the raw or SMD-headed image size (a listed extension is
// not required, since dumps often carry others).
bool rom_is_candidate(const char* name, u64 size);

// Checks every candidate regular file in folder (ending in a separator), in
// the order the platform lists them. The first that passes is installed,
// sets rom_ready and empties rom_problem and rom_search_problem; result 1.
// Result 0 when none passes; the first refusal is kept in
// rom_search_problem unless it already holds one.
int rom_search_folder(const char* folder);

// Replaces the expected digest (64 lower-case hexadecimal characters); a
// null pointer restores rom_expected_digest. For tests, whose synthetic
// images have digests of their own.
void rom_set_expected_digest(const char* hex);
