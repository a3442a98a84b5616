// Where the system keeps its files.
#pragma once

#include <cstddef>

// Fills platform_exe_dir and platform_home: a development tree's root (the
// build description two folders above the executable), else the
// executable's own folder when it is writable and not inside an
// application bundle, else the per-user preference folder. A folder whose
// name does not fit the buffer is passed over (the executable's folder is
// then unknown), so no file is ever named from a cut path.
void home_find();

// The rules of home_find on given inputs, for tests: exe_dir may be empty
// (unknown) and of any length. Writes the home folder into out, whole.
void home_choose(const char* exe_dir, char* out, size_t size);
