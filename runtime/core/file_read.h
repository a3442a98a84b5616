// Opening the files the system reads (the cartridge, the settings, the
// save memory, the start-up's probes, fonts, the user's sound files and the
// .ini files naming them) only when they are regular files. A FIFO would
// make a plain open wait for a writer, and a device or a folder holds
// nothing of ours: they are refused at once instead.
#pragma once

#include <cstdio>
#include <string>

// Opens path for reading (binary). Null when it cannot be opened or is not
// a regular file; then *why (when given) says why as text, and *missing
// (when given) tells whether nothing is at the path (or a link there
// points at nothing), as opposed to something that cannot be read.
std::FILE* open_regular_file(const char* path, std::string* why, bool* missing = nullptr);

// Whether path opens by the same rule (a probe; the file is closed again).
bool regular_file_opens(const char* path);
