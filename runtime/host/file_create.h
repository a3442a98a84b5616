// Opening the files the system writes in place, without a safe replacement
// (the log, the crash report), only when they are regular files. A plain
// open for writing would wait on a FIFO for a reader or write into a
// device: those are refused at once instead. A symbolic link is followed,
// as a plain open would: what it leads to must be a regular file (or
// nothing yet, which is then created).
#pragma once

#include <cstdio>
#include <string>

// Opens path for writing (binary), emptying the regular file there or
// creating it when nothing is there. Null when it cannot be opened or is
// anything but a regular file (looked at through symbolic links); then *why
// (when given) says why as text.
std::FILE* create_regular_file(const char* path, std::string* why);
