// Opening the files the system reads (the cartridge, the settings, the
// save memory, the start-up's probes, fonts, the user's sound files and the
// .ini files naming them), and those it writes in place without a safe
// replacement (the log, the crash report), only when they are regular
// files. A FIFO would make a plain open wait for a writer (or a reader),
// and a device or a folder holds nothing of ours: they are refused at once
// instead. A symbolic link is followed, as a plain open would: what it
// leads to must be a regular file.
#pragma once

#include <cstdio>
#include <string>

// Opens path for reading (binary). Null when it cannot be opened or is not
// a regular file; then *why (when given) says why as text, and *missing
// (when given) tells whether nothing is at the path (or a link there
// points at nothing), as opposed to something that cannot be read.
std::FILE* open_regular_file(const char* path, std::string* why, bool* missing = nullptr);

// Opens path for writing (binary), emptying the regular file there or
// creating it when nothing is there. Null when it cannot be opened or is
// anything but a regular file; then *why (when given) says why as text.
std::FILE* create_regular_file(const char* path, std::string* why);

// Whether path opens by the same rule (a probe; the file is closed again);
// *missing (when given) as for open_regular_file.
bool regular_file_opens(const char* path, bool* missing = nullptr);
